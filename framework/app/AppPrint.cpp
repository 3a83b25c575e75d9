// CWinApp's printing commands.
#include "framework/app/WinApp.h"

// The printer set-up dialog belongs to the print code; until it exists the
// command is accepted and changes nothing.
void CWinApp::OnFilePrintSetup() { }
