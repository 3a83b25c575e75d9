// Automatic menu enabling and the prompts of the message pane.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "tests/support/TestResource.h"
#include "tests/windows/WindowsTestSupport.h"

namespace wintest {
namespace {

class MenuFixture : public FrameFixture {
protected:
    // The popup that holds command nID, and the item itself.
    QMenu* MenuOf(UINT nID, QAction** ppItem = nullptr) const
    {
        for (QAction* pTop : m_pWidget->menuBar()->actions()) {
            for (QAction* pItem : pTop->menu()->actions()) {
                if (pItem->property("afxCmdId").toUInt() == nID) {
                    if (ppItem != nullptr)
                        *ppItem = pItem;
                    return pTop->menu();
                }
            }
        }
        return nullptr;
    }

    QAction* OpenMenuOf(UINT nID)
    {
        QAction* pItem = nullptr;
        QMenu* pMenu = MenuOf(nID, &pItem);
        EXPECT_NE(pMenu, nullptr) << nID;
        if (pMenu != nullptr)
            pMenu->popup(QPoint(10, 10));
        return pItem;
    }

    void CloseMenus()
    {
        for (QAction* pTop : m_pWidget->menuBar()->actions())
            pTop->menu()->hide();
    }

    CString MessagePane() const
    {
        return m_pFrame->m_wndStatusBar.GetPaneText(0);
    }
};

struct EnableCase {
    UINT nID;
    bool bEnabled;
};

class MenuEnableTest : public MenuFixture,
                       public ::testing::WithParamInterface<EnableCase> { };

TEST_P(MenuEnableTest, ItemIsEnabledWhenSomeTargetHandlesIt)
{
    const EnableCase& item = GetParam();
    QAction* pItem = OpenMenuOf(item.nID);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->isEnabled(), item.bEnabled);
    CloseMenus();
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuEnableTest,
    ::testing::Values(EnableCase{ID_TEST_VIEW, true},  // the view
        EnableCase{ID_TEST_DOCUMENT, true},            // the document
        EnableCase{ID_TEST_NOBODY, false},             // nobody
        EnableCase{ID_FILE_PRINT, true},               // the view
        EnableCase{ID_FILE_PRINT_PREVIEW, false},
        EnableCase{ID_FILE_PRINT_SETUP, true},  // the application
        EnableCase{ID_VIEW_TOOLBAR, false},     // the frame, without a bar
        EnableCase{ID_VIEW_STATUS_BAR, true},   // the frame
        EnableCase{ID_APP_ABOUT, true}));       // the application

using MenuCheckTest = MenuFixture;

TEST_F(MenuCheckTest, StatusBarItemIsCheckedWhileTheBarShows)
{
    QAction* pItem = OpenMenuOf(ID_VIEW_STATUS_BAR);
    ASSERT_NE(pItem, nullptr);
    EXPECT_TRUE(pItem->isChecked());
    pItem->trigger();
    CloseMenus();
    EXPECT_FALSE(m_pFrame->m_wndStatusBar.GetStyle() & WS_VISIBLE);

    OpenMenuOf(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(pItem->isEnabled());
    EXPECT_FALSE(pItem->isChecked());
    pItem->trigger();
    CloseMenus();
    EXPECT_TRUE(m_pFrame->m_wndStatusBar.GetStyle() & WS_VISIBLE);

    OpenMenuOf(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(pItem->isChecked());
    CloseMenus();
}

TEST_F(MenuCheckTest, ToolBarItemTogglesNothing)
{
    QAction* pItem = OpenMenuOf(ID_VIEW_TOOLBAR);
    ASSERT_NE(pItem, nullptr);
    EXPECT_FALSE(pItem->isEnabled());
    EXPECT_FALSE(pItem->isChecked());
    CloseMenus();
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_TOOLBAR), nullptr);
    EXPECT_EQ(m_pFrame->m_wndToolBar.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(m_pFrame->m_wndStatusBar.GetStyle() & WS_VISIBLE);
}

struct PromptCase {
    UINT nID;
    const char* pszPrompt;
};

class MenuPromptTest : public MenuFixture,
                       public ::testing::WithParamInterface<PromptCase> { };

TEST_P(MenuPromptTest, HighlightedItemShowsItsPromptUntilTheMenuCloses)
{
    const PromptCase& prompt = GetParam();
    EXPECT_EQ(MessagePane(), CString("待機中"));
    QAction* pItem = OpenMenuOf(prompt.nID);
    ASSERT_NE(pItem, nullptr);
    pItem->hover();
    EXPECT_EQ(MessagePane(), CString(prompt.pszPrompt));
    CloseMenus();
    EXPECT_EQ(MessagePane(), CString("待機中"));
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuPromptTest,
    ::testing::Values(PromptCase{ID_TEST_VIEW, ""},
        PromptCase{ID_TEST_DOCUMENT, ""}, PromptCase{ID_TEST_NOBODY, ""},
        PromptCase{ID_FILE_PRINT, "文書を印刷"},
        PromptCase{ID_FILE_PRINT_PREVIEW, "印刷の見本を表示"},
        PromptCase{ID_FILE_PRINT_SETUP, "プリンタを選ぶ"},
        PromptCase{ID_APP_EXIT, "試験の終了"},
        PromptCase{ID_VIEW_TOOLBAR, "ツール バーの表示切り替え"},
        PromptCase{ID_VIEW_STATUS_BAR, "ステータス バーの表示切り替え"},
        PromptCase{ID_APP_ABOUT, "版を表示"}));

TEST_F(MenuCheckTest, MovingBetweenItemsReplacesThePrompt)
{
    QAction* pPrint = OpenMenuOf(ID_FILE_PRINT);
    QAction* pSetup = nullptr;
    MenuOf(ID_FILE_PRINT_SETUP, &pSetup);
    ASSERT_NE(pPrint, nullptr);
    ASSERT_NE(pSetup, nullptr);
    pSetup->hover();
    EXPECT_EQ(MessagePane(), CString("プリンタを選ぶ"));
    pPrint->hover();
    EXPECT_EQ(MessagePane(), CString("文書を印刷"));
    CloseMenus();
}

}  // namespace
}  // namespace wintest
