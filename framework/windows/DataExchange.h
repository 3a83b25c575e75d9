// Dialog data exchange: one DoDataExchange moves values between a dialog's
// members and its controls in both directions.
#ifndef KELPA_FRAMEWORK_WINDOWS_DATAEXCHANGE_H
#define KELPA_FRAMEWORK_WINDOWS_DATAEXCHANGE_H

#include "framework/core/Types.h"

class CWnd;

namespace afx {
// Thrown by CDataExchange::Fail and caught by UpdateData; it carries
// nothing because the user has already been told.
struct DataExchangeFailure { };
}  // namespace afx

class CDataExchange {
public:
    // bSaveAndValidate FALSE: members to controls; TRUE: controls to members.
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // For the DDX_ and DDV_ functions: each DDX_ names its control first, so
    // that a later DDV_ or Fail knows which control the value came from.
    // Returns the control's handle.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);

    // Ends the exchange: while saving, the focus goes back to the last
    // prepared control with an edit's text selected. Does not return.
    [[noreturn]] void Fail();

    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// Loading shows the value as decimal text; saving parses the control's text
// and refuses anything that is not a number of the member's type.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);

// While saving, refuses a value outside minVal..maxVal (both included).
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);

#endif
