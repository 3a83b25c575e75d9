// TapCountStepper.cpp : implementation of the CTapCountStepper class
#include "view/TapCountStepper.h"

#include <algorithm>
#include <string>

#include "analysis/MovingAverageFilter.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/FrameWnd.h"
#include "res/KelpaExtra.h"
#include "view/GraphCoordinates.h"
#include "view/KelpaGraph.h"
#include "view/KelpaView.h"

// Turns the Up and Down keys, and the wheel over the plot, into changes of the graph's tap count.
// Both handlers go through StepTapCount, which clamps, applies and reports the count, and both
// leave input to Default while the graph is not ready.
IMPLEMENT_DYNAMIC(CTapCountStepper, CMessageHook)

BEGIN_MESSAGE_MAP(CTapCountStepper, CMessageHook)
ON_WM_KEYDOWN()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CTapCountStepper::CTapCountStepper(CKelpaView* pView)
    : m_pView(pView)
    , m_nWheelRest(0)
{
}

BOOL CTapCountStepper::StepTapCount(int nSteps)
{
    CKelpaGraph graph(*m_pView);
    if (!graph.IsReady())
        return FALSE;
    const int nTaps = std::clamp(graph.GetTapCount() + nSteps, 1, kMaxTaps);
    UINT nIDPrompt = IDS_GRAPH_TAPS_STEPPED;
    // The direction counts too: stepping down from 2 to 1 reports the lower limit. A further step
    // there repeats the message without a repaint.
    if (nTaps == kMaxTaps && nSteps > 0)
        nIDPrompt = IDS_GRAPH_TAPS_AT_MOST;
    else if (nTaps == 1 && nSteps < 0)
        nIDPrompt = IDS_GRAPH_TAPS_AT_LEAST;
    if (nTaps != graph.GetTapCount()) {
        graph.ConfirmTapCount(nTaps);
        // As the tap count dialog's OK repaints.
        m_pView->InvalidateRect(NULL, TRUE);
    }
    if (CFrameWnd* pFrame = m_pView->GetParentFrame()) {
        CString strPrompt;
        AfxFormatString1(strPrompt, nIDPrompt, std::to_string(nTaps).c_str());
        pFrame->SetMessageText(strPrompt);
    }
    return TRUE;
}

void CTapCountStepper::OnKeyDown(UINT nChar, UINT, UINT)
{
    // StepTapCount returns TRUE even at a limit, so the key is still consumed there.
    if ((nChar == VK_UP || nChar == VK_DOWN)
        && StepTapCount(nChar == VK_UP ? 1 : -1))
        return;
    Default();
}

BOOL CTapCountStepper::OnMouseWheel(UINT, short zDelta, CPoint pt)
{
    CPoint point = pt;
    // Wheel messages carry screen coordinates, but the plot's bounds are in client ones.
    m_pView->ScreenToClient(&point);
    const bool bOverPlot = point.x >= graph::kGraphX0
        && point.x <= graph::kGraphX0 + 360 && point.y >= graph::kGraphY0
        && point.y <= graph::kGraphY0 + 240;
    if (!bOverPlot || !CKelpaGraph(*m_pView).IsReady()) {
        m_nWheelRest = 0;
        Default();
        return FALSE;
    }
    // Away from the user, as Up, raises the count.
    m_nWheelRest += zDelta;
    // Division truncates toward zero, so the rest keeps its sign: at 120 a notch, two turns of 80
    // give one step and leave 40.
    const int nSteps = m_nWheelRest / WHEEL_DELTA;
    m_nWheelRest -= nSteps * WHEEL_DELTA;
    if (nSteps != 0)
        StepTapCount(nSteps);
    return TRUE;
}
