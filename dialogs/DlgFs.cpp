#include "dialogs/DlgFs.h"

#include "framework/windows/DataExchange.h"

CDlgFs::CDlgFs(CWnd* pParent)
    : CDialog(CDlgFs::IDD, pParent)
{
    m_fs = 0.0;
}

CDlgFs::~CDlgFs() = default;

void CDlgFs::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FS, m_fs);
}

BEGIN_MESSAGE_MAP(CDlgFs, CDialog)
END_MESSAGE_MAP()
