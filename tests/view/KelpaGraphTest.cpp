// The graph's settings and tables, read and changed beside the view.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>

#include "analysis/MovingAverageFilter.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/PainterSurface_p.h"
#include "tests/support/KelpaViewHolder.h"
#include "tests/support/MovingAverageReference.h"
#include "tests/support/TestApplication.h"
#include "view/KelpaGraph.h"

namespace {

QImage PaintWith(const std::function<void(CDC*)>& draw)
{
    QImage image(640, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    afx::PainterSurface surface(painter);
    CDC dc;
    dc.Attach(&surface);
    draw(&dc);
    dc.Detach();
    return image;
}

class KelpaGraphTest : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    KelpaViewHolder m_holder;
    CKelpaGraph m_graph{m_holder.view};
};

TEST_F(KelpaGraphTest, ReadsTheViewsDefaults)
{
    EXPECT_FALSE(m_graph.IsReady());
    EXPECT_EQ(m_graph.GetTapCount(), 10);
    EXPECT_EQ(m_graph.GetFs(), 44100.0);
    EXPECT_EQ(m_graph.GetAmpRange(), 100.0);
    EXPECT_EQ(m_graph.GetFreqRange(), 22050.0);
    EXPECT_EQ(m_graph.GetPointSpacing(), 2.0);  // 360 points on 360 units
    EXPECT_EQ(m_graph.GetGainScale(), 2.0);     // 200 units for 100 dB
}

// The tables after ComputeTables are those the paint leaves, bit for bit,
// and are the filter's response; the coefficients of a larger count stay
// beyond the ones in use, as after the view's paint.
TEST_F(KelpaGraphTest, ComputeTablesFillsWhatThePaintFills)
{
    KelpaViewHolder painted;
    CKelpaGraph paintedGraph(painted.view);
    for (CKelpaGraph* pGraph : {&m_graph, &paintedGraph}) {
        pGraph->ConfirmTapCount(40);
        pGraph->ComputeTables();
        pGraph->ConfirmTapCount(7);
    }
    m_graph.ComputeTables();
    PaintWith([&](CDC* pDC) { painted.view.OnDraw(pDC); });

    for (int k = 0; k < kSweepPoints; k++) {
        EXPECT_EQ(m_graph.GetGain()[k], paintedGraph.GetGain()[k]) << k;
        EXPECT_EQ(m_graph.GetPhase()[k], paintedGraph.GetPhase()[k]) << k;
    }
    for (int n = 0; n < kMaxTaps; n++)
        EXPECT_EQ(
            m_graph.GetCoefficients()[n], paintedGraph.GetCoefficients()[n])
            << n;
    EXPECT_EQ(m_graph.GetCoefficients()[6], 1.0 / 7);
    EXPECT_EQ(m_graph.GetCoefficients()[39], 1.0 / 40);

    const double w = SweepOmega(50, m_graph.GetPi());
    EXPECT_NEAR(m_graph.GetGain()[50],
        10.0 * std::log10(static_cast<double>(reference::PowerGain(7, w))),
        1e-9);
    const MovingAverageFilter filter = m_graph.GetFilter();
    EXPECT_EQ(filter.m_tapN, 7);
    EXPECT_EQ(filter.m_h, m_graph.GetCoefficients());
}

// The graph drawn through the handle is the view's own picture.
TEST_F(KelpaGraphTest, DrawGraphDrawsThePaintsGraph)
{
    m_graph.ConfirmTapCount(5);
    m_graph.SetScale(60.0, 10000.0);
    const QImage onDraw
        = PaintWith([&](CDC* pDC) { m_holder.view.OnDraw(pDC); });
    const QImage drawn = PaintWith([&](CDC* pDC) {
        m_graph.ComputeTables();
        m_graph.DrawGraph(pDC, m_graph.GetPhase());
    });
    EXPECT_TRUE(drawn == onDraw);
    // And with a phase of its own: the phase curve is drawn from it.
    double flat[kSweepPoints] = {};
    const QImage flatPhase
        = PaintWith([&](CDC* pDC) { m_graph.DrawGraph(pDC, flat); });
    EXPECT_FALSE(flatPhase == onDraw);
    EXPECT_EQ(flatPhase.pixel(100 + 90, 60 + 140), qRgb(0, 255, 0));
}

}  // namespace
