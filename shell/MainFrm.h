// MainFrm.h : interface of the CMainFrame class
#ifndef KELPA_SHELL_MAINFRM_H
#define KELPA_SHELL_MAINFRM_H

#include "framework/windows/FrameWnd.h"
#include "framework/windows/StatusBar.h"
#include "framework/windows/ToolBar.h"

class CMainFrame : public CFrameWnd {
protected:  // create from serialization only
    CMainFrame();
    DECLARE_DYNCREATE(CMainFrame)

    // Overrides
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Implementation
public:
    ~CMainFrame() override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

protected:  // control bar embedded members
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

    // Generated message map functions
protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

    DECLARE_MESSAGE_MAP()
};

#endif
