// Private to the framework: how a window handle stands for a Qt widget.
//
// An HWND is the address of the widget. The CWnd that owns a widget is kept
// in the widget's "afxWnd" property, so either can be found from the other.
// A control's id is kept in the widget's "afxCtrlId" property (an int).
#ifndef KELPA_FRAMEWORK_WINDOWS_WNDHANDLE_P_H
#define KELPA_FRAMEWORK_WINDOWS_WNDHANDLE_P_H

#include <QVariant>
#include <QWidget>

#include "framework/windows/Wnd.h"

namespace afx {

inline QWidget* ToWidget(HWND hWnd)
{
    return reinterpret_cast<QWidget*>(hWnd);
}

inline HWND ToHandle(QWidget* pWidget)
{
    return reinterpret_cast<HWND>(pWidget);
}

inline QWidget* WidgetOf(const CWnd* pWnd)
{
    return pWnd ? ToWidget(pWnd->m_hWnd) : nullptr;
}

// A child object of a bound widget. When Qt deletes the widget (with its
// parent, say) the link tells the CWnd that its window is gone, so that no
// handle is left dangling and the CWnd gets PostNcDestroy.
class WndLink : public QObject {
public:
    WndLink(CWnd* pWnd, QWidget* pWidget)
        : QObject(pWidget)
        , m_pWnd(pWnd)
    {
        setObjectName(QStringLiteral("afxWndLink"));
    }
    ~WndLink() override;  // in Wnd.cpp

    CWnd* m_pWnd;
};

inline WndLink* LinkOf(const QWidget* pWidget)
{
    if (pWidget == nullptr)
        return nullptr;
    // WndLink has no meta-object of its own, so it is found by name.
    return static_cast<WndLink*>(pWidget->findChild<QObject*>(
        QStringLiteral("afxWndLink"), Qt::FindDirectChildrenOnly));
}

// Binds a CWnd and its widget both ways.
inline void AttachWidget(CWnd* pWnd, QWidget* pWidget)
{
    pWnd->m_hWnd = ToHandle(pWidget);
    pWidget->setProperty(
        "afxWnd", QVariant::fromValue(static_cast<void*>(pWnd)));
    new WndLink(pWnd, pWidget);
}

inline void DetachWidget(CWnd* pWnd)
{
    if (QWidget* pWidget = WidgetOf(pWnd)) {
        pWidget->setProperty("afxWnd", QVariant());
        if (WndLink* pLink = LinkOf(pWidget)) {
            pLink->m_pWnd = nullptr;  // a detach, not the widget's end
            delete pLink;
        }
    }
    pWnd->m_hWnd = nullptr;
}

// The CWnd bound to a widget, or null.
inline CWnd* WndOf(const QWidget* pWidget)
{
    if (pWidget == nullptr)
        return nullptr;
    return static_cast<CWnd*>(pWidget->property("afxWnd").value<void*>());
}

}  // namespace afx

#endif
