// The further views' numbers against the moving average's closed forms:
// h[n] = 1/N for n < N, s[n] = min(n + 1, N) / N, the zeros the N-th roots
// of unity but 1, a delay of (N - 1) / 2 samples away from the nulls, and
// numpy.unwrap's rule for the phase.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/FilterPlots.h"
#include "analysis/MovingAverageFilter.h"
#include "analysis/SweepData.h"

namespace {

const int kTapCounts[] = {1, 2, 7, 20, 100};

TEST(FilterPlots, ResponsesAreTheClosedForms)
{
    for (const int n : kTapCounts) {
        const std::vector<double> h = ImpulseResponse(n);
        const std::vector<double> s = StepResponse(n);
        ASSERT_EQ(static_cast<int>(h.size()), ResponseSampleCount(n));
        ASSERT_EQ(h.size(), s.size());
        // Past the last coefficient, so that its end shows.
        EXPECT_GE(static_cast<int>(h.size()), n + 5);
        for (int k = 0; k < static_cast<int>(h.size()); k++) {
            EXPECT_EQ(h[k], k < n ? 1.0 / n : 0.0) << n << " taps, n=" << k;
            EXPECT_NEAR(
                s[k], std::min(k + 1, n) / static_cast<double>(n), 1e-14)
                << n << " taps, n=" << k;
        }
    }
}

TEST(FilterPlots, ZerosAreTheRootsOfUnityButOne)
{
    for (const int n : kTapCounts) {
        const std::vector<FilterZero> zeros = FilterZeros(n, 44100.0);
        ASSERT_EQ(static_cast<int>(zeros.size()), n - 1);
        EXPECT_EQ(PoleOrder(n), n - 1);
        for (const FilterZero& zero : zeros) {
            const std::complex<double> z(zero.re, zero.im);
            // A root of z^N - 1 and so of sum z^-k, k < N: H(z) = 0.
            std::complex<double> sum = 0.0;
            for (int k = 0; k < n; k++)
                sum += std::pow(z, -k);
            EXPECT_NEAR(std::abs(sum), 0.0, 1e-12)
                << n << " taps, k=" << zero.k;
            EXPECT_NEAR(std::abs(z), 1.0, 1e-15);
            EXPECT_NEAR(zero.frequency, zero.k * 44100.0 / n, 1e-9);
            EXPECT_NEAR(zero.angle, 2 * std::numbers::pi * zero.k / n, 1e-15);
        }
    }
}

// At the largest sampling frequency that gives data, each zero's frequency
// is a number below fs, though k * fs is not.
TEST(FilterPlots, ZerosFrequenciesAreFiniteWhereverTheSweepsAre)
{
    const double fs = LargestSweepFs();
    for (const FilterZero& zero : FilterZeros(100, fs)) {
        ASSERT_TRUE(std::isfinite(zero.frequency)) << zero.k;
        EXPECT_NEAR(zero.frequency / fs, zero.k / 100.0, 1e-15) << zero.k;
    }
}

TEST(FilterPlots, UnwrapKeepsNumpysRule)
{
    const double pi = std::numbers::pi;
    struct Case {
        std::vector<double> phase;
        std::vector<double> unwrapped;
    };
    const Case cases[] = {
        {{}, {}},
        {{0.5}, {0.5}},
        // A step under pi stays; one above pi goes the short way round.
        {{0.0, 3.0}, {0.0, 3.0}},
        {{3.0, -3.0}, {3.0, 2 * pi - 3.0}},
        {{-3.0, 3.0, -3.0}, {-3.0, 3.0 - 2 * pi, -3.0}},
        // Exactly pi stays as it went, up or down.
        {{0.0, pi}, {0.0, pi}},
        {{pi, 0.0}, {pi, 0.0}},
    };
    for (const Case& c : cases) {
        const std::vector<double> unwrapped = UnwrapPhase(c.phase);
        ASSERT_EQ(unwrapped.size(), c.unwrapped.size());
        for (std::size_t i = 0; i < unwrapped.size(); i++)
            EXPECT_NEAR(unwrapped[i], c.unwrapped[i], 1e-15) << i;
    }
}

// The delay is (N - 1) / 2 at every point it is given; the phase falls by
// that slope between points and jumps by about pi at each null between
// them, as many as the zeros below the last point.
TEST(FilterPlots, DelaySweepHasItsNullsWhereTheZerosAre)
{
    for (const int n : kTapCounts) {
        const PlotSettings settings = {n, 44100.0, 3.14159};
        const std::vector<DelayPoint> points = DelaySweep(settings);
        ASSERT_EQ(static_cast<int>(points.size()), kSweepPoints);
        int nNulls = 0;
        for (int i = 0; i + 1 < kSweepPoints; i++) {
            if (points[i].delay) {
                EXPECT_NEAR(*points[i].delay, (n - 1) / 2.0, 1e-6);
            }
            const double step = points[i + 1].unwrapped - points[i].unwrapped;
            const double slope
                = -(n - 1) / 2.0 * (points[i + 1].w - points[i].w);
            if (IsNullBetween(points, i)) {
                nNulls++;
                EXPECT_NEAR(step - slope, std::numbers::pi, 1e-9)
                    << n << " " << i;
            } else {
                EXPECT_NEAR(step, slope, 1e-9) << n << " taps, point " << i;
            }
        }
        // The zeros 2 pi k / N between the first and the last point.
        int nZeros = 0;
        for (int k = 1; k < n; k++) {
            const double w = 2 * std::numbers::pi * k / n;
            nZeros += w > points.front().w && w < points.back().w;
        }
        EXPECT_EQ(nNulls, nZeros) << n << " taps";
    }
}

// One header and a row a value, each number reading back as it is.
TEST(FilterPlots, CsvHoldsEveryValue)
{
    const PlotSettings settings = {7, 48000.0, 3.14159};
    struct Case {
        PlotKind kind;
        const char* pszHeader;
        int nRows;
    };
    const Case cases[] = {
        {PlotKind::Impulse, "n,impulse_response", ResponseSampleCount(7)},
        {PlotKind::Step, "n,step_response", ResponseSampleCount(7)},
        {PlotKind::Zeros, "kind,order,re,im,angle_rad,frequency_hz", 7},
        {PlotKind::Delay,
            "index,omega,frequency_hz,group_delay_samples,phase_unwrapped_rad",
            kSweepPoints},
    };
    for (const Case& c : cases) {
        std::istringstream text(PlotCsv(c.kind, settings));
        std::string strLine;
        std::getline(text, strLine);
        EXPECT_EQ(strLine, c.pszHeader);
        int nRows = 0;
        while (std::getline(text, strLine))
            nRows++;
        EXPECT_EQ(nRows, c.nRows) << PlotKindName(c.kind);
        EXPECT_EQ(PlotKindFromName(PlotKindName(c.kind)), c.kind);
    }
    EXPECT_EQ(PlotCsv(PlotKind::Step, settings).substr(16, 22),
        "0,0.14285714285714285\n");
    EXPECT_EQ(PlotCsv(PlotKind::Zeros, settings)
                  .substr(PlotCsv(PlotKind::Zeros, settings).rfind("pole")),
        "pole,6,0,0,0,0\n");
    // One tap: no zero and no pole, the header alone.
    EXPECT_EQ(PlotCsv(PlotKind::Zeros, {1, 48000.0, 3.14159}),
        "kind,order,re,im,angle_rad,frequency_hz\n");
    EXPECT_FALSE(PlotKindFromName("Impulse"));
}

}  // namespace
