#include "framework/gdi/RasterLineWriter_p.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace afx {

namespace {

// The engine blends nothing and clips nowhere but at the image and the
// window system's region, so a pixel of the line simply becomes the pen's.
bool DrawsOpaquelyUnclipped(const QPainter& painter)
{
    return painter.compositionMode() == QPainter::CompositionMode_SourceOver
        && painter.opacity() == 1.0 && !painter.hasClipping();
}

bool IsWholePixelTranslation(const QTransform& t)
{
    constexpr double kLimit = 1 << 30;
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx())
        && t.dy() == std::floor(t.dy()) && std::fabs(t.dx()) < kLimit
        && std::fabs(t.dy()) < kLimit;
}

bool HoldsOpaqueWords(QImage::Format format)
{
    // An opaque colour is stored as 0xFFRRGGBB in each of these.
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

std::optional<RasterLineWriter> RasterLineWriter::For(const QPainter& painter)
{
    QPaintEngine* pEngine = painter.paintEngine();
    if (pEngine == nullptr || pEngine->type() != QPaintEngine::Raster)
        return std::nullopt;
    // For a window the engine paints its backing store's image, not the
    // window the painter was opened on.
    const QPaintDevice* pDevice = pEngine->paintDevice();
    if (pDevice == nullptr || pDevice->devType() != QInternal::Image)
        return std::nullopt;
    const auto* pImage = static_cast<const QImage*>(pDevice);
    const QTransform& t = painter.deviceTransform();
    if (!HoldsOpaqueWords(pImage->format()) || !IsWholePixelTranslation(t)
        || !DrawsOpaquelyUnclipped(painter))
        return std::nullopt;

    RasterLineWriter writer;
    writer.m_pEngine = pEngine;
    writer.m_pImage = pImage;
    // The engine writes into this very buffer; bits() would detach an image
    // that someone shares from it.
    writer.m_pBits = const_cast<uchar*>(pImage->constBits());
    writer.m_nBytesPerLine = pImage->bytesPerLine();
    writer.m_nOffsetX = static_cast<int>(t.dx());
    writer.m_nOffsetY = static_cast<int>(t.dy());
    QRegion clip(pImage->rect());
    const QRegion system = pEngine->systemClip();
    if (!system.isEmpty())
        clip &= system;
    for (const QRect& rect : clip)
        writer.m_clip.push_back(rect);
    return writer;
}

bool RasterLineWriter::Fits(const QPainter& painter) const
{
    if (painter.paintEngine() != m_pEngine
        || m_pEngine->paintDevice() != m_pImage)
        return false;
    const QTransform& t = painter.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == m_nOffsetX
        && t.dy() == m_nOffsetY && DrawsOpaquelyUnclipped(painter);
}

void RasterLineWriter::Draw(
    const POINT& a, const POINT& b, Dots dots, QRgb rgb) const
{
    if (a.x == b.x && a.y == b.y)
        return;
    for (const QRect& clip : m_clip)
        DrawWithin(clip, a, b, dots, rgb);
}

void RasterLineWriter::DrawWithin(const QRect& clip, const POINT& a,
    const POINT& b, Dots dots, quint32 nPixel) const
{
    // Image coordinates, 64 bits wide: a line may span the whole int range.
    const std::int64_t x0 = static_cast<std::int64_t>(a.x) + m_nOffsetX;
    const std::int64_t y0 = static_cast<std::int64_t>(a.y) + m_nOffsetY;
    const std::int64_t dx = static_cast<std::int64_t>(b.x) - a.x;
    const std::int64_t dy = static_cast<std::int64_t>(b.y) - a.y;
    const bool bXMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t n = bXMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t nMajorStart = bXMajor ? x0 : y0;
    const std::int64_t nMinorStart = bXMajor ? y0 : x0;
    const std::int64_t nMajorStep = (bXMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t nMinorDelta = bXMajor ? dy : dx;
    const std::int64_t nMinorSpan = std::llabs(nMinorDelta);

    const std::int64_t nMajorLow = bXMajor ? clip.left() : clip.top();
    const std::int64_t nMajorHigh = bXMajor ? clip.right() : clip.bottom();
    const std::int64_t nMinorLow = bXMajor ? clip.top() : clip.left();
    const std::int64_t nMinorHigh = bXMajor ? clip.bottom() : clip.right();
    if (nMinorDelta == 0
        && (nMinorStart < nMinorLow || nMinorStart > nMinorHigh))
        return;
    std::int64_t iFirst
        = nMajorStep > 0 ? nMajorLow - nMajorStart : nMajorStart - nMajorHigh;
    std::int64_t iLast
        = nMajorStep > 0 ? nMajorHigh - nMajorStart : nMajorStart - nMajorLow;
    iFirst = std::max<std::int64_t>(iFirst, 0);
    iLast = std::min<std::int64_t>(iLast, n - 1);
    // A dotted line inks pixels 0, 2, 4, ... counted from its own start.
    const std::int64_t nStride = dots == Dots::EveryOther ? 2 : 1;
    if (dots == Dots::EveryOther && iFirst % 2 != 0)
        ++iFirst;
    if (iFirst > iLast)
        return;
    // The minor offset of pixel i is (2 i span + n) / 2n, rounded down;
    // it is carried from pixel to pixel as quotient and remainder, and
    // only the first one needs a division.
    const std::int64_t nTwoN = 2 * n;
    const MinorOffset first = MinorOffsetOf(iFirst, nMinorSpan, n);
    std::int64_t nOffset = first.nQuotient;
    std::int64_t nRemainder = first.nRemainder;
    const std::int64_t nAdvance = 2 * nStride * nMinorSpan;
    const std::int64_t nAdvanceWhole = nAdvance / nTwoN;
    const std::int64_t nAdvancePart = nAdvance % nTwoN;
    const std::int64_t nMinorSign = nMinorDelta < 0 ? -1 : 1;

    // The minor coordinate only grows (or only shrinks) along the line, so
    // when its first and last pixels lie inside the clip all of them do,
    // and the pixels can be walked by their place in the image alone.
    const std::int64_t nCount = (iLast - iFirst) / nStride + 1;
    const std::int64_t nLastOffset
        = MinorOffsetOf(iFirst + (nCount - 1) * nStride, nMinorSpan, n)
              .nQuotient;
    auto inClip = [=](std::int64_t nOffsetAt) {
        const std::int64_t nMinor = nMinorStart + nMinorSign * nOffsetAt;
        return nMinor >= nMinorLow && nMinor <= nMinorHigh;
    };
    if (inClip(nOffset) && inClip(nLastOffset)) {
        const std::int64_t nWords = m_nBytesPerLine / 4;
        const std::int64_t nMajorWords
            = (bXMajor ? 1 : nWords) * nMajorStep * nStride;
        const std::int64_t nMinorWords = (bXMajor ? nWords : 1) * nMinorSign;
        const std::int64_t nMajor = nMajorStart + nMajorStep * iFirst;
        const std::int64_t nMinor = nMinorStart + nMinorSign * nOffset;
        std::int64_t nAt
            = bXMajor ? nMinor * nWords + nMajor : nMajor * nWords + nMinor;
        const std::int64_t nStep = nMajorWords + nAdvanceWhole * nMinorWords;
        auto* pWords = reinterpret_cast<quint32*>(m_pBits);
        for (std::int64_t k = 0; k < nCount; k++) {
            pWords[nAt] = nPixel;
            nAt += nStep;
            nRemainder += nAdvancePart;
            if (nRemainder >= nTwoN) {
                nRemainder -= nTwoN;
                nAt += nMinorWords;
            }
        }
        return;
    }

    for (std::int64_t i = iFirst; i <= iLast; i += nStride) {
        const std::int64_t nMinor = nMinorStart + nMinorSign * nOffset;
        if (nMinor >= nMinorLow && nMinor <= nMinorHigh) {
            const std::int64_t nMajor = nMajorStart + nMajorStep * i;
            const std::int64_t x = bXMajor ? nMajor : nMinor;
            const std::int64_t y = bXMajor ? nMinor : nMajor;
            reinterpret_cast<quint32*>(m_pBits + y * m_nBytesPerLine)[x]
                = nPixel;
        } else if (nMinorSign > 0 ? nMinor > nMinorHigh : nMinor < nMinorLow) {
            break;  // past the clip for good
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
