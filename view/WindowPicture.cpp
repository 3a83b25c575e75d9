// WindowPicture.cpp : the picture of the view's window
#include "view/WindowPicture.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "analysis/MovingAverageFilter.h"
#include "analysis/TrueResponse.h"
#include "framework/core/String.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/Pen.h"
#include "view/GraphCoordinates.h"
#include "view/GraphOptions.h"
#include "view/KelpaGraph.h"
#include "view/KelpaView.h"

using namespace graph;

namespace {

// Under the live curves, and their labels a little darker to be read.
const COLORREF kKeptCurve = RGB(192, 192, 192);
const COLORREF kKeptLabel = RGB(128, 128, 128);

// A curve as DrawGraph draws its own: values already scaled to units above
// yBase, the same points and the same skipped segments. The end of its
// last segment, or none when no segment is drawn.
std::optional<POINT> DrawCurve(CDC* pDC, const double* v, int yBase, double dx)
{
    std::optional<POINT> end;
    for (int k = 0; k < 179; k++) {
        if (!IsSegmentDrawn(k, dx))
            continue;
        pDC->MoveTo(
            Plus(kGraphX0, ToCoord(k * dx)), Minus(yBase, ToCoord(v[k])));
        pDC->LineTo(Plus(kGraphX0, ToCoord((k + 1) * dx)),
            Minus(yBase, ToCoord(v[k + 1])));
        end = pDC->GetCurrentPosition();
    }
    return end;
}

bool Overlaps(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom
        && b.top < a.bottom;
}

// v held between lo and hi, as a coordinate.
int Held(long long v, int lo, int hi)
{
    return static_cast<int>(std::clamp<long long>(v, lo, std::max(lo, hi)));
}

// The tap count beside the curve's end, left of it: just above, or higher
// up past the labels placed before it, or below the end where above is
// taken; where that column is full, in one further left. Curves of
// neighbouring counts often end close together, and their labels would
// otherwise hide each other. A label stays inside the plot area, wherever
// odd settings put the curve's end.
void DrawLabel(CDC* pDC, POINT end, int nTaps, std::vector<RECT>* pPlaced)
{
    const CString strLabel = CString("N=") + std::to_string(nTaps).c_str();
    const SIZE size = pDC->GetTextExtent(strLabel);
    const int xLeft = kGraphX0 + 1;
    const int xRight = kGraphX0 + 360 - size.cx - 1;
    const int yTop = kGraphY0 + 1;
    const int yBottom = kGraphY0 + 240 - size.cy - 1;
    const int x
        = Held(static_cast<long long>(end.x) - size.cx - 2, xLeft, xRight);
    const int yAbove
        = Held(static_cast<long long>(end.y) - size.cy - 1, yTop, yBottom);
    const int yBelow = Held(static_cast<long long>(end.y) + 2, yTop, yBottom);
    auto labelAt = [&size](int xAt, int yAt) {
        return RECT{xAt, yAt, xAt + size.cx, yAt + size.cy};
    };
    auto isFree = [pPlaced](const RECT& rect) {
        return std::none_of(pPlaced->begin(), pPlaced->end(),
            [&rect](const RECT& placed) { return Overlaps(rect, placed); });
    };
    RECT rect = labelAt(x, yAbove);
    bool bFree = isFree(rect);
    for (int nColumn = 0; nColumn < 4 && !bFree; nColumn++) {
        const int xColumn = Held(
            static_cast<long long>(x) - nColumn * (size.cx + 8), xLeft, xRight);
        for (int y = yAbove; !bFree && y >= yTop; y -= size.cy)
            bFree = isFree(rect = labelAt(xColumn, y));
        for (int y = yBelow; !bFree && y <= yBottom; y += size.cy)
            bFree = isFree(rect = labelAt(xColumn, y));
    }
    if (!bFree)
        rect = labelAt(x, yAbove);
    pDC->TextOut(rect.left, rect.top, strLabel);
    pPlaced->push_back(rect);
}

// The kept curves of graph's settings, in light grey, each with its tap
// count at its right end, leaving the device context as it found it.
void DrawKeptCurves(
    CDC* pDC, const CKelpaGraph& graph, const CGraphOptions& options)
{
    const std::vector<int>& kept = options.GetKept();
    if (kept.empty())
        return;
    const int nSavedDC = pDC->SaveDC();
    CPen pen(PS_SOLID, 1, kKeptCurve);
    pDC->SelectObject(&pen);
    pDC->SetTextColor(kKeptLabel);
    pDC->SetBkMode(TRANSPARENT);
    const double dx = graph.GetPointSpacing();
    const double g = graph.GetGainScale();
    std::vector<RECT> labels;
    for (const int nTaps : kept) {
        // The engine's tables for this count, as OnDraw makes the live ones.
        double h[kMaxTaps];
        double gain[kSweepPoints];
        double phase[kSweepPoints];
        MakeCoefficients(nTaps, h);
        const MovingAverageFilter filter = {nTaps, graph.GetPi(), h};
        ComputeResponse(filter, gain, phase);
        if (options.m_bTruePhase)
            ComputeTruePhase(filter, 180, phase);
        double p[180];
        double v[180];
        for (int k = 0; k < 180; k++) {
            p[k] = ScalePhase(phase[k]);
            v[k] = ScaleGain(g, gain[k]);
        }
        for (const auto& end : {DrawCurve(pDC, p, kGraphY0 + 140, dx),
                 DrawCurve(pDC, v, kGraphY0 + 40, dx)}) {
            if (end)
                DrawLabel(pDC, *end, nTaps, &labels);
        }
    }
    pDC->RestoreDC(nSavedDC);
}

}  // namespace

void DrawWindowPicture(
    CDC* pDC, CKelpaGraph graph, const CGraphOptions& options)
{
    if (!graph.IsReady() || options.IsPlain()) {
        graph.GetView().OnDraw(pDC);
        return;
    }
    // OnDraw's graph, through the same operations of the view.
    graph.ComputeTables();
    DrawKeptCurves(pDC, graph, options);
    const double* phase = graph.GetPhase();
    double truePhase[180];
    if (options.m_bTruePhase) {
        ComputeTruePhase(graph.GetFilter(), 180, truePhase);
        phase = truePhase;
    }
    graph.DrawGraph(pDC, phase);
}

double GetShownPhase(
    const CKelpaGraph& graph, const CGraphOptions& options, int k)
{
    if (!options.m_bTruePhase)
        return graph.GetPhase()[k];
    return ComputeTrueResponse(graph.GetTapCount(), graph.GetCoefficients(),
        SweepOmega(k, graph.GetPi()))
        .phase;
}
