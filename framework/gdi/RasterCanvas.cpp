#include "framework/gdi/RasterCanvas.h"

#include <QImage>
#include <QPainter>

#include "framework/gdi/DC.h"
#include "framework/gdi/PainterSurface_p.h"

namespace afx {

struct RasterCanvas::Image {
    QImage image;
    // Kept from one drawing to the next, as a window keeps them.
    ShapedTextCache texts;
};

RasterCanvas::RasterCanvas(int nWidth, int nHeight)
    : m_pImage(std::make_unique<Image>())
{
    m_pImage->image = QImage(nWidth, nHeight, QImage::Format_RGB32);
    Fill(RGB(255, 255, 255));
}

RasterCanvas::~RasterCanvas() = default;

bool RasterCanvas::IsValid() const
{
    return !m_pImage->image.isNull();
}

void RasterCanvas::Fill(COLORREF crColor)
{
    m_pImage->image.fill(
        QColor(GetRValue(crColor), GetGValue(crColor), GetBValue(crColor)));
}

void RasterCanvas::Draw(const std::function<void(CDC* pDC)>& draw)
{
    if (!IsValid())
        return;
    QPainter painter(&m_pImage->image);
    PainterSurface surface(
        painter, PainterSurface::ThinLines::IntoPixels, &m_pImage->texts);
    CDC dc(&surface);
    draw(&dc);
}

COLORREF RasterCanvas::GetPixel(int x, int y) const
{
    if (!m_pImage->image.valid(x, y))
        return 0;
    const QRgb pixel = m_pImage->image.pixel(x, y);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

}  // namespace afx
