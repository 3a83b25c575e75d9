// Private to the framework: the pixels of a thin line, the one walk that
// both of the painter surface's pixel-exact paths take. Pixel i of a line
// of n lies i steps along the major axis from the start, the minor
// coordinate rounded to the nearest; the end point is left out, so a line
// of length zero has no pixel. What becomes of a pixel is the sink's: set
// into an image (RasterLineWriter) or handed to the painter
// (PainterSurface).
#ifndef KELPA_FRAMEWORK_GDI_PIXELLINE_P_H
#define KELPA_FRAMEWORK_GDI_PIXELLINE_P_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace afx {

// The minor offset of pixel i of a line n pixels long whose minor axis
// spans nSpan, i * nSpan / n rounded half up: (2 i nSpan + n) / 2n, as
// quotient and remainder. Needs 0 <= i < n and 0 <= nSpan <= n.
//
// The coordinates are 32-bit, so n and nSpan are below 2^32 and i * nSpan
// below 2^64: the product is exact in 64 bits even where 2 i nSpan + n
// would not be. With i * nSpan = q n + r (0 <= r < n), the sum is
// 2 q n + (2 r + n), and 2 r + n < 3 n carries at most one more 2 n.
struct MinorOffset {
    std::int64_t nQuotient;
    std::int64_t nRemainder;  // 0 <= nRemainder < 2 n
};

inline MinorOffset MinorOffsetOf(
    std::int64_t i, std::int64_t nSpan, std::int64_t n)
{
    const std::uint64_t nProduct
        = static_cast<std::uint64_t>(i) * static_cast<std::uint64_t>(nSpan);
    const auto q
        = static_cast<std::int64_t>(nProduct / static_cast<std::uint64_t>(n));
    const auto r
        = static_cast<std::int64_t>(nProduct % static_cast<std::uint64_t>(n));
    const std::int64_t nRest = 2 * r + n;  // below 3 n < 2^34
    return nRest < 2 * n ? MinorOffset{q, nRest}
                         : MinorOffset{q + 1, nRest - 2 * n};
}

// Where pixels may land, both edges included.
struct PixelBounds {
    std::int64_t nLeft;
    std::int64_t nTop;
    std::int64_t nRight;
    std::int64_t nBottom;
};

// Calls pixel(i, x, y) for each pixel i of the line from (x0, y0) to
// (x1, y1) that lies within bounds and whose i is a multiple of nStride (1,
// or 2 for a line that inks every other pixel from its start), in order
// from the start. 64-bit coordinates: a line may span the whole int range.
template <class Pixel>
void WalkPixelLine(std::int64_t x0, std::int64_t y0, std::int64_t x1,
    std::int64_t y1, const PixelBounds& bounds, std::int64_t nStride,
    Pixel&& pixel)
{
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const bool bXMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t n = bXMajor ? std::llabs(dx) : std::llabs(dy);
    if (n == 0)
        return;
    const std::int64_t nMajorStart = bXMajor ? x0 : y0;
    const std::int64_t nMinorStart = bXMajor ? y0 : x0;
    const std::int64_t nMajorStep = (bXMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t nMinorDelta = bXMajor ? dy : dx;
    const std::int64_t nMinorSpan = std::llabs(nMinorDelta);
    const std::int64_t nMinorSign = nMinorDelta < 0 ? -1 : 1;

    const std::int64_t nMajorLow = bXMajor ? bounds.nLeft : bounds.nTop;
    const std::int64_t nMajorHigh = bXMajor ? bounds.nRight : bounds.nBottom;
    const std::int64_t nMinorLow = bXMajor ? bounds.nTop : bounds.nLeft;
    const std::int64_t nMinorHigh = bXMajor ? bounds.nBottom : bounds.nRight;
    if (nMinorDelta == 0
        && (nMinorStart < nMinorLow || nMinorStart > nMinorHigh))
        return;
    std::int64_t iFirst
        = nMajorStep > 0 ? nMajorLow - nMajorStart : nMajorStart - nMajorHigh;
    std::int64_t iLast
        = nMajorStep > 0 ? nMajorHigh - nMajorStart : nMajorStart - nMajorLow;
    iFirst = std::max<std::int64_t>(iFirst, 0);
    iLast = std::min<std::int64_t>(iLast, n - 1);
    if (iFirst % nStride != 0)
        iFirst += nStride - iFirst % nStride;
    if (iFirst > iLast)
        return;

    // The minor offset of pixel i is (2 i span + n) / 2n, rounded down; it
    // is carried from pixel to pixel as quotient and remainder, and only
    // the first one needs a division.
    const std::int64_t nTwoN = 2 * n;
    const MinorOffset first = MinorOffsetOf(iFirst, nMinorSpan, n);
    std::int64_t nOffset = first.nQuotient;
    std::int64_t nRemainder = first.nRemainder;
    const std::int64_t nAdvance = 2 * nStride * nMinorSpan;
    const std::int64_t nAdvanceWhole = nAdvance / nTwoN;
    const std::int64_t nAdvancePart = nAdvance % nTwoN;
    for (std::int64_t i = iFirst; i <= iLast; i += nStride) {
        const std::int64_t nMinor = nMinorStart + nMinorSign * nOffset;
        if (nMinor >= nMinorLow && nMinor <= nMinorHigh) {
            const std::int64_t nMajor = nMajorStart + nMajorStep * i;
            if (bXMajor)
                pixel(i, nMajor, nMinor);
            else
                pixel(i, nMinor, nMajor);
        } else if (nMinorSign > 0 ? nMinor > nMinorHigh : nMinor < nMinorLow) {
            break;  // the minor coordinate only moves on: past for good
        }
        nOffset += nAdvanceWhole;
        nRemainder += nAdvancePart;
        if (nRemainder >= nTwoN) {
            nRemainder -= nTwoN;
            ++nOffset;
        }
    }
}

}  // namespace afx

#endif
