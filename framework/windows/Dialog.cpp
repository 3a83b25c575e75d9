#include "framework/windows/Dialog.h"

#include <QLineEdit>

#include "framework/core/Diagnostics.h"
#include "framework/resources/DialogTemplate.h"
#include "framework/windows/DataExchange.h"
#include "framework/windows/DialogBuilder_p.h"
#include "framework/windows/ModalOwner_p.h"
#include "framework/windows/WinThread.h"
#include "framework/windows/WndHandle_p.h"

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
    if (pOwner == nullptr)
        pOwner = AfxGetMainWnd();
    QWidget* pWidget = afx::WidgetOf(pOwner);
    if (pWidget == nullptr)
        return nullptr;
    pWidget = pWidget->window();
    if (!pWidget->isVisible() || pWidget->isMinimized())
        return nullptr;
    return pWidget;
}

afx::DialogWidget* DialogWidgetOf(const CWnd* pWnd)
{
    return static_cast<afx::DialogWidget*>(afx::WidgetOf(pWnd));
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

    // The window is a child of its owner, so it goes if the owner goes,
    // even during the modal loop; its link then clears m_hWnd.
    QWidget* pOwner = OwnerWidget(m_pParentWnd);
    const afx::ModalOwner owner(pOwner);
    afx::DialogWidget* pWidget
        = afx::BuildDialog(dialog, this, pOwner).release();
    afx::AttachWidget(this, pWidget);

    m_nModalResult = -1;
    m_bEnded = false;
    if (OnInitDialog() && m_hWnd != nullptr) {
        if (QWidget* pFirst = pWidget->FirstTabStop()) {
            pFirst->setFocus(Qt::TabFocusReason);
            if (auto* pEdit = qobject_cast<QLineEdit*>(pFirst))
                pEdit->selectAll();
        }
    }
    if (!m_bEnded && m_hWnd != nullptr)
        pWidget->exec();

    // A loop that ended without EndDialog (the owner going away) counts as
    // a cancel.
    const int nResult = m_bEnded ? m_nModalResult : IDCANCEL;
    DestroyDialog();
    return nResult;
}

void CDialog::DestroyDialog()
{
    if (afx::DialogWidget* pWidget = DialogWidgetOf(this)) {
        afx::DetachWidget(this);
        delete pWidget;
    }
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = true;
    afx::DialogWidget* pWidget = DialogWidgetOf(this);
    if (pWidget != nullptr && pWidget->isVisible())
        pWidget->Finish(nResult);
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
