// CMenu: a menu resource read back, and shown as a popup whose items ask
// their owner's routing and send their command to it once it has closed.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "framework/windows/Menu.h"
#include "framework/windows/WndHandle_p.h"
#include "tests/support/TestResource.h"
#include "tests/windows/WindowsTestSupport.h"

namespace wintest {
namespace {

TEST(Menu, LoadsAMenuResourceWithItsPopups)
{
    CMenu menu;
    EXPECT_EQ(menu.m_hMenu, nullptr);
    EXPECT_FALSE(menu.LoadMenu(999));
    ASSERT_TRUE(menu.LoadMenu(IDR_MAINFRAME));
    EXPECT_NE(menu.m_hMenu, nullptr);
    ASSERT_EQ(menu.GetMenuItemCount(), 5);
    EXPECT_EQ(menu.GetMenuItemID(0), static_cast<UINT>(-1));
    CString text;
    EXPECT_EQ(menu.GetMenuString(0, text, MF_BYPOSITION), 10);
    EXPECT_EQ(text, "試験(&T)");

    CMenu* pPrint = menu.GetSubMenu(2);
    ASSERT_NE(pPrint, nullptr);
    ASSERT_EQ(pPrint->GetMenuItemCount(), 5);
    EXPECT_EQ(pPrint->GetMenuItemID(0), static_cast<UINT>(ID_FILE_PRINT));
    EXPECT_EQ(pPrint->GetMenuItemID(3), 0u);  // the separator
    EXPECT_EQ(pPrint->GetMenuItemID(5), static_cast<UINT>(-1));
    EXPECT_GT(pPrint->GetMenuString(ID_APP_EXIT, text, MF_BYCOMMAND), 0);
    EXPECT_EQ(text, "終了(&X)");
    EXPECT_EQ(pPrint->GetSubMenu(0), nullptr);
    EXPECT_EQ(menu.GetSubMenu(9), nullptr);

    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_EQ(menu.GetMenuItemCount(), -1);
}

class PopupMenuTest : public FrameFixture {
protected:
    // Shows the print popup for pOwner; while it is open, pfnDriver gets
    // the menu and closes it or picks an item.
    BOOL Track(
        UINT nFlags, CWnd* pOwner, const std::function<void(QMenu&)>& pfnDriver)
    {
        CMenu menu;
        EXPECT_TRUE(menu.LoadMenu(IDR_MAINFRAME));
        bool bDriven = false;
        QTimer::singleShot(0, [&] {
            auto* pMenu
                = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(pMenu, nullptr);
            bDriven = true;
            pfnDriver(*pMenu);
            pMenu->close();  // in case the driver left it open
        });
        const QPoint at = m_pWidget->mapToGlobal(QPoint(30, 40));
        const BOOL bResult = menu.GetSubMenu(2)->TrackPopupMenu(
            nFlags, at.x(), at.y(), pOwner);
        EXPECT_TRUE(bDriven);
        return bResult;
    }

    static QAction* Item(QMenu& menu, UINT nID)
    {
        for (QAction* pAction : menu.actions()) {
            if (pAction->property("afxCmdId").toUInt() == nID)
                return pAction;
        }
        ADD_FAILURE() << "no item " << nID;
        return nullptr;
    }

    static void Click(QMenu& menu, UINT nID)
    {
        if (QAction* pAction = Item(menu, nID))
            QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier,
                menu.actionGeometry(pAction).center());
    }
};

TEST_F(PopupMenuTest, ItemsAskTheOwnerAndTheChoiceGoesToItAfterwards)
{
    std::vector<bool> enabled;
    std::vector<UINT> sentWhileOpen;
    const BOOL bResult
        = Track(TPM_LEFTALIGN | TPM_RIGHTBUTTON, m_pFrame, [&](QMenu& menu) {
              for (UINT nID :
                  {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP})
                  enabled.push_back(Item(menu, nID)->isEnabled());
              Click(menu, ID_FILE_PRINT);
              sentWhileOpen = SentLog();
          });
    EXPECT_TRUE(bResult);
    // Print is the view's, print setup the application's; nothing handles
    // the preview in the test classes.
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(sentWhileOpen.empty());
    EXPECT_EQ(SentLog(), std::vector<UINT>{ID_FILE_PRINT});
    EXPECT_EQ(HandledLog(), (std::vector<Handled>{{"view", ID_FILE_PRINT}}));
}

TEST_F(PopupMenuTest, AViewAsOwnerRoutesThroughItselfAndItsDocumentOnly)
{
    bool bSetupEnabled = true;
    Track(0, m_pView, [&](QMenu& menu) {
        bSetupEnabled = Item(menu, ID_FILE_PRINT_SETUP)->isEnabled();
        Click(menu, ID_FILE_PRINT);
    });
    EXPECT_FALSE(bSetupEnabled);
    EXPECT_EQ(HandledLog(), (std::vector<Handled>{{"view", ID_FILE_PRINT}}));
}

TEST_F(PopupMenuTest, ReturnCmdAnswersTheChoiceAndSendsNothing)
{
    const BOOL nChosen = Track(TPM_RETURNCMD, m_pFrame,
        [&](QMenu& menu) { Click(menu, ID_FILE_PRINT_SETUP); });
    EXPECT_EQ(
        static_cast<UINT>(nChosen), static_cast<UINT>(ID_FILE_PRINT_SETUP));
    EXPECT_TRUE(SentLog().empty());

    const BOOL nNone = Track(TPM_RETURNCMD, m_pFrame,
        [&](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); });
    EXPECT_EQ(nNone, 0);
    EXPECT_TRUE(HandledLog().empty());
}

TEST_F(PopupMenuTest, HighlightedItemsShowTheirPromptsInTheFramesStatusBar)
{
    CString strWhileOpen;
    Track(0, m_pView, [&](QMenu& menu) {
        QAction* pPrint = Item(menu, ID_FILE_PRINT);
        menu.setActiveAction(pPrint);
        strWhileOpen = m_pFrame->m_wndStatusBar.GetPaneText(0);
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    EXPECT_EQ(strWhileOpen, "文書を印刷");
    EXPECT_EQ(m_pFrame->m_wndStatusBar.GetPaneText(0), "待機中");
}

}  // namespace
}  // namespace wintest
