// CWinApp's printer set-up command.
#include "framework/app/WinApp.h"
#include "framework/printing/Printer_p.h"

void CWinApp::OnFilePrintSetup()
{
    // The choice stays with the shared printer for the rest of the run; a
    // cancelled dialog leaves it as it was.
    afx::RunPrintSetup();
}
