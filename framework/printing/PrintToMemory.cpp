#include "framework/printing/PrintToMemory.h"

#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <memory>

#include "framework/printing/DirectPrint_p.h"
#include "framework/printing/PrintInfo.h"
#include "framework/printing/PrintLoop_p.h"
#include "framework/printing/PrintTarget_p.h"
#include "framework/printing/Printer_p.h"

namespace afx {

QPageLayout PdfPageLayout(PaperSize paper)
{
    constexpr qreal margin = kPdfPageMarginPoints;
    return QPageLayout(QPageSize(paper == PaperSize::Letter ? QPageSize::Letter
                                                            : QPageSize::A4),
        QPageLayout::Portrait, QMarginsF(margin, margin, margin, margin),
        QPageLayout::Point);
}

bool PrintDirect(CView& view, std::unique_ptr<PrintTarget> pTarget,
    DirectJob job, std::unique_ptr<PrintTarget>* pDone)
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

bool PrintToPdf(CView& view, PaperSize paper, int nDpi, std::string* pPdf)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    auto pWriter = std::make_unique<QPdfWriter>(&buffer);
    pWriter->setPageLayout(PdfPageLayout(paper));
    pWriter->setResolution(nDpi);
    pWriter->setTitle(DocumentName(view));
    // The document is complete once its writer is gone with the target.
    if (!PrintDirect(
            view, std::make_unique<PagedDeviceTarget>(std::move(pWriter))))
        return false;
    pPdf->assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

}  // namespace afx
