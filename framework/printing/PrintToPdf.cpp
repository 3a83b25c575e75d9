#include "framework/printing/PrintToPdf.h"

#include <QBuffer>
#include <QByteArray>
#include <QPageSize>
#include <QPdfWriter>
#include <memory>

#include "framework/printing/PrintInfo.h"
#include "framework/printing/PrintLoop_p.h"
#include "framework/printing/PrintTarget_p.h"
#include "framework/printing/Printer_p.h"

namespace afx {

bool PrintToPdf(CView& view, PaperSize paper, int nDpi, std::string* pPdf)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    auto pWriter = std::make_unique<QPdfWriter>(&buffer);
    pWriter->setPageSize(QPageSize(
        paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4));
    pWriter->setResolution(nDpi);
    pWriter->setTitle(DocumentName(view));

    CPrintInfo info;
    info.m_bDirect = TRUE;
    info.m_pTarget = std::make_unique<PagedDeviceTarget>(std::move(pWriter));
    const PrintLoopResult result = RunPrintLoop(view, info);
    // The document is complete once its writer is gone.
    info.m_pTarget.reset();
    if (result != PrintLoopResult::Printed)
        return false;
    pPdf->assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

}  // namespace afx
