#include "framework/gdi/RasterLineWriter_p.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <cmath>
#include <cstdint>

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
    // Image coordinates.
    const std::int64_t x0 = static_cast<std::int64_t>(a.x) + m_nOffsetX;
    const std::int64_t y0 = static_cast<std::int64_t>(a.y) + m_nOffsetY;
    const std::int64_t x1 = static_cast<std::int64_t>(b.x) + m_nOffsetX;
    const std::int64_t y1 = static_cast<std::int64_t>(b.y) + m_nOffsetY;
    const PixelBounds bounds
        = {clip.left(), clip.top(), clip.right(), clip.bottom()};
    uchar* const pBits = m_pBits;
    const qsizetype nBytesPerLine = m_nBytesPerLine;
    WalkPixelLine(x0, y0, x1, y1, bounds, dots == Dots::EveryOther ? 2 : 1,
        [=](std::int64_t, std::int64_t x, std::int64_t y) {
            reinterpret_cast<quint32*>(pBits + y * nBytesPerLine)[x] = nPixel;
        });
}

}  // namespace afx
