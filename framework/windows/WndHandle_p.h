// Private to the framework: how a window handle stands for a Qt widget.
//
// An HWND is the address of the widget. The CWnd that owns a widget is kept
// in the widget's "afxWnd" property, so either can be found from the other.
#ifndef KELPA_FRAMEWORK_WINDOWS_WNDHANDLE_P_H
#define KELPA_FRAMEWORK_WINDOWS_WNDHANDLE_P_H

#include <QVariant>
#include <QWidget>

#include "framework/windows/Wnd.h"

namespace afx {

inline QWidget* ToWidget(HWND hWnd) { return reinterpret_cast<QWidget*>(hWnd); }

inline HWND ToHandle(QWidget* pWidget) { return reinterpret_cast<HWND>(pWidget); }

inline QWidget* WidgetOf(const CWnd* pWnd)
{
    return pWnd ? ToWidget(pWnd->m_hWnd) : nullptr;
}

// Binds a CWnd and its widget both ways.
inline void AttachWidget(CWnd* pWnd, QWidget* pWidget)
{
    pWnd->m_hWnd = ToHandle(pWidget);
    pWidget->setProperty("afxWnd",
                         QVariant::fromValue(static_cast<void*>(pWnd)));
}

inline void DetachWidget(CWnd* pWnd)
{
    if (QWidget* pWidget = WidgetOf(pWnd))
        pWidget->setProperty("afxWnd", QVariant());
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
