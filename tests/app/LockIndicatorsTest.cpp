// The program's lock indicators in a real X server: a private Xvfb, Caps Lock
// pressed there through XTest, and the CAP pane of the main frame lit and
// dimmed as the server reports the keyboard. No test hook stands in for the
// keyboard, so the test fails when the library cannot read it.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "framework/windows/StatusBar.h"
#include "framework/windows/WndHandle_p.h"
#include "shell/Kelpa.h"
#include "shell/MainFrm.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/TestApplication.h"

// Xlib's macros (None, Bool, True, ...) must not reach the headers above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// The test's own connection to the server, which plays the keyboard.
class Keyboard {
public:
    explicit Keyboard(const std::string& strDisplay)
        : m_pDisplay(XOpenDisplay(strDisplay.c_str()))
    {
    }
    ~Keyboard()
    {
        if (m_pDisplay != nullptr)
            XCloseDisplay(m_pDisplay);
    }
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    bool CanFakeKeys() const
    {
        int nEvent = 0, nError = 0, nMajor = 0, nMinor = 0;
        return m_pDisplay != nullptr
            && XTestQueryExtension(
                m_pDisplay, &nEvent, &nError, &nMajor, &nMinor);
    }

    void PressCapsLock()
    {
        const KeyCode code = XKeysymToKeycode(m_pDisplay, XK_Caps_Lock);
        XTestFakeKeyEvent(m_pDisplay, code, True, CurrentTime);
        XTestFakeKeyEvent(m_pDisplay, code, False, CurrentTime);
        XSync(m_pDisplay, False);
    }

    bool IsCapsLockOn() const
    {
        const Atom atom = XInternAtom(m_pDisplay, "Caps Lock", False);
        int nIndex = 0;
        Bool bOn = False;
        XkbGetNamedIndicator(m_pDisplay, atom, &nIndex, &bOn, nullptr, nullptr);
        return bOn;
    }

    // Keys go to this window, as when the user has clicked into it.
    void FocusWindow(unsigned long nWindow)
    {
        XSetInputFocus(m_pDisplay, nWindow, RevertToPointerRoot, CurrentTime);
        XSync(m_pDisplay, False);
    }

private:
    Display* m_pDisplay;
};

class LockIndicatorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string strWhy;
        m_strDisplay = m_server.Start(strWhy);
        if (m_strDisplay.empty())
            GTEST_SKIP() << "no X server can run here: " << strWhy;
        m_pKeyboard = std::make_unique<Keyboard>(m_strDisplay);
        if (!m_pKeyboard->CanFakeKeys())
            GTEST_SKIP() << "the X server on " << m_strDisplay
                         << " takes no XTest key events";

        ASSERT_TRUE(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        qputenv("DISPLAY", m_strDisplay.c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
        m_pQtApp = MakeTestApplication("kelpa");
        char szName[] = "kelpa";
        char* argv[] = {szName, nullptr};
        AfxWinInit(1, argv);
        ASSERT_TRUE(theApp.InitInstance());
    }

    void TearDown() override
    {
        // The server goes with the test, but its keyboard is left as found.
        if (m_pKeyboard != nullptr && m_pKeyboard->CanFakeKeys()
            && m_pKeyboard->IsCapsLockOn())
            m_pKeyboard->PressCapsLock();
        if (theApp.m_pMainWnd != nullptr)
            theApp.m_pMainWnd->DestroyWindow();
        if (m_pQtApp != nullptr) {
            theApp.ExitInstance();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            m_pQtApp.reset();
        }
        m_pKeyboard.reset();
        m_server.Stop();
    }

    CStatusBar* StatusBar() const
    {
        auto* pFrame = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
        return pFrame != nullptr ? dynamic_cast<CStatusBar*>(
                   pFrame->GetControlBar(AFX_IDW_STATUS_BAR))
                                 : nullptr;
    }

    bool CapLit() const
    {
        CStatusBar* pBar = StatusBar();
        return pBar != nullptr
            && pBar->IsPaneEnabled(pBar->CommandToIndex(ID_INDICATOR_CAPS));
    }

    kelpa_test::PrivateXServer m_server;
    std::string m_strDisplay;
    std::unique_ptr<Keyboard> m_pKeyboard;
    QTemporaryDir m_config;
    std::unique_ptr<QApplication> m_pQtApp;
};

TEST_F(LockIndicatorsTest, CapsLockLightsAndDimsTheCapPane)
{
    ASSERT_NE(StatusBar(), nullptr);
    QWidget* pFrameWidget = afx::WidgetOf(theApp.m_pMainWnd);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pFrameWidget));
    m_pKeyboard->FocusWindow(pFrameWidget->winId());
    ASSERT_FALSE(m_pKeyboard->IsCapsLockOn());
    EXPECT_FALSE(CapLit());

    m_pKeyboard->PressCapsLock();
    ASSERT_TRUE(m_pKeyboard->IsCapsLockOn());
    EXPECT_TRUE(QTest::qWaitFor([this] { return CapLit(); }, 10000))
        << "CAP stays dim with Caps Lock on";

    m_pKeyboard->PressCapsLock();
    ASSERT_FALSE(m_pKeyboard->IsCapsLockOn());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !CapLit(); }, 10000))
        << "CAP stays lit with Caps Lock off";
    // The other locks were never touched.
    CStatusBar* pBar = StatusBar();
    for (UINT nID : {ID_INDICATOR_NUM, ID_INDICATOR_SCRL, ID_INDICATOR_KANA})
        EXPECT_FALSE(pBar->IsPaneEnabled(pBar->CommandToIndex(nID))) << nID;
}

}  // namespace
