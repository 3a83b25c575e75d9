#include "dialogs/DlgTapn.h"

#include "framework/windows/DataExchange.h"

CDlgTapn::CDlgTapn(CWnd* pParent)
    : CDialog(CDlgTapn::IDD, pParent)
{
    m_tapn = 0;
}

CDlgTapn::~CDlgTapn() = default;

void CDlgTapn::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TAPN, m_tapn);
    // The view has room for 100 coefficients.
    DDV_MinMaxInt(pDX, m_tapn, 1, 100);
}

BEGIN_MESSAGE_MAP(CDlgTapn, CDialog)
END_MESSAGE_MAP()
