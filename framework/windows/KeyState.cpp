#include "framework/windows/KeyState_p.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>
#include <QtGui/qguiapplication_platform.h>

#ifdef KELPA_HAVE_XKB
#include <X11/XKBlib.h>
// Xlib's event names would shadow QEvent's.
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#endif

namespace afx {

namespace {

KEYLOCK_HOOK g_pfnHook = nullptr;

#ifdef KELPA_HAVE_XKB
Display* X11Display()
{
    auto* pX11 = qApp
        ? qApp->nativeInterface<QNativeInterface::QX11Application>()
        : nullptr;
    return pX11 ? pX11->display() : nullptr;
}

// Whether a key can change a lock: the lock keys themselves, the Japanese
// keyboard's mode keys (Kana among them), and keys Qt cannot name.
bool MayToggleALock(const QKeyEvent& event)
{
    const int nKey = event.key();
    return nKey == Qt::Key_CapsLock || nKey == Qt::Key_NumLock
        || nKey == Qt::Key_ScrollLock
        || (nKey >= Qt::Key_Kanji && nKey <= Qt::Key_Eisu_toggle) || nKey == 0
        || nKey == Qt::Key_unknown;
}

// The keyboard's lock indicators as the X server reports them. Each read
// is a round trip to the server, and the status bar asks for all four
// locks at every idle pass, a dozen times while a menu opens; so, as the
// platform's own key state does, the answers change only as the program
// takes input: after a key that may toggle a lock, and when one of its
// windows is activated, since a lock may have changed while it was
// elsewhere. The indicators' names are looked up again when the program as
// a whole comes back, in case the keyboard changed meanwhile.
class LockCache : public QObject {
public:
    LockState Get(UINT nVirtKey)
    {
        for (Lock& lock : m_locks) {
            if (lock.nVirtKey == nVirtKey) {
                if (m_bStale)
                    Refresh();
                return lock.state;
            }
        }
        return LockState::Unknown;
    }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        switch (pEvent->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            m_bStale
                = m_bStale || MayToggleALock(*static_cast<QKeyEvent*>(pEvent));
            break;
        case QEvent::WindowActivate:
            m_bStale = true;
            break;
        case QEvent::ApplicationActivate:
            m_bStale = m_bNamesStale = true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    struct Lock {
        UINT nVirtKey;
        const char* pszName;
        int nIndex = -1;  // the indicator's, or -1 where there is none
        LockState state = LockState::Unknown;
    };

    void Refresh()
    {
        m_bStale = false;
        Display* pDisplay = X11Display();
        if (pDisplay == nullptr) {
            for (Lock& lock : m_locks)
                lock.state = LockState::Unknown;
            return;
        }
        if (m_bNamesStale) {
            m_bNamesStale = false;
            for (Lock& lock : m_locks)
                ReadNamed(pDisplay, lock);
            return;
        }
        unsigned int nLit = 0;
        const bool bRead
            = XkbGetIndicatorState(pDisplay, XkbUseCoreKbd, &nLit) == Success;
        for (Lock& lock : m_locks) {
            if (!bRead || lock.nIndex < 0 || lock.nIndex >= 32)
                lock.state = LockState::Unknown;
            else
                lock.state = (nLit >> lock.nIndex) & 1U ? LockState::On
                                                        : LockState::Off;
        }
    }

    // Only the atom is looked up; an indicator the keyboard lacks is
    // unknown.
    static void ReadNamed(Display* pDisplay, Lock& lock)
    {
        lock.nIndex = -1;
        lock.state = LockState::Unknown;
        const Atom atom = XInternAtom(pDisplay, lock.pszName, True);
        int nIndex = 0;
        Bool bOn = False;
        Bool bReal = False;
        if (atom == None
            || !XkbGetNamedIndicator(
                pDisplay, atom, &nIndex, &bOn, nullptr, &bReal))
            return;
        lock.nIndex = nIndex;
        lock.state = bOn ? LockState::On : LockState::Off;
    }

    bool m_bStale = true;
    bool m_bNamesStale = true;
    Lock m_locks[4] = {{VK_CAPITAL, "Caps Lock"}, {VK_NUMLOCK, "Num Lock"},
        {VK_SCROLL, "Scroll Lock"}, {VK_KANA, "Kana"}};
};

// One per application, destroyed with it.
LockCache& LockCacheOf(QCoreApplication& app)
{
    auto* pCache = app.findChild<LockCache*>(
        QStringLiteral("afxLockCache"), Qt::FindDirectChildrenOnly);
    if (pCache == nullptr) {
        pCache = new LockCache;
        pCache->setObjectName(QStringLiteral("afxLockCache"));
        pCache->setParent(&app);
        app.installEventFilter(pCache);
    }
    return *pCache;
}
#endif

}  // namespace

LockState KeyLockState(UINT nVirtKey)
{
    if (g_pfnHook != nullptr)
        return g_pfnHook(nVirtKey);
#ifdef KELPA_HAVE_XKB
    if (QGuiApplication::platformName() == QLatin1String("xcb") && qApp)
        return LockCacheOf(*qApp).Get(nVirtKey);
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
