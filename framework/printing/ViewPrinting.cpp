// CView's print commands: the print dialog, the print loop and the preview.
#include "files/ShownName.h"
#include "framework/core/Constants.h"
#include "framework/core/Diagnostics.h"
#include "framework/printing/PreviewWnd_p.h"
#include "framework/printing/PrintInfo.h"
#include "framework/printing/PrintLoop_p.h"
#include "framework/printing/PrintResult.h"
#include "framework/printing/PrintTarget_p.h"
#include "framework/printing/Printer_p.h"
#include "framework/res/FrameworkRes.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/View.h"

// A null pInfo asserts and is then refused with FALSE, so the dereference below only ever sees a
// real object.
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    ASSERT(pInfo != nullptr);
    if (pInfo == nullptr)
        return FALSE;
    return afx::PreparePrinting(*this, *pInfo);
}

// Runs one print job and turns the loop's outcome into the last print result. Only the two failure
// outcomes build a message here; printing and cancelling end without one.
void CView::OnFilePrint()
{
    // ID_FILE_PRINT and ID_FILE_PRINT_DIRECT both come here; only the
    // first asks the user.
    CPrintInfo printInfo;
    printInfo.m_bDirect = afx::GetCurrentCommandID() == ID_FILE_PRINT_DIRECT;
    // Cleared before the loop because the Cancelled case reads it back: a Failed left by an
    // earlier job would otherwise survive a plain cancel.
    afx::SetLastPrintResult(afx::PrintResult::None);

    const afx::PrintLoopResult result = afx::RunPrintLoop(*this, printInfo);
    switch (result) {
    case afx::PrintLoopResult::Printed:
        afx::SetLastPrintResult(afx::PrintResult::Printed);
        break;
    case afx::PrintLoopResult::Cancelled:
        // A printer that does not exist has been reported already.
        if (afx::GetLastPrintResult() != afx::PrintResult::Failed)
            afx::SetLastPrintResult(afx::PrintResult::Cancelled);
        break;
    // Both failures share the message and differ only in its first line. The destination and the
    // reason each add a line when they are known, so the text has one to three parts.
    case afx::PrintLoopResult::StartFailed:
    case afx::PrintLoopResult::Failed: {
        CString strText
            = AfxLoadString(result == afx::PrintLoopResult::StartFailed
                    ? AFX_IDP_FAILED_TO_START_PRINT
                    : AFX_IDP_PRINT_FAILED);
        // The target can be null here, for which an empty string stands in and the destination
        // line is left out. The reason below is handled the same way.
        const QString strWhere = printInfo.m_pTarget != nullptr
            ? printInfo.m_pTarget->Destination()
            : QString();
        if (!strWhere.isEmpty()) {
            CString strDestination;
            AfxFormatString1(strDestination, AFX_IDS_PRINT_DESTINATION,
                afx::ShownName(strWhere.toUtf8().toStdString()).c_str());
            strText += "\n";
            strText += strDestination;
        }
        const QString strWhy = printInfo.m_pTarget != nullptr
            ? printInfo.m_pTarget->FailureReason()
            : QString();
        if (!strWhy.isEmpty()) {
            strText += "\n";
            strText += strWhy.toUtf8().constData();
        }
        afx::ReportPrintError(strText, printInfo);
        afx::SetLastPrintResult(afx::PrintResult::Failed);
        break;
    }
    }
}

void CView::OnFilePrintPreview()
{
    afx::PreviewWnd::Open(*this);
}
