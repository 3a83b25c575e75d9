// CWnd over widgets: child windows, handles, texts and states, messages.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <memory>

#include "framework/windows/WndHandle_p.h"
#include "tests/windows/WindowsTestSupport.h"

namespace wintest {
namespace {

// A child window that can refuse its creation and counts its end.
class CChildWnd : public CWnd {
public:
    explicit CChildWnd(int nCreateResult = 0)
        : m_nCreateResult(nCreateResult)
    {
    }

    int m_nCreateResult;
    int m_nCreates = 0;
    int m_nPostNcDestroys = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        ++m_nCreates;
        if (CWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        return m_nCreateResult;
    }
    void PostNcDestroy() override { ++m_nPostNcDestroys; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChildWnd, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

// A top-level widget that plays the parent window.
class WndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pTop = std::make_unique<QWidget>();
        afx::AttachWidget(&m_parent, m_pTop.get());
    }
    void TearDown() override
    {
        afx::DetachWidget(&m_parent);
        m_pTop.reset();
    }

    const RECT m_rect = {10, 20, 110, 70};
    CWnd m_parent;
    std::unique_ptr<QWidget> m_pTop;
};

TEST_F(WndTest, CreateMakesAChildWithItsIdAndPlace)
{
    CChildWnd child;
    ASSERT_TRUE(child.Create(
        nullptr, "child", WS_CHILD | WS_VISIBLE, m_rect, &m_parent, 1234));
    EXPECT_EQ(child.m_nCreates, 1);
    QWidget* pWidget = afx::WidgetOf(&child);
    ASSERT_NE(pWidget, nullptr);
    EXPECT_EQ(pWidget->parentWidget(), m_pTop.get());
    EXPECT_EQ(pWidget->geometry(), QRect(10, 20, 100, 50));
    EXPECT_EQ(child.GetDlgCtrlID(), 1234);
    EXPECT_EQ(m_parent.GetDlgItem(1234), &child);
    EXPECT_EQ(m_parent.GetDlgItem(4321), nullptr);
    EXPECT_EQ(child.GetParent(), &m_parent);
    EXPECT_EQ(CWnd::FromHandle(child.m_hWnd), &child);
    RECT client;
    child.GetClientRect(&client);
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(client.bottom, 50);
    EXPECT_TRUE(child.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(child.GetStyle() & WS_CHILD);
}

TEST_F(WndTest, RefusedCreationLeavesNoWindow)
{
    CChildWnd child(-1);
    EXPECT_FALSE(
        child.Create(nullptr, nullptr, WS_CHILD, m_rect, &m_parent, 7));
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(child.m_nPostNcDestroys, 1);
    EXPECT_EQ(m_parent.GetDlgItem(7), nullptr);
    EXPECT_TRUE(m_pTop->findChildren<QWidget*>().isEmpty());
}

TEST_F(WndTest, DestroyWindowAndDestructorRemoveTheWidget)
{
    {
        CChildWnd child;
        ASSERT_TRUE(
            child.Create(nullptr, nullptr, WS_CHILD, m_rect, &m_parent, 1));
        EXPECT_TRUE(child.DestroyWindow());
        EXPECT_EQ(child.m_hWnd, nullptr);
        EXPECT_EQ(child.m_nPostNcDestroys, 1);
        EXPECT_FALSE(child.DestroyWindow());
        FlushDeferredDeletes();
        EXPECT_TRUE(m_pTop->findChildren<QWidget*>().isEmpty());
    }
    {
        CChildWnd child;
        ASSERT_TRUE(
            child.Create(nullptr, nullptr, WS_CHILD, m_rect, &m_parent, 2));
    }
    EXPECT_TRUE(m_pTop->findChildren<QWidget*>().isEmpty());
}

TEST_F(WndTest, CloseMessageDestroysAPlainWindow)
{
    CChildWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD, m_rect, &m_parent, 3));
    child.SendMessage(WM_CLOSE);
    EXPECT_EQ(child.m_hWnd, nullptr);
}

TEST_F(WndTest, WidgetDeletedByQtLeavesNoDanglingHandle)
{
    CChildWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD, m_rect, &m_parent, 4));
    delete afx::WidgetOf(&child);
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(child.m_nPostNcDestroys, 1);
}

TEST_F(WndTest, ForeignControlsAreFoundByIdAndWrapped)
{
    auto* pEdit = new QLineEdit(m_pTop.get());
    pEdit->setProperty("afxCtrlId", 1000);
    CWnd* pWnd = m_parent.GetDlgItem(1000);
    ASSERT_NE(pWnd, nullptr);
    EXPECT_EQ(afx::WidgetOf(pWnd), pEdit);
    EXPECT_EQ(CWnd::FromHandle(afx::ToHandle(pEdit)), pWnd);
    pWnd->SetWindowText("12.5");
    EXPECT_EQ(pEdit->text(), QString("12.5"));
    pEdit->setText("ｶﾅ 20");
    CString text;
    pWnd->GetWindowText(text);
    EXPECT_EQ(text, CString("ｶﾅ 20"));
    EXPECT_EQ(pWnd->GetWindowTextLength(), text.GetLength());

    EXPECT_TRUE(pWnd->IsWindowEnabled());
    EXPECT_FALSE(pWnd->EnableWindow(FALSE));
    EXPECT_FALSE(pEdit->isEnabled());
    EXPECT_TRUE(pWnd->GetStyle() & WS_DISABLED);
    EXPECT_TRUE(pWnd->EnableWindow(TRUE));
    EXPECT_TRUE(pEdit->isEnabled());
    // The wrapper goes with its widget.
    delete pEdit;
    EXPECT_EQ(m_parent.GetDlgItem(1000), nullptr);
}

TEST_F(WndTest, ShowWindowTellsWhetherTheWindowWasVisible)
{
    CChildWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD, m_rect, &m_parent, 5));
    m_pTop->show();
    EXPECT_FALSE(child.IsWindowVisible());
    EXPECT_FALSE(child.ShowWindow(SW_SHOW));
    EXPECT_TRUE(child.IsWindowVisible());
    EXPECT_TRUE(child.ShowWindow(SW_HIDE));
    EXPECT_FALSE(child.IsWindowVisible());
    EXPECT_FALSE(child.GetStyle() & WS_VISIBLE);
    m_pTop->hide();
}

TEST_F(WndTest, CaptionOfATopLevelWindow)
{
    m_parent.SetWindowText("タップ数");
    EXPECT_EQ(m_pTop->windowTitle(), QString("タップ数"));
    CString text;
    m_parent.GetWindowText(text);
    EXPECT_EQ(text, CString("タップ数"));
}

}  // namespace
}  // namespace wintest
