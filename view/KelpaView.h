// KelpaView.h : interface of the CKelpaView class
#ifndef KELPA_VIEW_KELPAVIEW_H
#define KELPA_VIEW_KELPAVIEW_H

#include "framework/windows/View.h"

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

    // Overrides
public:
    void OnDraw(CDC* pDC) override;  // overridden to draw this view
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    // Implementation
public:
    ~CKelpaView() override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

    // Generated message map functions
protected:
    afx_msg void OnTapn();
    afx_msg void OnScale();
    afx_msg void OnFs();
    DECLARE_MESSAGE_MAP()
};

#endif
