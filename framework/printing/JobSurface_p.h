// Private to the framework: the surface a printing device context keeps for
// the whole job.
//
// The device context is made once per job, before the first page, so that
// OnBeginPrinting and the state it sets survive from page to page. This
// surface answers for the device throughout, draws on the page in progress
// (nothing between pages), and measures text on one model of the device so
// that a page lays out the same on a printer, in a PDF file, as an image and
// in the print preview.
#ifndef KELPA_FRAMEWORK_PRINTING_JOBSURFACE_P_H
#define KELPA_FRAMEWORK_PRINTING_JOBSURFACE_P_H

#include <QImage>
#include <QPainter>
#include <memory>

#include "framework/gdi/Surface.h"
#include "framework/printing/PrintTarget_p.h"

namespace afx {

class PainterSurface;

class JobSurface : public Surface {
public:
    explicit JobSurface(const PageMetrics& metrics);
    ~JobSurface() override;

    // The surface of the page in progress, or null between pages.
    void SetPage(Surface* pPage) { m_pPage = pPage; }

    int GetDeviceCaps(int nIndex) const override;
    void PenSelected(const SurfacePen& pen) override;
    void FontSelected(const SurfaceFont& font) override;
    void MovedTo(const SurfacePoint& point) override;
    void DrawLine(const SurfacePoint& from, const SurfacePoint& to,
        const SurfacePen& pen) override;
    void DrawText(const SurfacePoint& at, const CString& text,
        const SurfaceFont& font, const SurfaceTextStyle& style) override;
    void FillRect(const RECT& device, COLORREF crColor) override;
    TEXTMETRIC GetTextMetrics(const SurfaceFont& font) override;
    SIZE GetTextExtent(const CString& text, const SurfaceFont& font) override;

private:
    PageMetrics m_metrics;
    Surface* m_pPage = nullptr;
    // A pixel at the device's resolution, to measure fonts with.
    QImage m_measureImage;
    QPainter m_measurePainter;
    std::unique_ptr<PainterSurface> m_pMeasure;
};

}  // namespace afx

#endif
