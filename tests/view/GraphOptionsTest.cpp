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
#include "tests/view/WindowPictureRecording.h"
#include "view/GraphOptions.h"
#include "view/KelpaGraph.h"
#include "view/KeptPalette.h"
#include "view/WindowPicture.h"

namespace {

using afx::RecordedOperation;
using viewtest::LinesOf;
using viewtest::Texts;

constexpr int x0 = 100;
constexpr int y0 = 60;
const COLORREF kPhasePen = RGB(0, 255, 0);

class GraphOptionsTest : public viewtest::WindowPictureTest {
protected:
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
};

// The boxes of every text of a recording, as the recording surface
// measures them.
std::vector<QRect> TextBoxes(const std::vector<RecordedOperation>& ops)
{
    afx::RecordingSurface surface;
    std::vector<QRect> boxes;
    for (const RecordedOperation& op : ops) {
        if (op.nKind != RecordedOperation::TextOut)
            continue;
        const SIZE size = surface.GetTextExtent(op.strText, op.font);
        boxes.push_back(
            QRect(op.at.logical.x, op.at.logical.y, size.cx, size.cy));
    }
    return boxes;
}

// Without a choice, and before the graph shows whatever the choice, the
// window's picture is the view's own.
TEST_F(GraphOptionsTest, TheyStartUnchosenAndThenAddNothing)
{
    EXPECT_FALSE(m_options.m_bTruePhase);
    EXPECT_TRUE(m_options.GetKept().empty());
    EXPECT_TRUE(m_options.IsPlain());

    CKelpaView& view = m_holder.view;
    CKelpaGraph(view).ConfirmTapCount(16);
    EXPECT_TRUE(Paint() == PaintOnDraw());
    m_options.m_bTruePhase = TRUE;
    m_options.Keep(4);
    EXPECT_FALSE(m_options.IsPlain());
    EXPECT_FALSE(Paint() == PaintOnDraw());
    view.m_bReady = 0;  // the view's field itself: no command does this
    EXPECT_TRUE(Paint() == PaintOnDraw());
}

// Each segment of the green curve ends where the argument of the response,
// worked in closed form, puts it: 25.5 units a radian from y0 + 140.
TEST_F(GraphOptionsTest, TruePhaseCurveIsTheArgumentOfTheResponse)
{
    CKelpaView& view = m_holder.view;
    m_options.m_bTruePhase = TRUE;
    for (int n : {1, 2, 7, 20, 100}) {
        CKelpaGraph(view).ConfirmTapCount(n);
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
// without them is the same with them; each shows in its own colour where
// the picture has nothing, and the legend names it beside a stroke of it.
TEST_F(GraphOptionsTest, KeptCurvesLieUnderTheLiveOnesInTheirColours)
{
    CKelpaView& view = m_holder.view;
    CKelpaGraph(view).ConfirmTapCount(16);
    const QImage alone = Paint();
    ASSERT_TRUE(m_options.Keep(4));
    ASSERT_TRUE(m_options.Keep(8));
    const QImage kept = Paint();
    int nShown[2] = {0, 0};
    for (int y = 0; y < alone.height(); y++) {
        for (int x = 0; x < alone.width(); x++) {
            if (alone.pixel(x, y) != qRgb(255, 255, 255)) {
                ASSERT_EQ(kept.pixel(x, y), alone.pixel(x, y)) << x << "," << y;
                continue;
            }
            for (int i = 0; i < 2; i++) {
                const COLORREF cr = graph::KeptCurveColor(i);
                nShown[i] += kept.pixel(x, y)
                    == qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr));
            }
        }
    }
    EXPECT_GT(nShown[0], 500);
    EXPECT_GT(nShown[1], 500);

    const std::vector<RecordedOperation> ops = Record();
    // Two curves of 179 segments for each kept count, before anything of
    // the live graph, and one stroke in the legend after it.
    for (int i = 0; i < 2; i++) {
        const std::vector<RecordedOperation> lines
            = LinesOf(ops, graph::KeptCurveColor(i));
        ASSERT_EQ(lines.size(), 2u * 179 + 1) << i;
        EXPECT_GT(lines.back().at.logical.y, y0 + 240);
    }
    std::size_t nFirstText = 0;
    while (ops[nFirstText].nKind != RecordedOperation::TextOut)
        nFirstText++;
    EXPECT_EQ(ops[nFirstText].strText, "Gain [dB]");
    EXPECT_EQ(LinesOf(ops, RGB(0, 0, 0)).size(), 4u);
    const std::vector<std::string> texts = Texts(ops);
    const std::vector<std::string> legend(texts.end() - 3, texts.end());
    EXPECT_EQ(legend, (std::vector<std::string>{"表示中 N=16", "N=4", "N=8"}));
}

// For one to eight kept curves, with the true phase and without, at the
// default settings and at some that crowd the labels: no text of the
// picture covers another, and the legend keeps below the plot area and its
// frequency labels, where no curve goes.
TEST_F(GraphOptionsTest, NoTextCoversAnotherForOneToEightKept)
{
    CKelpaView& view = m_holder.view;
    const struct {
        double fs;
        double ampRange;
        int nTaps;
    } settings[]
        = {{44100.0, 100.0, 100}, {8000.0, 1e9, 7}, {-44100.0, 60.0, 1}};
    for (const auto& setting : settings) {
        CKelpaGraph(view).SetFs(setting.fs);
        CKelpaGraph(view).SetScale(setting.ampRange, setting.fs / 2.0);
        CKelpaGraph(view).ConfirmTapCount(setting.nTaps);
        for (const BOOL bTruePhase : {FALSE, TRUE}) {
            m_options.m_bTruePhase = bTruePhase;
            m_options.ClearKept();
            for (int nKept = 1; nKept <= 8; nKept++) {
                ASSERT_TRUE(m_options.Keep(nKept == 1 ? 100 : nKept * 12));
                SCOPED_TRACE(testing::Message()
                    << setting.fs << " Hz, " << nKept << " kept, true phase "
                    << bTruePhase);
                const std::vector<RecordedOperation> ops = Record();
                const std::vector<QRect> boxes = TextBoxes(ops);
                const std::vector<std::string> texts = Texts(ops);
                const std::size_t nLegend = 1 + nKept + (bTruePhase ? 1 : 0);
                ASSERT_GT(boxes.size(), nLegend);
                for (std::size_t i = 0; i < boxes.size(); i++) {
                    for (std::size_t j = i + 1; j < boxes.size(); j++)
                        EXPECT_FALSE(boxes[i].intersects(boxes[j]))
                            << texts[i] << " / " << texts[j];
                }
                for (std::size_t i = boxes.size() - nLegend; i < boxes.size();
                     i++)
                    EXPECT_GT(boxes[i].top(), y0 + 250 + 16) << texts[i];
            }
        }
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
