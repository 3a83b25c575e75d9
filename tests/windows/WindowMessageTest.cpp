// Window messages from Qt's events: the pointer, the keyboard, the context
// menu and the focus reach a window's message map, and what a handler leaves
// to the system (Default) goes on as Qt would take it.
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <vector>

#include "framework/windows/CreateContext.h"
#include "framework/windows/WndHandle_p.h"
#include "tests/support/TestResource.h"
#include "tests/windows/WindowsTestSupport.h"

namespace wintest {
namespace {

// Keeps each message it gets as a line of text. It takes VK_LEFT and, when
// asked to, the context menu; everything else it leaves to the system.
class CListeningWnd : public CWnd {
public:
    std::vector<std::string> m_messages;
    bool m_bTakeContextMenu = true;
    CWnd* m_pNewFocus = nullptr;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point)
    {
        Log("move " + std::to_string(point.x) + "," + std::to_string(point.y)
            + " flags " + std::to_string(nFlags));
    }
    afx_msg void OnMouseLeave() { Log("leave"); }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        Log("key " + std::to_string(nChar) + " x" + std::to_string(nRepCnt));
        if (nChar != VK_LEFT)
            CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
    // Takes turns away from the user, and leaves the others.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        Log("wheel " + std::to_string(zDelta) + " at " + std::to_string(pt.x)
            + "," + std::to_string(pt.y) + " flags " + std::to_string(nFlags));
        if (zDelta > 0)
            return TRUE;
        return CWnd::OnMouseWheel(nFlags, zDelta, pt);
    }
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos)
    {
        Log(std::string("menu ") + (pWnd == this ? "here " : "elsewhere ")
            + std::to_string(pos.x) + "," + std::to_string(pos.y));
        if (!m_bTakeContextMenu)
            CWnd::OnContextMenu(pWnd, pos);
    }
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus)
    {
        Log(std::string(bShow ? "show " : "hide ") + std::to_string(nStatus));
    }
    afx_msg void OnKillFocus(CWnd* pNewWnd)
    {
        m_pNewFocus = pNewWnd;
        Log("kill focus");
        CWnd::OnKillFocus(pNewWnd);
    }

private:
    void Log(const std::string& strLine) { m_messages.push_back(strLine); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListeningWnd, CWnd)
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_WM_CONTEXTMENU()
ON_WM_KILLFOCUS()
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

// The parent: notes what the child passed on.
class ParentWidget : public QWidget {
public:
    std::vector<int> m_keys;
    int m_nContextMenus = 0;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override
    {
        m_keys.push_back(pEvent->key());
    }
    void contextMenuEvent(QContextMenuEvent*) override { ++m_nContextMenus; }
};

class WindowMessageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_parent.resize(300, 200);
        m_parent.move(40, 50);
        afx::AttachWidget(&m_parentWnd, &m_parent);
        const RECT rect = {10, 20, 210, 170};
        ASSERT_TRUE(m_wnd.Create(
            nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &m_parentWnd, 1));
        m_parent.show();
        m_pWidget = afx::WidgetOf(&m_wnd);
        m_wnd.m_messages.clear();
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        FlushDeferredDeletes();
        afx::DetachWidget(&m_parentWnd);
    }

    void Key(int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, nKey, modifiers);
        QApplication::sendEvent(m_pWidget, &press);
    }

    ParentWidget m_parent;
    CWnd m_parentWnd;
    CListeningWnd m_wnd;
    QWidget* m_pWidget = nullptr;
};

TEST_F(WindowMessageTest, PointerMovesArriveInClientCoordinatesWithTheirKeys)
{
    EXPECT_TRUE(m_pWidget->hasMouseTracking());
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 40),
        m_pWidget->mapToGlobal(QPointF(30, 40)), Qt::NoButton, Qt::LeftButton,
        Qt::ShiftModifier);
    QApplication::sendEvent(m_pWidget, &move);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_pWidget, &leave);
    const std::vector<std::string> expected = {
        "move 30,40 flags " + std::to_string(MK_LBUTTON | MK_SHIFT), "leave"};
    EXPECT_EQ(m_wnd.m_messages, expected);

    // A window that does not listen for moves gets no tracking.
    CWnd plain;
    const RECT rect = {0, 0, 10, 10};
    ASSERT_TRUE(
        plain.Create(nullptr, nullptr, WS_CHILD, rect, &m_parentWnd, 2));
    EXPECT_FALSE(afx::WidgetOf(&plain)->hasMouseTracking());
    plain.DestroyWindow();
}

// The wheel's turn in the system's units with the pointer on the screen; a
// turn the window leaves is left for Qt to pass on to the parent, and a
// sideways one is no WM_MOUSEWHEEL.
TEST_F(WindowMessageTest, WheelTurnsArriveWithThePointerOnTheScreen)
{
    const QPointF at(30, 40);
    const QPointF screen = m_pWidget->mapToGlobal(at);
    auto turn = [&](QPoint delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent wheel(at, screen, QPoint(), delta, Qt::NoButton, modifiers,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_pWidget, &wheel);
        return wheel.isAccepted();
    };
    EXPECT_TRUE(turn(QPoint(0, 120), Qt::NoModifier));
    EXPECT_FALSE(turn(QPoint(0, -240), Qt::ControlModifier));
    EXPECT_FALSE(turn(QPoint(120, 0), Qt::NoModifier));
    const std::string strAt = std::to_string(static_cast<int>(screen.x())) + ","
        + std::to_string(static_cast<int>(screen.y()));
    const std::vector<std::string> expected
        = {"wheel 120 at " + strAt + " flags 0",
            "wheel -240 at " + strAt + " flags " + std::to_string(MK_CONTROL)};
    EXPECT_EQ(m_wnd.m_messages, expected);
}

TEST_F(WindowMessageTest, KeysTheWindowLeavesToTheSystemGoOnToTheParent)
{
    Key(Qt::Key_Left);
    Key(Qt::Key_Right);
    Key(Qt::Key_A, Qt::ControlModifier);
    const std::vector<std::string> expected
        = {"key " + std::to_string(VK_LEFT) + " x1",
            "key " + std::to_string(VK_RIGHT) + " x1", "key 65 x1"};
    EXPECT_EQ(m_wnd.m_messages, expected);
    EXPECT_EQ(m_parent.m_keys, (std::vector<int>{Qt::Key_Right, Qt::Key_A}));
}

TEST_F(WindowMessageTest, ContextMenuComesFromTheMouseTheMenuKeyOrShiftF10)
{
    const QPoint at(25, 35);
    QContextMenuEvent mouse(
        QContextMenuEvent::Mouse, at, m_pWidget->mapToGlobal(at));
    QApplication::sendEvent(m_pWidget, &mouse);
    QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(0, 0),
        m_pWidget->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(m_pWidget, &keyboard);
    Key(Qt::Key_F10, Qt::ShiftModifier);
    Key(Qt::Key_F10);  // F10 alone is no request for the menu

    const QPoint screen = m_pWidget->mapToGlobal(at);
    const std::string strF10 = "key " + std::to_string(VK_F10) + " x1";
    const std::vector<std::string> expected = {"menu here "
            + std::to_string(screen.x()) + "," + std::to_string(screen.y()),
        "menu here -1,-1", strF10, "menu here -1,-1", strF10};
    EXPECT_EQ(m_wnd.m_messages, expected);
    EXPECT_EQ(m_parent.m_nContextMenus, 0);
    EXPECT_EQ(m_parent.m_keys, std::vector<int>{Qt::Key_F10});

    // Left to the system, the request goes on to the parent.
    m_wnd.m_bTakeContextMenu = false;
    QContextMenuEvent again(
        QContextMenuEvent::Mouse, at, m_pWidget->mapToGlobal(at));
    QApplication::sendEvent(m_pWidget, &again);
    EXPECT_EQ(m_parent.m_nContextMenus, 1);

    POINT point = {screen.x(), screen.y()};
    m_wnd.ScreenToClient(&point);
    EXPECT_EQ(point.x, at.x());
    EXPECT_EQ(point.y, at.y());
    m_wnd.ClientToScreen(&point);
    EXPECT_EQ(point.x, screen.x());
}

TEST_F(WindowMessageTest, ShowingAndHidingSayWhetherTheParentDidIt)
{
    m_wnd.ShowWindow(SW_HIDE);
    m_wnd.ShowWindow(SW_SHOW);
    m_parent.hide();
    const std::vector<std::string> expected
        = {"hide 0", "show 0", "hide " + std::to_string(SW_PARENTCLOSING)};
    EXPECT_EQ(m_wnd.m_messages, expected);
}

TEST_F(WindowMessageTest, LosingTheFocusNamesTheWindowThatGetsIt)
{
    CWnd other;
    const RECT rect = {0, 0, 10, 10};
    ASSERT_TRUE(other.Create(
        nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &m_parentWnd, 2));
    QApplication::setActiveWindow(&m_parent);
    afx::WidgetOf(&other)->setFocusPolicy(Qt::StrongFocus);
    m_pWidget->setFocusPolicy(Qt::StrongFocus);
    m_wnd.SetFocus();
    other.SetFocus();
    EXPECT_EQ(m_wnd.m_messages, std::vector<std::string>{"kill focus"});
    EXPECT_EQ(m_wnd.m_pNewFocus, &other);
    other.DestroyWindow();
}

// A view that notes every key it gets, in a frame with the tests' own
// accelerators.
class CKeyView : public CLoggingView {
    DECLARE_DYNCREATE(CKeyView)
public:
    std::vector<UINT> m_keys;

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        m_keys.push_back(nChar);
        CLoggingView::OnKeyDown(nChar, nRepCnt, nFlags);
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CKeyView, CLoggingView)

BEGIN_MESSAGE_MAP(CKeyView, CLoggingView)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

// The frame of the fixture, with a view that notes its keys.
class KeyViewFrameTest : public FrameFixture {
protected:
    KeyViewFrameTest() { m_pViewClass = RUNTIME_CLASS(CKeyView); }
};

TEST_F(KeyViewFrameTest, AcceleratorsComeBeforeAViewsKeyHandler)
{
    auto* pView = dynamic_cast<CKeyView*>(m_pView);
    ASSERT_NE(pView, nullptr);
    QWidget* pViewWidget = afx::WidgetOf(pView);

    QTest::keyClick(pViewWidget, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(pViewWidget, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(pViewWidget, Qt::Key_F6);
    EXPECT_EQ(SentLog(),
        (std::vector<UINT>{ID_EDIT_COPY, ID_EDIT_PASTE, ID_NEXT_PANE}));
    QTest::keyClick(pViewWidget, Qt::Key_Right);
    // The modifier keys themselves reach the view, as they would on the
    // system; the accelerators' keys do not.
    EXPECT_EQ(
        pView->m_keys, (std::vector<UINT>{VK_CONTROL, VK_SHIFT, VK_RIGHT}));
}

}  // namespace
}  // namespace wintest
