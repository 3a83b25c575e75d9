// PlotView.cpp : implementation of the CPlotView and CPlotFrame classes
#include "view/PlotView.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/ExportFormats.h"
#include "analysis/MovingAverageFilter.h"
#include "analysis/SweepData.h"
#include "analysis/ViewDefaults.h"
#include "framework/app/Document.h"
#include "framework/core/Constants.h"
#include "framework/core/Diagnostics.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/Font.h"
#include "framework/gdi/Pen.h"
#include "framework/gdi/Picture.h"
#include "framework/printing/PrintInfo.h"
#include "framework/res/FrameworkRes.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/PaintDC.h"
#include "res/KelpaExtra.h"
#include "view/ContextMenu.h"
#include "view/CopyAndSave.h"
#include "view/FilterPlot.h"
#include "view/KelpaGraph.h"
#include "view/KelpaView.h"
#include "view/ReadoutText.h"

// Shows one picture of the filter per view, taking the settings afresh from the document's main
// view for drawing, markers, hit tests and exports, so nothing has to be kept in step. Open builds
// the frame and its view; the initial update then joins the main view's graph, whose callbacks
// repaint the picture or take the window down. Pointer and keyboard both end in SetReadout, which
// keeps the shown point, the marker, the tip and the accessible value together. Printing, copying
// and saving draw the picture without the marker.
IMPLEMENT_DYNAMIC(CPlotView, CView)
IMPLEMENT_DYNCREATE(CImpulseView, CPlotView)
IMPLEMENT_DYNCREATE(CStepView, CPlotView)
IMPLEMENT_DYNCREATE(CZerosView, CPlotView)
IMPLEMENT_DYNCREATE(CDelayView, CPlotView)
IMPLEMENT_DYNCREATE(CPlotFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CPlotView, CView)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_PLOT_COPY_PICTURE, &CPlotView::OnCopyPicture)
ON_COMMAND(ID_PLOT_COPY_POINTS, &CPlotView::OnCopyPoints)
ON_COMMAND(ID_PLOT_SAVE_PNG, &CPlotView::OnSavePng)
ON_COMMAND(ID_PLOT_SAVE_SVG, &CPlotView::OnSaveSvg)
ON_COMMAND(ID_PLOT_SAVE_POINTS, &CPlotView::OnSavePoints)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPlotFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_PLOT_CLOSE, &CPlotFrame::OnPlotClose)
END_MESSAGE_MAP()

namespace {

// A sample's value with the digits it has: 1/7 as 0.142857.
CString Value(double d)
{
    CString str;
    str.Format("%.6g", d);
    return str;
}

CString Whole(int n)
{
    CString str;
    str.Format("%d", n);
    return str;
}

// A frequency for the readout, or a dash at a sampling frequency that
// gives none, as the main view's readout shows it.
CString Hertz(double frequency, double fs)
{
    return CheckSweepData(fs) == SweepDataFault::None
        ? ReadoutDecimals(frequency)
        : CString("-");
}

UINT TitleOf(PlotKind kind)
{
    switch (kind) {
    case PlotKind::Impulse:
        return IDS_PLOT_TITLE_IMPULSE;
    case PlotKind::Step:
        return IDS_PLOT_TITLE_STEP;
    case PlotKind::Zeros:
        return IDS_PLOT_TITLE_ZEROS;
    case PlotKind::Delay:
        return IDS_PLOT_TITLE_DELAY;
    }
    // Reached only by a value outside the four cases; it keeps every path returning a valid string
    // ID.
    return IDS_PLOT_TITLE_IMPULSE;
}

}  // namespace

// CPlotView construction and the settings it follows

PlotSettings GetPlotSettings(const CKelpaGraph& graph)
{
    return {graph.GetTapCount(), graph.GetFs(), graph.GetPi()};
}

// The defaults matter where the document has no main view: GetSettings then returns m_settings.
CPlotView::CPlotView(PlotKind kind)
    : m_settings{kDefaultTapN, kDefaultFs, kProgramPi}
    , m_kind(kind)
{
}

CPlotView::~CPlotView()
{
    // A view closed on its own has to leave the follower list, which would otherwise keep a
    // pointer to a destroyed object. After OnGraphClosing the pointer is null, and a main view
    // that is going is not touched again.
    if (m_pFollowed != nullptr)
        CKelpaGraph(*m_pFollowed).RemoveFollower(this);
}

void CPlotView::OnInitialUpdate()
{
    // The null check keeps a repeated initial update from adding this view twice. m_pFollowed is
    // set only once AddFollower has succeeded, so the destructor removes just what was added.
    if (m_pFollowed == nullptr) {
        if (CKelpaView* pMain = GetMainView()) {
            if (CKelpaGraph(*pMain).AddFollower(this))
                m_pFollowed = pMain;
        }
    }
    CView::OnInitialUpdate();
}

void CPlotView::OnGraphChanged(CKelpaGraph)
{
    // A point of the old picture would name values it no longer shows.
    SetReadout(-1, CPoint());
    // The whole window, not the marker alone: the settings have already changed, so
    // InvalidateMarker works out its squares from the new ones and may miss where the old marker
    // stands. The next paint fetches the new settings itself.
    Invalidate();
}

void CPlotView::OnGraphClosing(CKelpaGraph)
{
    // The main window is going, and the program with it: this window goes
    // too, rather than stay behind with nothing to follow and keep the
    // program running after its main window has closed.
    m_pFollowed = nullptr;
    // m_pFollowed has to be null before this, as destroying the frame can destroy this view too,
    // and its destructor would then call back into the closing main view. Nothing here touches a
    // member afterwards.
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->DestroyWindow();
}

CImpulseView::CImpulseView()
    : CPlotView(PlotKind::Impulse)
{
}

CStepView::CStepView()
    : CPlotView(PlotKind::Step)
{
}

CZerosView::CZerosView()
    : CPlotView(PlotKind::Zeros)
{
}

CDelayView::CDelayView()
    : CPlotView(PlotKind::Delay)
{
}

CRuntimeClass* CPlotView::ClassOf(PlotKind kind)
{
    switch (kind) {
    case PlotKind::Impulse:
        return RUNTIME_CLASS(CImpulseView);
    case PlotKind::Step:
        return RUNTIME_CLASS(CStepView);
    case PlotKind::Zeros:
        return RUNTIME_CLASS(CZerosView);
    case PlotKind::Delay:
        return RUNTIME_CLASS(CDelayView);
    }
    return RUNTIME_CLASS(CImpulseView);
}

CKelpaView* CPlotView::GetMainView() const
{
    CDocument* pDoc = GetDocument();
    if (pDoc == nullptr)
        return nullptr;
    // The document lists the plot views beside the main one, so the runtime class decides; the
    // first CKelpaView found is taken.
    for (int i = 0; i < pDoc->GetViewCount(); i++) {
        CView* pView = pDoc->GetView(i);
        if (pView->IsKindOf(RUNTIME_CLASS(CKelpaView)))
            return static_cast<CKelpaView*>(pView);
    }
    return nullptr;
}

PlotSettings CPlotView::GetSettings() const
{
    const CKelpaView* pMain = GetMainView();
    if (pMain == nullptr)
        return m_settings;
    // CKelpaGraph wants a non-const view even for reading. The cast is only for that:
    // GetPlotSettings calls nothing but getters.
    return GetPlotSettings(CKelpaGraph(*const_cast<CKelpaView*>(pMain)));
}

CPlotView* CPlotView::Find(CDocument* pDoc, PlotKind kind)
{
    for (int i = 0; i < pDoc->GetViewCount(); i++) {
        CView* pView = pDoc->GetView(i);
        // The class test must stand before the cast, since the list also holds the main view,
        // which is no CPlotView and has no kind to ask for.
        if (pView->IsKindOf(RUNTIME_CLASS(CPlotView))
            && static_cast<CPlotView*>(pView)->GetKind() == kind)
            return static_cast<CPlotView*>(pView);
    }
    return nullptr;
}

CPlotView* CPlotView::Open(CDocument* pDoc, PlotKind kind)
{
    ASSERT(pDoc != nullptr);
    // Keeps to one window per kind and document: a second request brings back the open view,
    // restored if it was minimized, and gives it the keyboard.
    if (CPlotView* pOpen = Find(pDoc, kind)) {
        if (CFrameWnd* pFrame = pOpen->GetParentFrame())
            pFrame->ShowWindow(SW_SHOWNORMAL);
        pOpen->SetFocus();
        return pOpen;
    }
    CCreateContext context;
    // The frame creates its view from this class, so this is where the kind asked for turns into a
    // CImpulseView, CStepView, CZerosView or CDelayView.
    context.m_pNewViewClass = ClassOf(kind);
    context.m_pCurrentDoc = pDoc;
    auto* pFrame
        = static_cast<CPlotFrame*>(RUNTIME_CLASS(CPlotFrame)->CreateObject());
    // Cascaded over the main window, each kind a step further, so that a
    // new window never hides the main one whole nor another such window.
    for (int i = 0; i < pDoc->GetViewCount(); i++) {
        CView* pView = pDoc->GetView(i);
        if (pView->IsKindOf(RUNTIME_CLASS(CKelpaView))) {
            // A kind of value 0 goes to (120, 40) in the main view's client area, one of value 1
            // to (160, 80). The origin has to be set, and turned into screen coordinates, before
            // LoadFrame, because PreCreateWindow reads it while the window is being made.
            const int nStep = 40 * (static_cast<int>(kind) + 1);
            pFrame->m_ptOrigin = CPoint(nStep + 80, nStep);
            pView->ClientToScreen(&pFrame->m_ptOrigin);
            break;
        }
    }
    if (!pFrame->LoadFrame(
            IDR_PLOT_FRAME, WS_OVERLAPPEDWINDOW, nullptr, &context)) {
        // LoadFrame has deleted the frame.
        return nullptr;
    }
    // The title names the view; the document's is the main window's.
    pFrame->SetTitle(AfxLoadString(TitleOf(kind)));
    // Sends the view its OnInitialUpdate, which is where it begins to follow the main view, and
    // makes the frame visible.
    pFrame->InitialUpdateFrame(pDoc, TRUE);
    // The frame made the view itself, so it is looked up in the document by its kind.
    return Find(pDoc, kind);
}

// CPlotView drawing and printing

void CPlotView::OnDraw(CDC* pDC)
{
    DrawFilterPlot(pDC, m_kind, GetSettings());
}

void CPlotView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc, nullptr);
    OnDraw(&dc);
    // The marker, a small square on each curve at the point shown.
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOldPen = dc.SelectObject(&pen);
    // Four lines back to the starting corner. LineTo leaves out its end point, which the next line
    // draws, and the last one ends on a corner the first has drawn. The square so covers 3 units
    // to either side of the point.
    for (const POINT& at : FilterPlotMarkers(m_kind, GetSettings(), m_nPoint)) {
        dc.MoveTo(at.x - 3, at.y - 3);
        dc.LineTo(at.x + 3, at.y - 3);
        dc.LineTo(at.x + 3, at.y + 3);
        dc.LineTo(at.x - 3, at.y + 3);
        dc.LineTo(at.x - 3, at.y - 3);
    }
    // The pen is declared after dc and so destroyed before it; it must not still be selected then.
    dc.SelectObject(pOldPen);
    DescribePicture();
}

void CPlotView::DescribePicture()
{
    const PlotSettings settings = GetSettings();
    CString strTaps;
    strTaps.Format("%d", settings.nTaps);
    CString strFs;
    strFs.Format("%g", settings.fs);
    CString strText;
    AfxFormatString2(strText, IDS_PLOT_ACCESSIBLE_SHOWN, strTaps, strFs);
    // Paints come often, with every move of the marker for one. Comparing with the text last sent
    // keeps a screen reader from being told the same description again.
    if (strText == m_strDescription)
        return;
    m_strDescription = strText;
    SetAccessibleDescription(strText);
}

BOOL CPlotView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // Set before DoPreparePrinting, so that the print dialog already knows there is a single page.
    pInfo->SetMaxPage(1);
    return DoPreparePrinting(pInfo);
}

void CPlotView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // The page as the main view prints its own, 5.5 device pixels per unit
    // across, but as many down: the z-plane's unit circle stays a circle.
    // The font is the main page's in height, 15 x 6 units.
    pDC->SetMapMode(MM_ANISOTROPIC);
    // The extents count only in a mapping mode that lets them be set, which is why the mode comes
    // first. With 550 over 100, x = 200 falls on device pixel 1100, and a font height of 15 units
    // becomes 82.5 pixels.
    pDC->SetWindowOrg(0, 0);
    pDC->SetWindowExt(100, 100);
    pDC->SetViewportOrg(0, 0);
    pDC->SetViewportExt(550, 550);
    LOGFONT lf = {};
    CFont* pFont = pDC->GetCurrentFont();
    // Starts from the font already selected, so its face and weight stay and only the size
    // changes.
    pFont->GetObject(sizeof(LOGFONT), &lf);
    lf.lfHeight = 15;
    lf.lfWidth = 6;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOldFont = pDC->SelectObject(&font);
    // The base class calls OnDraw, which draws the picture without the readout's marker. The new
    // font has to be selected by now, and is taken out again before it is destroyed.
    CView::OnPrint(pDC, pInfo);
    pDC->SelectObject(pOldFont);
}

// The readout

CString CPlotView::GetReadoutText(int nPoint) const
{
    // The values are worked out again from the current settings and indexed by nPoint directly, so
    // nPoint must be a point that these settings have; -1 is not allowed here.
    const PlotSettings settings = GetSettings();
    CString strText;
    switch (m_kind) {
    case PlotKind::Impulse:
    case PlotKind::Step: {
        const std::vector<double> y = m_kind == PlotKind::Impulse
            ? ImpulseResponse(settings.nTaps)
            : StepResponse(settings.nTaps);
        AfxFormatString2(strText,
            m_kind == PlotKind::Impulse ? IDS_PLOT_READOUT_IMPULSE
                                        : IDS_PLOT_READOUT_STEP,
            Whole(nPoint), Value(y[static_cast<std::size_t>(nPoint)]));
        break;
    }
    case PlotKind::Zeros: {
        // Points 0 to nTaps - 2 are zeros and the one after them is the pole: with 5 taps, 0 to 3
        // index FilterZeros and 4 gives the pole's order. With 1 tap, point 0 is already the pole.
        if (nPoint == settings.nTaps - 1) {
            AfxFormatString1(strText, IDS_PLOT_READOUT_POLE,
                Whole(PoleOrder(settings.nTaps)));
            break;
        }
        const FilterZero zero = FilterZeros(
            settings.nTaps, settings.fs)[static_cast<std::size_t>(nPoint)];
        const CString strIm = ReadoutDecimals(std::fabs(zero.im));
        // The sign is written apart from the digits, which come from the absolute value. A tiny
        // negative part whose digits come out as 0.000 gets the plus sign, so rounding noise does
        // not read as minus zero.
        const CString strZ = ReadoutDecimals(zero.re)
            + (std::signbit(zero.im) && strIm != "0.000" ? " - j" : " + j")
            + strIm;
        const CString strAngle = ReadoutDecimals(zero.angle);
        const CString strFrequency = Hertz(zero.frequency, settings.fs);
        const CString strK = Whole(zero.k);
        // The order here is that of the string's placeholders. The texts are held in named
        // CStrings because the array stores bare pointers, which must stay valid until the
        // formatting is done.
        const LPCTSTR values[] = {strK, strZ, strAngle, strFrequency};
        AfxFormatStrings(strText, IDS_PLOT_READOUT_ZERO, values, 4);
        break;
    }
    case PlotKind::Delay: {
        const DelayPoint point
            = DelaySweep(settings)[static_cast<std::size_t>(nPoint)];
        const CString strFrequency = Hertz(point.frequency, settings.fs);
        // A point without a delay takes another message, yet still fills the second place with an
        // empty text, so that the phase remains the third argument in both.
        const CString strDelay
            = point.delay ? ReadoutDecimals(*point.delay) : "";
        const CString strPhase = ReadoutDecimals(point.unwrapped);
        const LPCTSTR values[] = {strFrequency, strDelay, strPhase};
        AfxFormatStrings(strText,
            point.delay ? IDS_PLOT_READOUT_DELAY : IDS_PLOT_READOUT_NO_DELAY,
            values, 3);
        break;
    }
    }
    return strText;
}

void CPlotView::InvalidateMarker()
{
    for (const POINT& at : FilterPlotMarkers(m_kind, GetSettings(), m_nPoint)) {
        // One unit more at the right and bottom, since a RECT leaves those edges out: for a marker
        // at (100, 50) the square's lines reach x = 103, and the rectangle has to end at 104.
        const RECT square = {at.x - 3, at.y - 3, at.x + 4, at.y + 4};
        InvalidateRect(&square, FALSE);
    }
}

void CPlotView::SetReadout(int nPoint, CPoint ptTip)
{
    // InvalidateMarker goes by m_nPoint, hence one call before the change to clear the old marker
    // and one after it to draw the new. While the pointer stays on the same point nothing is
    // repainted, but the tip below still moves.
    if (nPoint != m_nPoint) {
        InvalidateMarker();
        m_nPoint = nPoint;
        InvalidateMarker();
    }
    if (m_nPoint < 0) {
        SetAccessibleValue("", -1);
        if (m_wndTip.m_hWnd != nullptr)
            m_wndTip.TrackActivate(FALSE);
        return;
    }
    const CString strText = GetReadoutText(m_nPoint);
    // Set before the check for the tip's window, so a screen reader gets the value even where the
    // tip could not be created.
    SetAccessibleValue(ReadoutOneLine(strText), m_nPoint);
    if (m_wndTip.m_hWnd == nullptr)
        return;
    m_wndTip.UpdateTipText(strText);
    // The tip is placed in screen coordinates. Text and position are set before it is activated,
    // so it does not appear with the former point's text or place.
    ClientToScreen(&ptTip);
    m_wndTip.TrackPosition(ptTip.x, ptTip.y);
    m_wndTip.TrackActivate(TRUE);
}

BOOL CPlotView::StepReadout(UINT nChar)
{
    const PlotSettings settings = GetSettings();
    const int nCount = FilterPlotPointCount(m_kind, settings);
    // FALSE tells OnKeyDown that the key was not used, and it then goes on to the base class.
    if (nCount <= 0)
        return FALSE;
    int nPoint = m_nPoint;
    switch (nChar) {
    case VK_HOME:
        nPoint = 0;
        break;
    case VK_END:
        nPoint = nCount - 1;
        break;
    case VK_LEFT:
        // With nothing shown, Left starts at the last point and Right at the first; otherwise they
        // stop at the ends without wrapping. With 7 points, Left from -1 gives 6, Right from 6
        // stays at 6 and Left from 0 stays at 0.
        nPoint = m_nPoint < 0 ? nCount - 1 : std::max(m_nPoint - 1, 0);
        break;
    case VK_RIGHT:
        nPoint = m_nPoint < 0 ? 0 : std::min(m_nPoint + 1, nCount - 1);
        break;
    default:
        return FALSE;
    }
    // A point of settings that have since changed.
    if (nPoint >= nCount)
        nPoint = 0;
    const std::vector<POINT> markers
        = FilterPlotMarkers(m_kind, settings, nPoint);
    // A point can have a marker on more than one curve; the tip goes beside the first.
    CPoint ptTip = markers.empty() ? CPoint(0, 0) : CPoint(markers.front());
    ptTip.Offset(kTipFromMarker.x, kTipFromMarker.y);
    SetReadout(nPoint, ptTip);
    return TRUE;
}

int CPlotView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Without its tip the view still works, and shows only the marker.
    if (!m_wndTip.Create(this))
        TRACE0("Warning: could not create the readout's tip\n");
    // A screen reader hears a chart named as the window's title names it.
    SetAccessibleRole(ROLE_SYSTEM_CHART);
    CString strName = AfxLoadString(TitleOf(m_kind));
    // Cuts the title at its first " - ", so "A - B" is announced as "A"; a title without one is
    // used whole.
    const int nDash = strName.Find(" - ");
    if (nDash >= 0)
        strName = strName.Left(nDash);
    SetAccessibleName(strName);
    return 0;
}

void CPlotView::OnMouseMove(UINT, CPoint point)
{
    CPoint ptTip = point;
    ptTip.Offset(kTipFromPointer.x, kTipFromPointer.y);
    // A negative result hides the readout. The tip is set off from the pointer, not from the
    // marker as with the keys.
    SetReadout(FilterPlotPointAt(m_kind, GetSettings(), point), ptTip);
}

void CPlotView::OnMouseLeave()
{
    SetReadout(-1, CPoint());
}

void CPlotView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
        if (StepReadout(nChar))
            return;
        break;
    case VK_ESCAPE:
        // Esc is used up only while a readout is shown; otherwise it passes to the base class.
        if (m_nPoint >= 0) {
            SetReadout(-1, CPoint());
            return;
        }
        break;
    default:
        break;
    }
    CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CPlotView::OnKillFocus(CWnd* pNewWnd)
{
    // A dialog or a menu takes the keyboard; the readout does not stay
    // behind with old numbers.
    SetReadout(-1, CPoint());
    CView::OnKillFocus(pNewWnd);
}

void CPlotView::OnContextMenu(CWnd*, CPoint pos)
{
    SetReadout(-1, CPoint());
    // Windows sends (-1, -1) when the menu is asked for from the keyboard. There is no pointer
    // position then, so a fixed place inside the view is used.
    if (pos.x == -1 && pos.y == -1) {
        pos = CPoint(100, 60);
        ClientToScreen(&pos);
    }
    TrackContextMenu(this, IDR_PLOT_CONTEXT, pos);
}

// Copies and saves

namespace {

afx::Picture PictureOf(PlotKind kind, const PlotSettings& settings)
{
    // Kind and settings are captured by value: the picture draws the settings it was made with,
    // whatever happens to the view or the main view's settings later.
    return afx::Picture(
        [kind, settings](CDC* pDC) { DrawFilterPlot(pDC, kind, settings); },
        SIZE{kPictureWidth, kPictureHeight});
}

}  // namespace

BOOL CPlotView::MakePng(std::string* pBytes)
{
    return PictureOf(m_kind, GetSettings()).EncodePng(pBytes);
}

BOOL CPlotView::MakeSvg(std::string* pBytes)
{
    return PictureOf(m_kind, GetSettings())
        .EncodeSvg(pBytes, AfxLoadString(AFX_IDS_APP_TITLE));
}

BOOL CPlotView::CheckDataFs()
{
    // The rule the exporter applies to its CSV, with the main view's words.
    if (!PlotDataNamesFrequencies(m_kind))
        return TRUE;
    return CheckDataFsAndTell(GetSettings().fs);
}

BOOL CPlotView::MakeCsv(std::string* pBytes)
{
    *pBytes = PlotCsv(m_kind, GetSettings());
    // Cannot fail, but returns BOOL to fit the member pointer that SaveAs takes. It does not check
    // the sampling frequency; both commands that use it call CheckDataFs first.
    return TRUE;
}

void CPlotView::OnCopyPicture()
{
    CopyPictureToClipboard(this, PictureOf(m_kind, GetSettings()));
}

void CPlotView::OnCopyPoints()
{
    if (!CheckDataFs())
        return;
    std::string csv;
    MakeCsv(&csv);
    CopyTextToClipboard(this, csv);
}

void CPlotView::OnSavePng()
{
    SaveAs(ID_PLOT_SAVE_PNG, FormatInfo(ExportFormat::Png).pszExtension,
        IDS_GRAPH_FILTER_PNG, &CPlotView::MakePng);
}

void CPlotView::OnSaveSvg()
{
    SaveAs(ID_PLOT_SAVE_SVG, FormatInfo(ExportFormat::Svg).pszExtension,
        IDS_GRAPH_FILTER_SVG, &CPlotView::MakeSvg);
}

void CPlotView::OnSavePoints()
{
    if (!CheckDataFs())
        return;
    SaveAs(ID_PLOT_SAVE_POINTS, FormatInfo(ExportFormat::Csv).pszExtension,
        IDS_GRAPH_FILTER_CSV, &CPlotView::MakeCsv);
}

void CPlotView::SaveAs(UINT nID, LPCTSTR lpszExtension, UINT nIDFilter,
    BOOL (CPlotView::*pfnMake)(std::string*))
{
    // The name offered is the kind's, as kelpa-export's --plot takes it.
    SaveBytesAs(nID, lpszExtension,
        AfxLoadString(AFX_IDS_APP_TITLE) + "-" + PlotKindName(m_kind) + "."
            + lpszExtension,
        nIDFilter, [this, pfnMake](std::string* pBytes) {
            // The bytes are made when SaveBytesAs calls this, from the settings of that moment.
            // One SaveAs thus serves PNG, SVG and CSV, which differ only in the member passed.
            return (this->*pfnMake)(pBytes);
        });
}

// CPlotFrame

BOOL CPlotFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Room for the whole picture below the menu bar.
    cs.cx = kPictureWidth + 40;
    cs.cy = kPictureHeight + 104;
    cs.x = m_ptOrigin.x;
    cs.y = m_ptOrigin.y;
    // Called last, so that the base class works on the size and place set above.
    return CFrameWnd::PreCreateWindow(cs);
}

int CPlotFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The message pane alone; the lock keys are the main window's. Without
    // it the window still shows its picture.
    static const UINT indicators[] = {ID_SEPARATOR};
    // The indicators are set only on a bar that was created; if either step fails the window opens
    // all the same.
    if (!m_wndStatusBar.Create(this)
        || !m_wndStatusBar.SetIndicators(
            indicators, sizeof(indicators) / sizeof(UINT)))
        TRACE0("Warning: could not create the status bar\n");
    return 0;
}

void CPlotFrame::OnPlotClose()
{
    // Takes the same way as the window's own close button, so both end alike.
    OnClose();
}
