#include "framework/windows/PaintDC.h"

#include <QPainter>
#include <optional>

#include "framework/core/Diagnostics.h"
#include "framework/gdi/PainterSurface_p.h"
#include "framework/windows/Window_p.h"

namespace afx {

// The painter over the widget and the surface the context draws on; the
// surface goes first.
struct PaintSession {
    explicit PaintSession(WndWidget* pWidget)
        : painter(pWidget)
    {
        painter.fillRect(pWidget->rect(), Qt::white);
        surface.emplace(painter, PainterSurface::ThinLines::IntoPixels,
            &pWidget->PaintedTexts());
    }

    QPainter painter;
    std::optional<PainterSurface> surface;
};

}  // namespace afx

IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd)
{
    auto* pWidget = dynamic_cast<afx::WndWidget*>(afx::WidgetOf(pWnd));
    ASSERT(pWidget != nullptr && pWidget->IsPainting());
    if (pWidget == nullptr || !pWidget->IsPainting())
        return;
    m_hWnd = pWnd->m_hWnd;
    m_pSession = std::make_unique<afx::PaintSession>(pWidget);
    Attach(&*m_pSession->surface);
}

CPaintDC::~CPaintDC()
{
    Detach();
}
