#include "framework/windows/Dialog.h"

#include <vector>

#include <QLineEdit>
#include <QPointer>

#include "framework/app/WinApp.h"
#include "framework/core/Diagnostics.h"
#include "framework/resources/DialogTemplate.h"
#include "framework/windows/DataExchange.h"
#include "framework/windows/DialogBuilder_p.h"
#include "framework/windows/WndHandle_p.h"

// The window and the control objects exist only while DoModal runs.
// The window is watched rather than owned outright: as a child of its owner
// it goes when the owner goes, even in the middle of the modal loop.
struct CDialog::Impl {
    QPointer<afx::DialogWidget> pWidget;
    std::vector<std::unique_ptr<CWnd>> controls;  // template order
};

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate)
    , m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    DestroyDialog();
}

namespace {

// The window a dialog belongs to: its parent, else the main window; null
// when that has no visible window, so that the dialog goes to the middle of
// the screen.
QWidget* OwnerWidget(CWnd* pParentWnd)
{
    CWnd* pOwner = pParentWnd;
    if (pOwner == nullptr) {
        if (CWinApp* pApp = AfxGetApp())
            pOwner = pApp->m_pMainWnd;
    }
    QWidget* pWidget = afx::WidgetOf(pOwner);
    if (pWidget == nullptr)
        return nullptr;
    pWidget = pWidget->window();
    if (!pWidget->isVisible() || pWidget->isMinimized())
        return nullptr;
    return pWidget;
}

}  // namespace

INT_PTR CDialog::DoModal()
{
    ASSERT(m_hWnd == nullptr);
    if (m_hWnd != nullptr)
        return -1;

    afx::DialogTemplate dialog;
    if (!afx::LoadDialogTemplate(m_nIDTemplate, dialog)) {
        TRACE1(
            "Error: cannot create a dialog from template %u.\n", m_nIDTemplate);
        return -1;
    }

    m_pImpl = std::make_unique<Impl>();
    afx::DialogWidget* pWidget
        = afx::BuildDialog(dialog, this, OwnerWidget(m_pParentWnd)).release();
    m_pImpl->pWidget = pWidget;
    afx::AttachWidget(this, pWidget);
    for (QWidget* pControl : pWidget->Controls()) {
        auto pWnd = std::make_unique<CWnd>();
        afx::AttachWidget(pWnd.get(), pControl);
        m_pImpl->controls.push_back(std::move(pWnd));
    }
    QObject::connect(pWidget, &QObject::destroyed, [this] { ForgetWindows(); });

    m_nModalResult = -1;
    m_bEnded = false;
    if (OnInitDialog() && m_pImpl->pWidget) {
        if (QWidget* pFirst = pWidget->FirstTabStop()) {
            pFirst->setFocus(Qt::TabFocusReason);
            if (auto* pEdit = qobject_cast<QLineEdit*>(pFirst))
                pEdit->selectAll();
        }
    }
    if (!m_bEnded && m_pImpl->pWidget)
        pWidget->exec();

    // A loop that ended without EndDialog (the application quitting) counts
    // as a cancel.
    const int nResult = m_bEnded ? m_nModalResult : IDCANCEL;
    DestroyDialog();
    return nResult;
}

void CDialog::DestroyDialog()
{
    if (!m_pImpl)
        return;
    if (afx::DialogWidget* pWidget = m_pImpl->pWidget.data()) {
        for (const std::unique_ptr<CWnd>& pWnd : m_pImpl->controls)
            afx::DetachWidget(pWnd.get());
        afx::DetachWidget(this);
        delete pWidget;
    }
    ForgetWindows();
    m_pImpl.reset();
}

void CDialog::ForgetWindows()
{
    m_hWnd = nullptr;
    if (m_pImpl) {
        for (const std::unique_ptr<CWnd>& pWnd : m_pImpl->controls)
            pWnd->m_hWnd = nullptr;
    }
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = true;
    if (m_pImpl && m_pImpl->pWidget && m_pImpl->pWidget->isVisible())
        m_pImpl->pWidget->Finish(nResult);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    ASSERT(m_hWnd != nullptr);
    if (m_hWnd == nullptr)
        return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const afx::DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

CWnd* CDialog::GetDlgItem(int nID) const
{
    if (!m_pImpl)
        return nullptr;
    for (const std::unique_ptr<CWnd>& pWnd : m_pImpl->controls) {
        if (afx::CtrlIdOf(afx::WidgetOf(pWnd.get())) == nID)
            return pWnd.get();
    }
    return nullptr;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) {
        TRACE0("UpdateData failed during dialog termination.\n");
        return;
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) { }
