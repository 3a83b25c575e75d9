#include "framework/windows/MessageBox.h"

#include <QApplication>
#include <QPointer>

#include "framework/core/QtString_p.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/MessageBoxDialog_p.h"
#include "framework/windows/ModalOwner_p.h"
#include "framework/windows/WinThread.h"
#include "framework/windows/WndHandle_p.h"

namespace {

AFX_MESSAGEBOX_HOOK g_pfnHook = nullptr;

using Button = afx::MessageBoxDialog::Button;

QStyle::StandardPixmap IconFor(UINT nType)
{
    switch (nType & MB_ICONMASK) {
    case MB_ICONHAND:
        return QStyle::SP_MessageBoxCritical;
    case MB_ICONQUESTION:
        return QStyle::SP_MessageBoxQuestion;
    case MB_ICONEXCLAMATION:
        return QStyle::SP_MessageBoxWarning;
    case MB_ICONASTERISK:
        return QStyle::SP_MessageBoxInformation;
    default:
        // The library's boxes default to the exclamation icon.
        return QStyle::SP_MessageBoxWarning;
    }
}

std::vector<Button> ButtonsFor(UINT nType)
{
    using B = QDialogButtonBox;
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{B::Ok, IDOK}, {B::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {
            {B::Abort, IDABORT}, {B::Retry, IDRETRY}, {B::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{B::Yes, IDYES}, {B::No, IDNO}, {B::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{B::Yes, IDYES}, {B::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{B::Retry, IDRETRY}, {B::Cancel, IDCANCEL}};
    default:
        return {{B::Ok, IDOK}};
    }
}

QString Title()
{
    const CString title = AfxLoadString(AFX_IDS_APP_TITLE);
    return title.IsEmpty() ? QApplication::applicationName()
                           : afx::ToQString(title);
}

}  // namespace

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    if (g_pfnHook != nullptr)
        return g_pfnHook(lpszText, nType);

    // Over an open dialog the box belongs to the dialog, so that it stays
    // on top of it and gives the focus back to it.
    QWidget* pParent = QApplication::activeModalWidget();
    if (pParent == nullptr)
        pParent = afx::WidgetOf(AfxGetMainWnd());
    // Closed with Esc or the close box, a box answers as its one button
    // would, or as Cancel.
    const int nEscapeResult = (nType & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
    afx::MessageBoxDialog box(pParent, Title(), QString::fromUtf8(lpszText),
        IconFor(nType), ButtonsFor(nType), nEscapeResult);
    const afx::ModalOwner owner(pParent);
    return box.exec();
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    const CString text = AfxLoadString(nIDPrompt);
    return AfxMessageBox(text, nType, nIDHelp);
}

AFX_MESSAGEBOX_HOOK AfxSetMessageBoxHook(AFX_MESSAGEBOX_HOOK pfnHook)
{
    AFX_MESSAGEBOX_HOOK previous = g_pfnHook;
    g_pfnHook = pfnHook;
    return previous;
}
