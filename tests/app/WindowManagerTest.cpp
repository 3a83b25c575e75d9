// The program in a real X server, with the keys and the pointer played
// through XTest: the graph's context menu opened from the keyboard under a
// window manager whose focus follows the mouse (twm), wherever the pointer
// rests, the keyboard's readout whose tip opens under the resting pointer,
// and the keyboard focus coming back to the main window when a modal dialog
// closes where no window manager gives it back.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/KelpaDoc.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/WndHandle_p.h"
#include "shell/Kelpa.h"
#include "tests/support/ProgramOnXServer.h"
#include "view/GraphReadout.h"
#include "view/KelpaGraph.h"
#include "view/KelpaView.h"
#include "view/PlotView.h"

// X's key symbols; its macros (None, True, ...) must not reach the headers
// above.
#include <X11/X.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// The program on a private X server, with or without twm.
class OnAnXServer : public kelpa_test::ProgramOnXServer {
protected:
    using ProgramOnXServer::ProgramOnXServer;

    CKelpaView* View() const
    {
        auto* pFrame = static_cast<CFrameWnd*>(theApp.m_pMainWnd);
        return dynamic_cast<CKelpaView*>(pFrame->GetActiveView());
    }

    // A point of the view on the screen, as the X server places it.
    QPoint ViewOnScreen(int x, int y) const
    {
        const QPoint inFrame
            = afx::WidgetOf(View())->mapTo(Frame(), QPoint(x, y));
        return User()->OnScreen(Frame()->winId(), inFrame.x(), inFrame.y());
    }

    bool FrameHasTheKeys() const
    {
        return User()->FocusedWindow() == Frame()->winId()
            && QGuiApplication::focusWindow() == Frame()->windowHandle();
    }
};

class UnderTwm : public OnAnXServer {
protected:
    UnderTwm()
        : OnAnXServer(Manager::FocusFollowsMouse)
    {
    }
};

using WithoutAWindowManager = OnAnXServer;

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
    CKelpaGraph(*View()).ConfirmTapCount();
    View()->Invalidate();
    const QPoint corner = ViewOnScreen(100, 60);
    const QPoint away = ViewOnScreen(400, 300);

    for (int nRound = 0; nRound < 8; ++nRound) {
        const bool bMenuKey = nRound % 2 == 0;
        SCOPED_TRACE(bMenuKey ? "menu key" : "Shift+F10");
        SCOPED_TRACE(nRound);
        User()->MovePointer(away.x(), away.y());
        User()->MovePointer(corner.x() + 2, corner.y() + 2);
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
            User()->Type(XK_Escape);
            bDone = true;
        });
        look.start(300);
        lookAgain.start(1000);
        if (bMenuKey)
            User()->Type(XK_Menu);
        else
            User()->Type(XK_F10, XK_Shift_L);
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

// Home puts the readout on the first point, its tip just below and right of
// the marker: with the pointer resting right there, the tip opens under it.
// The pointer passes through the tip, so the view keeps it and the readout
// stays, tip and marker, until the user moves on.
TEST_F(WithoutAWindowManager, AKeyboardReadoutStaysUnderTheRestingPointer)
{
    CKelpaGraph(*View()).ConfirmTapCount();
    View()->Invalidate();
    User()->Focus(Frame()->winId());
    ASSERT_TRUE(QTest::qWaitFor([this] { return FrameHasTheKeys(); }, 5000));
    auto* pReadout = static_cast<CGraphReadout*>(
        View()->GetMessageHook(RUNTIME_CLASS(CGraphReadout)));
    ASSERT_NE(pReadout, nullptr);
    QWidget* pView = afx::WidgetOf(View());
    const auto tip = [pView]() -> QWidget* {
        QWidget* pTip = pView->findChild<QLabel*>();
        return pTip != nullptr && pTip->isVisible() ? pTip : nullptr;
    };

    // The first point's marker stands at (100, 100), its tip 8 pixels
    // right of and below it.
    const QPoint underTip = ViewOnScreen(150, 130);
    const QPoint away = ViewOnScreen(450, 300);
    for (const QPoint& rest : {away, underTip}) {
        SCOPED_TRACE(rest == away ? "away from the tip" : "under the tip");
        User()->MovePointer(rest.x(), rest.y());
        ASSERT_TRUE(QTest::qWaitFor([&] { return tip() != nullptr; }, 3000))
            << "moving over the graph shows no tip";
        User()->Type(XK_Home);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return pReadout->GetReadoutPoint() == 0; }, 3000));
        ASSERT_NE(tip(), nullptr);
        const QRect tipOnScreen(tip()->pos(), tip()->size());
        EXPECT_EQ(tipOnScreen.contains(rest), rest == underTip);
        // Long enough for the crossing events of the tip's mapping.
        QTest::qWait(500);
        EXPECT_EQ(pReadout->GetReadoutPoint(), 0);
        EXPECT_NE(tip(), nullptr);
        User()->Type(XK_Escape);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return pReadout->GetReadoutPoint() == -1; }, 3000));
    }
}

// The top-level windows on the server, bottom first, as it stacks them.
std::vector<Window> StackedWindows(Display* pDisplay)
{
    Window root = 0;
    Window parent = 0;
    Window* pChildren = nullptr;
    unsigned int nChildren = 0;
    std::vector<Window> stacked;
    if (XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &root, &parent,
            &pChildren, &nChildren)) {
        stacked.assign(pChildren, pChildren + nChildren);
        XFree(pChildren);
    }
    return stacked;
}

// A further view chosen again while it is open comes to the front, over
// the views opened since, as a window shown by the system is activated.
TEST_F(WithoutAWindowManager, AFurtherViewChosenAgainComesToTheFront)
{
    CKelpaGraph(*View()).ConfirmTapCount();
    CDocument* pDoc = View()->GetDocument();
    const auto frameOf = [](CPlotView* pView) {
        return static_cast<Window>(
            afx::WidgetOf(pView->GetParentFrame())->winId());
    };
    const auto isAbove = [this](Window upper, Window lower) {
        const std::vector<Window> stacked = StackedWindows(User()->Display());
        const auto at = [&](Window w) {
            return std::find(stacked.begin(), stacked.end(), w)
                - stacked.begin();
        };
        return at(upper) < static_cast<long>(stacked.size())
            && at(upper) > at(lower);
    };
    const Window impulse = frameOf(CPlotView::Open(pDoc, PlotKind::Impulse));
    const Window step = frameOf(CPlotView::Open(pDoc, PlotKind::Step));
    ASSERT_TRUE(QTest::qWaitFor([&] { return isAbove(step, impulse); }, 3000));

    CPlotView::Open(pDoc, PlotKind::Impulse);
    EXPECT_TRUE(QTest::qWaitFor([&] { return isAbove(impulse, step); }, 3000));
}

// Closed, a modal dialog gives the keyboard back to the window it belongs
// to, with no window manager to do it: the next keys reach the main window.
TEST_F(WithoutAWindowManager, AModalDialogGivesTheKeysBack)
{
    User()->Focus(Frame()->winId());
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
                || User()->FocusedWindow() != pDialog->winId())
                return;
            poll.stop();
            bSeen = true;
            User()->Type(XK_Escape);
        });
        poll.start();
        User()->Type(menu, XK_Alt_L);
        QTest::qWait(200);
        User()->Type(item);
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
            << "the focus stayed with window " << User()->FocusedWindow();
    }
}

}  // namespace
