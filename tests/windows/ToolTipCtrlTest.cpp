// A tracking tip goes where its owner places it, and no further than keeps
// it whole on the screen that point lies on.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <string>

#include "framework/windows/ToolTipCtrl.h"
#include "framework/windows/WndHandle_p.h"
#include "tests/windows/WindowsTestSupport.h"

namespace wintest {
namespace {

// Where the tip is asked to go and where it should end up, as functions of
// the screen's available area and the tip's size.
struct PlaceCase {
    const char* pszName;
    QPoint (*asked)(const QRect& area, const QSize& tip);
    QPoint (*expected)(const QRect& area, const QSize& tip);
};

class ToolTipPlaceTest : public ::testing::TestWithParam<PlaceCase> {
protected:
    void SetUp() override
    {
        m_owner.resize(300, 200);
        afx::AttachWidget(&m_ownerWnd, &m_owner);
        m_owner.show();
    }
    void TearDown() override
    {
        m_tip.DestroyWindow();
        FlushDeferredDeletes();
        afx::DetachWidget(&m_ownerWnd);
    }

    QWidget m_owner;
    CWnd m_ownerWnd;
    CToolTipCtrl m_tip;
};

TEST_P(ToolTipPlaceTest, StaysWholeOnTheScreen)
{
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    ASSERT_NE(pScreen, nullptr);
    const QRect area = pScreen->availableGeometry();
    ASSERT_TRUE(m_tip.Create(&m_ownerWnd));
    m_tip.UpdateTipText("22050.000 Hz\n-3.01 dB\n-0.785 rad");
    QWidget* pTip = afx::WidgetOf(&m_tip);
    ASSERT_NE(pTip, nullptr);
    const QSize tip = pTip->sizeHint();
    ASSERT_LT(tip.width(), area.width());
    ASSERT_LT(tip.height(), area.height());

    const QPoint asked = GetParam().asked(area, tip);
    m_tip.TrackPosition(asked.x(), asked.y());
    EXPECT_EQ(pTip->pos(), GetParam().expected(area, tip));
}

INSTANTIATE_TEST_SUITE_P(ToolTipCtrl, ToolTipPlaceTest,
    ::testing::Values(PlaceCase{"Inside",
                          [](const QRect& area, const QSize&) {
                              return area.topLeft() + QPoint(10, 20);
                          },
                          [](const QRect& area, const QSize&) {
                              return area.topLeft() + QPoint(10, 20);
                          }},
        PlaceCase{"PastTheBottomRight",
            [](const QRect& area, const QSize&) {
                return area.bottomRight() - QPoint(2, 3);
            },
            [](const QRect& area, const QSize& tip) {
                return area.bottomRight() + QPoint(1, 1)
                    - QPoint(tip.width(), tip.height());
            }},
        PlaceCase{"PastTheRightEdge",
            [](const QRect& area, const QSize&) {
                return QPoint(area.right(), area.top() + 5);
            },
            [](const QRect& area, const QSize& tip) {
                return QPoint(area.right() + 1 - tip.width(), area.top() + 5);
            }},
        PlaceCase{"OffEveryScreen",
            [](const QRect& area, const QSize&) {
                return area.topLeft() - QPoint(5000, 5000);
            },
            [](const QRect& area, const QSize&) {
                return area.topLeft() - QPoint(5000, 5000);
            }}),
    [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
}  // namespace wintest
