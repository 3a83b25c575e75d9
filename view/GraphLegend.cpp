// GraphLegend.cpp : the legend of the window's picture below the graph
#include "view/GraphLegend.h"

#include <algorithm>

#include "framework/gdi/DC.h"
#include "framework/gdi/Pen.h"

namespace {

// A stroke as long as the graph's own legend draws for its two curves.
constexpr int kStrokeGap = 4;
constexpr int kStrokeLength = 20;
constexpr int kEntryGap = 16;

}  // namespace

std::vector<RECT> FlowLegend(
    const std::vector<SIZE>& sizes, int xLeft, int yTop, int xRight, int nGap)
{
    std::vector<RECT> boxes;
    int x = xLeft;
    int y = yTop;
    int nRowHeight = 0;
    for (const SIZE& size : sizes) {
        if (x > xLeft && x + size.cx > xRight) {
            x = xLeft;
            y += nRowHeight + nGap / 2;
            nRowHeight = 0;
        }
        boxes.push_back(RECT{x, y, x + size.cx, y + size.cy});
        x += size.cx + nGap;
        nRowHeight = std::max<int>(nRowHeight, size.cy);
    }
    return boxes;
}

std::vector<RECT> DrawGraphLegend(
    CDC* pDC, int x0, int y0, const std::vector<GraphLegendEntry>& entries)
{
    std::vector<SIZE> sizes;
    int nTextHeight = pDC->GetTextExtent("0").cy;
    for (const GraphLegendEntry& entry : entries) {
        SIZE size = pDC->GetTextExtent(entry.strText);
        if (entry.crStroke)
            size.cx += kStrokeGap + kStrokeLength;
        sizes.push_back(size);
        nTextHeight = std::max<int>(nTextHeight, size.cy);
    }
    // Below the frequency labels, which the graph writes 250 units under
    // the plot area's top, and across the width its labels take.
    const int yTop = y0 + 250 + nTextHeight + nTextHeight / 2;
    const std::vector<RECT> boxes
        = FlowLegend(sizes, x0 - 50, yTop, x0 + 432, kEntryGap);
    const POINT ptSaved = pDC->GetCurrentPosition();
    for (std::size_t i = 0; i < entries.size(); i++) {
        const RECT& box = boxes[i];
        pDC->TextOut(box.left, box.top, entries[i].strText);
        if (!entries[i].crStroke)
            continue;
        CPen pen(PS_SOLID, 1, *entries[i].crStroke);
        CPen* pOldPen = pDC->SelectObject(&pen);
        const int y = box.top + (box.bottom - box.top) / 2;
        pDC->MoveTo(box.right - kStrokeLength, y);
        pDC->LineTo(box.right, y);
        pDC->SelectObject(pOldPen);
    }
    pDC->MoveTo(ptSaved.x, ptSaved.y);
    return boxes;
}
