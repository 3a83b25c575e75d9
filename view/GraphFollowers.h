// GraphFollowers.h : who follows the settings of a CKelpaView's graph
//
// CGraphFollowers keeps the followers of one view's graph (KelpaGraph.h)
// and tells them of each change of its settings: after each of the view's
// own settings commands, which it runs itself so as to see their outcome,
// and after each change made through a CKelpaGraph. It is a hook of the
// view's window, and lets its followers go with the window.
#ifndef KELPA_VIEW_GRAPHFOLLOWERS_H
#define KELPA_VIEW_GRAPHFOLLOWERS_H

#include <vector>

#include "framework/windows/MessageHook.h"
#include "view/KelpaGraph.h"

class CKelpaView;

class CGraphFollowers : public CMessageHook {
    DECLARE_DYNAMIC(CGraphFollowers)
public:
    explicit CGraphFollowers(CKelpaView* pView);
    ~CGraphFollowers() override;

    void Add(CGraphFollower* pFollower);
    void Remove(CGraphFollower* pFollower);
    // Tells the followers, when the settings differ from those they were
    // last told of.
    void NotifyIfChanged();

protected:
    CKelpaView* m_pView;
    std::vector<CGraphFollower*> m_followers;
    CKelpaGraph::Settings m_told;  // what the followers were last told
    BOOL m_bInCommand = FALSE;     // running the view's own command

    // The view's settings commands: runs the view's own handler, then tells
    // the followers what it changed.
    afx_msg BOOL OnSettingsCommand(UINT nID);
    DECLARE_MESSAGE_MAP()
};

#endif
