// The tap-count dialog: the number of taps of the moving-average filter.
#ifndef KELPA_DIALOGS_DLGTAPN_H
#define KELPA_DIALOGS_DLGTAPN_H

#include "framework/windows/Dialog.h"
#include "res/resource.h"

class CDlgTapn : public CDialog {
public:
    explicit CDlgTapn(CWnd* pParent = nullptr);
    ~CDlgTapn() override;

    enum { IDD = IDD_DLGTAPN };
    int m_tapn;  // 1 to 100

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};

#endif
