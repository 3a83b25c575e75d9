#include "framework/printing/JobSurface_p.h"

#include <cmath>

#include "framework/gdi/PainterSurface_p.h"

namespace afx {

JobSurface::JobSurface(const PageMetrics& metrics)
    : m_metrics(metrics)
    , m_measureImage(1, 1, QImage::Format_RGB32)
{
    m_measureImage.setDotsPerMeterX(
        static_cast<int>(std::lround(metrics.nDpiX / 0.0254)));
    m_measureImage.setDotsPerMeterY(
        static_cast<int>(std::lround(metrics.nDpiY / 0.0254)));
    m_measurePainter.begin(&m_measureImage);
    m_pMeasure = std::make_unique<PainterSurface>(m_measurePainter);
}

JobSurface::~JobSurface()
{
    m_pMeasure.reset();
    m_measurePainter.end();
}

int JobSurface::GetDeviceCaps(int nIndex) const
{
    return m_metrics.DeviceCaps(nIndex);
}

void JobSurface::PenSelected(const SurfacePen& pen)
{
    if (m_pPage != nullptr)
        m_pPage->PenSelected(pen);
}

void JobSurface::FontSelected(const SurfaceFont& font)
{
    if (m_pPage != nullptr)
        m_pPage->FontSelected(font);
}

void JobSurface::MovedTo(const SurfacePoint& point)
{
    if (m_pPage != nullptr)
        m_pPage->MovedTo(point);
}

void JobSurface::DrawLine(
    const SurfacePoint& from, const SurfacePoint& to, const SurfacePen& pen)
{
    if (m_pPage != nullptr)
        m_pPage->DrawLine(from, to, pen);
}

void JobSurface::DrawText(const SurfacePoint& at, const CString& text,
    const SurfaceFont& font, const SurfaceTextStyle& style)
{
    if (m_pPage != nullptr)
        m_pPage->DrawText(at, text, font, style);
}

void JobSurface::FillRect(const RECT& device, COLORREF crColor)
{
    if (m_pPage != nullptr)
        m_pPage->FillRect(device, crColor);
}

TEXTMETRIC JobSurface::GetTextMetrics(const SurfaceFont& font)
{
    return m_pMeasure->GetTextMetrics(font);
}

SIZE JobSurface::GetTextExtent(const CString& text, const SurfaceFont& font)
{
    return m_pMeasure->GetTextExtent(text, font);
}

}  // namespace afx
