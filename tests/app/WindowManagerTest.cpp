// The program in a real X server, with the keys and the pointer played
// through XTest: the graph's context menu opened from the keyboard under a
// window manager whose focus follows the mouse (twm), wherever the pointer
// rests, and the keyboard focus coming back to the main window when a
// modal dialog closes where no window manager gives it back.
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/windows/FrameWnd.h"
#include "framework/windows/WndHandle_p.h"
#include "shell/Kelpa.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/TestApplication.h"
#include "view/KelpaView.h"

// Xlib's macros (None, Bool, True, ...) must not reach the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// The test's own connection to the server: the user's keyboard and mouse.
class User {
public:
    explicit User(const std::string& strDisplay)
        : m_pDisplay(XOpenDisplay(strDisplay.c_str()))
    {
    }
    ~User()
    {
        if (m_pDisplay != nullptr)
            XCloseDisplay(m_pDisplay);
    }
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    bool CanFakeInput() const
    {
        int nEvent = 0, nError = 0, nMajor = 0, nMinor = 0;
        return m_pDisplay != nullptr
            && XTestQueryExtension(
                m_pDisplay, &nEvent, &nError, &nMajor, &nMinor);
    }

    // Presses the key with the modifier held, if one is given.
    void Type(KeySym key, KeySym modifier = NoSymbol)
    {
        if (modifier != NoSymbol)
            Key(modifier, true);
        Key(key, true);
        Key(key, false);
        if (modifier != NoSymbol)
            Key(modifier, false);
        XSync(m_pDisplay, False);
    }

    void MovePointer(int x, int y)
    {
        XTestFakeMotionEvent(m_pDisplay, -1, x, y, CurrentTime);
        XSync(m_pDisplay, False);
    }

    void Focus(unsigned long nWindow)
    {
        XSetInputFocus(m_pDisplay, nWindow, RevertToParent, CurrentTime);
        XSync(m_pDisplay, False);
    }

    unsigned long FocusedWindow() const
    {
        Window focused = 0;
        int nRevert = 0;
        XGetInputFocus(m_pDisplay, &focused, &nRevert);
        return focused;
    }

    // Where a window's (x, y) is on the screen, as the server has it.
    QPoint OnScreen(unsigned long nWindow, int x, int y) const
    {
        int nRootX = 0;
        int nRootY = 0;
        Window child = 0;
        XTranslateCoordinates(m_pDisplay, nWindow,
            DefaultRootWindow(m_pDisplay), x, y, &nRootX, &nRootY, &child);
        return {nRootX, nRootY};
    }

    // Whether a window manager has taken the window into a frame of its own.
    bool IsFramed(unsigned long nWindow) const
    {
        Window root = 0;
        Window parent = 0;
        Window* pChildren = nullptr;
        unsigned int nChildren = 0;
        if (!XQueryTree(
                m_pDisplay, nWindow, &root, &parent, &pChildren, &nChildren))
            return false;
        if (pChildren != nullptr)
            XFree(pChildren);
        return parent != root;
    }

private:
    void Key(KeySym key, bool bDown)
    {
        XTestFakeKeyEvent(m_pDisplay, XKeysymToKeycode(m_pDisplay, key),
            bDown ? True : False, CurrentTime);
    }

    Display* m_pDisplay;
};

// The program started on a private X server, with or without twm. It
// starts in SetUp, so that a skip or a failure there ends the test.
class OnAnXServer : public ::testing::Test {
protected:
    enum class Manager { Nothing, FocusFollowsMouse };

    explicit OnAnXServer(Manager manager)
        : m_managerWanted(manager)
    {
    }

    void SetUp() override
    {
        const Manager manager = m_managerWanted;
        std::string strWhy;
        m_strDisplay = m_server.Start(strWhy);
        if (m_strDisplay.empty())
            GTEST_SKIP() << "no X server can run here: " << strWhy;
        m_pUser = std::make_unique<User>(m_strDisplay);
        if (!m_pUser->CanFakeInput())
            GTEST_SKIP() << "the X server on " << m_strDisplay
                         << " takes no XTest input";
        ASSERT_TRUE(m_folder.isValid());
        if (manager == Manager::FocusFollowsMouse
            && !m_manager.Start(
                m_strDisplay, m_folder.path().toStdString(), strWhy))
            GTEST_SKIP() << "no window manager can run here: " << strWhy;

        qputenv("XDG_CONFIG_HOME", m_folder.filePath("config").toUtf8());
        qputenv("DISPLAY", m_strDisplay.c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
        m_pQtApp = MakeTestApplication("kelpa");
        char szName[] = "kelpa";
        char* argv[] = {szName, nullptr};
        AfxWinInit(1, argv);
        ASSERT_TRUE(theApp.InitInstance());
        m_pFrame = afx::WidgetOf(theApp.m_pMainWnd);
        ASSERT_NE(m_pFrame, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame));
        if (manager == Manager::FocusFollowsMouse) {
            ASSERT_TRUE(QTest::qWaitFor(
                [this] { return m_pUser->IsFramed(m_pFrame->winId()); }, 10000))
                << "twm did not take the main window";
            // Its frame settles the window's place.
            QTest::qWait(300);
        }
    }

    void TearDown() override
    {
        if (m_pQtApp != nullptr) {
            if (theApp.m_pMainWnd != nullptr)
                theApp.m_pMainWnd->DestroyWindow();
            theApp.ExitInstance();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            m_pQtApp.reset();
        }
        m_pUser.reset();
        m_manager.Stop();
        m_server.Stop();
    }

    CKelpaView* View() const
    {
        auto* pFrame = static_cast<CFrameWnd*>(theApp.m_pMainWnd);
        return dynamic_cast<CKelpaView*>(pFrame->GetActiveView());
    }

    // A point of the view on the screen, as the X server places it.
    QPoint ViewOnScreen(int x, int y) const
    {
        const QPoint inFrame
            = afx::WidgetOf(View())->mapTo(m_pFrame, QPoint(x, y));
        return m_pUser->OnScreen(m_pFrame->winId(), inFrame.x(), inFrame.y());
    }

    bool FrameHasTheKeys() const
    {
        return m_pUser->FocusedWindow() == m_pFrame->winId()
            && QGuiApplication::focusWindow() == m_pFrame->windowHandle();
    }

    const Manager m_managerWanted;
    kelpa_test::PrivateXServer m_server;
    kelpa_test::PrivateWindowManager m_manager;
    std::string m_strDisplay;
    std::unique_ptr<User> m_pUser;
    QTemporaryDir m_folder;
    std::unique_ptr<QApplication> m_pQtApp;
    QWidget* m_pFrame = nullptr;
};

class UnderTwm : public OnAnXServer {
protected:
    UnderTwm()
        : OnAnXServer(Manager::FocusFollowsMouse)
    {
    }
};

class WithoutAWindowManager : public OnAnXServer {
protected:
    WithoutAWindowManager()
        : OnAnXServer(Manager::Nothing)
    {
    }
};

// What a popup showed, looked at while it was open.
struct PopupSeen {
    bool bOpened = false;
    QPoint at;
    bool bStillOpen = false;
};

// The graph's menu from the keyboard opens at the plot area's top-left
// corner. Under twm, with the pointer resting right there, the menu's own
// window comes up under the pointer; it opens and stays open all the same.
TEST_F(UnderTwm, AKeyboardContextMenuStaysOpenUnderTheRestingPointer)
{
    View()->m_bReady = 1;
    View()->Invalidate();
    const QPoint corner = ViewOnScreen(100, 60);
    const QPoint away = ViewOnScreen(400, 300);

    for (int nRound = 0; nRound < 8; ++nRound) {
        const bool bMenuKey = nRound % 2 == 0;
        SCOPED_TRACE(bMenuKey ? "menu key" : "Shift+F10");
        SCOPED_TRACE(nRound);
        m_pUser->MovePointer(away.x(), away.y());
        m_pUser->MovePointer(corner.x() + 2, corner.y() + 2);
        ASSERT_TRUE(QTest::qWaitFor([this] { return FrameHasTheKeys(); }, 5000))
            << "twm did not give the main window the focus";

        PopupSeen seen;
        bool bDone = false;
        QTimer look;
        look.setSingleShot(true);
        QObject::connect(&look, &QTimer::timeout, [&seen] {
            if (auto* pMenu
                = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                seen.bOpened = pMenu->isVisible();
                seen.at = pMenu->pos();
            }
        });
        QTimer lookAgain;
        lookAgain.setSingleShot(true);
        QObject::connect(&lookAgain, &QTimer::timeout, [&] {
            auto* pMenu
                = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            seen.bStillOpen = pMenu != nullptr && pMenu->isVisible();
            m_pUser->Type(XK_Escape);
            bDone = true;
        });
        look.start(300);
        lookAgain.start(1000);
        if (bMenuKey)
            m_pUser->Type(XK_Menu);
        else
            m_pUser->Type(XK_F10, XK_Shift_L);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return bDone && QApplication::activePopupWidget() == nullptr;
            },
            5000));
        EXPECT_TRUE(seen.bOpened);
        EXPECT_TRUE(seen.bStillOpen);
        if (seen.bOpened) {
            EXPECT_EQ(seen.at, corner);
        }
    }
}

// Closed, a modal dialog gives the keyboard back to the window it belongs
// to, with no window manager to do it: the next keys reach the main window.
TEST_F(WithoutAWindowManager, AModalDialogGivesTheKeysBack)
{
    m_pUser->Focus(m_pFrame->winId());
    ASSERT_TRUE(QTest::qWaitFor([this] { return FrameHasTheKeys(); }, 5000));

    // Opens a dialog by its menu's keys, and closes it with Esc once it has
    // the keys itself.
    const auto runDialog = [this](KeySym menu, KeySym item) {
        bool bSeen = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* pDialog = QApplication::activeModalWidget();
            if (pDialog == nullptr || !pDialog->isVisible()
                || m_pUser->FocusedWindow() != pDialog->winId())
                return;
            poll.stop();
            bSeen = true;
            m_pUser->Type(XK_Escape);
        });
        poll.start();
        m_pUser->Type(menu, XK_Alt_L);
        QTest::qWait(200);
        m_pUser->Type(item);
        const bool bClosed = QTest::qWaitFor(
            [&] {
                return bSeen && QApplication::activeModalWidget() == nullptr;
            },
            5000);
        return bSeen && bClosed;
    };

    const struct {
        const char* pszDialog;
        KeySym menu;
        KeySym item;
    } dialogs[] = {
        {"about box", XK_h, XK_a},
        {"tap count", XK_i, XK_t},
        {"about box again", XK_h, XK_a},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.pszDialog);
        ASSERT_TRUE(runDialog(d.menu, d.item))
            << "the keys did not reach the main window";
        EXPECT_TRUE(QTest::qWaitFor([this] { return FrameHasTheKeys(); }, 3000))
            << "the focus stayed with window " << m_pUser->FocusedWindow();
    }
}

}  // namespace
