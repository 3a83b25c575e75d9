// Command routing: active view, its document, the frame, the application;
// and the accelerators that feed it.
#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include "tests/support/TestResource.h"
#include "tests/windows/WindowsTestSupport.h"

namespace wintest {
namespace {

struct RouteCase {
    UINT nID;
    const char* pszHandler;  // null: nobody takes it
};

class CommandRoutingTest : public FrameFixture,
                           public ::testing::WithParamInterface<RouteCase> { };

TEST_P(CommandRoutingTest, FirstTargetThatBindsTheIdTakesIt)
{
    const RouteCase& route = GetParam();
    const LRESULT lResult = m_pFrame->SendMessage(WM_COMMAND, route.nID);
    if (route.pszHandler == nullptr) {
        EXPECT_TRUE(HandledLog().empty());
        EXPECT_EQ(lResult, FALSE);
    } else {
        const std::vector<Handled> expected = {{route.pszHandler, route.nID}};
        EXPECT_EQ(HandledLog(), expected);
        EXPECT_EQ(lResult, TRUE);
    }
}

INSTANTIATE_TEST_SUITE_P(Routing, CommandRoutingTest,
    ::testing::Values(RouteCase{kIdViewOnly, "view"},
        RouteCase{kIdViewDoc, "view"}, RouteCase{kIdViewApp, "view"},
        RouteCase{kIdViewFrame, "view"}, RouteCase{kIdDocFrame, "doc"},
        RouteCase{kIdDocApp, "doc"}, RouteCase{kIdDocOnly, "doc"},
        RouteCase{kIdFrameApp, "frame"}, RouteCase{kIdAppOnly, "app"},
        RouteCase{kIdNobody, nullptr}));

using CommandFilterTest = FrameFixture;

TEST_F(CommandFilterTest, CommandDisabledByItsUpdateHandlerIsNotCarriedOut)
{
    m_pFrame->SendMessage(WM_COMMAND, kIdDisabledByView);
    EXPECT_TRUE(HandledLog().empty());
}

TEST_F(CommandFilterTest, RoutingFollowsTheActiveView)
{
    // Without an active view the view and its document are left out.
    m_pFrame->SetActiveView(nullptr);
    m_pFrame->SendMessage(WM_COMMAND, kIdViewApp);
    m_pFrame->SendMessage(WM_COMMAND, kIdDocFrame);
    m_pFrame->SendMessage(WM_COMMAND, kIdDocOnly);
    const std::vector<Handled> expected
        = {{"app", kIdViewApp}, {"frame", kIdDocFrame}};
    EXPECT_EQ(HandledLog(), expected);
}

struct AcceleratorCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    UINT nID;
    const char* pszHandler;  // null: no handler of the test classes
};

class AcceleratorTest : public FrameFixture,
                        public ::testing::WithParamInterface<AcceleratorCase> {
};

TEST_P(AcceleratorTest, KeySendsItsCommandOnce)
{
    const AcceleratorCase& accel = GetParam();
    ASSERT_EQ(QApplication::activeWindow(), m_pWidget);
    QTest::keyClick(m_pWidget, accel.key, accel.modifiers);
    EXPECT_EQ(SentLog(), std::vector<UINT>{accel.nID});
    if (accel.pszHandler == nullptr) {
        EXPECT_TRUE(HandledLog().empty());
    } else {
        const std::vector<Handled> expected = {{accel.pszHandler, accel.nID}};
        EXPECT_EQ(HandledLog(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Accelerators, AcceleratorTest,
    ::testing::Values(
        AcceleratorCase{Qt::Key_N, Qt::ControlModifier, ID_FILE_NEW, "app"},
        AcceleratorCase{Qt::Key_O, Qt::ControlModifier, ID_FILE_OPEN, "app"},
        AcceleratorCase{Qt::Key_S, Qt::ControlModifier, ID_FILE_SAVE, "doc"},
        AcceleratorCase{Qt::Key_P, Qt::ControlModifier, ID_FILE_PRINT, "view"},
        AcceleratorCase{Qt::Key_Z, Qt::ControlModifier, ID_EDIT_UNDO, nullptr},
        AcceleratorCase{Qt::Key_X, Qt::ControlModifier, ID_EDIT_CUT, nullptr},
        AcceleratorCase{Qt::Key_C, Qt::ControlModifier, ID_EDIT_COPY, nullptr},
        AcceleratorCase{Qt::Key_V, Qt::ControlModifier, ID_EDIT_PASTE, nullptr},
        AcceleratorCase{
            Qt::Key_Backspace, Qt::AltModifier, ID_EDIT_UNDO, nullptr},
        AcceleratorCase{
            Qt::Key_Delete, Qt::ShiftModifier, ID_EDIT_CUT, nullptr},
        AcceleratorCase{
            Qt::Key_Insert, Qt::ControlModifier, ID_EDIT_COPY, nullptr},
        AcceleratorCase{
            Qt::Key_Insert, Qt::ShiftModifier, ID_EDIT_PASTE, nullptr},
        AcceleratorCase{Qt::Key_F6, Qt::NoModifier, ID_NEXT_PANE, nullptr},
        AcceleratorCase{Qt::Key_F6, Qt::ShiftModifier, ID_PREV_PANE, nullptr}));

TEST_F(AcceleratorTest, KeysWithoutAnAcceleratorSendNothing)
{
    QTest::keyClick(m_pWidget, Qt::Key_N);
    QTest::keyClick(m_pWidget, Qt::Key_P, Qt::ShiftModifier);
    QTest::keyClick(m_pWidget, Qt::Key_F5);
    EXPECT_TRUE(SentLog().empty());
}

}  // namespace
}  // namespace wintest
