// KelpaView.cpp : implementation of the CKelpaView class
#include "view/KelpaView.h"

#include <cstdio>

#include "analysis/MovingAverageFilter.h"
#include "analysis/ViewDefaults.h"
#include "dialogs/DlgFs.h"
#include "dialogs/DlgScale.h"
#include "dialogs/DlgTapn.h"
#include "document/KelpaDoc.h"
#include "framework/core/Diagnostics.h"
#include "framework/gdi/DC.h"
#include "framework/printing/PrintInfo.h"
#include "res/resource.h"
#include "view/GraphCoordinates.h"

IMPLEMENT_DYNCREATE(CKelpaView, CView)

BEGIN_MESSAGE_MAP(CKelpaView, CView)
ON_COMMAND(ID_TAPN, &CKelpaView::OnTapn)
ON_COMMAND(ID_SCALE, &CKelpaView::OnScale)
ON_COMMAND(ID_FS, &CKelpaView::OnFs)
// Standard printing commands
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

using namespace graph;

// CKelpaView construction/destruction

CKelpaView::CKelpaView()
{
    for (int i = 0; i < 100; i++)
        m_h[i] = 0.0;
    m_tapN = kDefaultTapN;
    m_ampRange = kDefaultAmpRange;
    m_pi = kProgramPi;
    m_fs = kDefaultFs;
    m_freqRange = kDefaultFreqRange;
    m_bReady = 0;
}

CKelpaView::~CKelpaView() { }

BOOL CKelpaView::PreCreateWindow(CREATESTRUCT& cs)
{
    return CView::PreCreateWindow(cs);
}

// CKelpaView drawing

void CKelpaView::OnDraw(CDC* pDC)
{
    CKelpaDoc* pDoc = GetDocument();
    ASSERT_VALID(pDoc);

    if (m_bReady) {
        MakeCoefficients(m_h);
        ComputeResponse(m_gain, m_phase);
        DrawGraph(pDC, kGraphX0, kGraphY0, m_gain, m_phase);
    } else {
        pDC->TextOut(50, 50, "Kelpa.exe");
        pDC->TextOut(50, 80, "移動平均フィルタの周波数特性。");
        pDC->TextOut(50, 110, "振り幅特性と位相特性を描画します。");
        pDC->TextOut(50, 140, "「移動平均」→「タップ数」を選択してください。");
        pDC->TextOut(50, 170, "作成: Kelpa の作者たち");
    }
}

void CKelpaView::MakeCoefficients(double* h)
{
    ::MakeCoefficients(m_tapN, h);
}

void CKelpaView::ComputeResponse(double* gain, double* phase)
{
    ::ComputeResponse({m_tapN, m_pi, m_h}, gain, phase);
}

void CKelpaView::DrawGraph(
    CDC* pDC, int x0, int y0, const double* gain, const double* phase)
{
    CPen pen;
    CPen* pOldPen;
    // snprintf never writes past these 16 characters; a value whose label
    // would be longer (a range beyond 10^9 Hz or 10^10 dB) shows cut short.
    char szAmp[16];
    char szFreq[16];
    double p[180];
    double v[180];
    const double fMin = 0.0;

    // Scales
    pDC->TextOut(x0 - 50, y0 - 28, "Gain [dB]");
    std::snprintf(szAmp, sizeof(szAmp), "%5.1f", m_ampRange / 5.0);
    pDC->TextOut(x0 - 50, y0 - 8, szAmp);
    pDC->TextOut(x0 - 30, y0 + 32, "  0");
    std::snprintf(szAmp, sizeof(szAmp), "-%5.1f", m_ampRange / 2.0);
    pDC->TextOut(x0 - 60, y0 + 132, szAmp);
    std::snprintf(szAmp, sizeof(szAmp), "-%5.1f", m_ampRange);
    pDC->TextOut(x0 - 60, y0 + 225, szAmp);

    pDC->TextOut(x0 + 350, y0 - 28, "Phase [rad]");
    pDC->TextOut(x0 + 370, y0 + 52, "  pi ");
    pDC->TextOut(x0 + 370, y0 + 92, " pi/2");
    pDC->TextOut(x0 + 370, y0 + 132, "   0 ");
    pDC->TextOut(x0 + 370, y0 + 172, "-pi/2");
    pDC->TextOut(x0 + 370, y0 + 212, " -pi ");

    std::snprintf(szFreq, sizeof(szFreq), "%10.3f", fMin);
    pDC->TextOut(x0 - 50, y0 + 250, szFreq);
    std::snprintf(szFreq, sizeof(szFreq), "%10.3f", fMin + m_freqRange / 2.0);
    pDC->TextOut(x0 + 140, y0 + 250, szFreq);
    std::snprintf(szFreq, sizeof(szFreq), "%10.3f", fMin + m_freqRange / 1.0);
    pDC->TextOut(x0 + 320, y0 + 250, szFreq);
    pDC->TextOut(x0 + 400, y0 + 250, "[Hz]");

    // Grid
    pen.CreatePen(PS_DOT, 1, RGB(100, 100, 100));
    pOldPen = pDC->SelectObject(&pen);
    for (int k = 0; k <= 12; k++) {
        pDC->MoveTo(x0, y0 + 20 * k);
        pDC->LineTo(x0 + 360, y0 + 20 * k);
    }
    for (int k = 0; k <= 10; k++) {
        pDC->MoveTo(x0 + 36 * k, y0);
        pDC->LineTo(x0 + 36 * k, y0 + 240);
    }
    pDC->SelectObject(pOldPen);
    pen.DeleteObject();

    // 0 dB and mid-frequency lines
    pen.CreatePen(PS_DOT, 1, RGB(50, 50, 50));
    pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(x0, y0 + 40);
    pDC->LineTo(x0 + 360, y0 + 40);
    pDC->MoveTo(x0 + 180, y0);
    pDC->LineTo(x0 + 180, y0 + 240);
    pDC->SelectObject(pOldPen);
    pen.DeleteObject();

    // Frame, with the pen the surface came with
    pDC->MoveTo(x0, y0);
    pDC->LineTo(x0 + 360, y0);
    pDC->MoveTo(x0, y0 + 240);
    pDC->LineTo(x0 + 360, y0 + 240);
    pDC->MoveTo(x0, y0);
    pDC->LineTo(x0, y0 + 240);
    pDC->MoveTo(x0 + 360, y0);
    pDC->LineTo(x0 + 360, y0 + 240);

    // Phase
    pen.CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    pOldPen = pDC->SelectObject(&pen);
    for (int k = 0; k < 180; k++)
        p[k] = ScalePhase(phase[k]);
    const double dx = PointSpacing(m_fs, m_freqRange);
    for (int k = 0; k < 179; k++) {
        if (!IsSegmentDrawn(k, dx))
            continue;
        pDC->MoveTo(Plus(x0, ToCoord(k * dx)), Minus(y0 + 140, ToCoord(p[k])));
        pDC->LineTo(Plus(x0, ToCoord((k + 1) * dx)),
            Minus(y0 + 140, ToCoord(p[k + 1])));
    }
    pDC->TextOut(x0 + 200, y0 - 40, "Phase");
    pDC->MoveTo(x0 + 250, y0 - 30);
    pDC->LineTo(x0 + 270, y0 - 30);
    pDC->SelectObject(pOldPen);
    pen.DeleteObject();

    // Gain
    pen.CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    pOldPen = pDC->SelectObject(&pen);
    const double g = GainScale(m_ampRange);
    for (int k = 0; k < 180; k++)
        v[k] = ScaleGain(g, gain[k]);
    for (int k = 0; k < 179; k++) {
        if (!IsSegmentDrawn(k, dx))
            continue;
        pDC->MoveTo(Plus(x0, ToCoord(k * dx)), Minus(y0 + 40, ToCoord(v[k])));
        pDC->LineTo(
            Plus(x0, ToCoord((k + 1) * dx)), Minus(y0 + 40, ToCoord(v[k + 1])));
    }
    pDC->TextOut(x0 + 100, y0 - 40, "Gain");
    pDC->MoveTo(x0 + 140, y0 - 30);
    pDC->LineTo(x0 + 160, y0 - 30);
    pDC->SelectObject(pOldPen);
    pen.DeleteObject();
}

// CKelpaView printing

BOOL CKelpaView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CKelpaView::OnBeginPrinting(CDC*, CPrintInfo*) { }

void CKelpaView::OnEndPrinting(CDC*, CPrintInfo*) { }

void CKelpaView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // The screen picture, 5.5 device pixels per unit across and 7 down.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowOrg(0, 0);
    pDC->SetWindowExt(100, 50);
    pDC->SetViewportOrg(0, 0);
    pDC->SetViewportExt(550, 350);

    // The page's own font, 12 x 6 units, otherwise as the printer's.
    LOGFONT lf = {};
    CFont* pFont = pDC->GetCurrentFont();
    pFont->GetObject(sizeof(LOGFONT), &lf);
    lf.lfHeight = 12;
    lf.lfWidth = 6;
    CFont font;
    font.CreateFontIndirect(&lf);
    // Null when the font could not be made; selecting null back is harmless.
    CFont* pOldFont = pDC->SelectObject(&font);

    CView::OnPrint(pDC, pInfo);

    pDC->SelectObject(pOldFont);
}

// CKelpaView diagnostics

void CKelpaView::AssertValid() const
{
    CView::AssertValid();
}

void CKelpaView::Dump(CDumpContext& dc) const
{
    CView::Dump(dc);
}

CKelpaDoc* CKelpaView::GetDocument()
{
    // A view without a document is a slip in the caller; report it rather
    // than reading through a null pointer.
    ASSERT(m_pDocument != nullptr
        && m_pDocument->IsKindOf(RUNTIME_CLASS(CKelpaDoc)));
    return static_cast<CKelpaDoc*>(m_pDocument);
}

// CKelpaView message handlers

void CKelpaView::OnTapn()
{
    CDlgTapn dlg;
    dlg.m_tapn = m_tapN;
    if (dlg.DoModal() != IDOK)
        return;
    m_tapN = dlg.m_tapn;
    InvalidateRect(NULL, TRUE);
    // The repaint runs after this handler returns, so it sees the flag.
    m_bReady = 1;
}

void CKelpaView::OnScale()
{
    CDlgScale dlg;
    dlg.m_ampRange = m_ampRange;
    dlg.m_freqRange = m_freqRange;
    if (dlg.DoModal() != IDOK)
        return;
    m_ampRange = dlg.m_ampRange;
    m_freqRange = dlg.m_freqRange;
    InvalidateRect(NULL, TRUE);
}

void CKelpaView::OnFs()
{
    CDlgFs dlg;
    dlg.m_fs = m_fs;
    if (dlg.DoModal() != IDOK)
        return;
    m_fs = dlg.m_fs;
    // A new sampling frequency resets the frequency range to its Nyquist
    // frequency.
    m_freqRange = m_fs / 2.0;
    InvalidateRect(NULL, TRUE);
}
