// Private to the window layer: the widgets that stand for windows and the
// helpers the window classes share.
#ifndef KELPA_FRAMEWORK_WINDOWS_WINDOW_P_H
#define KELPA_FRAMEWORK_WINDOWS_WINDOW_P_H

#include <QString>
#include <QWidget>

#include "framework/core/QtString_p.h"
#include "framework/windows/WndHandle_p.h"

class CFrameWnd;
class CView;
class QPainter;

namespace afx {

// The widget of a child window made by CWnd::Create. A view's widget erases
// itself and paints the view; any other paints nothing of its own.
class WndWidget : public QWidget {
public:
    explicit WndWidget(QWidget* pParent);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};

// Where the children of pWnd go: a frame's client area, or the widget.
QWidget* ClientWidgetOf(const CWnd* pWnd);

// Tears the window of pWnd down: every CWnd below it is detached and gets
// PostNcDestroy, deepest first, then pWnd is detached. The widget itself is
// deleted at once with bDeleteNow, otherwise once control is back in the
// event loop, since the caller may be running inside one of its events.
// pWnd's own PostNcDestroy is the caller's to call.
void DestroyWindowTree(CWnd* pWnd, bool bDeleteNow);

// Paints pView on its widget: erases to white, then OnPrepareDC and OnDraw
// with a device context over painter.
void PaintView(CView* pView, QPainter& painter);

// The frame that a widget stands for, or null once it has been detached.
CFrameWnd* FrameOf(const QWidget* pWidget);

// Lets each control bar of pFrame ask the update handlers about its panes.
void UpdateFrameControlBars(CFrameWnd* pFrame);

}  // namespace afx

#endif
