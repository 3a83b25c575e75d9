// A frame of default size kept on its screen, and F10 opening the menu bar.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTest>

#include "framework/windows/MenuBarKey_p.h"
#include "framework/windows/ScreenFit_p.h"
#include "tests/windows/WindowsTestSupport.h"

namespace wintest {
namespace {

struct FitCase {
    const char* pszName;
    QRect rect;
    QRect expected;
};

const QRect kArea(0, 30, 640, 480);

class FitRectIntoTest : public ::testing::TestWithParam<FitCase> { };

TEST_P(FitRectIntoTest, MovesAndShrinksAsLittleAsItTakes)
{
    EXPECT_EQ(afx::FitRectInto(GetParam().rect, kArea), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ScreenFit, FitRectIntoTest,
    ::testing::Values(
        FitCase{"Inside", QRect(10, 40, 300, 200), QRect(10, 40, 300, 200)},
        FitCase{"Exactly", kArea, kArea},
        FitCase{
            "AboveTheArea", QRect(10, 0, 300, 200), QRect(10, 30, 300, 200)},
        FitCase{"PastTheBottomRight", QRect(500, 400, 300, 200),
            QRect(340, 310, 300, 200)},
        FitCase{"TooWide", QRect(-50, 40, 800, 200), QRect(0, 40, 640, 200)},
        FitCase{"TooLargeBothWays", QRect(20, 20, 802, 628), kArea}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(FitRectInto, LeavesTheRectangleAloneWithoutAnArea)
{
    const QRect rect(-10, -10, 5000, 5000);
    EXPECT_EQ(afx::FitRectInto(rect, QRect()), rect);
}

using MenuBarKeyTest = FrameFixture;

TEST_F(MenuBarKeyTest, F10OpensTheFirstMenuAndSendsNoCommand)
{
    ASSERT_EQ(QApplication::activeWindow(), m_pWidget);
    QMenuBar* pBar = m_pWidget->menuBar();
    QAction* pFirst = pBar->actions().value(0);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pFirst->menu(), nullptr);

    QTest::keyClick(m_pWidget, Qt::Key_F10);
    EXPECT_EQ(pBar->activeAction(), pFirst);
    EXPECT_TRUE(pFirst->menu()->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), pFirst->menu());
    EXPECT_TRUE(SentLog().empty());

    QTest::keyClick(pFirst->menu(), Qt::Key_Escape);
    EXPECT_FALSE(pFirst->menu()->isVisible());
}

// The accelerators are the only source of the program's shortcuts, so a
// table that binds F10 keeps it.
TEST(MenuBarKeyStandalone, LeavesF10ToAShortcutThatHasIt)
{
    QMainWindow window;
    QMenu* pMenu = window.menuBar()->addMenu("&File");
    pMenu->addAction("Item");
    int nActivated = 0;
    auto* pTaken = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    QObject::connect(
        pTaken, &QShortcut::activated, [&nActivated] { ++nActivated; });
    afx::InstallMenuBarKey(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_F10);
    EXPECT_EQ(nActivated, 1);
    EXPECT_FALSE(pMenu->isVisible());
    EXPECT_EQ(window.findChildren<QShortcut*>().size(), 1);
}

}  // namespace
}  // namespace wintest
