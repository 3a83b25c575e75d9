#include <QPainter>

#include "framework/windows/View.h"
#include "framework/windows/Window_p.h"

namespace afx {

void PaintView(CView* pView, QPainter& painter)
{
    painter.fillRect(painter.viewport(), Qt::white);
    (void)pView;
}

}  // namespace afx
