// The program's lock indicators in a real X server: a private Xvfb, Caps Lock
// pressed there through XTest, and the CAP pane of the main frame lit and
// dimmed as the server reports the keyboard. No test hook stands in for the
// keyboard, so the test fails when the library cannot read it.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "framework/windows/StatusBar.h"
#include "framework/windows/WndHandle_p.h"
#include "shell/Kelpa.h"
#include "shell/MainFrm.h"
#include "tests/support/ProgramOnXServer.h"

// Xlib's macros (None, Bool, True, ...) must not reach the headers above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

class LockIndicatorsTest : public kelpa_test::ProgramOnXServer {
protected:
    void TearDown() override
    {
        // The server goes with the test, but its keyboard is left as found.
        if (User() != nullptr && User()->CanFakeInput() && IsCapsLockOn())
            PressCapsLock();
        ProgramOnXServer::TearDown();
    }

    void PressCapsLock() { User()->Type(XK_Caps_Lock); }

    bool IsCapsLockOn() const
    {
        Display* pDisplay = User()->Display();
        const Atom atom = XInternAtom(pDisplay, "Caps Lock", False);
        int nIndex = 0;
        Bool bOn = False;
        XkbGetNamedIndicator(pDisplay, atom, &nIndex, &bOn, nullptr, nullptr);
        return bOn;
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
};

TEST_F(LockIndicatorsTest, CapsLockLightsAndDimsTheCapPane)
{
    ASSERT_NE(StatusBar(), nullptr);
    QWidget* pFrameWidget = afx::WidgetOf(theApp.m_pMainWnd);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pFrameWidget));
    User()->Focus(pFrameWidget->winId());
    ASSERT_FALSE(IsCapsLockOn());
    EXPECT_FALSE(CapLit());

    PressCapsLock();
    ASSERT_TRUE(IsCapsLockOn());
    EXPECT_TRUE(QTest::qWaitFor([this] { return CapLit(); }, 10000))
        << "CAP stays dim with Caps Lock on";

    PressCapsLock();
    ASSERT_FALSE(IsCapsLockOn());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !CapLit(); }, 10000))
        << "CAP stays lit with Caps Lock off";
    // The other locks were never touched.
    CStatusBar* pBar = StatusBar();
    for (UINT nID : {ID_INDICATOR_NUM, ID_INDICATOR_SCRL, ID_INDICATOR_KANA})
        EXPECT_FALSE(pBar->IsPaneEnabled(pBar->CommandToIndex(nID))) << nID;
}

}  // namespace
