// The program's lock indicators in a real X server: a private Xvfb, Caps Lock
// pressed there through XTest, and the CAP pane of the main frame lit and
// dimmed as the server reports the keyboard. No test hook stands in for the
// keyboard, so the test fails when the library cannot read it.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "framework/windows/StatusBar.h"
#include "framework/windows/WndHandle_p.h"
#include "shell/Kelpa.h"
#include "shell/MainFrm.h"
#include "tests/support/TestApplication.h"

// Xlib's macros (None, Bool, True, ...) must not reach the headers above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// An Xvfb of this test's own, on the first display number that is free.
class PrivateXServer {
public:
    PrivateXServer() = default;
    ~PrivateXServer() { Stop(); }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // The display name (":N"), or empty with the reason in strWhy.
    std::string Start(std::string& strWhy)
    {
        int fds[2];
        if (pipe(fds) != 0) {
            strWhy = "no pipe for Xvfb's display number";
            return {};
        }
        m_pid = fork();
        if (m_pid < 0) {
            strWhy = "cannot fork";
            close(fds[0]);
            close(fds[1]);
            return {};
        }
        if (m_pid == 0) {
            // Xvfb writes the display number it took to the pipe.
            close(fds[0]);
            const int nNull = open("/dev/null", O_WRONLY);
            dup2(nNull, STDOUT_FILENO);
            dup2(nNull, STDERR_FILENO);
            const std::string strFd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", strFd.c_str(), "-screen", "0",
                "800x600x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string strNumber;
        char buffer[16];
        pollfd pfd = {fds[0], POLLIN, 0};
        // Start-up takes well under a second; half a minute means it hangs.
        while (poll(&pfd, 1, 30000) > 0) {
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            strNumber.append(buffer, static_cast<std::size_t>(n));
            if (strNumber.find('\n') != std::string::npos)
                break;
        }
        close(fds[0]);
        const std::size_t nEnd = strNumber.find('\n');
        if (nEnd == std::string::npos || nEnd == 0) {
            strWhy = "Xvfb did not start (is it installed?)";
            Stop();
            return {};
        }
        return ":" + strNumber.substr(0, nEnd);
    }

    void Stop()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int nStatus = 0;
        while (waitpid(m_pid, &nStatus, 0) < 0 && errno == EINTR) { }
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
};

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

    PrivateXServer m_server;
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
