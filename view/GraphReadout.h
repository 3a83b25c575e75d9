// GraphReadout.h : the values under the pointer
//
// CGraphReadout shows one sweep point of the graph: the one nearest to the
// pointer over the plot area, or the one the arrow keys chose. A tip beside
// it gives the point's frequency, gain and phase from the view's tables of
// the last paint, its true phase and group delay, and the filter's cutoff;
// a marker stands on both curves on the screen's paint alone.
//
// It sees the view's messages before the view does. It takes the keys it
// acts on; every other message it only watches and leaves to the view. The
// marker goes over the screen's picture once that is painted.
#ifndef KELPA_VIEW_GRAPHREADOUT_H
#define KELPA_VIEW_GRAPHREADOUT_H

#include <optional>
#include <vector>

#include "framework/core/Point.h"
#include "framework/core/String.h"
#include "framework/windows/MessageHook.h"
#include "framework/windows/ToolTipCtrl.h"
#include "view/KelpaGraph.h"

class CDC;
class CGraphOptions;
class CKelpaView;

class CGraphReadout : public CMessageHook {
    DECLARE_DYNAMIC(CGraphReadout)
public:
    // The marker stands on the phase that the window's picture draws with
    // options, which outlive the readout.
    CGraphReadout(CKelpaView* pView, const CGraphOptions* pOptions);

    // The marker, over the screen's picture.
    void OnAfterPaint(CDC* pDC) override;

    // The sweep point whose drawn x lies nearest to point.x (client
    // coordinates), among the ends of the segments the last paint drew
    // inside the plot area; -1 when the point is outside the plot area, the
    // graph is not shown or nothing of it is drawn.
    int ReadoutPointAt(CPoint point) const;
    // The text for sweep point nPoint, from the tables of the last paint.
    CString GetReadoutText(int nPoint) const;
    // The sweep point shown, or -1.
    int GetReadoutPoint() const { return m_nPoint; }

protected:
    CKelpaView* m_pView;
    CKelpaGraph m_graph;  // the settings and tables of m_pView
    const CGraphOptions* m_pOptions;
    int m_nPoint;           // the sweep point shown, or -1
    CToolTipCtrl m_wndTip;  // the text beside the point
    // What DescribeGraph described last: the settings and the options that
    // the description tells of. It is made again only when they change, not
    // at every paint, since the cutoff it names costs a search.
    struct Described {
        CKelpaGraph::Settings settings;
        BOOL bTruePhase;
        std::vector<int> kept;
        bool operator==(const Described&) const = default;
    };
    std::optional<Described> m_described;

    // Shows nPoint with its tip at ptTip (client coordinates), or hides the
    // readout for -1; the marker follows on the repaint.
    void SetReadout(int nPoint, CPoint ptTip);
    // The squares the marker of the point shown covers on the two curves,
    // where the tables of the last paint put them; FALSE when it has none.
    BOOL GetMarkerSquares(RECT squares[2]) const;
    // Has the marker's squares repainted.
    void InvalidateMarker();
    // Moves to the neighbouring point for an arrow key, to the first or
    // last for Home and End; FALSE when no point is drawn.
    BOOL StepReadout(UINT nChar);
    // Marks the point shown on both curves.
    void DrawMarker(CDC* pDC);
    // The text of the point shown, in its tip and as the view's accessible
    // value.
    void ShowReadoutText();
    // Tells a screen reader what the graph shows now: its settings, the
    // cutoff and the options drawn, as the view's accessible description.
    void DescribeGraph();
    // The description of the graph as it is now.
    CString GraphDescription() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    DECLARE_MESSAGE_MAP()
};

#endif
