// The readout's numbers against what the view drew: the sweep point nearest
// to the pointer among the drawn ones, and its values from the view's own
// tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/MovingAverageFilter.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/RecordingSurface.h"
#include "tests/support/KelpaViewHolder.h"
#include "tests/support/MovingAverageReference.h"
#include "view/GraphOptions.h"
#include "view/GraphReadout.h"
#include "view/KelpaGraph.h"

namespace {

using afx::RecordedOperation;

const COLORREF kGain = RGB(255, 0, 0);

struct SpacingCase {
    const char* pszName;
    double fs;
    double freqRange;
};

class KelpaViewReadoutTest : public testing::TestWithParam<SpacingCase> {
protected:
    // Paints as the screen does and returns the x of each drawn point of
    // the gain curve, by its index; points after the last drawn segment
    // are not there. Drawn segments are 0 .. n - 1 in order, so segment k
    // starts at point k.
    std::vector<int> PaintAndCollectDrawnX()
    {
        afx::RecordingSurface surface;
        CDC dc(&surface);
        m_holder.view.OnDraw(&dc);
        std::vector<RecordedOperation> lines;
        for (const RecordedOperation& op : surface.GetOperations()) {
            if (op.nKind == RecordedOperation::LineTo
                && op.pen.crColor == kGain)
                lines.push_back(op);
        }
        lines.pop_back();  // the legend line
        std::vector<int> xs;
        for (const RecordedOperation& op : lines)
            xs.push_back(op.from.logical.x);
        if (!lines.empty())
            xs.push_back(lines.back().at.logical.x);
        return xs;
    }

    KelpaViewHolder m_holder;
    CGraphOptions m_options;
    // The view's readout, without the window it would be a hook of.
    CGraphReadout m_readout{&m_holder.view, &m_options};
};

// For every pointer x across the plot area, the point the readout names is
// the nearest drawn point inside the area, the first of equals.
TEST_P(KelpaViewReadoutTest, NamesTheNearestDrawnPoint)
{
    CKelpaView& view = m_holder.view;
    CKelpaGraph(view).ConfirmTapCount();
    CKelpaGraph(view).SetFs(GetParam().fs);
    CKelpaGraph(view).SetScale(
        CKelpaGraph(view).GetAmpRange(), GetParam().freqRange);
    const std::vector<int> xs = PaintAndCollectDrawnX();
    for (int px = 100; px <= 460; px++) {
        int nExpected = -1;
        int nBest = 0;
        for (int k = 0; k < static_cast<int>(xs.size()); k++) {
            if (xs[k] < 100 || xs[k] > 460)
                continue;
            const int nDistance = std::abs(px - xs[k]);
            if (nExpected < 0 || nDistance < nBest) {
                nExpected = k;
                nBest = nDistance;
            }
        }
        EXPECT_EQ(m_readout.ReadoutPointAt(CPoint(px, 150)), nExpected)
            << "x " << px;
    }
}

INSTANTIATE_TEST_SUITE_P(Spacings, KelpaViewReadoutTest,
    testing::Values(SpacingCase{"defaults_dx_2", 44100.0, 22050.0},
        SpacingCase{"dx_2_205", 44100.0, 20000.0},
        SpacingCase{"dx_4", 44100.0, 11025.0},
        SpacingCase{"dx_1", 44100.0, 44100.0},
        SpacingCase{"dx_0", 0.0, 22050.0},
        SpacingCase{"dx_not_a_number", 0.0, 0.0},
        SpacingCase{"dx_infinite", 44100.0, 0.0},
        SpacingCase{"dx_negative", -44100.0, 22050.0}),
    [](const testing::TestParamInfo<SpacingCase>& info) {
        return std::string(info.param.pszName);
    });

class KelpaViewReadoutValuesTest : public testing::Test {
protected:
    void Paint()
    {
        afx::RecordingSurface surface;
        CDC dc(&surface);
        m_holder.view.OnDraw(&dc);
    }

    KelpaViewHolder m_holder;
    CGraphOptions m_options;
    // The view's readout, without the window it would be a hook of.
    CGraphReadout m_readout{&m_holder.view, &m_options};
};

TEST_F(KelpaViewReadoutValuesTest, NothingOutsideThePlotAreaOrOverTheText)
{
    CKelpaView& view = m_holder.view;
    // The introductory text: no point anywhere.
    EXPECT_EQ(m_readout.ReadoutPointAt(CPoint(200, 150)), -1);
    CKelpaGraph(view).ConfirmTapCount();
    Paint();
    const CPoint inside[] = {{100, 60}, {460, 300}, {280, 180}};
    for (const CPoint& point : inside)
        EXPECT_GE(m_readout.ReadoutPointAt(point), 0)
            << point.x << "," << point.y;
    const CPoint outside[]
        = {{99, 150}, {461, 150}, {200, 59}, {200, 301}, {50, 50}, {-5, -5}};
    for (const CPoint& point : outside)
        EXPECT_EQ(m_readout.ReadoutPointAt(point), -1)
            << point.x << "," << point.y;
}

// The tip's first three lines, as drawn; the lines of the true response
// follow.
std::string Expected(double frequency, double gain, double phase)
{
    char sz[200];
    std::snprintf(sz, sizeof(sz),
        "周波数 %.3f Hz\nｹﾞｲﾝ %.3f dB\n位相 %.3f rad\n", frequency, gain,
        phase);
    return sz;
}

bool StartsWith(const CString& str, const std::string& strStart)
{
    return str.Str().rfind(strStart, 0) == 0;
}

// The frequency that point k's values belong to, w(k) fs / 2 pi, worked in
// long double from the program's pi and pi itself.
double PointFrequency(int k, double fs)
{
    const long double w = k * 3.14159L / 180.0L + 0.001L;
    return static_cast<double>(w * fs / (2.0L * reference::kPi));
}

TEST_F(KelpaViewReadoutValuesTest, ShowsThePointsValuesFromTheTablesOfThePaint)
{
    CKelpaView& view = m_holder.view;
    CKelpaGraph(view).ConfirmTapCount();
    Paint();
    // Point 45 lies at x0 + 90 with the defaults; its values are those of
    // w = 0.7863975, 5519.514 Hz, not of 45 x 44100 / 360 = 5512.5 Hz.
    ASSERT_EQ(m_readout.ReadoutPointAt(CPoint(190, 100)), 45);
    EXPECT_NEAR(PointFrequency(45, 44100.0), 5519.514, 0.0005);
    EXPECT_PRED2(StartsWith, m_readout.GetReadoutText(45),
        Expected(PointFrequency(45, 44100.0), CKelpaGraph(view).GetGain()[45],
            CKelpaGraph(view).GetPhase()[45]));
    // Point 0 is w = 0.001, not 0 Hz.
    EXPECT_PRED2(StartsWith, m_readout.GetReadoutText(0), "周波数 7.019 Hz\n");

    // The numbers are the tables' as the paint left them, not computed
    // again.
    view.m_gain[45] = -12.3456;  // the view's field itself
    view.m_phase[45] = 0.5;      // the view's field itself
    EXPECT_PRED2(StartsWith, m_readout.GetReadoutText(45),
        Expected(PointFrequency(45, 44100.0), -12.346, 0.5));
    // The view's field itself:
    view.m_gain[45] = -std::numeric_limits<double>::infinity();
    EXPECT_NE(m_readout.GetReadoutText(45).Find("-inf dB"), -1);

    // A point where the spacing is not whole: 2.205 units per point.
    CKelpaGraph(view).SetScale(CKelpaGraph(view).GetAmpRange(), 20000.0);
    Paint();
    ASSERT_EQ(m_readout.ReadoutPointAt(CPoint(100 + 359, 100)), 163);
    EXPECT_PRED2(StartsWith, m_readout.GetReadoutText(163),
        Expected(PointFrequency(163, 44100.0), CKelpaGraph(view).GetGain()[163],
            CKelpaGraph(view).GetPhase()[163]));
}

// At 20 taps the point drawn near 7350 Hz is point 60: its gain of
// -21.207 dB belongs to 7357.013 Hz, and the tip says so.
TEST_F(KelpaViewReadoutValuesTest, NamesTheFrequencyTheValuesBelongTo)
{
    CKelpaView& view = m_holder.view;
    CKelpaGraph(view).ConfirmTapCount(20);
    Paint();
    EXPECT_PRED2(StartsWith, m_readout.GetReadoutText(60),
        "周波数 7357.013 Hz\nｹﾞｲﾝ -21.207 dB\n");
}

// A value in Hz or ms that the sampling frequency cannot give shows as a
// dash, never as a zero or an infinity that would read as real: none of
// them without a sampling frequency above 0 or where the sweep's
// frequencies overflow, and a delay in ms that overflows by itself.
TEST_F(KelpaViewReadoutValuesTest, ShowsADashForAValueInHzOrMsItCannotGive)
{
    CKelpaView& view = m_holder.view;
    CKelpaGraph(view).ConfirmTapCount(20);
    struct Case {
        double fs;
        const char* pszFrequency;
        const char* pszMs;
        const char* pszCutoff;
    };
    for (const Case& c : {Case{44100.0, "7357.013", "0.215", "977.752"},
             Case{0.0, "-", "-", "-"}, Case{-0.0, "-", "-", "-"},
             Case{-48000.0, "-", "-", "-"}, Case{1.7e308, "-", "-", "-"},
             Case{1e-306, "0.000", "-", "0.000"}}) {
        CKelpaGraph(view).SetFs(c.fs);
        Paint();
        const std::string strText = m_readout.GetReadoutText(60).Str();
        EXPECT_EQ(strText.substr(0, strText.find('\n')),
            std::string("周波数 ") + c.pszFrequency + " Hz")
            << c.fs;
        EXPECT_EQ(strText.substr(strText.find("\n群遅延")),
            std::string("\n群遅延 9.500 ｻﾝﾌﾟﾙ (") + c.pszMs
                + " ms)\n遮断周波数 (-3 dB) " + c.pszCutoff + " Hz")
            << c.fs;
    }
}

// A value that rounds to zero shows as 0.000, whatever its sign.
TEST_F(KelpaViewReadoutValuesTest, NoValueShowsAsMinusZero)
{
    CKelpaView& view = m_holder.view;
    CKelpaGraph(view).ConfirmTapCount();
    Paint();
    struct Case {
        double value;
        const char* pszShown;
    };
    for (const Case& c : {Case{-0.0004, "0.000"}, Case{-0.0, "0.000"},
             Case{-1e-300, "0.000"}, Case{0.0004, "0.000"},
             Case{-0.0006, "-0.001"}, Case{-10.0001, "-10.000"}}) {
        view.m_phase[45] = c.value;  // the view's field itself
        view.m_gain[45] = c.value;   // the view's field itself
        const std::string strText = m_readout.GetReadoutText(45).Str();
        EXPECT_NE(strText.find(std::string("ｹﾞｲﾝ ") + c.pszShown + " dB\n"),
            std::string::npos)
            << c.value << ": " << strText;
        EXPECT_NE(strText.find(std::string("\n位相 ") + c.pszShown + " rad"),
            std::string::npos)
            << c.value << ": " << strText;
    }
}

// The lines below the drawn values: the point's true phase and group delay,
// against the moving average's closed form, and the filter's cutoff,
// against a bisection of the closed form's power gain.
TEST_F(KelpaViewReadoutValuesTest, ShowsTheTruePhaseTheDelayAndTheCutoff)
{
    CKelpaView& view = m_holder.view;
    CKelpaGraph(view).ConfirmTapCount();
    struct Case {
        int nTaps;
        double fs;
        int nPoint;
    };
    for (const Case& c : {Case{2, 44100.0, 30}, Case{7, 8000.0, 100},
             Case{20, 44100.0, 60}, Case{100, 48000.0, 179}}) {
        CKelpaGraph(view).ConfirmTapCount(c.nTaps);
        CKelpaGraph(view).SetFs(c.fs);
        Paint();
        const long double w = SweepOmega(c.nPoint, 3.14159);
        // The power gain of 1/N rounded to a double, in closed form.
        const long double scale
            = std::pow(c.nTaps * CKelpaGraph(view).GetCoefficients()[0], 2);
        long double lo = 0.0L;
        long double hi = 2 * reference::kPi / c.nTaps;
        for (int i = 0; i < 200; i++) {
            const long double mid = (lo + hi) / 2;
            (scale * reference::PowerGain(c.nTaps, mid) > 0.5L ? lo : hi) = mid;
        }
        const double delay = (c.nTaps - 1) / 2.0;
        char sz[300];
        std::snprintf(sz, sizeof(sz),
            "\n真の位相 %.3f rad\n群遅延 %.3f ｻﾝﾌﾟﾙ (%.3f ms)\n"
            "遮断周波数 (-3 dB) %.3f Hz",
            static_cast<double>(reference::Phase(c.nTaps, w)), delay,
            delay / c.fs * 1000.0,
            static_cast<double>(hi * c.fs / (2 * reference::kPi)));
        const std::string strText = m_readout.GetReadoutText(c.nPoint).Str();
        EXPECT_EQ(strText.substr(strText.find("\n真の位相")), sz)
            << c.nTaps << " taps";
    }
    // Twenty taps at 44100 Hz: 9.5 samples are 0.215 ms, and the gain is
    // down 3 dB at 977.752 Hz (scipy's brentq on the closed form says
    // 977.75237).
    CKelpaGraph(view).ConfirmTapCount(20);
    CKelpaGraph(view).SetFs(44100.0);
    Paint();
    const std::string strText = m_readout.GetReadoutText(60).Str();
    EXPECT_NE(strText.find("\n群遅延 9.500 ｻﾝﾌﾟﾙ (0.215 ms)\n"
                           "遮断周波数 (-3 dB) 977.752 Hz"),
        std::string::npos)
        << strText;
}

TEST_F(KelpaViewReadoutValuesTest, SaysSoWhereThereIsNoCutoffOrNoDelay)
{
    CKelpaView& view = m_holder.view;
    CKelpaGraph(view).ConfirmTapCount(1);
    Paint();
    const std::string strOne = m_readout.GetReadoutText(90).Str();
    EXPECT_NE(
        strOne.find("\n真の位相 0.000 rad\n群遅延 0.000 ｻﾝﾌﾟﾙ (0.000 ms)\n"
                    "遮断周波数 (-3 dB) なし"),
        std::string::npos)
        << strOne;
    EXPECT_EQ(strOne.substr(strOne.rfind('\n') + 1), "遮断周波数 (-3 dB) なし");

    // A value of pi that puts point 179 on the zero of two taps at pi.
    CKelpaGraph(view).ConfirmTapCount(2);
    // The view's field itself: no command changes pi.
    view.m_pi = (std::numbers::pi - 0.001) * 180.0 / 179.0;
    Paint();
    const std::string strNull = m_readout.GetReadoutText(179).Str();
    EXPECT_NE(strNull.find("\n群遅延 なし (零点)\n"), std::string::npos)
        << strNull;
}

}  // namespace
