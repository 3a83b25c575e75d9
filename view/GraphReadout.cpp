// GraphReadout.cpp : implementation of the CGraphReadout class
#include "view/GraphReadout.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "analysis/MovingAverageFilter.h"
#include "analysis/SweepData.h"
#include "analysis/TrueResponse.h"
#include "framework/core/Constants.h"
#include "framework/core/Diagnostics.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/Pen.h"
#include "framework/resources/StringTable.h"
#include "res/KelpaExtra.h"
#include "view/GraphCoordinates.h"
#include "view/GraphOptions.h"
#include "view/GraphScales.h"
#include "view/KelpaView.h"
#include "view/ReadoutText.h"
#include "view/WindowPicture.h"

using namespace graph;

IMPLEMENT_DYNAMIC(CGraphReadout, CMessageHook)

BEGIN_MESSAGE_MAP(CGraphReadout, CMessageHook)
ON_WM_CREATE()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
ON_WM_SHOWWINDOW()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

// The points the readout can show: ends of drawn segments, where the
// window's picture puts them, inside the plot area.
bool IsReadoutPoint(int k, const CGraphScales& scales)
{
    if (k < 0 || k >= 180)
        return false;
    const bool bEndOfSegment = k >= 1 && scales.IsSegmentDrawn(k - 1);
    const bool bStartOfSegment = k < 179 && scales.IsSegmentDrawn(k);
    if (!bEndOfSegment && !bStartOfSegment)
        return false;
    const int x = scales.PointX(k);
    return x >= kGraphX0 && x <= kGraphX0 + 360;
}

// A value in Hz or ms at the sampling frequency fs, where fs gives one and
// it is a number; otherwise a dash, since a zero or an infinity there would
// read as a real value.
CString DecimalsAtFs(double d, double fs)
{
    return CheckSweepData(fs) == SweepDataFault::None && std::isfinite(d)
        ? ReadoutDecimals(d)
        : CString("-");
}

// The point's true phase and its group delay, in samples and in
// milliseconds at the sampling frequency fs: two lines.
CString TrueResponseLines(const TrueResponse& response, double fs)
{
    CString strPhase;
    AfxFormatString1(strPhase, IDS_GRAPH_READOUT_TRUE_PHASE,
        ReadoutDecimals(response.phase));
    CString strDelay;
    if (response.groupDelay) {
        AfxFormatString2(strDelay, IDS_GRAPH_READOUT_DELAY,
            ReadoutDecimals(*response.groupDelay),
            DecimalsAtFs(*response.groupDelay / fs * 1000.0, fs));
    } else {
        strDelay = AfxLoadString(IDS_GRAPH_READOUT_NO_DELAY);
    }
    return strPhase + "\n" + strDelay;
}

// The filter's -3 dB frequency, whatever the point: one line.
CString CutoffLine(int nTaps, const double* pH, double fs)
{
    const std::optional<double> w = CutoffOmega(nTaps, pH);
    if (!w)
        return AfxLoadString(IDS_GRAPH_READOUT_NO_CUTOFF);
    CString strLine;
    AfxFormatString1(strLine, IDS_GRAPH_READOUT_CUTOFF,
        DecimalsAtFs(OmegaFrequency(*w, fs), fs));
    return strLine;
}

bool IsInPlotArea(CPoint point)
{
    return point.x >= kGraphX0 && point.x <= kGraphX0 + 360
        && point.y >= kGraphY0 && point.y <= kGraphY0 + 240;
}

}  // namespace

CGraphReadout::CGraphReadout(CKelpaView* pView, const CGraphOptions* pOptions)
    : m_pView(pView)
    , m_graph(*pView)
    , m_pOptions(pOptions)
    , m_nPoint(-1)
{
}

int CGraphReadout::ReadoutPointAt(CPoint point) const
{
    if (!m_graph.IsReady() || !IsInPlotArea(point))
        return -1;
    const CGraphScales scales(m_graph, *m_pOptions);
    int nNearest = -1;
    long long nNearestDistance = 0;
    for (int k = 0; k < 180; k++) {
        if (!IsReadoutPoint(k, scales))
            continue;
        const long long nDistance
            = std::llabs(static_cast<long long>(point.x) - scales.PointX(k));
        // Of points at the same distance, the first.
        if (nNearest < 0 || nDistance < nNearestDistance) {
            nNearest = k;
            nNearestDistance = nDistance;
        }
    }
    return nNearest;
}

CString CGraphReadout::GetReadoutText(int nPoint) const
{
    // The frequency the point's values were computed at.
    const double w = SweepOmega(nPoint, m_graph.GetPi());
    const CString strFrequency
        = DecimalsAtFs(OmegaFrequency(w, m_graph.GetFs()), m_graph.GetFs());
    const CString strGain = ReadoutDecimals(m_graph.GetGain()[nPoint]);
    const CString strPhase = ReadoutDecimals(m_graph.GetPhase()[nPoint]);
    const LPCTSTR values[] = {strFrequency, strGain, strPhase};
    CString strText;
    AfxFormatStrings(strText, IDS_GRAPH_READOUT, values, 3);

    // The coefficients of the same paint, as the marker's true phase reads
    // them.
    const double* pH = m_graph.GetCoefficients();
    strText += "\n"
        + TrueResponseLines(
            ComputeTrueResponse(m_graph.GetTapCount(), pH, w), m_graph.GetFs());
    strText += "\n" + CutoffLine(m_graph.GetTapCount(), pH, m_graph.GetFs());
    return strText;
}

void CGraphReadout::SetReadout(int nPoint, CPoint ptTip)
{
    if (nPoint != m_nPoint) {
        // The marker moves: its squares where it was and where it goes are
        // all that change on the screen.
        InvalidateMarker();
        m_nPoint = nPoint;
        InvalidateMarker();
    }
    if (m_wndTip.m_hWnd == nullptr)
        return;
    if (m_nPoint < 0) {
        m_wndTip.TrackActivate(FALSE);
        return;
    }
    ShowReadoutText();
    m_pView->ClientToScreen(&ptTip);
    m_wndTip.TrackPosition(ptTip.x, ptTip.y);
    m_wndTip.TrackActivate(TRUE);
}

void CGraphReadout::ShowReadoutText()
{
    const CString strText = GetReadoutText(m_nPoint);
    m_pView->SetAccessibleValue(ReadoutOneLine(strText),
        OmegaFrequency(SweepOmega(m_nPoint, m_graph.GetPi()), m_graph.GetFs()));
    if (m_wndTip.m_hWnd != nullptr)
        m_wndTip.UpdateTipText(strText);
}

BOOL CGraphReadout::StepReadout(UINT nChar)
{
    if (!m_graph.IsReady())
        return FALSE;
    const CGraphScales scales(m_graph, *m_pOptions);
    int nFirst = -1;
    int nLast = -1;
    int nPrevious = -1;
    int nNext = -1;
    for (int k = 0; k < 180; k++) {
        if (!IsReadoutPoint(k, scales))
            continue;
        if (nFirst < 0)
            nFirst = k;
        nLast = k;
        if (k < m_nPoint)
            nPrevious = k;
        if (k > m_nPoint && nNext < 0)
            nNext = k;
    }
    if (nFirst < 0)
        return FALSE;
    int nPoint = m_nPoint;
    switch (nChar) {
    case VK_HOME:
        nPoint = nFirst;
        break;
    case VK_END:
        nPoint = nLast;
        break;
    case VK_LEFT:
        nPoint = m_nPoint < 0 ? nLast : (nPrevious < 0 ? m_nPoint : nPrevious);
        break;
    case VK_RIGHT:
        nPoint = m_nPoint < 0 ? nFirst : (nNext < 0 ? m_nPoint : nNext);
        break;
    default:
        return FALSE;
    }
    if (!IsReadoutPoint(nPoint, scales))
        nPoint = nFirst;
    CPoint ptTip(
        scales.PointX(nPoint), scales.GainY(m_graph.GetGain()[nPoint]));
    ptTip.Offset(kTipFromMarker.x, kTipFromMarker.y);
    SetReadout(nPoint, ptTip);
    return TRUE;
}

BOOL CGraphReadout::GetMarkerSquares(RECT squares[2]) const
{
    const CGraphScales scales(m_graph, *m_pOptions);
    if (!m_graph.IsReady() || !IsReadoutPoint(m_nPoint, scales))
        return FALSE;
    const int k = m_nPoint;
    const int x = scales.PointX(k);
    const int yCurves[] = {
        Minus(kGraphY0 + 140,
            ToCoord(ScalePhase(GetShownPhase(m_graph, *m_pOptions, k)))),
        scales.GainY(m_graph.GetGain()[k]),
    };
    // A small square around the point on each curve, its edges included.
    for (int i = 0; i < 2; i++)
        squares[i] = {x - 3, yCurves[i] - 3, x + 4, yCurves[i] + 4};
    return TRUE;
}

void CGraphReadout::InvalidateMarker()
{
    RECT squares[2];
    if (!GetMarkerSquares(squares))
        return;
    for (const RECT& square : squares)
        m_pView->InvalidateRect(&square, FALSE);
}

void CGraphReadout::DrawMarker(CDC* pDC)
{
    RECT squares[2];
    if (!GetMarkerSquares(squares))
        return;
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    for (const RECT& square : squares) {
        const int nRight = square.right - 1;
        const int nBottom = square.bottom - 1;
        pDC->MoveTo(square.left, square.top);
        pDC->LineTo(nRight, square.top);
        pDC->LineTo(nRight, nBottom);
        pDC->LineTo(square.left, nBottom);
        pDC->LineTo(square.left, square.top);
    }
    pDC->SelectObject(pOldPen);
}

// CGraphReadout message handlers

CString CGraphReadout::GraphDescription() const
{
    if (!m_graph.IsReady())
        return AfxLoadString(IDS_GRAPH_ACCESSIBLE_INTRO);
    CString strTaps;
    strTaps.Format("%d", m_graph.GetTapCount());
    CString strFs;
    strFs.Format("%g", m_graph.GetFs());
    // The coefficients of the settings, which the tables of the paint
    // described hold.
    const CString strCutoff = CutoffLine(
        m_graph.GetTapCount(), m_graph.GetCoefficients(), m_graph.GetFs());
    const LPCTSTR values[] = {strTaps, strFs, strCutoff};
    CString strText;
    AfxFormatStrings(strText, IDS_GRAPH_ACCESSIBLE_SHOWN, values, 3);
    if (m_pOptions->m_bTruePhase)
        strText += AfxLoadString(IDS_GRAPH_ACCESSIBLE_TRUE_PHASE);
    if (!m_pOptions->GetKept().empty()) {
        CString strKept;
        for (int nTaps : m_pOptions->GetKept()) {
            CString strOne;
            strOne.Format(strKept.IsEmpty() ? "%d" : ", N=%d", nTaps);
            strKept += strOne;
        }
        CString strLine;
        AfxFormatString1(strLine, IDS_GRAPH_ACCESSIBLE_KEPT, strKept);
        strText += strLine;
    }
    return strText;
}

void CGraphReadout::DescribeGraph()
{
    const Described described = {
        m_graph.GetSettings(), m_pOptions->m_bTruePhase, m_pOptions->GetKept()};
    if (described == m_described)
        return;
    m_described = described;
    m_pView->SetAccessibleDescription(GraphDescription());
}

int CGraphReadout::OnCreate(LPCREATESTRUCT)
{
    // Without its tip the view still works, and shows only the marker.
    if (!m_wndTip.Create(m_pView))
        TRACE0("Warning: could not create the readout's tip\n");
    Default();  // the view is created as ever
    m_pView->SetAccessibleRole(ROLE_SYSTEM_CHART);
    m_pView->SetAccessibleName(AfxLoadString(IDS_GRAPH_ACCESSIBLE_NAME));
    DescribeGraph();
    return 0;
}

void CGraphReadout::OnAfterPaint(CDC* pDC)
{
    // Only the screen's paint comes here, not printing, the preview or the
    // copied and saved pictures: the marker is the screen's alone. The
    // picture on the screen is the one a screen reader is told of.
    DrawMarker(pDC);
    // A tap count stepped from the keyboard changes the values under the
    // point shown; its tip reads them from the tables this paint made.
    if (m_nPoint >= 0)
        ShowReadoutText();
    DescribeGraph();
}

void CGraphReadout::OnMouseMove(UINT, CPoint point)
{
    // A paint that is due comes first, so that the readout reads the
    // tables of the picture on screen.
    m_pView->UpdateWindow();
    CPoint ptTip = point;
    ptTip.Offset(kTipFromPointer.x, kTipFromPointer.y);
    SetReadout(ReadoutPointAt(point), ptTip);
    Default();
}

void CGraphReadout::OnMouseLeave()
{
    SetReadout(-1, CPoint());
    Default();
}

void CGraphReadout::OnKeyDown(UINT nChar, UINT, UINT)
{
    switch (nChar) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
        m_pView->UpdateWindow();
        if (StepReadout(nChar))
            return;
        break;
    case VK_ESCAPE:
        if (m_nPoint >= 0) {
            SetReadout(-1, CPoint());
            return;
        }
        break;
    default:
        break;
    }
    Default();
}

void CGraphReadout::OnKillFocus(CWnd*)
{
    // A dialog or a menu takes the keyboard; whatever it changes, the
    // readout does not stay behind with old numbers.
    SetReadout(-1, CPoint());
    Default();
}

void CGraphReadout::OnShowWindow(BOOL bShow, UINT)
{
    // The print preview takes the view's place.
    if (!bShow)
        SetReadout(-1, CPoint());
    Default();
}

void CGraphReadout::OnContextMenu(CWnd*, CPoint)
{
    // The menu opens over the graph; the readout makes way.
    SetReadout(-1, CPoint());
    Default();
}
