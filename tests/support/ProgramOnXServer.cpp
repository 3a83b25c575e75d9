#include "tests/support/ProgramOnXServer.h"

#include <QCoreApplication>
#include <QTest>

#include "framework/app/WinApp.h"
#include "framework/windows/Wnd.h"
#include "framework/windows/WndHandle_p.h"
#include "tests/support/TestApplication.h"

// Xlib's macros (None, Bool, True, ...) must not reach the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace kelpa_test {

XTestUser::XTestUser(const std::string& strDisplay)
    : m_pDisplay(XOpenDisplay(strDisplay.c_str()))
{
}

XTestUser::~XTestUser()
{
    if (m_pDisplay != nullptr)
        XCloseDisplay(m_pDisplay);
}

bool XTestUser::CanFakeInput() const
{
    int nEvent = 0, nError = 0, nMajor = 0, nMinor = 0;
    return m_pDisplay != nullptr
        && XTestQueryExtension(m_pDisplay, &nEvent, &nError, &nMajor, &nMinor);
}

void XTestUser::Type(unsigned long nKey, unsigned long nModifier)
{
    if (nModifier != NoSymbol)
        Key(nModifier, true);
    Key(nKey, true);
    Key(nKey, false);
    if (nModifier != NoSymbol)
        Key(nModifier, false);
    XSync(m_pDisplay, False);
}

void XTestUser::MovePointer(int x, int y)
{
    XTestFakeMotionEvent(m_pDisplay, -1, x, y, CurrentTime);
    XSync(m_pDisplay, False);
}

void XTestUser::Focus(unsigned long nWindow)
{
    XSetInputFocus(m_pDisplay, nWindow, RevertToParent, CurrentTime);
    XSync(m_pDisplay, False);
}

unsigned long XTestUser::FocusedWindow() const
{
    Window focused = 0;
    int nRevert = 0;
    XGetInputFocus(m_pDisplay, &focused, &nRevert);
    return focused;
}

QPoint XTestUser::OnScreen(unsigned long nWindow, int x, int y) const
{
    int nRootX = 0;
    int nRootY = 0;
    Window child = 0;
    XTranslateCoordinates(m_pDisplay, nWindow, DefaultRootWindow(m_pDisplay), x,
        y, &nRootX, &nRootY, &child);
    return {nRootX, nRootY};
}

bool XTestUser::IsFramed(unsigned long nWindow) const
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

void XTestUser::Key(unsigned long nKey, bool bDown)
{
    XTestFakeKeyEvent(m_pDisplay, XKeysymToKeycode(m_pDisplay, nKey),
        bDown ? True : False, CurrentTime);
}

ProgramOnXServer::ProgramOnXServer(Manager manager)
    : m_manager(manager)
{
}

void ProgramOnXServer::SetUp()
{
    std::string strWhy;
    const std::string strDisplay = m_server.Start(strWhy);
    if (strDisplay.empty())
        GTEST_SKIP() << "no X server can run here: " << strWhy;
    m_pUser = std::make_unique<XTestUser>(strDisplay);
    if (!m_pUser->CanFakeInput())
        GTEST_SKIP() << "the X server on " << strDisplay
                     << " takes no XTest input";
    ASSERT_TRUE(m_folder.isValid());
    if (m_manager == Manager::FocusFollowsMouse
        && !m_windowManager.Start(
            strDisplay, m_folder.path().toStdString(), strWhy))
        GTEST_SKIP() << "no window manager can run here: " << strWhy;

    qputenv("XDG_CONFIG_HOME", m_folder.filePath("config").toUtf8());
    qputenv("DISPLAY", strDisplay.c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
    m_pQtApp = MakeTestApplication("kelpa");
    char szName[] = "kelpa";
    char* argv[] = {szName, nullptr};
    AfxWinInit(1, argv);
    CWinApp* pApp = AfxGetApp();
    ASSERT_NE(pApp, nullptr);
    ASSERT_TRUE(pApp->InitInstance());
    m_pFrame = afx::WidgetOf(pApp->m_pMainWnd);
    ASSERT_NE(m_pFrame, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame));
    if (m_manager == Manager::FocusFollowsMouse) {
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return m_pUser->IsFramed(m_pFrame->winId()); }, 10000))
            << "twm did not take the main window";
        // Its frame settles the window's place.
        QTest::qWait(300);
    }
}

void ProgramOnXServer::TearDown()
{
    if (m_pQtApp != nullptr) {
        if (CWinApp* pApp = AfxGetApp()) {
            if (pApp->m_pMainWnd != nullptr)
                pApp->m_pMainWnd->DestroyWindow();
            pApp->ExitInstance();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_pQtApp.reset();
    }
    m_pUser.reset();
    m_windowManager.Stop();
    m_server.Stop();
}

}  // namespace kelpa_test
