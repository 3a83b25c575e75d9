// Private to the window layer: the widgets that stand for windows and the
// helpers the window classes share.
#ifndef KELPA_FRAMEWORK_WINDOWS_WINDOW_P_H
#define KELPA_FRAMEWORK_WINDOWS_WINDOW_P_H

#include <QString>
#include <QWidget>

#include "framework/core/QtString_p.h"
#include "framework/gdi/ShapedTextCache_p.h"
#include "framework/windows/WndHandle_p.h"

class CFrameWnd;

namespace afx {

// A control's or menu item's text without its mnemonic marks: "&&" is an
// ampersand, a single "&" marks the next character, and a last lone "&"
// is dropped.
inline QString StripMnemonics(const QString& text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && ++i == text.size())
            break;
        result += text[i];
    }
    return result;
}

// What the window layer's own code may call of a CWnd that its users may
// not.
struct WndAccess {
    // The window is gone: its hooks first, then the object's last call.
    static void PostNcDestroy(CWnd* pWnd)
    {
        pWnd->ReleaseMessageHooks();
        pWnd->PostNcDestroy();
    }
    static LRESULT WindowProc(
        CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return pWnd->WindowProc(message, wParam, lParam);
    }
};

// The widget of a child window made by CWnd::Create. Its events reach the
// window as messages (WM_PAINT, WM_MOUSEMOVE, WM_MOUSELEAVE, WM_KEYDOWN,
// WM_MOUSEWHEEL, WM_CONTEXTMENU, WM_SHOWWINDOW, WM_SETFOCUS, WM_KILLFOCUS);
// what the window leaves to the system gets Qt's own handling, so that an
// unused key or context-menu request goes on to the parent.
class WndWidget : public QWidget {
public:
    explicit WndWidget(QWidget* pParent);

    // True while the widget handles a paint event, the only time a
    // CPaintDC can draw on it.
    bool IsPainting() const { return m_bPainting; }

    // The texts the window's paints have shaped, for the next paint.
    ShapedTextCache& PaintedTexts() { return m_paintedTexts; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;

private:
    bool m_bPainting = false;
    ShapedTextCache m_paintedTexts;
};

// Books a paint of pWidget's window: nothing is left invalidated, and the
// paint is counted (Invalidation_p.h).
void NotePaint(QWidget* pWidget);

// Delivers a message that stands for a Qt event to the window bound to
// pWidget. True when the window took it; false when no window is bound, no
// entry of its message map takes the message, or the handler left it to the
// system (Default).
bool DeliverMessage(
    QWidget* pWidget, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Calls the handler of a window-message entry of pTarget's message map with
// the message's arguments unpacked as its signature says.
LRESULT CallMessageHandler(CCmdTarget* pTarget, const AFX_MSGMAP_ENTRY& entry,
    WPARAM wParam, LPARAM lParam);

// Has pWnd's hooks added by each registration of AfxAddClassMessageHooks
// whose class pWnd is of, in the order registered.
void AddClassMessageHooks(CWnd* pWnd);

// Where the children of pWnd go: a frame's client area, or the widget.
QWidget* ClientWidgetOf(const CWnd* pWnd);

// When a window's widget is deleted as its window is torn down.
enum class WidgetDeletion {
    Now,    // at once: the caller runs outside the widget's own events
    Later,  // once control is back in the event loop: the caller may be
            // running inside one of the widget's events
};

// Tears the window of pWnd down: every CWnd below it is detached and gets
// PostNcDestroy, deepest first, then pWnd is detached and its widget
// deleted as deletion says. pWnd's own PostNcDestroy is the caller's to
// call.
void DestroyWindowTree(CWnd* pWnd, WidgetDeletion deletion);

// Called after each paint of a view's window. With the environment
// variable KELPA_EXIT_AFTER_FIRST_PAINT set (and not "0"), the program ends
// once the first paint has reached the window system, so that the time to
// the first picture can be measured from outside.
void ViewPainted();

// The frame that a widget stands for, or null once it has been detached.
CFrameWnd* FrameOf(const QWidget* pWidget);

// Lets each control bar of pFrame ask the update handlers about its panes.
void UpdateFrameControlBars(CFrameWnd* pFrame);

}  // namespace afx

#endif
