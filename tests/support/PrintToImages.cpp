#include "tests/support/PrintToImages.h"

#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <memory>
#include <utility>

#include "framework/gdi/PngEncoder_p.h"
#include "framework/printing/DirectPrint_p.h"
#include "framework/printing/PreviewPane_p.h"
#include "framework/printing/PrintTarget_p.h"

int PrintToImages(CView& view, afx::PaperSize paper, int nDpi,
    std::vector<std::string>* pPngPages)
{
    std::vector<QImage> pages;
    const afx::PageMetrics metrics
        = afx::PageMetrics::FromLayout(afx::PdfPageLayout(paper), nDpi, nDpi);
    if (!afx::PrintDirect(
            view, std::make_unique<afx::ImageTarget>(metrics, &pages)))
        return 0;
    if (pPngPages != nullptr) {
        for (const QImage& page : pages) {
            std::string png;
            if (!afx::EncodePng(page, &png))
                return 0;
            pPngPages->push_back(std::move(png));
        }
    }
    return static_cast<int>(pages.size());
}

bool PreviewToImage(CView& view, afx::PaperSize paper, int nDpi, int nWidth,
    int nHeight, std::string* pPng)
{
    const afx::PageMetrics metrics
        = afx::PageMetrics::FromLayout(afx::PdfPageLayout(paper), nDpi, nDpi);
    std::unique_ptr<afx::PrintTarget> pDone;
    if (!afx::PrintDirect(view, std::make_unique<afx::RecordingTarget>(metrics),
            afx::DirectJob::Preview, &pDone))
        return false;
    const std::vector<afx::RecordedPage> pages
        = static_cast<afx::RecordingTarget&>(*pDone).TakePages();
    if (pages.empty())
        return false;

    QImage pane(nWidth, nHeight, QImage::Format_RGB32);
    if (pane.isNull())
        return false;
    pane.fill(afx::kPreviewDesk);
    {
        const QSizeF area(nWidth, nHeight);
        const double dPixelsPerInch
            = afx::FitPreviewPixelsPerInch(metrics, area, 1);
        QPainter painter(&pane);
        afx::DrawPreviewSheet(painter,
            afx::PreviewSheetRect(metrics, area, dPixelsPerInch, 1, 0), metrics,
            &pages.front(), dPixelsPerInch);
    }
    return pPng == nullptr || afx::EncodePng(std::move(pane), pPng);
}
