// TapCountStepper.h : the tap count at a keystroke
//
// CTapCountStepper steps the graph's tap count by one, within 1 to 100,
// for Up and Down with the view focused and for each notch of the wheel
// turned over the plot area, so that the nulls can be watched moving. A
// step sets the count as the tap count dialog's OK does, through
// CKelpaGraph, so that the windows following the graph follow it too; the
// status bar says the new count. While the introductory text shows, the
// keys and the wheel are left to the view.
#ifndef KELPA_VIEW_TAPCOUNTSTEPPER_H
#define KELPA_VIEW_TAPCOUNTSTEPPER_H

#include "framework/core/Point.h"
#include "framework/windows/MessageHook.h"

class CKelpaView;

class CTapCountStepper : public CMessageHook {
    DECLARE_DYNAMIC(CTapCountStepper)
public:
    explicit CTapCountStepper(CKelpaView* pView);

    // Moves the tap count nSteps up (or down, for a negative nSteps), held
    // within 1 to 100, repaints the view and tells the new count in the
    // status bar. FALSE, changing nothing, while the graph is not shown.
    BOOL StepTapCount(int nSteps);

protected:
    CKelpaView* m_pView;
    // What the wheel turned beyond the last whole notch, so that the small
    // turns of a fine wheel or a touchpad add up to steps.
    int m_nWheelRest;

    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()
};

#endif
