// KelpaView.cpp : implementation of the CKelpaView class
#include "view/KelpaView.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "analysis/MovingAverageFilter.h"
#include "dialogs/DlgFs.h"
#include "dialogs/DlgScale.h"
#include "dialogs/DlgTapn.h"
#include "document/KelpaDoc.h"
#include "framework/core/Diagnostics.h"
#include "framework/gdi/DC.h"
#include "framework/printing/PrintInfo.h"
#include "framework/resources/ResourceModule.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/Menu.h"
#include "framework/windows/PaintDC.h"
#include "res/KelpaExtra.h"
#include "res/resource.h"
#include "view/ViewDefaults.h"

// The readout's texts and the context menu live in KelpaExtra.rc, a
// resource module of their own searched after the program's.
extern "C" const unsigned char g_kelpaExtraResources[];
extern "C" const std::size_t g_kelpaExtraResourcesSize;
[[maybe_unused]] static const BOOL s_bExtraResources
    = AfxAddResourceModule(g_kelpaExtraResources, g_kelpaExtraResourcesSize);

IMPLEMENT_DYNCREATE(CKelpaView, CView)

BEGIN_MESSAGE_MAP(CKelpaView, CView)
ON_COMMAND(ID_TAPN, &CKelpaView::OnTapn)
ON_COMMAND(ID_SCALE, &CKelpaView::OnScale)
ON_COMMAND(ID_FS, &CKelpaView::OnFs)
// Standard printing commands
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
// The readout under the pointer
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
ON_WM_SHOWWINDOW()
// The context menu: copy and save
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

// A drawing coordinate from a double: truncated toward zero, keeping the
// low 32 bits of the 64-bit result. Not-a-number and values beyond the
// 64-bit range give 0, so no conversion is ever out of range.
int ToCoord(double v)
{
    if (!(v >= -0x1p63 && v < 0x1p63))
        return 0;
    const auto n = static_cast<std::int64_t>(v);
    return static_cast<int>(static_cast<std::uint32_t>(n));
}

// Coordinate sums wrap in 32 bits as the coordinates themselves do, rather
// than overflowing.
int Plus(int a, int b)
{
    return static_cast<int>(
        static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

int Minus(int a, int b)
{
    return static_cast<int>(
        static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Segment k of a curve, from point k to point k + 1, is drawn unless its
// right end reaches the right edge; a spacing that is not a number draws
// everything.
bool IsSegmentDrawn(int k, double dx)
{
    return !((k + 1) * dx >= 360.0);
}

// A gain scaled to units, held between the bottom and the top of the plot
// area. Written as "not at or above" so that not-a-number is held too.
double ScaleGain(double g, double gain)
{
    const double vMin = -200.0;
    const double vMax = 40.0;
    double v = g * gain;
    if (!(v >= vMin))
        v = vMin;
    if (v > vMax)
        v = vMax;
    return v;
}

// Where OnDraw puts the graph's plot area, and the readout looks for it.
constexpr int kGraphX0 = 100;
constexpr int kGraphY0 = 60;

// The readout's tip stands below and right of the pointer, as a tool tip
// does, and beside the marker when the keys move it.
const CPoint kTipFromPointer(12, 20);
const CPoint kTipFromMarker(8, 8);

}  // namespace

// CKelpaView construction/destruction

CKelpaView::CKelpaView()
    : m_graphCommands(this)
{
    for (int i = 0; i < 100; i++)
        m_h[i] = 0.0;
    m_tapN = kDefaultTapN;
    m_ampRange = kDefaultAmpRange;
    m_pi = kProgramPi;
    m_fs = kDefaultFs;
    m_freqRange = kDefaultFreqRange;
    m_bReady = 0;
    m_nReadout = -1;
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
        DrawGraph(pDC, 100, 60, m_gain, m_phase);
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
        p[k] = 25.5 * phase[k];
    const double dx = m_fs / m_freqRange;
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
    const double g = 200.0 / m_ampRange;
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

BOOL CKelpaView::OnCmdMsg(
    UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_graphCommands.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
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

// CKelpaView readout

namespace {

// The points the readout can show: ends of drawn segments, where OnDraw's
// arithmetic put them, inside the plot area.
bool IsReadoutPoint(int k, double dx)
{
    if (k < 0 || k >= 180)
        return false;
    const bool bEndOfSegment = k >= 1 && IsSegmentDrawn(k - 1, dx);
    const bool bStartOfSegment = k < 179 && IsSegmentDrawn(k, dx);
    if (!bEndOfSegment && !bStartOfSegment)
        return false;
    const int x = Plus(kGraphX0, ToCoord(k * dx));
    return x >= kGraphX0 && x <= kGraphX0 + 360;
}

bool IsInPlotArea(CPoint point)
{
    return point.x >= kGraphX0 && point.x <= kGraphX0 + 360
        && point.y >= kGraphY0 && point.y <= kGraphY0 + 240;
}

}  // namespace

int CKelpaView::ReadoutPointAt(CPoint point) const
{
    if (!m_bReady || !IsInPlotArea(point))
        return -1;
    const double dx = m_fs / m_freqRange;
    int nNearest = -1;
    long long nNearestDistance = 0;
    for (int k = 0; k < 180; k++) {
        if (!IsReadoutPoint(k, dx))
            continue;
        const long long nDistance = std::llabs(
            static_cast<long long>(point.x) - Plus(kGraphX0, ToCoord(k * dx)));
        // Of points at the same distance, the first.
        if (nNearest < 0 || nDistance < nNearestDistance) {
            nNearest = k;
            nNearestDistance = nDistance;
        }
    }
    return nNearest;
}

CString CKelpaView::GetReadoutText(int nPoint) const
{
    CString strFrequency;
    CString strGain;
    CString strPhase;
    // As many decimals as the frequency labels of the graph.
    strFrequency.Format("%.3f", (nPoint * m_fs) / 360.0);
    strGain.Format("%.3f", m_gain[nPoint]);
    strPhase.Format("%.3f", m_phase[nPoint]);
    const LPCTSTR values[] = {strFrequency, strGain, strPhase};
    CString strText;
    AfxFormatStrings(strText, IDS_GRAPH_READOUT, values, 3);
    return strText;
}

void CKelpaView::SetReadout(int nPoint, CPoint ptTip)
{
    if (nPoint != m_nReadout) {
        m_nReadout = nPoint;
        Invalidate(FALSE);  // the marker moves
    }
    if (m_wndReadout.m_hWnd == nullptr)
        return;
    if (m_nReadout < 0) {
        m_wndReadout.TrackActivate(FALSE);
        return;
    }
    m_wndReadout.UpdateTipText(GetReadoutText(m_nReadout));
    ClientToScreen(&ptTip);
    m_wndReadout.TrackPosition(ptTip.x, ptTip.y);
    m_wndReadout.TrackActivate(TRUE);
}

BOOL CKelpaView::StepReadout(UINT nChar)
{
    if (!m_bReady)
        return FALSE;
    const double dx = m_fs / m_freqRange;
    int nFirst = -1;
    int nLast = -1;
    int nPrevious = -1;
    int nNext = -1;
    for (int k = 0; k < 180; k++) {
        if (!IsReadoutPoint(k, dx))
            continue;
        if (nFirst < 0)
            nFirst = k;
        nLast = k;
        if (k < m_nReadout)
            nPrevious = k;
        if (k > m_nReadout && nNext < 0)
            nNext = k;
    }
    if (nFirst < 0)
        return FALSE;
    int nPoint = m_nReadout;
    switch (nChar) {
    case VK_HOME:
        nPoint = nFirst;
        break;
    case VK_END:
        nPoint = nLast;
        break;
    case VK_LEFT:
        nPoint
            = m_nReadout < 0 ? nLast : (nPrevious < 0 ? m_nReadout : nPrevious);
        break;
    case VK_RIGHT:
        nPoint = m_nReadout < 0 ? nFirst : (nNext < 0 ? m_nReadout : nNext);
        break;
    default:
        return FALSE;
    }
    if (!IsReadoutPoint(nPoint, dx))
        nPoint = nFirst;
    CPoint ptTip(Plus(kGraphX0, ToCoord(nPoint * dx)),
        Minus(kGraphY0 + 40,
            ToCoord(ScaleGain(200.0 / m_ampRange, m_gain[nPoint]))));
    ptTip.Offset(kTipFromMarker.x, kTipFromMarker.y);
    SetReadout(nPoint, ptTip);
    return TRUE;
}

void CKelpaView::DrawReadoutMarker(CDC* pDC)
{
    const double dx = m_fs / m_freqRange;
    if (!m_bReady || !IsReadoutPoint(m_nReadout, dx))
        return;
    const int k = m_nReadout;
    const int x = Plus(kGraphX0, ToCoord(k * dx));
    const int yCurves[] = {
        Minus(kGraphY0 + 140, ToCoord(25.5 * m_phase[k])),
        Minus(kGraphY0 + 40, ToCoord(ScaleGain(200.0 / m_ampRange, m_gain[k]))),
    };
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    // A small square around the point on each curve.
    for (const int y : yCurves) {
        pDC->MoveTo(x - 3, y - 3);
        pDC->LineTo(x + 3, y - 3);
        pDC->LineTo(x + 3, y + 3);
        pDC->LineTo(x - 3, y + 3);
        pDC->LineTo(x - 3, y - 3);
    }
    pDC->SelectObject(pOldPen);
}

int CKelpaView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Without its tip the view still works, and shows only the marker.
    if (!m_wndReadout.Create(this))
        TRACE0("Warning: could not create the readout's tip\n");
    return 0;
}

void CKelpaView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
    // Printing, the preview and the copied or saved pictures draw through
    // OnDraw alone, so the marker is the screen's only.
    DrawReadoutMarker(&dc);
}

void CKelpaView::OnMouseMove(UINT nFlags, CPoint point)
{
    // A paint that is due comes first, so that the readout reads the
    // tables of the picture on screen.
    UpdateWindow();
    CPoint ptTip = point;
    ptTip.Offset(kTipFromPointer.x, kTipFromPointer.y);
    SetReadout(ReadoutPointAt(point), ptTip);
    CView::OnMouseMove(nFlags, point);
}

void CKelpaView::OnMouseLeave()
{
    SetReadout(-1, CPoint());
    CView::OnMouseLeave();
}

void CKelpaView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
        UpdateWindow();
        if (StepReadout(nChar))
            return;
        break;
    case VK_ESCAPE:
        if (m_nReadout >= 0) {
            SetReadout(-1, CPoint());
            return;
        }
        break;
    default:
        break;
    }
    CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CKelpaView::OnKillFocus(CWnd* pNewWnd)
{
    // A dialog or a menu takes the keyboard; whatever it changes, the
    // readout does not stay behind with old numbers.
    SetReadout(-1, CPoint());
    CView::OnKillFocus(pNewWnd);
}

void CKelpaView::OnShowWindow(BOOL bShow, UINT nStatus)
{
    // The print preview takes the view's place.
    if (!bShow)
        SetReadout(-1, CPoint());
    CView::OnShowWindow(bShow, nStatus);
}

// CKelpaView context menu

void CKelpaView::OnContextMenu(CWnd*, CPoint point)
{
    SetReadout(-1, CPoint());
    // From the keyboard: at the plot area's top-left corner.
    if (point.x == -1 && point.y == -1) {
        point = CPoint(kGraphX0, kGraphY0);
        ClientToScreen(&point);
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_GRAPH_CONTEXT))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT(pPopup != nullptr);
    // Owned by the frame, so that its items are enabled and routed as the
    // menu bar's are.
    CWnd* pOwner = GetParentFrame();
    if (pPopup != nullptr)
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x,
            point.y, pOwner != nullptr ? pOwner : this);
}
