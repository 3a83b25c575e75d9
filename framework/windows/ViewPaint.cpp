#include <QCoreApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "framework/gdi/DC.h"
#include "framework/gdi/PainterSurface_p.h"
#include "framework/windows/View.h"
#include "framework/windows/Window_p.h"

namespace afx {

namespace {

// With KELPA_EXIT_AFTER_FIRST_PAINT set, the program ends as soon as its
// first picture has gone to the screen, so that the time from start to
// first picture can be measured from outside (benchmarks/startup.sh).
void EndIfOnlyTheFirstPictureWasWanted()
{
    static bool bDone = false;
    if (bDone)
        return;
    bDone = true;
    const QByteArray value = qgetenv("KELPA_EXIT_AFTER_FIRST_PAINT");
    if (value.isEmpty() || value == "0")
        return;
    // Queued, so that the window system receives the picture first; no
    // teardown is timed.
    QTimer::singleShot(
        0, QCoreApplication::instance(), [] { std::_Exit(EXIT_SUCCESS); });
}

}  // namespace

void PaintView(CView* pView, QPainter& painter)
{
    // The whole client area is erased, as the system does before a paint
    // that asked for it; nothing of the previous picture stays.
    if (QWidget* pWidget = WidgetOf(pView))
        painter.fillRect(pWidget->rect(), Qt::white);
    {
        PainterSurface surface(painter);
        CDC dc(&surface);
        pView->OnPrepareDC(&dc, nullptr);
        pView->OnDraw(&dc);
    }
    EndIfOnlyTheFirstPictureWasWanted();
}

}  // namespace afx
