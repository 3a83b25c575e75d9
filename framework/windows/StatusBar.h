// CStatusBar: the bar along a frame's bottom edge. Pane 0 (ID_SEPARATOR) is
// the message pane, which stretches; the others show indicators named by
// their string-table ids.
#ifndef KELPA_FRAMEWORK_WINDOWS_STATUSBAR_H
#define KELPA_FRAMEWORK_WINDOWS_STATUSBAR_H

#include <vector>

#include "framework/windows/ControlBar.h"

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    // Creates the bar as a child of pParentWnd, docked at its bottom when
    // the parent is a frame. FALSE when no window could be made.
    virtual BOOL Create(CWnd* pParentWnd,
        DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
        UINT nID = AFX_IDW_STATUS_BAR);

    // Sets the panes from left to right. An ID_SEPARATOR pane is a message
    // pane; any other id needs a string, its text. FALSE when the bar has
    // no window or a string is missing; the panes are then unchanged.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const;
    UINT GetItemID(int nIndex) const;
    // The pane of id nID, or -1.
    int CommandToIndex(UINT nIDFind) const;
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    void GetPaneText(int nIndex, CString& rString) const;
    CString GetPaneText(int nIndex) const;
    // FALSE while the pane is dimmed (an indicator whose key lock is off).
    BOOL IsPaneEnabled(int nIndex) const;

    // Asks the frame's update handlers about each indicator pane.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

protected:
    // A bar is made with its own Create above; the window-level one stays
    // out of reach, and naming it here says that hiding it is meant.
    using CControlBar::Create;

    std::vector<UINT> m_arrIDs;  // the pane ids, left to right

    DECLARE_MESSAGE_MAP()
};

#endif
