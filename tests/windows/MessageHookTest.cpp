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
    afx_msg void OnShared() { g_log.push_back("hook command 40002"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoggingHook, CMessageHook)
ON_WM_CREATE()
ON_WM_KEYDOWN()
ON_WM_MOUSEMOVE()
ON_COMMAND(40002, &CLoggingHook::OnShared)
END_MESSAGE_MAP()

class CHookedWnd : public CWnd {
public:
    CHookedWnd()
    {
        m_hook.m_pWnd = this;
        m_hook.m_bAutoDelete = FALSE;
    }

    bool m_bFailCreate = false;
    CLoggingHook m_hook;

protected:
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
    afx_msg void OnOwn() { g_log.push_back("window command 40001"); }
    afx_msg void OnShared() { g_log.push_back("window command 40002"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHookedWnd, CWnd)
ON_WM_CREATE()
ON_WM_KEYDOWN()
ON_COMMAND(40001, &CHookedWnd::OnOwn)
ON_COMMAND(40002, &CHookedWnd::OnShared)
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

    // With the hook, which the window lets go of when it is destroyed.
    BOOL Create()
    {
        m_wnd.AddMessageHook(&m_wnd.m_hook);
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

TEST_F(MessageHookTest, CommandsReachTheHookFirstThroughOnCmdMsg)
{
    ASSERT_TRUE(Create());
    g_log.clear();
    LRESULT lResult = 0;
    EXPECT_FALSE(m_wnd.m_hook.OnWndMsg(WM_COMMAND, 40001, 0, &lResult));
    m_wnd.SendMessage(WM_COMMAND, 40001);
    m_wnd.SendMessage(WM_COMMAND, 40002);
    const std::vector<std::string> expected
        = {"window command 40001", "hook command 40002"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(MessageHookTest, ADestroyedWindowHearsNoHookAgain)
{
    ASSERT_TRUE(Create());
    EXPECT_EQ(m_wnd.GetMessageHook(RUNTIME_CLASS(CMessageHook)), &m_wnd.m_hook);
    m_wnd.DestroyWindow();
    EXPECT_EQ(m_wnd.GetMessageHook(RUNTIME_CLASS(CMessageHook)), nullptr);
    // Made again without the hook, the window has its own handling alone.
    const RECT rect = {0, 0, 200, 150};
    ASSERT_TRUE(m_wnd.Create(
        nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &m_parentWnd, 1));
    g_log.clear();
    Key(Qt::Key_Left);
    EXPECT_EQ(g_log, std::vector<std::string>{"window key 37"});
}

// The hooks of a class: every window of it, or of a class derived from it,
// gets them before its WM_CREATE, and deletes them when it is destroyed or
// its object goes.
int g_nClassHooks = 0;

class CClassHook : public CMessageHook {
    DECLARE_DYNAMIC(CClassHook)
public:
    CClassHook() { ++g_nClassHooks; }
    ~CClassHook() override { --g_nClassHooks; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT)
    {
        g_log.push_back("class hook create");
        Default();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNAMIC(CClassHook, CMessageHook)

BEGIN_MESSAGE_MAP(CClassHook, CMessageHook)
ON_WM_CREATE()
END_MESSAGE_MAP()

class CClassHookedWnd : public CWnd {
    DECLARE_DYNAMIC(CClassHookedWnd)
protected:
    afx_msg int OnCreate(LPCREATESTRUCT)
    {
        g_log.push_back("window create");
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNAMIC(CClassHookedWnd, CWnd)

BEGIN_MESSAGE_MAP(CClassHookedWnd, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

class CDerivedHookedWnd : public CClassHookedWnd {
    DECLARE_DYNAMIC(CDerivedHookedWnd)
};

IMPLEMENT_DYNAMIC(CDerivedHookedWnd, CClassHookedWnd)

void AddClassHook(CWnd* pWnd)
{
    pWnd->AddMessageHook(new CClassHook);
}

[[maybe_unused]] const BOOL s_bClassHooks
    = AfxAddClassMessageHooks(RUNTIME_CLASS(CClassHookedWnd), &AddClassHook);

TEST_F(MessageHookTest, EveryWindowOfAClassGetsItsHooksBeforeItsCreation)
{
    const RECT rect = {0, 0, 100, 100};
    CWnd plain;
    ASSERT_TRUE(
        plain.Create(nullptr, nullptr, WS_CHILD, rect, &m_parentWnd, 2));
    EXPECT_EQ(plain.GetMessageHook(RUNTIME_CLASS(CClassHook)), nullptr);

    g_log.clear();
    CDerivedHookedWnd derived;
    ASSERT_TRUE(
        derived.Create(nullptr, nullptr, WS_CHILD, rect, &m_parentWnd, 3));
    const std::vector<std::string> expected
        = {"class hook create", "window create"};
    EXPECT_EQ(g_log, expected);
    EXPECT_NE(derived.GetMessageHook(RUNTIME_CLASS(CClassHook)), nullptr);
    EXPECT_EQ(g_nClassHooks, 1);
    derived.DestroyWindow();
    EXPECT_EQ(g_nClassHooks, 0);

    {
        CClassHookedWnd base;
        ASSERT_TRUE(
            base.Create(nullptr, nullptr, WS_CHILD, rect, &m_parentWnd, 4));
        EXPECT_EQ(g_nClassHooks, 1);
    }
    // The object went with its window still there.
    EXPECT_EQ(g_nClassHooks, 0);
    FlushDeferredDeletes();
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
