// CView's print commands: the print dialog, the print loop and the preview.
#include "framework/core/Constants.h"
#include "framework/core/Diagnostics.h"
#include "framework/printing/PreviewWnd_p.h"
#include "framework/printing/PrintInfo.h"
#include "framework/printing/PrintLoop_p.h"
#include "framework/printing/PrintResult.h"
#include "framework/printing/PrintTarget_p.h"
#include "framework/printing/Printer_p.h"
#include "framework/windows/View.h"

namespace {

// A line more for the user, if there is anything to say.
void AppendLine(CString* pstrText, LPCTSTR lpszLabel, const QString& text)
{
    if (text.isEmpty())
        return;
    *pstrText += "\n";
    *pstrText += lpszLabel;
    *pstrText += text.toUtf8().constData();
}

}  // namespace

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    ASSERT(pInfo != nullptr);
    if (pInfo == nullptr)
        return FALSE;
    return afx::PreparePrinting(*this, *pInfo);
}

void CView::OnFilePrint()
{
    // ID_FILE_PRINT and ID_FILE_PRINT_DIRECT both come here; only the
    // first asks the user.
    CPrintInfo printInfo;
    printInfo.m_bDirect = afx::GetCurrentCommandID() == ID_FILE_PRINT_DIRECT;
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
    case afx::PrintLoopResult::StartFailed:
    case afx::PrintLoopResult::Failed: {
        CString strText = result == afx::PrintLoopResult::StartFailed
            ? "印刷を開始できませんでした。"
            : "印刷中にｴﾗｰが発生したため、印刷を中止しました。";
        if (const afx::PrintTarget* pTarget = printInfo.m_pTarget.get()) {
            AppendLine(&strText, "出力先: ", pTarget->Destination());
            AppendLine(&strText, "", pTarget->FailureReason());
        }
        afx::ReportPrintError(strText, printInfo.m_bDirect);
        afx::SetLastPrintResult(afx::PrintResult::Failed);
        break;
    }
    }
}

void CView::OnFilePrintPreview()
{
    afx::PreviewWnd::Open(*this);
}
