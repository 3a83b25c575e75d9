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
#include "view/GraphScales.h"
#include "view/KelpaGraph.h"
#include "view/KelpaView.h"
#include "view/KeptPalette.h"

using namespace graph;

namespace {

// A curve as DrawGraph draws its own, at the points and with the skipped
// segments of scales: values already scaled to units above yBase.
void DrawCurve(CDC* pDC, const CGraphScales& scales, const double* v, int yBase)
{
    for (int k = 0; k < 179; k++) {
        if (!scales.IsSegmentDrawn(k))
            continue;
        pDC->MoveTo(scales.PointX(k), Minus(yBase, ToCoord(v[k])));
        pDC->LineTo(scales.PointX(k + 1), Minus(yBase, ToCoord(v[k + 1])));
    }
}

// The phase and gain curves of a response, pen selected, as DrawGraph
// draws them on scales.
void DrawResponse(CDC* pDC, const CGraphScales& scales, const double* gain,
    const double* phase)
{
    double p[180];
    double v[180];
    for (int k = 0; k < 180; k++) {
        p[k] = ScalePhase(phase[k]);
        v[k] = scales.GainUnits(gain[k]);
    }
    DrawCurve(pDC, scales, p, kGraphY0 + 140);
    DrawCurve(pDC, scales, v, kGraphY0 + 40);
}

// The kept curves of graph's settings, each in its colour of the palette,
// leaving the device context as it found it.
void DrawKeptCurves(CDC* pDC, const CKelpaGraph& graph,
    const CGraphOptions& options, const CGraphScales& scales)
{
    const std::vector<int>& kept = options.GetKept();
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
        CPen pen(PS_SOLID, 1, KeptCurveColor(static_cast<int>(i)));
        CPen* pOldPen = pDC->SelectObject(&pen);
        DrawResponse(pDC, scales, gain, phase);
        pDC->SelectObject(pOldPen);
    }
}

// DrawGraph's graph on the scales the menu chose: their axes, then the
// live curves in DrawGraph's pens, each with its name above the plot.
void DrawScaledGraph(CDC* pDC, const CGraphScales& scales, const double* gain,
    const double* phase)
{
    scales.DrawAxes(pDC);
    CPen green(PS_SOLID, 1, RGB(0, 255, 0));
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&green);
    double p[180];
    for (int k = 0; k < 180; k++)
        p[k] = ScalePhase(phase[k]);
    DrawCurve(pDC, scales, p, kGraphY0 + 140);
    pDC->TextOut(kGraphX0 + 200, kGraphY0 - 40, "Phase");
    pDC->MoveTo(kGraphX0 + 250, kGraphY0 - 30);
    pDC->LineTo(kGraphX0 + 270, kGraphY0 - 30);
    pDC->SelectObject(&red);
    double v[180];
    for (int k = 0; k < 180; k++)
        v[k] = scales.GainUnits(gain[k]);
    DrawCurve(pDC, scales, v, kGraphY0 + 40);
    pDC->TextOut(kGraphX0 + 100, kGraphY0 - 40, "Gain");
    pDC->MoveTo(kGraphX0 + 140, kGraphY0 - 30);
    pDC->LineTo(kGraphX0 + 160, kGraphY0 - 30);
    pDC->SelectObject(pOldPen);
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
    const CGraphScales scales(graph, options);
    DrawKeptCurves(pDC, graph, options, scales);
    const double* phase = graph.GetPhase();
    double truePhase[180];
    if (options.m_bTruePhase) {
        ComputeTruePhase(graph.GetFilter(), 180, truePhase);
        phase = truePhase;
    }
    // The view's own drawing where its scales stay.
    if (!scales.IsLogFrequency() && !scales.IsLinearGain())
        graph.DrawGraph(pDC, phase);
    else
        DrawScaledGraph(pDC, scales, graph.GetGain(), phase);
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
