#include "framework/windows/Window_p.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShowEvent>
#include <QWheelEvent>
#include <algorithm>

#include "framework/windows/View.h"
#include "framework/windows/VirtualKey_p.h"

// A window's widget hands its Qt events to the window as messages.

namespace {

WPARAM HandleParam(QWidget* pWidget)
{
    return reinterpret_cast<WPARAM>(afx::ToHandle(pWidget));
}

LPARAM PointParam(const QPoint& point)
{
    return MAKELPARAM(point.x(), point.y());
}

WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// A key message's lParam: a repeat count of 1 and the flags of its high word.
LPARAM KeyParam(const QKeyEvent& event)
{
    WORD wFlags = 0;
    if (event.isAutoRepeat())
        wFlags |= KF_REPEAT;
    if (event.modifiers() & Qt::AltModifier)
        wFlags |= KF_ALTDOWN;
    return MAKELPARAM(1, wFlags);
}

}  // namespace

namespace afx {

WndWidget::WndWidget(QWidget* pParent)
    : QWidget(pParent)
{
}

void WndWidget::paintEvent(QPaintEvent*)
{
    NotePaint(this);
    m_bPainting = true;
    DeliverMessage(this, WM_PAINT);
    m_bPainting = false;
    if (dynamic_cast<CView*>(WndOf(this)) != nullptr)
        ViewPainted();
}

void WndWidget::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (!DeliverMessage(this, WM_MOUSEMOVE,
            MouseKeyFlags(pEvent->buttons(), pEvent->modifiers()),
            PointParam(pEvent->position().toPoint())))
        QWidget::mouseMoveEvent(pEvent);
}

void WndWidget::leaveEvent(QEvent* pEvent)
{
    if (!DeliverMessage(this, WM_MOUSELEAVE))
        QWidget::leaveEvent(pEvent);
}

void WndWidget::keyPressEvent(QKeyEvent* pEvent)
{
    const UINT nVirtKey = VirtualKeyOfQtKey(pEvent->key());
    if (nVirtKey != 0
        && DeliverMessage(this, WM_KEYDOWN, nVirtKey, KeyParam(*pEvent)))
        return;
    // The system asks for the context menu on Shift+F10.
    const bool bMenuKeys = nVirtKey == VK_F10
        && (pEvent->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
    if (bMenuKeys
        && DeliverMessage(
            this, WM_CONTEXTMENU, HandleParam(this), MAKELPARAM(-1, -1)))
        return;
    QWidget::keyPressEvent(pEvent);
}

void WndWidget::wheelEvent(QWheelEvent* pEvent)
{
    // Qt counts a wheel's turn in eighths of a degree, 120 a notch, as the
    // system does; a sideways turn is another message, which no window
    // here takes.
    const int nDelta = std::clamp(pEvent->angleDelta().y(), -32768, 32767);
    const WPARAM wParam
        = MAKEWPARAM(MouseKeyFlags(pEvent->buttons(), pEvent->modifiers()),
            static_cast<WORD>(static_cast<short>(nDelta)));
    if (nDelta != 0
        && DeliverMessage(this, WM_MOUSEWHEEL, wParam,
            PointParam(pEvent->globalPosition().toPoint())))
        pEvent->accept();
    else
        QWidget::wheelEvent(pEvent);
}

void WndWidget::contextMenuEvent(QContextMenuEvent* pEvent)
{
    const LPARAM lPos = pEvent->reason() == QContextMenuEvent::Keyboard
        ? MAKELPARAM(-1, -1)
        : PointParam(pEvent->globalPos());
    if (DeliverMessage(this, WM_CONTEXTMENU, HandleParam(this), lPos))
        pEvent->accept();
    else
        pEvent->ignore();  // on to the parent, as the system passes it on
}

// Qt tells after the fact, which is as early as the message can come. A
// window hidden with its parent rather than by itself gets
// SW_PARENTCLOSING; a show always reports 0.
void WndWidget::showEvent(QShowEvent* pEvent)
{
    QWidget::showEvent(pEvent);
    DeliverMessage(this, WM_SHOWWINDOW, TRUE, 0);
}

void WndWidget::hideEvent(QHideEvent* pEvent)
{
    QWidget::hideEvent(pEvent);
    DeliverMessage(
        this, WM_SHOWWINDOW, FALSE, isHidden() ? 0 : SW_PARENTCLOSING);
}

// QWidget's own focus handlers repaint the whole widget for a focus frame
// that a window does not draw: every menu and dialog that takes the focus
// and gives it back would repaint the picture twice. A window whose picture
// shows the focus invalidates itself on WM_SETFOCUS and WM_KILLFOCUS.
void WndWidget::focusInEvent(QFocusEvent*)
{
    DeliverMessage(this, WM_SETFOCUS, 0);
}

void WndWidget::focusOutEvent(QFocusEvent*)
{
    // Qt has moved the focus before it tells the widget that lost it.
    QWidget* pNewFocus = QApplication::focusWidget();
    DeliverMessage(this, WM_KILLFOCUS,
        HandleParam(pNewFocus == this ? nullptr : pNewFocus));
}

}  // namespace afx
