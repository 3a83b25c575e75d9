// CDialog: a modal dialog built from a dialog template of the resources.
#ifndef KELPA_FRAMEWORK_WINDOWS_DIALOG_H
#define KELPA_FRAMEWORK_WINDOWS_DIALOG_H

#include "framework/core/Types.h"
#include "framework/windows/Wnd.h"

class CDataExchange;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    // No parent makes the application's main window the owner.
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Shows the dialog and runs its modal loop. Returns the value given to
    // EndDialog (IDOK, IDCANCEL, ...), or -1 when the dialog could not be
    // created from its template.
    virtual INT_PTR DoModal();

    // Ends the modal loop once the current handler returns.
    void EndDialog(int nResult);

    // Runs DoDataExchange: FALSE fills the controls from the members, TRUE
    // reads and validates them. Returns FALSE when a value was refused; the
    // user has been told and the focus is on the offending control.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Called before the dialog is shown; the base loads the controls.
    // TRUE puts the focus on the first tab stop.
    virtual BOOL OnInitDialog();

protected:
    // OK: saves and validates, and ends with IDOK only if every value was
    // accepted. Cancel (also Esc and the close box): ends with IDCANCEL.
    virtual void OnOK();
    virtual void OnCancel();

    virtual void DoDataExchange(CDataExchange* pDX);

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

private:
    void DestroyDialog();

    int m_nModalResult = -1;
    bool m_bEnded = false;
};

#endif
