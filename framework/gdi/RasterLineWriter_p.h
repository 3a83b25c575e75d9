// afx::RasterLineWriter: thin solid and dotted lines written straight into
// the pixels of the raster image a painter draws on (an image, or a window's
// backing store), for the painter surface's pixel-exact path.
//
// The pixels are the ones the surface would hand to QPainter::drawPoints,
// walked the same way (PixelLine_p.h); a dotted line inks the even pixels.
// Setting them directly skips Qt's per-point work, which costs more than
// the arithmetic of the picture.
#ifndef KELPA_FRAMEWORK_GDI_RASTERLINEWRITER_P_H
#define KELPA_FRAMEWORK_GDI_RASTERLINEWRITER_P_H

#include <QRect>
#include <QRgb>
#include <QVector>
#include <optional>

#include "framework/core/Types.h"
#include "framework/gdi/PixelLine_p.h"

class QImage;
class QPainter;
class QPaintEngine;

namespace afx {

class RasterLineWriter {
public:
    enum class Dots { Solid, EveryOther };

    // A writer for the image under the painter, or nothing when its pixels
    // cannot be set directly: another engine or pixel format, or a clip of
    // the painter's own. The painter must be active.
    static std::optional<RasterLineWriter> For(const QPainter& painter);

    // Whether the painter still draws as it did when the writer was made:
    // on the same image, through the same whole-pixel translation, opaquely
    // and without a clip of its own. Lines go through Qt otherwise.
    bool Fits(const QPainter& painter) const;

    // Sets the pixels of the line from a to b (device coordinates of the
    // painter, the end left out) that lie on the image and inside the
    // clip of the window system, in the given colour.
    void Draw(const POINT& a, const POINT& b, Dots dots, QRgb rgb) const;

private:
    RasterLineWriter() = default;
    void DrawWithin(const QRect& clip, const POINT& a, const POINT& b,
        Dots dots, quint32 nPixel) const;

    const QPaintEngine* m_pEngine = nullptr;
    const QImage* m_pImage = nullptr;
    uchar* m_pBits = nullptr;
    qsizetype m_nBytesPerLine = 0;
    // Where device (0, 0) lies on the image.
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    // The image, cut to the window system's clip, in image pixels; the
    // rectangles do not overlap.
    QVector<QRect> m_clip;
};

}  // namespace afx

#endif
