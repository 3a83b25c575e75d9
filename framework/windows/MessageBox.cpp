#include "framework/windows/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "framework/app/WinApp.h"
#include "framework/core/QtString_p.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/WndHandle_p.h"

namespace {

AFX_MESSAGEBOX_HOOK g_pfnHook = nullptr;

QMessageBox::Icon IconFor(UINT nType)
{
    switch (nType & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        // The library's boxes default to the exclamation icon.
        return QMessageBox::Warning;
    }
}

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int nResult;
};

std::vector<ButtonSpec> ButtonsFor(UINT nType)
{
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY},
            {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO},
            {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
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
    if (pParent == nullptr) {
        CWinApp* pApp = AfxGetApp();
        pParent = pApp ? afx::WidgetOf(pApp->m_pMainWnd) : nullptr;
    }
    QMessageBox box(IconFor(nType), Title(), QString::fromUtf8(lpszText),
        QMessageBox::NoButton, pParent);
    const std::vector<ButtonSpec> buttons = ButtonsFor(nType);
    for (const ButtonSpec& spec : buttons)
        box.addButton(spec.button);
    box.setDefaultButton(buttons.front().button);
    const QPointer<QWidget> pOwner(pParent);
    const int nPressed = box.exec();
    // As the system gives an owner back its activation, so that the keys go
    // to it again even where the window manager does not do that itself.
    if (pOwner)
        pOwner->activateWindow();
    for (const ButtonSpec& spec : buttons) {
        if (spec.button == nPressed)
            return spec.nResult;
    }
    // Closed with Esc or the close box.
    return (nType & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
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
