// Device-independent bitmaps as resources store them: a BITMAPINFOHEADER, the
// colour table and the pixel rows, without a file header. Bitmaps (RT_BITMAP)
// hold one image; icon images (RT_ICON) hold the colour image and then its
// one-bit AND mask, with the header's height counting both.
#ifndef KELPA_FRAMEWORK_RESOURCES_DIBIMAGE_H
#define KELPA_FRAMEWORK_RESOURCES_DIBIMAGE_H

#include <span>
#include <string>
#include <vector>

#include "framework/core/Types.h"

namespace afx {

struct DibImage {
    int nWidth = 0;
    int nHeight = 0;
    WORD wBitCount = 0;  // bits per pixel as stored: 1, 4, 8, 24 or 32
    // 0xAARRGGBB, top row first, nWidth * nHeight of them. Bitmaps are
    // opaque; icon pixels masked by the AND mask have alpha 0.
    std::vector<DWORD> pixels;

    DWORD Pixel(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * nWidth + x];
    }
};

// Uncompressed (BI_RGB) images only. Bitmaps may be stored bottom-up or
// top-down; icon images are bottom-up. Colour indices past the colour table
// draw black, as the system draws them.
bool ParseBitmap(
    std::span<const BYTE> data, DibImage& image, std::string* pError = nullptr);
bool ParseIconImage(
    std::span<const BYTE> data, DibImage& image, std::string* pError = nullptr);

// Icon images may also be stored as PNG files, which ParseIconImage leaves to
// an image library.
bool IsPngIconImage(std::span<const BYTE> data);

// Bitmap nID of this program; false when it is missing or malformed.
bool LoadBitmapImage(UINT nID, DibImage& image);
// The RT_ICON image nIconID, as an icon group entry names it.
bool LoadIconImage(UINT nIconID, DibImage& image);

}  // namespace afx

#endif
