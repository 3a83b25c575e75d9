// Small hand-made device-independent bitmaps for the decoder tests.
#ifndef KELPA_TESTS_RESOURCES_DIBTESTDATA_H
#define KELPA_TESTS_RESOURCES_DIBTESTDATA_H

#include <vector>

#include "framework/core/Types.h"

namespace dibtest {

using Bytes = std::vector<BYTE>;

inline void PutWord(Bytes& out, WORD w)
{
    out.push_back(static_cast<BYTE>(w));
    out.push_back(static_cast<BYTE>(w >> 8));
}

inline void PutDword(Bytes& out, DWORD d)
{
    PutWord(out, static_cast<WORD>(d));
    PutWord(out, static_cast<WORD>(d >> 16));
}

struct DibSpec {
    LONG nWidth;
    LONG nHeight;  // as stored: doubled for icons, negative for top-down
    WORD wBitCount;
    std::vector<DWORD> palette;  // 0x00RRGGBB
    Bytes rows;                  // pixel rows (and mask rows) as stored
    DWORD dwClrUsed = 0;
    DWORD dwCompression = 0;
    WORD wPlanes = 1;
    DWORD dwHeaderSize = 40;
};

// BITMAPINFOHEADER, colour table and rows, as a resource stores them.
inline Bytes MakeDib(const DibSpec& s)
{
    Bytes out;
    PutDword(out, s.dwHeaderSize);
    PutDword(out, static_cast<DWORD>(s.nWidth));
    PutDword(out, static_cast<DWORD>(s.nHeight));
    PutWord(out, s.wPlanes);
    PutWord(out, s.wBitCount);
    PutDword(out, s.dwCompression);
    for (int i = 0; i < 3; ++i)
        PutDword(out, 0);
    PutDword(out, s.dwClrUsed);
    PutDword(out, 0);
    while (out.size() < s.dwHeaderSize && s.dwHeaderSize <= 124)
        out.push_back(0);
    for (DWORD c : s.palette)
        PutDword(out, c);
    out.insert(out.end(), s.rows.begin(), s.rows.end());
    return out;
}

// The 16 standard colours, as a 4-bit image's colour table.
inline std::vector<DWORD> Palette16()
{
    return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
        0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF,
        0xFF00FF, 0x00FFFF, 0xFFFFFF};
}

}  // namespace dibtest

#endif
