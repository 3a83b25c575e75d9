// A message hook sees a window's messages before the window: what its
// handlers take stops there, what they leave to the window (Default) reaches
// the window's own handling afterwards, also when a handler makes the window
// handle another message first.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <string>
#include <vector>

#include "framework/windows/MessageHook.h"
#include "framework/windows/ToolTipCtrl.h"
#include "framework/windows/WndHandle_p.h"
#include "tests/windows/WindowsTestSupport.h"

namespace wintest {
namespace {

std::vector<std::string> g_log;

// Takes VK_LEFT and WM_MOUSEMOVE; leaves every other key to the window.
// VK_UP first leaves itself to the window and then makes the window handle
// VK_LEFT; VK_DOWN does the same the other way round.
class CLoggingHook : public CMessageHook {
public:
    CWnd* m_pWnd = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT)
    {
        g_log.push_back("hook create");
        Default();
        return 0;
    }
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT)
    {
        g_log.push_back("hook key " + std::to_string(nChar));
        if (nChar == VK_UP) {
            Default();
            m_pWnd->SendMessage(WM_KEYDOWN, VK_LEFT, 1);
        } else if (nChar == VK_DOWN) {
            m_pWnd->SendMessage(WM_KEYDOWN, VK_LEFT, 1);
            Default();
        } else if (nChar != VK_LEFT) {
            Default();
        }
    }
    afx_msg void OnMouseMove(UINT, CPoint point)
    {
        g_log.push_back("hook move " + std::to_string(point.x));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoggingHook, CMessageHook)
ON_WM_CREATE()
ON_WM_KEYDOWN()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

class CHookedWnd : public CWnd {
public:
    CHookedWnd() { m_hook.m_pWnd = this; }

    bool m_bFailCreate = false;
    CLoggingHook m_hook;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra,
        AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == static_cast<int>(CN_COMMAND) && pHandlerInfo == nullptr)
            g_log.push_back("window command " + std::to_string(nID));
        return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    BOOL OnWndMsg(
        UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        return m_hook.OnWndMsg(message, wParam, lParam, pResult)
            || CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }

    afx_msg int OnCreate(LPCREATESTRUCT)
    {
        g_log.push_back("window create");
        return m_bFailCreate ? -1 : 0;
    }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        g_log.push_back("window key " + std::to_string(nChar));
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHookedWnd, CWnd)
ON_WM_CREATE()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

// Notes the keys the window left to the system.
class KeyParent : public QWidget {
public:
    std::vector<int> m_keys;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override
    {
        m_keys.push_back(pEvent->key());
    }
};

class MessageHookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        m_parent.resize(300, 200);
        afx::AttachWidget(&m_parentWnd, &m_parent);
        m_parent.show();
    }
    void TearDown() override
    {
        if (m_wnd.m_hWnd != nullptr)
            m_wnd.DestroyWindow();
        FlushDeferredDeletes();
        afx::DetachWidget(&m_parentWnd);
    }

    BOOL Create()
    {
        const RECT rect = {0, 0, 200, 150};
        return m_wnd.Create(
            nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &m_parentWnd, 1);
    }

    void Key(int nKey)
    {
        QKeyEvent press(QEvent::KeyPress, nKey, Qt::NoModifier);
        QApplication::sendEvent(afx::WidgetOf(&m_wnd), &press);
    }

    KeyParent m_parent;
    CWnd m_parentWnd;
    CHookedWnd m_wnd;
};

TEST_F(MessageHookTest, WhatTheHookTakesStopsThereWhatItLeavesGoesOn)
{
    ASSERT_TRUE(Create());
    g_log.clear();
    Key(Qt::Key_Left);
    Key(Qt::Key_Right);
    const std::vector<std::string> expected
        = {"hook key 37", "hook key 39", "window key 39"};
    EXPECT_EQ(g_log, expected);
    // The window left VK_RIGHT to the system in turn; VK_LEFT went nowhere.
    EXPECT_EQ(m_parent.m_keys, std::vector<int>{Qt::Key_Right});
}

TEST_F(MessageHookTest, AMessageHandledInsideAHandlerDecidesOnlyForItself)
{
    ASSERT_TRUE(Create());
    for (const int nKey : {Qt::Key_Up, Qt::Key_Down}) {
        g_log.clear();
        Key(nKey);
        const std::string strKey
            = std::to_string(nKey == Qt::Key_Up ? VK_UP : VK_DOWN);
        const std::vector<std::string> expected
            = {"hook key " + strKey, "hook key 37", "window key " + strKey};
        EXPECT_EQ(g_log, expected) << strKey;
    }
}

TEST_F(MessageHookTest, CreationLeftToTheWindowKeepsTheWindowsResult)
{
    m_wnd.m_bFailCreate = true;
    EXPECT_FALSE(Create());
    const std::vector<std::string> expected = {"hook create", "window create"};
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(m_wnd.m_hWnd, nullptr);

    m_wnd.m_bFailCreate = false;
    g_log.clear();
    EXPECT_TRUE(Create());
    EXPECT_EQ(g_log, expected);
}

TEST_F(MessageHookTest, CommandsPassTheHookBy)
{
    ASSERT_TRUE(Create());
    g_log.clear();
    LRESULT lResult = 0;
    EXPECT_FALSE(m_wnd.m_hook.OnWndMsg(WM_COMMAND, 40001, 0, &lResult));
    m_wnd.SendMessage(WM_COMMAND, 40001);
    EXPECT_EQ(g_log, std::vector<std::string>{"window command 40001"});
}

TEST_F(MessageHookTest, ATipsOwnerHearsOfThePointersMoves)
{
    // Neither the window's map nor the hook's asks the window system for
    // moves without a button; a tracking tip does.
    ASSERT_TRUE(Create());
    QWidget* pWidget = afx::WidgetOf(&m_wnd);
    EXPECT_FALSE(pWidget->hasMouseTracking());
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&m_wnd));
    EXPECT_TRUE(pWidget->hasMouseTracking());

    g_log.clear();
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 40),
        pWidget->mapToGlobal(QPointF(30, 40)), Qt::NoButton, Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(pWidget, &move);
    EXPECT_EQ(g_log, std::vector<std::string>{"hook move 30"});
}

}  // namespace
}  // namespace wintest
