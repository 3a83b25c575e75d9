// The open and save dialogs of the document commands. Every file name the
// library asks the user for comes through PromptForFileName, so a test can
// answer in place of a person.
#ifndef KELPA_FRAMEWORK_APP_FILEDIALOG_H
#define KELPA_FRAMEWORK_APP_FILEDIALOG_H

#include <functional>

#include "framework/core/String.h"
#include "framework/core/Types.h"

namespace afx {

// Answers a dialog: sets rFileName and returns TRUE for a chosen file,
// returns FALSE for Cancel. rFileName holds the proposed name on entry.
using FileDialogHook
    = std::function<BOOL(BOOL bOpenFileDialog, CString& rFileName)>;

// While a hook is set it answers every dialog instead of showing it.
// Returns the previous hook; an empty one shows the dialogs again.
FileDialogHook SetFileDialogHook(FileDialogHook hook);

// Shows the open (bOpenFileDialog) or save dialog, titled lpszTitle, with no
// file-type filter. On TRUE rFileName is the chosen absolute path.
BOOL PromptForFileName(
    CString& rFileName, LPCTSTR lpszTitle, BOOL bOpenFileDialog);

}  // namespace afx

#endif
