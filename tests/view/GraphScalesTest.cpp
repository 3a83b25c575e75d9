// The scales the graph's menu chooses for the window's picture: frequency
// on a logarithmic scale, the gain as |H| on a linear one, against the
// moving average's closed form; the readout finds its points where the
// picture draws them.
#include <gtest/gtest.h>

#include <QRect>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/MovingAverageFilter.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/RecordingSurface.h"
#include "tests/support/KelpaViewHolder.h"
#include "tests/support/MovingAverageReference.h"
#include "tests/view/WindowPictureRecording.h"
#include "view/GraphOptions.h"
#include "view/GraphReadout.h"
#include "view/KelpaGraph.h"
#include "view/WindowPicture.h"

namespace {

using afx::RecordedOperation;
using viewtest::Texts;

constexpr int x0 = 100;
constexpr int y0 = 60;
const COLORREF kGainPen = RGB(255, 0, 0);
const COLORREF kPhasePen = RGB(0, 255, 0);

class GraphScalesTest : public viewtest::WindowPictureTest { };

// The curve's segments, without the legend's stroke above the plot.
std::vector<RecordedOperation> CurveOf(
    const std::vector<RecordedOperation>& ops, COLORREF crPen)
{
    std::vector<RecordedOperation> lines = viewtest::LinesOf(ops, crPen);
    std::erase_if(lines,
        [](const RecordedOperation& op) { return op.at.logical.y <= y0 - 20; });
    return lines;
}

bool Has(const std::vector<std::string>& texts, const std::string& str)
{
    return std::find(texts.begin(), texts.end(), str) != texts.end();
}

// The frequency of sweep point k at 44100 Hz, in long double.
long double PointFrequency(int k)
{
    return (k * 3.14159L / 180.0L + 0.001L) * 44100.0L
        / (2.0L * reference::kPi);
}

// Truncation decides a pixel; where the reference lies within rounding of a
// whole unit, either side will do.
bool NearWhole(long double units)
{
    return std::fabs(units - std::round(units)) < 1e-7L;
}

// From 100 Hz, two decades below 22050, to 22050 Hz: each point at the
// logarithm of its own frequency, the first (7 Hz) left out; a line and a
// label at each power of ten, and the axis says it is logarithmic.
TEST_F(GraphScalesTest, LogFrequencyPutsEachPointAtTheLogarithmOfItsFrequency)
{
    m_options.m_bLogFrequency = TRUE;
    for (int n : {1, 2, 7, 20, 100}) {
        CKelpaGraph(m_holder.view).ConfirmTapCount(n);
        const std::vector<RecordedOperation> ops = Record();
        const std::vector<RecordedOperation> gain = CurveOf(ops, kGainPen);
        ASSERT_EQ(gain.size(), 178u) << n;
        EXPECT_EQ(CurveOf(ops, kPhasePen).size(), 178u) << n;
        const long double decades = std::log10(22050.0L / 100.0L);
        for (std::size_t i = 0; i < gain.size(); i++) {
            const int k = static_cast<int>(i) + 2;  // the segment's end
            const long double units
                = 360.0L * std::log10(PointFrequency(k) / 100.0L) / decades;
            if (NearWhole(units))
                continue;
            EXPECT_EQ(
                gain[i].at.logical.x, x0 + static_cast<int>(std::trunc(units)))
                << n << " taps, point " << k;
        }
    }
    const std::vector<std::string> texts = Texts(Record());
    for (const char* psz : {"[Hz, log]", "100", "1000", "10000", "22050"})
        EXPECT_TRUE(Has(texts, psz)) << psz;
    EXPECT_FALSE(Has(texts, "[Hz]"));
    // The decades' darker lines, at 100, 1000 and 10000 Hz.
    std::vector<int> decades;
    for (const RecordedOperation& op : Record()) {
        if (op.nKind == RecordedOperation::LineTo
            && op.pen.crColor == RGB(50, 50, 50)
            && op.at.logical.x == op.from.logical.x)
            decades.push_back(op.at.logical.x);
    }
    EXPECT_EQ(decades, (std::vector<int>{x0, x0 + 153, x0 + 307}));
}

// |H| = 1 on the 0 dB line and 0 on the plot's bottom edge, 200 units
// between, for each point of the closed form's magnitude.
TEST_F(GraphScalesTest, LinearGainDrawsTheMagnitude)
{
    m_options.m_bLinearGain = TRUE;
    for (int n : {1, 2, 7, 20, 100}) {
        CKelpaGraph(m_holder.view).ConfirmTapCount(n);
        const std::vector<RecordedOperation> gain = CurveOf(Record(), kGainPen);
        ASSERT_EQ(gain.size(), 179u) << n;
        for (int k = 0; k < 179; k++) {
            const long double w = SweepOmega(k + 1, 3.14159);
            const long double units
                = 200.0L * std::fabs(reference::Dirichlet(n, w)) - 200.0L;
            if (NearWhole(units))
                continue;
            EXPECT_EQ(gain[k].at.logical.x, x0 + 2 * (k + 1));
            EXPECT_EQ(gain[k].at.logical.y,
                y0 + 40 - static_cast<int>(std::trunc(units)))
                << n << " taps, point " << k + 1;
        }
    }
    const std::vector<std::string> texts = Texts(Record());
    for (const char* psz : {"Gain [linear]", "  1.0", "  0.5", "  0.0"})
        EXPECT_TRUE(Has(texts, psz)) << psz;
    EXPECT_FALSE(Has(texts, "Gain [dB]"));
}

// The readout names each drawn point where the logarithmic picture draws
// it, and puts its marker on the linear magnitude's curve.
TEST_F(GraphScalesTest, TheReadoutFindsThePointsWhereThePictureDrawsThem)
{
    m_options.m_bLogFrequency = TRUE;
    m_options.m_bLinearGain = TRUE;
    CKelpaGraph(m_holder.view).ConfirmTapCount(20);
    const std::vector<RecordedOperation> gain = CurveOf(Record(), kGainPen);
    ASSERT_EQ(gain.size(), 178u);
    CGraphReadout readout(&m_holder.view, &m_options);
    // Points crowd at the right end; of those drawn at one x, the first.
    int nFirstAtX = 1;
    int xLast = gain.front().from.logical.x;
    for (std::size_t i = 0; i < gain.size(); i++) {
        const int k = static_cast<int>(i) + 2;
        const int x = gain[i].at.logical.x;
        if (x != xLast)
            nFirstAtX = k;
        xLast = x;
        EXPECT_EQ(readout.ReadoutPointAt(CPoint(x, 150)), nFirstAtX) << k;
    }
    EXPECT_EQ(readout.ReadoutPointAt(CPoint(x0, 150)), 1);
}

// Odd ranges give no scale to draw on or labels crowding each other: no
// curve leaves the plot area, no text covers another, nothing is not a
// number.
TEST_F(GraphScalesTest, OddRangesDrawInsideThePlotAndNoTextCoversAnother)
{
    m_options.m_bLogFrequency = TRUE;
    m_options.m_bLinearGain = TRUE;
    m_options.m_bTruePhase = TRUE;
    for (int n = 1; n <= 8; n++)
        m_options.Keep(n * 11);
    CKelpaView& view = m_holder.view;
    const struct {
        double fs;
        double freqRange;
    } cases[] = {{44100.0, 22050.0}, {44100.0, 12000.0}, {8000.0, 999.0},
        {44100.0, 1e6}, {44100.0, 0.0}, {-44100.0, 22050.0}, {44100.0, -5.0},
        {1e300, 1e300}, {44100.0, NAN}, {44100.0, 1e-300}};
    afx::RecordingSurface measure;
    for (const auto& c : cases) {
        CKelpaGraph(view).SetFs(c.fs);
        CKelpaGraph(view).SetScale(
            CKelpaGraph(view).GetAmpRange(), c.freqRange);
        SCOPED_TRACE(testing::Message() << c.fs << " Hz, " << c.freqRange);
        const std::vector<RecordedOperation> ops = Record();
        std::vector<QRect> boxes;
        for (const RecordedOperation& op : ops) {
            if (op.nKind == RecordedOperation::LineTo
                && op.at.logical.y > y0 - 20 && op.at.logical.y < y0 + 250) {
                EXPECT_GE(op.at.logical.x, x0);
                EXPECT_LE(op.at.logical.x, x0 + 360);
                EXPECT_GE(op.from.logical.x, x0);
                EXPECT_LE(op.from.logical.x, x0 + 360);
            }
            if (op.nKind != RecordedOperation::TextOut)
                continue;
            EXPECT_EQ(op.strText.Str().find("nan"), std::string::npos);
            const SIZE size = measure.GetTextExtent(op.strText, op.font);
            boxes.push_back(
                QRect(op.at.logical.x, op.at.logical.y, size.cx, size.cy));
        }
        const std::vector<std::string> texts = Texts(ops);
        for (std::size_t i = 0; i < boxes.size(); i++) {
            for (std::size_t j = i + 1; j < boxes.size(); j++)
                EXPECT_FALSE(boxes[i].intersects(boxes[j]))
                    << texts[i] << " / " << texts[j];
        }
    }
}

}  // namespace
