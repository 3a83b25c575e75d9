// PlotWindows.h : the main view's way to the further views
//
// CPlotWindows carries out the graph's menu items that open the further
// views (PlotView.h), which then follow the main view's graph themselves.
// It sees the main view's commands before the view's own.
#ifndef KELPA_VIEW_PLOTWINDOWS_H
#define KELPA_VIEW_PLOTWINDOWS_H

#include "analysis/FilterPlots.h"
#include "framework/windows/MessageHook.h"

class CCmdUI;
class CKelpaView;

class CPlotWindows : public CMessageHook {
    DECLARE_DYNAMIC(CPlotWindows)
public:
    explicit CPlotWindows(CKelpaView* pView);

protected:
    CKelpaView* m_pView;

    void Show(PlotKind kind);
    afx_msg void OnShowImpulse();
    afx_msg void OnShowStep();
    afx_msg void OnShowZeros();
    afx_msg void OnShowDelay();
    // Nothing to show while the introductory text shows.
    afx_msg void OnUpdateShow(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

#endif
