// Message boxes. Every box of the program goes through AfxMessageBox, so a
// test can answer it in place of a person.
#ifndef KELPA_FRAMEWORK_WINDOWS_MESSAGEBOX_H
#define KELPA_FRAMEWORK_WINDOWS_MESSAGEBOX_H

#include "framework/core/Types.h"

// Shows a modal box over the main window with the application's title and
// returns the button pressed (IDOK, IDCANCEL, IDYES, IDNO, ...). nType takes
// the MB_* button and icon flags.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The same with the text of string nIDPrompt.
int AfxMessageBox(
    UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// While a hook is set, it answers every box instead of showing it. Returns
// the previous hook; null shows boxes again.
typedef int (*AFX_MESSAGEBOX_HOOK)(LPCTSTR lpszText, UINT nType);
AFX_MESSAGEBOX_HOOK AfxSetMessageBoxHook(AFX_MESSAGEBOX_HOOK pfnHook);

#endif
