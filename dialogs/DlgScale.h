// The range dialog: the gain range (dB) and the frequency range (Hz) of the
// graph.
#ifndef KELPA_DIALOGS_DLGSCALE_H
#define KELPA_DIALOGS_DLGSCALE_H

#include "framework/windows/Dialog.h"
#include "res/resource.h"

class CDlgScale : public CDialog {
public:
    explicit CDlgScale(CWnd* pParent = nullptr);
    ~CDlgScale() override;

    enum { IDD = IDD_DLGSCALE };
    double m_ampRange;   // dB
    double m_freqRange;  // Hz

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};

#endif
