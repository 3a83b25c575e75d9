// The open and save dialogs. Every file name the library or a program asks
// the user for comes through CFileDialog, so a test can answer in place of
// a person.
#ifndef KELPA_FRAMEWORK_APP_FILEDIALOG_H
#define KELPA_FRAMEWORK_APP_FILEDIALOG_H

#include <functional>

#include "framework/core/String.h"
#include "framework/core/Types.h"

class CWnd;

#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_FILEMUSTEXIST 0x00001000

// The parts of a file dialog's set-up that this library honours.
struct OPENFILENAME {
    DWORD Flags;
    LPCTSTR lpstrTitle;  // null: the library's "開く" or "名前を付けて保存"
};

class CFileDialog {
public:
    // lpszDefExt, without its dot, is added to a chosen name that has no
    // extension. lpszFilter lists the types offered, the first chosen at
    // the start, as pairs of a description and its patterns, each ended by
    // '|', the list by one more: "PNG ﾌｧｲﾙ (*.png)|*.png|すべてのﾌｧｲﾙ
    // (*.*)|*.*||". Patterns are separated by ';'; *.* is every file.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr,
        LPCTSTR lpszFileName = nullptr,
        DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
        LPCTSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog() = default;

    // IDOK with a file chosen, IDCANCEL otherwise.
    virtual INT_PTR DoModal();
    // The chosen file as an absolute path, its default extension added.
    CString GetPathName() const;
    CString GetFileExt() const;

    OPENFILENAME m_ofn;

protected:
    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    CString m_strFilter;
    CString m_strFileName;
    CWnd* m_pParentWnd;
};

namespace afx {

// Answers a dialog: sets rFileName and returns TRUE for a chosen file,
// returns FALSE for Cancel. rFileName holds the proposed name on entry. The
// dialog then treats the answer as a name the user typed.
using FileDialogHook
    = std::function<BOOL(BOOL bOpenFileDialog, CString& rFileName)>;

// While a hook is set it answers every dialog instead of showing it.
// Returns the previous hook; an empty one shows the dialogs again.
FileDialogHook SetFileDialogHook(FileDialogHook hook);

// The document commands' dialog: open (bOpenFileDialog) or save, titled
// lpszTitle, with no file-type filter. On TRUE rFileName is the chosen
// absolute path.
BOOL PromptForFileName(
    CString& rFileName, LPCTSTR lpszTitle, BOOL bOpenFileDialog);

}  // namespace afx

#endif
