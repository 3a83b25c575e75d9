// MainFrm.h : interface of the CMainFrame class
#ifndef KELPA_SHELL_MAINFRM_H
#define KELPA_SHELL_MAINFRM_H

#include "framework/windows/FrameWnd.h"
#include "framework/windows/StatusBar.h"
#include "framework/windows/ToolBar.h"

class CMainFrame : public CFrameWnd {
protected:  // created through the runtime class only
    CMainFrame();
    DECLARE_DYNCREATE(CMainFrame)

public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    ~CMainFrame() override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

protected:  // control bars; the tool bar is never created
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

    DECLARE_MESSAGE_MAP()
};

#endif
