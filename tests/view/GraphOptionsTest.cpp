// What the graph's menu adds to the window's picture: the true phase in
// place of the folded one, and the kept curves under the live ones.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "analysis/MovingAverageFilter.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/PainterSurface_p.h"
#include "framework/gdi/RecordingSurface.h"
#include "tests/support/KelpaViewHolder.h"
#include "tests/support/MovingAverageReference.h"
#include "tests/support/TestApplication.h"
#include "view/GraphOptions.h"
#include "view/KelpaGraph.h"
#include "view/WindowPicture.h"

namespace {

using afx::RecordedOperation;

constexpr int x0 = 100;
constexpr int y0 = 60;
const COLORREF kPhasePen = RGB(0, 255, 0);
const COLORREF kKeptPen = RGB(192, 192, 192);

class GraphOptionsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    void SetUp() override { m_holder.view.m_bReady = 1; }

    std::vector<RecordedOperation> Record()
    {
        afx::RecordingSurface surface;
        CDC dc(&surface);
        DrawWindowPicture(&dc, CKelpaGraph(m_holder.view), m_options);
        return surface.TakeOperations();
    }

    // The window's picture as a window of 640 x 400 pixels shows it.
    QImage Paint()
    {
        return PaintWith([this](CDC* pDC) {
            DrawWindowPicture(pDC, CKelpaGraph(m_holder.view), m_options);
        });
    }
    // The view's own picture, as printing draws it.
    QImage PaintOnDraw()
    {
        return PaintWith([this](CDC* pDC) { m_holder.view.OnDraw(pDC); });
    }
    static QImage PaintWith(const std::function<void(CDC*)>& draw)
    {
        QImage image(640, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        afx::PainterSurface surface(painter);
        CDC dc(&surface);
        draw(&dc);
        return image;
    }

    KelpaViewHolder m_holder;
    CGraphOptions m_options;
};

std::vector<RecordedOperation> LinesOf(
    const std::vector<RecordedOperation>& ops, COLORREF crPen)
{
    std::vector<RecordedOperation> lines;
    for (const RecordedOperation& op : ops) {
        if (op.nKind == RecordedOperation::LineTo && op.pen.crColor == crPen)
            lines.push_back(op);
    }
    return lines;
}

// A kept curve's label, "N=" and its tap count.
bool IsKeptLabel(const RecordedOperation& op)
{
    return op.nKind == RecordedOperation::TextOut
        && op.strText.Str().rfind("N=", 0) == 0;
}

// Without a choice, and before the graph shows whatever the choice, the
// window's picture is the view's own.
TEST_F(GraphOptionsTest, TheyStartUnchosenAndThenAddNothing)
{
    EXPECT_FALSE(m_options.m_bTruePhase);
    EXPECT_TRUE(m_options.GetKept().empty());
    EXPECT_TRUE(m_options.IsPlain());

    CKelpaView& view = m_holder.view;
    view.m_tapN = 16;
    EXPECT_TRUE(Paint() == PaintOnDraw());
    m_options.m_bTruePhase = TRUE;
    m_options.Keep(4);
    EXPECT_FALSE(m_options.IsPlain());
    EXPECT_FALSE(Paint() == PaintOnDraw());
    view.m_bReady = 0;
    EXPECT_TRUE(Paint() == PaintOnDraw());
}

// Each segment of the green curve ends where the argument of the response,
// worked in closed form, puts it: 25.5 units a radian from y0 + 140.
TEST_F(GraphOptionsTest, TruePhaseCurveIsTheArgumentOfTheResponse)
{
    CKelpaView& view = m_holder.view;
    m_options.m_bTruePhase = TRUE;
    for (int n : {1, 2, 7, 20, 100}) {
        view.m_tapN = n;
        std::vector<RecordedOperation> lines = LinesOf(Record(), kPhasePen);
        ASSERT_EQ(lines.size(), 180u) << n;  // 179 segments and the legend
        lines.pop_back();
        for (int k = 0; k < 179; k++) {
            const long double phase
                = reference::Phase(n, SweepOmega(k + 1, 3.14159));
            const long double units = 25.5L * phase;
            // Truncation decides a pixel; where the reference lies within
            // its rounding of a whole unit, or of the jump at pi, either
            // side will do.
            if (std::fabs(units - std::round(units)) < 1e-7L
                || reference::kPi - std::fabs(phase) < 1e-9L)
                continue;
            EXPECT_EQ(lines[k].at.logical.x, x0 + 2 * (k + 1));
            EXPECT_EQ(lines[k].at.logical.y,
                y0 + 140 - static_cast<int>(std::trunc(units)))
                << n << " taps, point " << k + 1;
        }
    }
}

// The kept curves are drawn first, so that every pixel of the picture
// without them is the same with them; they show in light grey where the
// picture has nothing, each with its label.
TEST_F(GraphOptionsTest, KeptCurvesLieUnderTheLiveOnes)
{
    CKelpaView& view = m_holder.view;
    view.m_tapN = 16;
    const QImage alone = Paint();
    ASSERT_TRUE(m_options.Keep(4));
    ASSERT_TRUE(m_options.Keep(8));
    const QImage kept = Paint();
    int nGrey = 0;
    for (int y = 0; y < alone.height(); y++) {
        for (int x = 0; x < alone.width(); x++) {
            if (alone.pixel(x, y) != qRgb(255, 255, 255))
                ASSERT_EQ(kept.pixel(x, y), alone.pixel(x, y)) << x << "," << y;
            else
                nGrey += kept.pixel(x, y) == qRgb(192, 192, 192);
        }
    }
    EXPECT_GT(nGrey, 1000);

    const std::vector<RecordedOperation> ops = Record();
    // Two curves of 179 segments for each kept count, before anything of
    // the live graph.
    EXPECT_EQ(LinesOf(ops, kKeptPen).size(), 2u * 2 * 179);
    std::vector<std::string> labels;
    std::size_t nLastKept = 0;
    for (std::size_t i = 0; i < ops.size(); i++) {
        if (ops[i].nKind == RecordedOperation::LineTo
            && ops[i].pen.crColor == kKeptPen)
            nLastKept = i;
        if (IsKeptLabel(ops[i])) {
            labels.push_back(ops[i].strText.Str());
            EXPECT_EQ(ops[i].textStyle.nBkMode, TRANSPARENT);
            nLastKept = i;
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"N=4", "N=4", "N=8", "N=8"}));
    std::size_t nFirstLive = nLastKept + 1;
    while (nFirstLive < ops.size()
        && ops[nFirstLive].nKind != RecordedOperation::TextOut)
        nFirstLive++;
    ASSERT_LT(nFirstLive, ops.size());
    EXPECT_EQ(ops[nFirstLive].strText, "Gain [dB]");
    EXPECT_EQ(ops[nFirstLive].textStyle.nBkMode, OPAQUE);
    EXPECT_EQ(ops[nFirstLive].textStyle.crText, RGB(0, 0, 0));
    EXPECT_EQ(LinesOf(ops, RGB(0, 0, 0)).size(), 4u);
}

// The labels of curves that end close together stack rather than cover
// one another.
TEST_F(GraphOptionsTest, LabelsOfKeptCurvesDoNotOverlap)
{
    CKelpaView& view = m_holder.view;
    view.m_tapN = 30;
    for (int n = 2; n <= 9; n++)
        ASSERT_TRUE(m_options.Keep(n));
    std::vector<QRect> labels;
    for (const RecordedOperation& op : Record()) {
        if (IsKeptLabel(op))
            labels.push_back(QRect(op.at.logical.x, op.at.logical.y, 24, 16));
    }
    ASSERT_EQ(labels.size(), 16u);
    for (std::size_t i = 0; i < labels.size(); i++) {
        for (std::size_t j = i + 1; j < labels.size(); j++)
            EXPECT_FALSE(labels[i].intersects(labels[j])) << i << " " << j;
    }
}

// Wherever odd settings put the curves' ends, their labels stay on the
// plot area, and a curve with no segment drawn has none.
TEST_F(GraphOptionsTest, LabelsStayOnThePlotArea)
{
    CKelpaView& view = m_holder.view;
    m_options.Keep(4);
    const struct {
        double fs;
        double freqRange;
        double ampRange;
        std::size_t nLabels;
    } cases[] = {{-44100.0, 22050.0, 100.0, 2}, {44100.0, 22050.0, -1e-9, 2},
        {1e300, 1e-300, 100.0, 0}, {0.0, 0.0, 100.0, 2}};
    for (const auto& c : cases) {
        view.m_fs = c.fs;
        view.m_freqRange = c.freqRange;
        view.m_ampRange = c.ampRange;
        std::size_t nLabels = 0;
        for (const RecordedOperation& op : Record()) {
            if (!IsKeptLabel(op))
                continue;
            ++nLabels;
            EXPECT_TRUE(
                QRect(x0, y0, 360, 240)
                    .contains(QRect(op.at.logical.x, op.at.logical.y, 24, 16)))
                << c.fs << " " << c.freqRange << " " << c.ampRange;
        }
        EXPECT_EQ(nLabels, c.nLabels) << c.fs << " " << c.freqRange;
    }
}

TEST_F(GraphOptionsTest, KeepsEachTapCountOnceAndEightAtMost)
{
    CGraphOptions options;
    EXPECT_TRUE(options.Keep(10));
    EXPECT_FALSE(options.CanKeep(10));
    EXPECT_FALSE(options.Keep(10));
    for (int n = 1; n <= 7; n++)
        EXPECT_TRUE(options.Keep(n));
    EXPECT_EQ(options.GetKept().size(), 8u);
    EXPECT_FALSE(options.CanKeep(20));
    EXPECT_FALSE(options.Keep(20));
    EXPECT_EQ(options.GetKept().front(), 10);
    options.ClearKept();
    EXPECT_TRUE(options.GetKept().empty());
    EXPECT_TRUE(options.CanKeep(20));
}

}  // namespace
