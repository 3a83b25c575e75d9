// CToolTipCtrl: a small window of text that its owner places, a tracking
// tip. The owner says what it shows, where and for how long; the tip never
// takes the focus or the pointer's input, and it hides when its owner window
// hides.
#ifndef KELPA_FRAMEWORK_WINDOWS_TOOLTIPCTRL_H
#define KELPA_FRAMEWORK_WINDOWS_TOOLTIPCTRL_H

#include "framework/windows/Wnd.h"

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl();

    // Makes the tip for pParentWnd, hidden; it goes when its owner goes.
    // From then on the owner gets WM_MOUSEMOVE without a button held too.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

    // The text, its lines separated by "\n".
    void UpdateTipText(LPCTSTR lpszText);
    void GetText(CString& str) const;

    // Places the tip's top-left corner at a point on the screen, or as near
    // to it as keeps the whole tip on that screen.
    void TrackPosition(int xScreen, int yScreen);
    // Shows or hides the tip.
    void TrackActivate(BOOL bActivate);

private:
    // A tip is no child window: only its own Create makes one.
    using CWnd::Create;
};

#endif
