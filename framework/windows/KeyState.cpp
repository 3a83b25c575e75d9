#include "framework/windows/KeyState_p.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#ifdef KELPA_HAVE_XKB
#include <X11/XKBlib.h>
#endif

namespace afx {

namespace {

KEYLOCK_HOOK g_pfnHook = nullptr;

#ifdef KELPA_HAVE_XKB
LockState X11LockState(UINT nVirtKey)
{
    auto* pX11 = qApp
        ? qApp->nativeInterface<QNativeInterface::QX11Application>()
        : nullptr;
    Display* pDisplay = pX11 ? pX11->display() : nullptr;
    if (pDisplay == nullptr)
        return LockState::Unknown;
    const char* pszName = nullptr;
    switch (nVirtKey) {
    case VK_CAPITAL:
        pszName = "Caps Lock";
        break;
    case VK_NUMLOCK:
        pszName = "Num Lock";
        break;
    case VK_SCROLL:
        pszName = "Scroll Lock";
        break;
    case VK_KANA:
        pszName = "Kana";
        break;
    default:
        return LockState::Unknown;
    }
    // Only the atom is looked up; an indicator the keyboard lacks is unknown.
    const Atom atom = XInternAtom(pDisplay, pszName, True);
    if (atom == None)
        return LockState::Unknown;
    int nIndex = 0;
    Bool bOn = False;
    Bool bReal = False;
    if (!XkbGetNamedIndicator(pDisplay, atom, &nIndex, &bOn, nullptr, &bReal))
        return LockState::Unknown;
    return bOn ? LockState::On : LockState::Off;
}
#endif

}  // namespace

LockState KeyLockState(UINT nVirtKey)
{
    if (g_pfnHook != nullptr)
        return g_pfnHook(nVirtKey);
#ifdef KELPA_HAVE_XKB
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return X11LockState(nVirtKey);
#endif
    return LockState::Unknown;
}

KEYLOCK_HOOK SetKeyLockHook(KEYLOCK_HOOK pfnHook)
{
    KEYLOCK_HOOK previous = g_pfnHook;
    g_pfnHook = pfnHook;
    return previous;
}

}  // namespace afx
