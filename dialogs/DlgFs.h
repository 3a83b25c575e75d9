// The sampling-frequency dialog.
#ifndef KELPA_DIALOGS_DLGFS_H
#define KELPA_DIALOGS_DLGFS_H

#include "framework/windows/Dialog.h"
#include "res/resource.h"

class CDlgFs : public CDialog {
public:
    explicit CDlgFs(CWnd* pParent = nullptr);
    ~CDlgFs() override;

    enum { IDD = IDD_DLGFS };
    double m_fs;  // Hz

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};

#endif
