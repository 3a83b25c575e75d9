#include "framework/printing/Printer_p.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <chrono>

#include "files/ShownName.h"
#include "framework/core/Diagnostics.h"
#include "framework/core/QtString_p.h"
#include "framework/printing/CommandLinePrint_p.h"
#include "framework/printing/CupsJobTarget_p.h"
#include "framework/printing/DirectPrint_p.h"
#include "framework/printing/PdfFileTarget_p.h"
#include "framework/printing/PdfPage.h"
#include "framework/printing/PrintInfo.h"
#include "framework/printing/PrintResult.h"
#include "framework/printing/PrintSetupDialog_p.h"
#include "framework/printing/PrintSystem_p.h"
#include "framework/res/FrameworkRes.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/ErrorLine_p.h"
#include "framework/windows/MessageBox.h"
#include "framework/windows/ModalOwner_p.h"
#include "framework/windows/View.h"
#include "framework/windows/ViewCalls_p.h"
#include "framework/windows/WinThread.h"
#include "framework/windows/WndHandle_p.h"

namespace afx {

namespace {

QPrinter* g_pPrinter = nullptr;
CommandLinePrint g_commandLinePrint = CommandLinePrint::None;
CString g_strCommandLinePrinter;
PrintDialogHook g_dialogHook;
PrintTargetHook g_targetHook;
PrintResult g_lastResult = PrintResult::None;

void DeleteSharedPrinter()
{
    delete g_pPrinter;
    g_pPrinter = nullptr;
}

QWidget* MainWidget()
{
    return WidgetOf(AfxGetMainWnd());
}

// Whether a job can go to printer without asking the user where.
bool CanPrintWithoutAsking(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return printer.isValid() && !printer.printerName().isEmpty();
}

// Why a job cannot go anywhere without the print dialog: Qt offers a PDF
// file in place of a printer when the system has none to give.
CString NoPrinterReason()
{
    return AfxLoadString(QPrinterInfo::availablePrinters().isEmpty()
            ? AFX_IDP_NO_PRINTER
            : AFX_IDP_NO_DEFAULT_PRINTER);
}

// The command line's print (/p, /pt), as opposed to one the user started.
bool IsCommandLinePrint(const CPrintInfo& info)
{
    return info.m_bDirect && g_commandLinePrint != CommandLinePrint::None;
}

std::unique_ptr<PrintTarget> MakeTarget(
    QPrinter& printer, std::unique_ptr<QPrinter> pOwned)
{
    if (g_targetHook)
        return g_targetHook(printer);
    // Qt would write the file itself; the framework writes every file.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return std::make_unique<PdfFileTarget>(printer);
    // Qt would submit the job itself, never telling whether the scheduler
    // took it.
    return std::make_unique<CupsJobTarget>(pOwned ? *pOwned : printer);
}

// Why nothing can be printed while the print system does not answer: the
// words for no printer, and the reason.
CString SilentPrintSystemReason()
{
    const auto seconds
        = std::chrono::duration_cast<std::chrono::seconds>(kPrintSystemTimeout);
    CString strSeconds;
    strSeconds.Format("%d", static_cast<int>(seconds.count()));
    CString strWhy;
    AfxFormatString1(strWhy, AFX_IDS_PRINT_SYSTEM_SILENT, strSeconds);
    CString strText = AfxLoadString(AFX_IDP_NO_PRINTER);
    strText += "\n";
    strText += strWhy;
    return strText;
}

// Whether a job of info needs nothing of the print system: a preview on
// the run's printer, or a direct print on its PDF file printer.
bool NeedsNoPrintSystem(const CPrintInfo& info)
{
    const bool bAsk = !info.m_bPreview && !info.m_bDirect;
    if (bAsk || g_pPrinter == nullptr
        || (info.m_bDirect
            && g_commandLinePrint == CommandLinePrint::NamedPrinter))
        return false;
    return info.m_bPreview || g_pPrinter->outputFormat() == QPrinter::PdfFormat;
}

// The paper and orientation chosen for a printer.
struct PageChoice {
    QPageSize paper;
    QPageLayout::Orientation orientation;
};

PageChoice PageChoiceOf(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    return {layout.pageSize(), layout.orientation()};
}

// Qt's print dialog gives the printer the paper of its own page set-up,
// which starts from the printer's default and is shown only on request:
// unless the user accepted that set-up, the page stays as it was chosen.
void KeepPageChoice(
    QPrinter& printer, const QPrintDialog& dialog, const PageChoice& choice)
{
    for (const QDialog* pChild : dialog.findChildren<QDialog*>()) {
        if (pChild->result() == QDialog::Accepted)
            return;
    }
    printer.setPageSize(choice.paper);
    printer.setPageOrientation(choice.orientation);
}

void ConfigurePrintDialog(QPrintDialog& dialog, const CPrintInfo* pInfo)
{
    dialog.setWindowTitle(ToQString(AfxLoadString(AFX_IDS_PRINT_TITLE)));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile
        | QAbstractPrintDialog::PrintPageRange
        | QAbstractPrintDialog::PrintCollateCopies
        | QAbstractPrintDialog::PrintShowPageSize);
    if (pInfo != nullptr) {
        dialog.setMinMax(static_cast<int>(pInfo->GetMinPage()),
            static_cast<int>(pInfo->GetMaxPage()));
    }
    // The one label of Qt's dialog that its Japanese translation lacks.
    if (auto* pPages
        = dialog.findChild<QRadioButton*>(QStringLiteral("pagesRadioButton")))
        pPages->setText(ToQString(AfxLoadString(AFX_IDS_PRINT_PAGES)));
}

}  // namespace

QPrinter& SharedPrinter()
{
    if (g_pPrinter == nullptr) {
        g_pPrinter = new QPrinter(QPrinter::HighResolution);
        g_pPrinter->setFullPage(false);
        g_pPrinter->setResolution(kPrintResolution);
        // Printers belong to the window system's session; let the printer
        // go with the application object rather than after it.
        qAddPostRoutine(DeleteSharedPrinter);
    }
    return *g_pPrinter;
}

QString DocumentName(CView& view)
{
    CDocument* pDoc = view.GetDocument();
    const CString strTitle
        = pDoc != nullptr ? GetDocumentCalls().GetTitle(pDoc) : CString();
    if (!strTitle.IsEmpty())
        return ToQString(strTitle);
    return QString::fromUtf8(AfxGetAppName() ? AfxGetAppName() : "");
}

PrintDialogHook SetPrintDialogHook(PrintDialogHook hook)
{
    PrintDialogHook previous = std::move(g_dialogHook);
    g_dialogHook = std::move(hook);
    return previous;
}

PrintTargetHook SetPrintTargetHook(PrintTargetHook hook)
{
    PrintTargetHook previous = std::move(g_targetHook);
    g_targetHook = std::move(hook);
    return previous;
}

int RunPrintDialog(QPrinter& printer, PrintDialogKind kind, CPrintInfo* pInfo)
{
    if (kind == PrintDialogKind::Print) {
        // Each print starts from the whole document, whatever range the
        // previous one printed.
        printer.setPrintRange(QPrinter::AllPages);
        printer.setFromTo(0, 0);
    }
    int nResult = IDCANCEL;
    if (g_dialogHook) {
        nResult = g_dialogHook(printer, kind);
    } else if (kind == PrintDialogKind::Print) {
        const ModalOwner owner(MainWidget());
        const PageChoice choice = PageChoiceOf(printer);
        QPrintDialog dialog(&printer, MainWidget());
        ConfigurePrintDialog(dialog, pInfo);
        nResult = dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
        if (nResult == IDOK)
            KeepPageChoice(printer, dialog, choice);
    } else {
        const ModalOwner owner(MainWidget());
        PrintSetupDialog dialog(printer, SystemPrinterChoices(), MainWidget());
        nResult = dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
        if (nResult == IDOK)
            dialog.Apply(printer);
    }
    // Choosing another printer gives it that printer's own resolution.
    if (nResult == IDOK)
        printer.setResolution(kPrintResolution);
    if (nResult == IDOK && pInfo != nullptr
        && printer.printRange() == QPrinter::PageRange
        && printer.fromPage() > 0) {
        pInfo->m_nFromPage = static_cast<UINT>(printer.fromPage());
        pInfo->m_nToPage = static_cast<UINT>(printer.toPage());
    }
    return nResult;
}

BOOL PreparePrinting(CView& view, CPrintInfo& info)
{
    // A job that came with its target (a PDF document made in memory)
    // prints there, without a printer or a dialog.
    if (info.m_pTarget != nullptr)
        return TRUE;
    // Each of Qt's requests to a print system that never answers would
    // wait minutes; ask once, briefly, before any.
    if (!NeedsNoPrintSystem(info)
        && ProbePrintSystem() == PrintSystemState::Silent) {
        if (info.m_bPreview) {
            // The preview shows the page of a PDF file printer instead.
            info.m_pTarget = std::make_unique<RecordingTarget>(
                PageMetrics::FromLayout(PdfPageLayout(PaperSize::A4),
                    kPrintResolution, kPrintResolution));
            return TRUE;
        }
        ReportPrintError(SilentPrintSystemReason(), info);
        SetLastPrintResult(PrintResult::Failed);
        return FALSE;
    }
    QPrinter* pPrinter = &SharedPrinter();
    std::unique_ptr<QPrinter> pNamed;

    // A command line that names a printer prints there, and only there.
    if (info.m_bDirect
        && g_commandLinePrint == CommandLinePrint::NamedPrinter) {
        const QString strName = ToQString(g_strCommandLinePrinter);
        const QPrinterInfo printerInfo = QPrinterInfo::printerInfo(strName);
        if (strName.isEmpty() || printerInfo.isNull()) {
            CString strText;
            AfxFormatString1(strText, AFX_IDP_PRINTER_NOT_FOUND,
                ShownName(g_strCommandLinePrinter.Str()).c_str());
            ReportPrintError(strText, info);
            SetLastPrintResult(PrintResult::Failed);
            return FALSE;
        }
        pNamed
            = std::make_unique<QPrinter>(printerInfo, QPrinter::HighResolution);
        pNamed->setFullPage(false);
        pNamed->setResolution(kPrintResolution);
        pPrinter = pNamed.get();
    }

    pPrinter->setDocName(DocumentName(view));
    // Direct printing never asks: with nowhere to print to, it prints
    // nothing and says why.
    if (info.m_bDirect && !info.m_bPreview
        && !CanPrintWithoutAsking(*pPrinter)) {
        ReportPrintError(NoPrinterReason(), info);
        SetLastPrintResult(PrintResult::Failed);
        return FALSE;
    }
    const bool bAsk = !info.m_bPreview && !info.m_bDirect;
    if (bAsk
        && RunPrintDialog(*pPrinter, PrintDialogKind::Print, &info) != IDOK)
        return FALSE;

    std::unique_ptr<PrintTarget> pTarget
        = MakeTarget(*pPrinter, std::move(pNamed));
    if (pTarget == nullptr)
        return FALSE;
    if (info.m_bPreview) {
        // The preview records the pages that this printer would print.
        info.m_pTarget = std::make_unique<RecordingTarget>(pTarget->Metrics());
    } else {
        info.m_pTarget = std::move(pTarget);
    }
    return TRUE;
}

void RunPrintSetup()
{
    // The set-up lists the system's printers, which Qt asks it for.
    if (ProbePrintSystem() == PrintSystemState::Silent) {
        AfxMessageBox(SilentPrintSystemReason(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    RunPrintDialog(SharedPrinter(), PrintDialogKind::Setup);
}

void ReportPrintError(const CString& strText, const CPrintInfo& info)
{
    if (info.m_bDirect)
        WriteErrorLine(strText);
    if (!IsCommandLinePrint(info))
        AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

void SetCommandLinePrint(CommandLinePrint kind, const CString& strPrinterName)
{
    g_commandLinePrint = kind;
    g_strCommandLinePrinter = strPrinterName;
    SetUnattendedRun(kind != CommandLinePrint::None);
}

PrintResult GetLastPrintResult()
{
    return g_lastResult;
}

void SetLastPrintResult(PrintResult result)
{
    g_lastResult = result;
}

}  // namespace afx
