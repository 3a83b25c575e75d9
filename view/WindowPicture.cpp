// WindowPicture.cpp : the picture of the view's window
#include "view/WindowPicture.h"

#include <string>
#include <vector>

#include "analysis/MovingAverageFilter.h"
#include "analysis/TrueResponse.h"
#include "framework/core/String.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/Pen.h"
#include "framework/resources/StringTable.h"
#include "res/KelpaExtra.h"
#include "view/GraphCoordinates.h"
#include "view/GraphLegend.h"
#include "view/GraphOptions.h"
#include "view/KelpaGraph.h"
#include "view/KelpaView.h"
#include "view/KeptPalette.h"

using namespace graph;

namespace {

// A curve as DrawGraph draws its own: values already scaled to units above
// yBase, the same points and the same skipped segments.
void DrawCurve(CDC* pDC, const double* v, int yBase, double dx)
{
    for (int k = 0; k < 179; k++) {
        if (!IsSegmentDrawn(k, dx))
            continue;
        pDC->MoveTo(
            Plus(kGraphX0, ToCoord(k * dx)), Minus(yBase, ToCoord(v[k])));
        pDC->LineTo(Plus(kGraphX0, ToCoord((k + 1) * dx)),
            Minus(yBase, ToCoord(v[k + 1])));
    }
}

// The kept curves of graph's settings, each in its colour of the palette,
// leaving the device context as it found it.
void DrawKeptCurves(
    CDC* pDC, const CKelpaGraph& graph, const CGraphOptions& options)
{
    const std::vector<int>& kept = options.GetKept();
    const double dx = graph.GetPointSpacing();
    const double g = graph.GetGainScale();
    for (std::size_t i = 0; i < kept.size(); i++) {
        const int nTaps = kept[i];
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
        CPen pen(PS_SOLID, 1, KeptCurveColor(static_cast<int>(i)));
        CPen* pOldPen = pDC->SelectObject(&pen);
        DrawCurve(pDC, p, kGraphY0 + 140, dx);
        DrawCurve(pDC, v, kGraphY0 + 40, dx);
        pDC->SelectObject(pOldPen);
    }
}

CString FormatCount(UINT nIDS, int nTaps)
{
    CString str;
    AfxFormatString1(str, nIDS, std::to_string(nTaps).c_str());
    return str;
}

// What the picture adds, in words: the live tap count, the kept ones
// beside their colours, and the true phase when it is drawn.
std::vector<GraphLegendEntry> LegendOf(
    const CKelpaGraph& graph, const CGraphOptions& options)
{
    std::vector<GraphLegendEntry> entries;
    entries.push_back(
        {FormatCount(IDS_GRAPH_LEGEND_LIVE, graph.GetTapCount()), {}});
    const std::vector<int>& kept = options.GetKept();
    for (std::size_t i = 0; i < kept.size(); i++) {
        entries.push_back({FormatCount(IDS_GRAPH_LEGEND_KEPT, kept[i]),
            KeptCurveColor(static_cast<int>(i))});
    }
    if (options.m_bTruePhase)
        entries.push_back({AfxLoadString(IDS_GRAPH_LEGEND_TRUE_PHASE), {}});
    return entries;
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
    DrawGraphLegend(pDC, kGraphX0, kGraphY0, LegendOf(graph, options));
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
