#include "framework/windows/ScreenFit_p.h"

#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace afx {

namespace {

QRect AvailableAreaOf(const QWidget* pWidget)
{
    const QScreen* pScreen = pWidget->screen();
    return pScreen ? pScreen->availableGeometry() : QRect();
}

// Where the window system has put a decoration around the window.
QMargins DecorationOf(const QWidget* pWidget)
{
    const QRect frame = pWidget->frameGeometry();
    const QRect client = pWidget->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
        frame.right() - client.right(), frame.bottom() - client.bottom());
}

// Moves and sizes the window so that its outer rectangle becomes outer.
void PlaceOuterRect(
    QWidget* pWidget, const QRect& outer, const QMargins& decoration)
{
    pWidget->resize(outer.size().shrunkBy(decoration));
    // A window's position is that of its outer rectangle.
    pWidget->move(outer.topLeft());
}

int FitSpan(int nStart, int nLength, int nAreaStart, int nAreaLength)
{
    return std::clamp(nStart, nAreaStart, nAreaStart + nAreaLength - nLength);
}

}  // namespace

QRect FitRectInto(const QRect& rect, const QRect& area)
{
    if (area.isEmpty())
        return rect;
    const QSize size = rect.size().boundedTo(area.size());
    const int x = FitSpan(rect.x(), size.width(), area.x(), area.width());
    const int y = FitSpan(rect.y(), size.height(), area.y(), area.height());
    return QRect(QPoint(x, y), size);
}

void ScreenFit::Apply(QWidget* pWidget, QSize sizeDefault)
{
    const QRect area = AvailableAreaOf(pWidget);
    if (area.isEmpty()
        || (sizeDefault.width() <= area.width()
            && sizeDefault.height() <= area.height())) {
        // The window system places a window that fits.
        pWidget->resize(sizeDefault);
    } else {
        PlaceOuterRect(pWidget,
            FitRectInto(QRect(area.topLeft(), sizeDefault), area), QMargins());
    }
    pWidget->installEventFilter(new ScreenFit(pWidget));
}

ScreenFit::ScreenFit(QWidget* pWidget)
    : QObject(pWidget)
    , m_pWidget(pWidget)
{
}

bool ScreenFit::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (pObject != m_pWidget)
        return false;
    switch (pEvent->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        if (m_pWidget->isVisible() && FitShownWindow())
            Finish();
        break;
    case QEvent::WindowActivate:
        // The person has the window now; where they put it is theirs.
        Finish();
        break;
    default:
        break;
    }
    return false;
}

void ScreenFit::Finish()
{
    m_pWidget->removeEventFilter(this);
    deleteLater();
}

bool ScreenFit::FitShownWindow()
{
    const QMargins decoration = DecorationOf(m_pWidget);
    if (decoration.isNull())
        return false;
    const QRect outer = m_pWidget->frameGeometry();
    const QRect fitted = FitRectInto(outer, AvailableAreaOf(m_pWidget));
    if (fitted != outer)
        PlaceOuterRect(m_pWidget, fitted, decoration);
    return true;
}

}  // namespace afx
