#include "framework/windows/PopupPointerGrab_p.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>

#ifdef KELPA_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace afx {

PopupPointerGrab::PopupPointerGrab(QWidget* pOwner)
{
#ifdef KELPA_HAVE_XCB
    if (pOwner == nullptr || QGuiApplication::mouseButtons() != Qt::NoButton
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* pX11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* pConnection = pX11 ? pX11->connection() : nullptr;
    QWidget* pWindow = pOwner->window();
    if (pConnection == nullptr || pWindow == nullptr || !pWindow->isVisible())
        return;
    // Waited for, so that the pointer is held before the popup maps.
    const xcb_grab_pointer_cookie_t cookie = xcb_grab_pointer(pConnection, 1,
        static_cast<xcb_window_t>(pWindow->winId()), 0, XCB_GRAB_MODE_ASYNC,
        XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    xcb_grab_pointer_reply_t* pReply
        = xcb_grab_pointer_reply(pConnection, cookie, nullptr);
    if (pReply != nullptr && pReply->status == XCB_GRAB_STATUS_SUCCESS)
        m_pConnection = pConnection;
    std::free(pReply);
#else
    (void)pOwner;
#endif
}

PopupPointerGrab::~PopupPointerGrab()
{
#ifdef KELPA_HAVE_XCB
    if (m_pConnection == nullptr)
        return;
    auto* pConnection = static_cast<xcb_connection_t*>(m_pConnection);
    xcb_ungrab_pointer(pConnection, XCB_CURRENT_TIME);
    xcb_flush(pConnection);
#endif
}

}  // namespace afx
