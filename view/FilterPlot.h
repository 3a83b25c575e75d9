// FilterPlot.h : the pictures of the filter's further views
//
// Each of the four further views (impulse response, step response, zeros
// and poles, group delay with the unwrapped phase) draws one picture of the
// filter on a device context, in the graph's layout: the plot area's
// top-left corner where the main graph has it, scales, grid, labels and a
// legend, all inside the main picture's least size. The same routine serves
// the window, its copies, printing and kelpa-export.
//
// The readout's points are the ones a picture marks: the samples, the zeros
// and the pole, the sweep points of the delay.
#ifndef KELPA_VIEW_FILTERPLOT_H
#define KELPA_VIEW_FILTERPLOT_H

#include <vector>

#include "analysis/FilterPlots.h"
#include "framework/core/Point.h"

class CDC;

// Draws the picture of kind for settings.
void DrawFilterPlot(CDC* pDC, PlotKind kind, const PlotSettings& settings);

// The points the readout steps through, in order: for the responses the
// samples n = 0 .., for the zeros k = 1 .. N - 1 and then the pole (none
// for one tap), for the delay the drawn sweep points 0 .. 179.
int FilterPlotPointCount(PlotKind kind, const PlotSettings& settings);
// Where the picture marks point nPoint: one place on each curve it lies on.
std::vector<POINT> FilterPlotMarkers(
    PlotKind kind, const PlotSettings& settings, int nPoint);
// The point nearest to point (the picture's coordinates) inside the plot
// area, by x for the responses and the delay and by distance for the
// zeros; -1 outside the plot area or where there is none.
int FilterPlotPointAt(
    PlotKind kind, const PlotSettings& settings, CPoint point);

// The drawn sweep points of the delay view.
constexpr int kDelayPlotPoints = 180;

#endif
