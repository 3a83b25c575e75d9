// PlotView.h : the filter's further views, each in a window of its own
//
// CPlotView shows one picture of FilterPlot.h for the tap count and the
// sampling frequency of the document's main view (CKelpaView), which it
// reads at every paint, and repaints at each change of them: it follows the
// main view's graph (KelpaGraph.h) while both windows exist. It has the main
// view's readout (the point under the pointer, Left/Right/Home/End, Esc),
// copies and saves its picture as PNG or SVG and its numbers as CSV, and prints
// one page as the main view prints its own. Without a main view (kelpa-export's
// page) it draws m_settings.
//
// CPlotFrame is the window around one: a menu bar, accelerators and a
// status bar of its own; it closes with the main window.
#ifndef KELPA_VIEW_PLOTVIEW_H
#define KELPA_VIEW_PLOTVIEW_H

#include <string>

#include "analysis/FilterPlots.h"
#include "framework/core/Point.h"
#include "framework/core/String.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/StatusBar.h"
#include "framework/windows/ToolTipCtrl.h"
#include "framework/windows/View.h"
#include "view/KelpaGraph.h"

class CCmdUI;
class CDocument;
class CKelpaGraph;
class CKelpaView;

// What the further views draw of the main view's graph: its tap count,
// sampling frequency and value of pi.
PlotSettings GetPlotSettings(const CKelpaGraph& graph);

class CPlotView : public CView, public CGraphFollower {
    DECLARE_DYNAMIC(CPlotView)
public:
    PlotKind GetKind() const { return m_kind; }

    // What is drawn: the main view's settings, or m_settings without one.
    PlotSettings GetSettings() const;
    PlotSettings m_settings;

    // The picture as every copy, save and kelpa-export has it, and its
    // numbers as CSV. FALSE when the picture cannot be encoded.
    BOOL MakePng(std::string* pBytes);
    BOOL MakeSvg(std::string* pBytes);
    BOOL MakeCsv(std::string* pBytes);

    // The readout: the point shown, or -1, and the text for a point.
    int GetReadoutPoint() const { return m_nPoint; }
    CString GetReadoutText(int nPoint) const;

    // Opens the view of kind on pDoc in a frame of its own, or shows the
    // one open already; the view, or null when no window could be made.
    static CPlotView* Open(CDocument* pDoc, PlotKind kind);
    // The view of kind that shows pDoc, or null.
    static CPlotView* Find(CDocument* pDoc, PlotKind kind);
    // The runtime class of kind's view.
    static CRuntimeClass* ClassOf(PlotKind kind);

    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    ~CPlotView() override;

    // The main view's settings changed: the picture follows; the readout
    // moves to a point of the new picture or goes.
    void OnGraphChanged(CKelpaGraph graph) override;
    void OnGraphClosing(CKelpaGraph graph) override;

protected:
    explicit CPlotView(PlotKind kind);

    // The document's main view, whose settings are followed; null without.
    CKelpaView* GetMainView() const;
    // Shows nPoint with its tip at ptTip (client coordinates), or hides the
    // readout for -1.
    void SetReadout(int nPoint, CPoint ptTip);
    void InvalidateMarker();
    BOOL StepReadout(UINT nChar);
    void SaveAs(UINT nID, LPCTSTR lpszExtension, UINT nIDFilter,
        BOOL (CPlotView::*pfnMake)(std::string*));
    // Whether the settings give this view's CSV, as the exporter decides;
    // FALSE after telling the user why not.
    BOOL CheckDataFs();
    // Tells a screen reader what the picture on the screen shows.
    void DescribePicture();

    PlotKind m_kind;
    // The main view this view follows, while both windows exist.
    CKelpaView* m_pFollowed = nullptr;
    int m_nPoint = -1;
    CToolTipCtrl m_wndTip;
    CString m_strDescription;  // what a screen reader was last told

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The picture, then the readout's marker: on the screen alone.
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnCopyPicture();
    afx_msg void OnCopyPoints();
    afx_msg void OnSavePng();
    afx_msg void OnSaveSvg();
    afx_msg void OnSavePoints();
    DECLARE_MESSAGE_MAP()
};

class CImpulseView : public CPlotView {
    DECLARE_DYNCREATE(CImpulseView)
protected:
    CImpulseView();
};

class CStepView : public CPlotView {
    DECLARE_DYNCREATE(CStepView)
protected:
    CStepView();
};

class CZerosView : public CPlotView {
    DECLARE_DYNCREATE(CZerosView)
protected:
    CZerosView();
};

class CDelayView : public CPlotView {
    DECLARE_DYNCREATE(CDelayView)
protected:
    CDelayView();
};

class CPlotFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CPlotFrame)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Where the frame's top-left corner goes on the screen; (0, 0) leaves
    // it to the window manager.
    CPoint m_ptOrigin;

protected:
    // The menu items' prompts, and the preview's page, as in the main
    // window.
    CStatusBar m_wndStatusBar;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPlotClose();
    DECLARE_MESSAGE_MAP()
};

#endif
