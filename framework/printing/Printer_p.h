// Private to the framework: the printer of the run, the print dialogs, and
// the test hooks that stand in for both.
#ifndef KELPA_FRAMEWORK_PRINTING_PRINTER_P_H
#define KELPA_FRAMEWORK_PRINTING_PRINTER_P_H

#include <QString>
#include <functional>
#include <memory>

#include "framework/core/String.h"
#include "framework/core/Types.h"
#include "framework/printing/PrintTarget_p.h"

class CPrintInfo;
class CView;
class QPrinter;

namespace afx {

// The printer chosen in print setup and in the print dialog, with its page
// set-up, kept for the rest of the run; printing and the preview both use
// it. Made on first use at the printer's full resolution, printing on the
// printable area only.
QPrinter& SharedPrinter();

enum class PrintDialogKind {
    Print,  // printer, pages and copies, then print
    Setup,  // printer and page set-up only
};

// Answers a print dialog in place of a person: IDOK (after changing the
// printer as the user would have, if it likes) or IDCANCEL.
using PrintDialogHook = std::function<int(QPrinter&, PrintDialogKind)>;
// Makes the target a job prints to, in place of printer (which lives only
// during the call): images or a PDF file of a chosen resolution, say.
using PrintTargetHook
    = std::function<std::unique_ptr<PrintTarget>(QPrinter& printer)>;
// Each returns the hook it replaces; an empty hook restores the real thing.
PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);
PrintTargetHook SetPrintTargetHook(PrintTargetHook hook);

// Runs the dialog on printer over the main window; IDOK or IDCANCEL. For the
// print dialog, pInfo gives the document's pages and receives the range
// chosen.
int RunPrintDialog(
    QPrinter& printer, PrintDialogKind kind, CPrintInfo* pInfo = nullptr);

// The printer set-up command: the set-up dialog on the shared printer, or
// a message where the print system does not answer.
void RunPrintSetup();

// DoPreparePrinting's work, for a job that has no target yet: picks the
// printer (the one a command line names for direct printing, otherwise the
// shared one), shows the print dialog for ID_FILE_PRINT (never for direct
// printing or the preview), and gives pInfo its target. FALSE when the user
// cancelled or no printer can be used; a missing printer, or a print
// system that does not answer, has been reported. A preview with such a
// system shows a PDF file printer's page.
BOOL PreparePrinting(CView& view, CPrintInfo& info);

// The job's name in the printer's queue, and the file name the print
// dialog proposes: the title of view's document, or the application's name.
QString DocumentName(CView& view);

// Tells the user once why the job of info failed. A print from the command
// line (/p, /pt) says it on standard error only: no one may be there to
// answer a box, and a box would hold a run without a person until someone
// did. Any other print says it in a message box over the main window, and a
// direct one on standard error too.
void ReportPrintError(const CString& strText, const CPrintInfo& info);

}  // namespace afx

#endif
