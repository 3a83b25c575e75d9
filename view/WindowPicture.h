// WindowPicture.h : the picture of the view's window
//
// What the window shows and every picture copied, saved or exported from
// it: the view's own picture, with the choices of the graph's menu
// (GraphOptions.h) added to the graph. Printing and the preview draw the
// view's OnDraw alone.
#ifndef KELPA_VIEW_WINDOWPICTURE_H
#define KELPA_VIEW_WINDOWPICTURE_H

class CDC;
class CGraphOptions;
class CKelpaGraph;

// Draws the window's picture of graph's view with options: with the graph
// shown, the kept curves under the live ones and the phase the options
// choose, computed as OnDraw computes them into the view's tables;
// otherwise, or with nothing chosen, exactly the view's OnDraw.
void DrawWindowPicture(
    CDC* pDC, CKelpaGraph graph, const CGraphOptions& options);

// The phase that the window's picture draws at sweep point k, once a paint
// has filled the view's tables: the phase table's, or the true phase when
// options ask for it.
double GetShownPhase(
    const CKelpaGraph& graph, const CGraphOptions& options, int k);

#endif
