// The frame of default size on a 1280 x 1024 screen, at the scale factor
// the test was started with: AtScaleOne.* without one, AtScaleTwo.* with
// QT_SCALE_FACTOR=2 (see CMakeLists.txt).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include "framework/windows/WndHandle_p.h"
#include "tests/windows/WindowsTestSupport.h"

namespace wintest {
namespace {

class FrameOnScreen : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        QCoreApplication::processEvents();
        ASSERT_NE(m_pWidget, nullptr);
        m_area = m_pWidget->screen()->availableGeometry();
    }

    // What the status bar covers, in the screen's coordinates.
    QRect StatusBarOnScreen() const
    {
        const QWidget* pBar = afx::WidgetOf(&m_pFrame->m_wndStatusBar);
        return QRect(pBar->mapToGlobal(QPoint(0, 0)), pBar->size());
    }

    QRect m_area;
};

using AtScaleOne = FrameOnScreen;
using AtScaleTwo = FrameOnScreen;

TEST_F(AtScaleOne, FrameKeepsItsDefaultSize)
{
    ASSERT_EQ(m_area.size(), QSize(1280, 1024));
    EXPECT_EQ(m_pWidget->size(), QSize(800, 600));
    EXPECT_TRUE(m_area.contains(m_pWidget->frameGeometry()));
}

TEST_F(AtScaleTwo, WholeFrameWithItsStatusBarIsOnTheScreen)
{
    // 1280 x 1024 pixels at a scale factor of 2.
    ASSERT_EQ(m_area.size(), QSize(640, 512));
    const QRect frame = m_pWidget->frameGeometry();
    EXPECT_TRUE(m_area.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height();
    // The decoration counts: the window takes the area, and no more.
    EXPECT_EQ(frame.size(), m_area.size());
    EXPECT_LT(m_pWidget->width(), 800);
    EXPECT_TRUE(afx::WidgetOf(&m_pFrame->m_wndStatusBar)->isVisible());
    EXPECT_TRUE(m_area.contains(StatusBarOnScreen()));
    EXPECT_TRUE(
        m_area.contains(QRect(m_pWidget->menuBar()->mapToGlobal(QPoint(0, 0)),
            m_pWidget->menuBar()->size())));
}

}  // namespace
}  // namespace wintest
