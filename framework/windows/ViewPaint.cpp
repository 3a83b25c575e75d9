#include <QPainter>
#include <QWidget>

#include "framework/gdi/DC.h"
#include "framework/gdi/PainterSurface_p.h"
#include "framework/windows/View.h"
#include "framework/windows/Window_p.h"

namespace afx {

void PaintView(CView* pView, QPainter& painter)
{
    // The whole client area is erased, as the system does before a paint
    // that asked for it; nothing of the previous picture stays.
    if (QWidget* pWidget = WidgetOf(pView))
        painter.fillRect(pWidget->rect(), Qt::white);
    PainterSurface surface(painter);
    CDC dc(&surface);
    pView->OnPrepareDC(&dc, nullptr);
    pView->OnDraw(&dc);
}

}  // namespace afx
