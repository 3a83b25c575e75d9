#include "dialogs/DlgScale.h"

#include "framework/windows/DataExchange.h"

CDlgScale::CDlgScale(CWnd* pParent)
    : CDialog(CDlgScale::IDD, pParent)
{
    m_ampRange = 0.0;
    m_freqRange = 0.0;
}

CDlgScale::~CDlgScale() = default;

void CDlgScale::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_AMPRANGE, m_ampRange);
    DDX_Text(pDX, IDC_FREQRANGE, m_freqRange);
}

BEGIN_MESSAGE_MAP(CDlgScale, CDialog)
END_MESSAGE_MAP()
