// What the view's fuzz targets share: the view, the rows the gain pen may
// mark, and the view's settings from fuzz input. Byte 0 gives the tap count (1
// to 100), the next 24 bytes the sampling frequency, the gain range and the
// frequency range as raw doubles, so that NaN, infinities, signed zeros,
// denormals and huge values all occur. Missing bytes read as zero.
#ifndef KELPA_FUZZ_VIEWFUZZINPUT_H
#define KELPA_FUZZ_VIEWFUZZINPUT_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tests/support/KelpaViewHolder.h"
#include "view/GraphCoordinates.h"
#include "view/KelpaGraph.h"

namespace fuzz {

// The legend's sample of the gain pen, above the plot.
constexpr int kLegendY = graph::kGraphY0 - 30;

// The gain curve is held between -200 and +40 units around the 0 dB line,
// so it never leaves the plot vertically, whatever the settings; the
// legend's line is the gain pen's only other mark.
inline bool IsOnGainRows(int y)
{
    const int nZeroDb = graph::kGraphY0 + 40;
    return y == kLegendY || (y >= nZeroDb - 40 && y <= nZeroDb + 200);
}

class FuzzInput {
public:
    FuzzInput(const uint8_t* pData, size_t nSize)
        : m_pData(pData)
        , m_nSize(nSize)
    {
    }

    uint8_t Byte()
    {
        Take(1);
        return m_last[0];
    }
    double Double()
    {
        double d = 0.0;
        Take(sizeof d);
        std::memcpy(&d, m_last, sizeof d);
        return d;
    }

private:
    // Copies the next n bytes, zero-padded when fewer remain.
    void Take(size_t n)
    {
        std::memset(m_last, 0, sizeof m_last);
        const size_t nCopy = std::min(n, m_nSize - m_nPos);
        std::memcpy(m_last, m_pData + m_nPos, nCopy);
        m_nPos += nCopy;
    }

    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nPos = 0;
    uint8_t m_last[8];
};

// The program's view without a window, bound to its document as a frame
// binds it; made once, and both live until the process ends.
inline CKelpaView& FuzzView()
{
    static KelpaViewHolder holder;
    return holder.view;
}

// Sets what the settings dialogs would, and marks the graph as ready.
inline CKelpaView& ViewFor(const uint8_t* pData, size_t nSize)
{
    CKelpaView& view = FuzzView();
    FuzzInput input(pData, nSize);
    CKelpaGraph graph(view);
    graph.ConfirmTapCount(1 + input.Byte() % 100);
    graph.SetFs(input.Double());
    // The input's bytes in order: the gain range, then the frequency range.
    const double ampRange = input.Double();
    const double freqRange = input.Double();
    graph.SetScale(ampRange, freqRange);
    return view;
}

}  // namespace fuzz

#endif
