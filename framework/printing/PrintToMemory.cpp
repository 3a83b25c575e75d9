#include "framework/printing/PrintToMemory.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <memory>

#include "framework/printing/PreviewPane_p.h"
#include "framework/printing/PrintInfo.h"
#include "framework/printing/PrintLoop_p.h"
#include "framework/printing/PrintTarget_p.h"
#include "framework/printing/Printer_p.h"

namespace afx {

namespace {

// A PDF printer's page: the sheet, portrait, within its margins.
QPageLayout PaperLayout(PaperSize paper)
{
    constexpr qreal margin = kPdfPageMarginPoints;
    return QPageLayout(QPageSize(paper == PaperSize::Letter ? QPageSize::Letter
                                                            : QPageSize::A4),
        QPageLayout::Portrait, QMarginsF(margin, margin, margin, margin),
        QPageLayout::Point);
}

// What a direct job's pages are for.
enum class DirectJob { Print, Preview };

// A direct print job of view onto target; the loop's own verdict. The
// target comes back in *pDone unless that is null.
bool PrintDirect(CView& view, std::unique_ptr<PrintTarget> pTarget,
    DirectJob job = DirectJob::Print,
    std::unique_ptr<PrintTarget>* pDone = nullptr)
{
    CPrintInfo info;
    info.m_bDirect = TRUE;
    info.m_bPreview = job == DirectJob::Preview;
    info.m_pTarget = std::move(pTarget);
    const bool bPrinted = RunPrintLoop(view, info) == PrintLoopResult::Printed;
    if (pDone != nullptr)
        *pDone = std::move(info.m_pTarget);
    return bPrinted;
}

bool EncodePng(const QImage& image, std::string* pBytes)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(image))
        return false;
    pBytes->assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

}  // namespace

bool PrintToPdf(CView& view, PaperSize paper, int nDpi, std::string* pPdf)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    auto pWriter = std::make_unique<QPdfWriter>(&buffer);
    pWriter->setPageLayout(PaperLayout(paper));
    pWriter->setResolution(nDpi);
    pWriter->setTitle(DocumentName(view));
    // The document is complete once its writer is gone with the target.
    if (!PrintDirect(
            view, std::make_unique<PagedDeviceTarget>(std::move(pWriter))))
        return false;
    pPdf->assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

int PrintToImages(
    CView& view, PaperSize paper, int nDpi, std::vector<std::string>* pPngPages)
{
    std::vector<QImage> pages;
    const PageMetrics metrics
        = PageMetrics::FromLayout(PaperLayout(paper), nDpi, nDpi);
    if (!PrintDirect(view, std::make_unique<ImageTarget>(metrics, &pages)))
        return 0;
    if (pPngPages != nullptr) {
        for (const QImage& page : pages) {
            std::string png;
            if (!EncodePng(page, &png))
                return 0;
            pPngPages->push_back(std::move(png));
        }
    }
    return static_cast<int>(pages.size());
}

bool PreviewToImage(CView& view, PaperSize paper, int nDpi, int nWidth,
    int nHeight, std::string* pPng)
{
    const PageMetrics metrics
        = PageMetrics::FromLayout(PaperLayout(paper), nDpi, nDpi);
    std::unique_ptr<PrintTarget> pDone;
    if (!PrintDirect(view, std::make_unique<RecordingTarget>(metrics),
            DirectJob::Preview, &pDone))
        return false;
    const std::vector<RecordedPage> pages
        = static_cast<RecordingTarget&>(*pDone).TakePages();
    if (pages.empty())
        return false;

    QImage pane(nWidth, nHeight, QImage::Format_RGB32);
    if (pane.isNull())
        return false;
    pane.fill(kPreviewDesk);
    {
        const QSizeF area(nWidth, nHeight);
        const double dPixelsPerInch = FitPreviewPixelsPerInch(metrics, area, 1);
        QPainter painter(&pane);
        DrawPreviewSheet(painter,
            PreviewSheetRect(metrics, area, dPixelsPerInch, 1, 0), metrics,
            &pages.front(), dPixelsPerInch);
    }
    return pPng == nullptr || EncodePng(pane, pPng);
}

}  // namespace afx
