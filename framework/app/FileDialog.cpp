#include "framework/app/FileDialog.h"

#include <QFileDialog>

#include "framework/app/FilePath.h"
#include "framework/app/WinApp.h"
#include "framework/core/QtString_p.h"
#include "framework/windows/WndHandle_p.h"

namespace {

afx::FileDialogHook& TheHook()
{
    static afx::FileDialogHook hook;
    return hook;
}

}  // namespace

namespace afx {

FileDialogHook SetFileDialogHook(FileDialogHook hook)
{
    FileDialogHook previous = std::move(TheHook());
    TheHook() = std::move(hook);
    return previous;
}

BOOL PromptForFileName(
    CString& rFileName, LPCTSTR lpszTitle, BOOL bOpenFileDialog)
{
    if (const FileDialogHook& hook = TheHook()) {
        CString strName = rFileName;
        if (!hook(bOpenFileDialog, strName))
            return FALSE;
        rFileName = FullPath(strName);
        return TRUE;
    }

    CWinApp* pApp = AfxGetApp();
    QFileDialog dialog(pApp ? WidgetOf(pApp->m_pMainWnd) : nullptr,
        QString::fromUtf8(lpszTitle));
    // The same dialog on every desktop; it also works without one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (bOpenFileDialog) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!rFileName.IsEmpty())
            dialog.selectFile(ToQString(rFileName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return FALSE;
    rFileName
        = FullPath(dialog.selectedFiles().constFirst().toUtf8().constData());
    return TRUE;
}

}  // namespace afx
