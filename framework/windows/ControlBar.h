// CControlBar: a bar docked along one edge of a frame's client area.
#ifndef KELPA_FRAMEWORK_WINDOWS_CONTROLBAR_H
#define KELPA_FRAMEWORK_WINDOWS_CONTROLBAR_H

#include "framework/windows/Wnd.h"

class CFrameWnd;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    ~CControlBar() override;

    // The CBRS_ style bits given at creation.
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }

    // The frame the bar is docked in, or null.
    CFrameWnd* GetDockingFrame() const;

    // Called by the frame while a menu is open or after a command, so that
    // the bar's panes or buttons can ask their update handlers; the base
    // does nothing.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);

    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

protected:
    CControlBar();

    DWORD m_dwStyle = 0;

    DECLARE_MESSAGE_MAP()
};

#endif
