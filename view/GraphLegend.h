// GraphLegend.h : the legend of the window's picture below the graph
//
// The entries name what the window's picture adds to the graph: the live
// tap count, each kept curve's tap count beside a stroke of its colour, and
// the phase drawn when it is the true one. They flow in rows below the
// frequency labels, where no curve, scale or label of the graph is drawn,
// so that none covers another or anything of the graph.
#ifndef KELPA_VIEW_GRAPHLEGEND_H
#define KELPA_VIEW_GRAPHLEGEND_H

#include <optional>
#include <vector>

#include "framework/core/String.h"
#include "framework/core/Types.h"

class CDC;

struct GraphLegendEntry {
    CString strText;
    std::optional<COLORREF> crStroke;  // a short line after the text
};

// The boxes of items of the sizes given, left to right in rows from
// (xLeft, yTop), nGap apart, a new row where the next would pass xRight;
// a row is as high as its highest item, and rows are nGap / 2 apart. An
// item wider than the rows gets a row of its own.
std::vector<RECT> FlowLegend(
    const std::vector<SIZE>& sizes, int xLeft, int yTop, int xRight, int nGap);

// Draws the entries below the graph whose plot area's top-left corner is
// (x0, y0), leaving the device context as it found it; the boxes of the
// entries drawn, text and stroke together.
std::vector<RECT> DrawGraphLegend(
    CDC* pDC, int x0, int y0, const std::vector<GraphLegendEntry>& entries);

#endif
