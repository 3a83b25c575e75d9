// KelpaView.h : interface of the CKelpaView class
#ifndef KELPA_VIEW_KELPAVIEW_H
#define KELPA_VIEW_KELPAVIEW_H

#include "framework/windows/ToolTipCtrl.h"
#include "framework/windows/View.h"
#include "view/GraphCommands.h"

class CKelpaDoc;
class CDC;
class CPrintInfo;

class CKelpaView : public CView {
protected:  // create from serialization only
    CKelpaView();
    DECLARE_DYNCREATE(CKelpaView)

    // Attributes
public:
    CKelpaDoc* GetDocument();

    int m_bReady;         // nonzero once a tap count has been confirmed
    double m_fs;          // sampling frequency [Hz]
    double m_ampRange;    // gain range of the graph [dB]
    double m_freqRange;   // frequency range of the graph [Hz]
    double m_pi;          // the program's value of pi
    int m_tapN;           // number of taps, 1 to 100
    double m_h[100];      // filter coefficients, 0 to m_tapN - 1 in use
    double m_gain[400];   // gain at the sweep points [dB], 0 to 359 in use
    double m_phase[400];  // phase at the sweep points [rad], 0 to 359 in use

    // Operations
public:
    // Fills h[0] .. h[m_tapN - 1] with 1 / m_tapN.
    void MakeCoefficients(double* h);
    // Fills gain[0..359] and phase[0..359] from m_tapN, m_pi and m_h.
    void ComputeResponse(double* gain, double* phase);
    // Draws the whole graph with the plot area's top-left corner at
    // (x0, y0), reading gain[0..179] and phase[0..179].
    void DrawGraph(
        CDC* pDC, int x0, int y0, const double* gain, const double* phase);

    // The readout: the values of one sweep point under the pointer, or
    // chosen with the arrow keys, on screen only.
    // The sweep point whose drawn x lies nearest to point.x, among the ends
    // of the segments the last paint drew inside the plot area; -1 when the
    // point is outside the plot area, the graph is not shown or nothing of
    // it is drawn.
    int ReadoutPointAt(CPoint point) const;
    // The readout's text for sweep point nPoint, from the tables of the last
    // paint.
    CString GetReadoutText(int nPoint) const;
    int GetReadoutPoint() const { return m_nReadout; }

    // Overrides
public:
    void OnDraw(CDC* pDC) override;  // overridden to draw this view
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // The graph's copy and save commands come first, then the view's own
    // table.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra,
        AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Implementation
public:
    ~CKelpaView() override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

protected:
    int m_nReadout;                  // the sweep point the readout shows, or -1
    CToolTipCtrl m_wndReadout;       // the readout's text beside the pointer
    CGraphCommands m_graphCommands;  // copy and save, from the context menu

    // Shows the readout of nPoint with its tip at ptTip (client
    // coordinates), or hides it for -1; the marker follows on the repaint.
    void SetReadout(int nPoint, CPoint ptTip);
    // Moves the readout to the neighbouring point for an arrow key, to the
    // first or last for Home and End; FALSE when no point is drawn.
    BOOL StepReadout(UINT nChar);
    // Marks the readout's point on both curves; the screen's paint only.
    void DrawReadoutMarker(CDC* pDC);

    // Generated message map functions
protected:
    afx_msg void OnTapn();
    afx_msg void OnScale();
    afx_msg void OnFs();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    DECLARE_MESSAGE_MAP()
};

#endif
