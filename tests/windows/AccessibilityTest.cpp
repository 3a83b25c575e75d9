// What a screen reader is told through Qt's accessibility: the menu items'
// names, key bindings and current states, and a window's own role, name,
// description and value.
#include <QAccessible>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "framework/core/Constants.h"
#include "framework/windows/WndHandle_p.h"
#include "tests/support/TestResource.h"
#include "tests/windows/WindowsTestSupport.h"

namespace wintest {
namespace {

class AccessibilityTest : public FrameFixture {
protected:
    QAction* ItemOf(UINT nID) const
    {
        for (QAction* pTop : m_pWidget->menuBar()->actions()) {
            for (QAction* pItem : pTop->menu()->actions()) {
                if (pItem->property("afxCmdId").toUInt() == nID)
                    return pItem;
            }
        }
        return nullptr;
    }

    static QAccessibleInterface* Accessible(QObject* pObject)
    {
        return QAccessible::queryAccessibleInterface(pObject);
    }
};

TEST_F(AccessibilityTest, AMenuItemIsNamedWithoutItsAcceleratorWhichIsItsKey)
{
    QAction* pItem = ItemOf(ID_FILE_PRINT);
    ASSERT_NE(pItem, nullptr);
    ASSERT_EQ(pItem->text().toStdString(), "印刷(&P)...\tCtrl+P");
    QAccessibleInterface* pAccessible = Accessible(pItem);
    ASSERT_NE(pAccessible, nullptr);
    EXPECT_EQ(pAccessible->role(), QAccessible::MenuItem);
    EXPECT_EQ(pAccessible->text(QAccessible::Name).toStdString(), "印刷(P)...");
    QAccessibleActionInterface* pActions = pAccessible->actionInterface();
    ASSERT_NE(pActions, nullptr);
    ASSERT_EQ(pActions->actionNames().size(), 1);
    const QStringList keys
        = pActions->keyBindingsForAction(pActions->actionNames().front());
    EXPECT_TRUE(keys.contains("Ctrl+P")) << keys.join(' ').toStdString();
    EXPECT_TRUE(keys.contains(
        QKeySequence(Qt::ALT | Qt::Key_P).toString(QKeySequence::NativeText)))
        << keys.join(' ').toStdString();

    // The parent is the menu the item shows in, which lists it.
    QAccessibleInterface* pMenu = pAccessible->parent();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_GE(pMenu->indexOfChild(pAccessible), 0);
}

// Read before its menu ever opens, and again after the state changed with
// the menu closed, the check is what the handlers say now.
TEST_F(AccessibilityTest, AMenuItemsCheckIsCurrentWheneverItIsRead)
{
    QAction* pItem = ItemOf(ID_VIEW_STATUS_BAR);
    ASSERT_NE(pItem, nullptr);
    QAccessibleInterface* pAccessible = Accessible(pItem);
    ASSERT_NE(pAccessible, nullptr);
    EXPECT_TRUE(pAccessible->state().checked);
    EXPECT_FALSE(pAccessible->state().disabled);

    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    ASSERT_FALSE(m_pFrame->m_wndStatusBar.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pAccessible->state().checked);

    // An item that nothing handles reads as disabled, menu closed or not.
    QAccessibleInterface* pNobody = Accessible(ItemOf(ID_TEST_NOBODY));
    ASSERT_NE(pNobody, nullptr);
    EXPECT_TRUE(pNobody->state().disabled);
}

TEST_F(AccessibilityTest, AWindowTellsTheRoleNameDescriptionAndValueItWasGiven)
{
    QAccessibleInterface* pAccessible = Accessible(afx::WidgetOf(m_pView));
    ASSERT_NE(pAccessible, nullptr);
    EXPECT_EQ(pAccessible->role(), QAccessible::Client);
    EXPECT_EQ(pAccessible->valueInterface(), nullptr);

    m_pView->SetAccessibleRole(ROLE_SYSTEM_CHART);
    m_pView->SetAccessibleName("グラフ");
    m_pView->SetAccessibleDescription("試験の図");
    m_pView->SetAccessibleValue("12.5 Hz", 12.5);
    EXPECT_EQ(pAccessible->role(), QAccessible::Chart);
    EXPECT_EQ(pAccessible->text(QAccessible::Name).toStdString(), "グラフ");
    EXPECT_EQ(
        pAccessible->text(QAccessible::Description).toStdString(), "試験の図");
    EXPECT_EQ(pAccessible->text(QAccessible::Value).toStdString(), "12.5 Hz");
    ASSERT_NE(pAccessible->valueInterface(), nullptr);
    EXPECT_EQ(pAccessible->valueInterface()->currentValue().toDouble(), 12.5);
    EXPECT_EQ(m_pView->GetAccessibleValue(), "12.5 Hz");
}

}  // namespace
}  // namespace wintest
