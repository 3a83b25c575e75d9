#include <gtest/gtest.h>

#include <ostream>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "analysis/MovingAverageFilter.h"
#include "analysis/ViewDefaults.h"

namespace {

// The view's tables, with entries past the sweep filled with a marker so
// that a stray write shows.
struct Tables {
    double h[kMaxTaps] = {};
    double gain[400];
    double phase[400];

    Tables()
    {
        for (int i = 0; i < 400; i++)
            gain[i] = phase[i] = kMarker;
    }

    void Compute(int nTapN)
    {
        MakeCoefficients(nTapN, h);
        ComputeResponse({nTapN, kProgramPi, h}, gain, phase);
    }

    static constexpr double kMarker = -12345.678;
};

// The program's pi, which the view starts from and the exporter computes
// with: the double nearest to 3.14159, by its bits.
TEST(MovingAverageFilter, ProgramPiIsTheDoubleNearest314159)
{
    EXPECT_EQ(std::bit_cast<std::uint64_t>(kProgramPi), 0x400921F9F01B866EULL);
}

TEST(MovingAverageFilter, OneTapPassesEverythingUnchanged)
{
    Tables t;
    t.Compute(1);
    EXPECT_EQ(t.h[0], 1.0);
    EXPECT_EQ(t.h[1], 0.0);
    for (int i = 0; i < kSweepPoints; i++) {
        EXPECT_EQ(t.gain[i], 0.0) << i;
        EXPECT_EQ(t.phase[i], 0.0) << i;
    }
}

struct KnownPoint {
    int nTapN;
    int nPoint;
    double gain;
    double gainTolerance;
    double phase;
    double phaseTolerance;
};

void PrintTo(const KnownPoint& c, std::ostream* os)
{
    *os << "N=" << c.nTapN << " point " << c.nPoint;
}

class MovingAverageKnownPoints : public testing::TestWithParam<KnownPoint> { };

TEST_P(MovingAverageKnownPoints, MatchesTheWorkedValues)
{
    const KnownPoint& p = GetParam();
    Tables t;
    t.Compute(p.nTapN);
    EXPECT_NEAR(t.gain[p.nPoint], p.gain, p.gainTolerance);
    EXPECT_NEAR(t.phase[p.nPoint], p.phase, p.phaseTolerance);
}

INSTANTIATE_TEST_SUITE_P(Worked, MovingAverageKnownPoints,
    testing::Values(KnownPoint{2, 0, -1.08574e-6, 1e-11, -0.0005, 1e-12},
        KnownPoint{2, 90, -3.014639, 1e-6, -0.7858975, 1e-7},
        KnownPoint{2, 180, -66.04368, 1e-5, 1.5702977, 1e-7},
        KnownPoint{10, 0, -3.58293e-5, 1e-10, -0.0045, 1e-12},
        KnownPoint{10, 180, -66.04371, 1e-5, 1.5663083, 1e-7},
        KnownPoint{100, 0, -0.00361906, 1e-8, -0.0495, 1e-12}),
    [](const testing::TestParamInfo<KnownPoint>& info) {
        // Appended piece by piece: GCC 12 takes "N" + std::to_string(...)
        // for an overlapping copy (-Wrestrict) in a Release build.
        std::string strName = "N";
        strName += std::to_string(info.param.nTapN);
        strName += "Point";
        strName += std::to_string(info.param.nPoint);
        return strName;
    });

TEST(MovingAverageFilter, TwoTapsFollowTheirClosedForm)
{
    Tables t;
    t.Compute(2);
    for (int i = 0; i < kSweepPoints; i++) {
        const double w = (i * kProgramPi) / 180.0 + 0.001;
        EXPECT_NEAR(
            t.gain[i], 10.0 * std::log10((1.0 + std::cos(w)) / 2.0), 1e-9)
            << i;
        EXPECT_NEAR(
            t.phase[i], std::atan(-std::sin(w) / (1.0 + std::cos(w))), 1e-9)
            << i;
    }
}

TEST(MovingAverageFilter, HundredTapsAreAllOneHundredth)
{
    Tables t;
    t.Compute(100);
    for (int j = 0; j < kMaxTaps; j++)
        EXPECT_EQ(t.h[j], 0.01) << j;
}

TEST(MovingAverageFilter, EveryTapCountGivesFiniteValuesWithTheKnownMinimum)
{
    double lowest = std::numeric_limits<double>::infinity();
    int nLowestTaps = 0;
    int nLowestPoint = 0;
    for (int n = 1; n <= kMaxTaps; n++) {
        Tables t;
        t.Compute(n);
        for (int i = 0; i < kSweepPoints; i++) {
            ASSERT_TRUE(std::isfinite(t.gain[i])) << n << " " << i;
            ASSERT_TRUE(std::isfinite(t.phase[i])) << n << " " << i;
            ASSERT_GE(t.phase[i], -M_PI / 2) << n << " " << i;
            ASSERT_LE(t.phase[i], M_PI / 2) << n << " " << i;
            if (t.gain[i] < lowest) {
                lowest = t.gain[i];
                nLowestTaps = n;
                nLowestPoint = i;
            }
        }
        for (int i = kSweepPoints; i < 400; i++) {
            ASSERT_EQ(t.gain[i], Tables::kMarker) << n << " " << i;
            ASSERT_EQ(t.phase[i], Tables::kMarker) << n << " " << i;
        }
    }
    EXPECT_EQ(nLowestTaps, 53);
    EXPECT_EQ(nLowestPoint, 129);
    EXPECT_NEAR(lowest, -104.98, 0.005);
}

// The one-point form of the engine, which finer sweeps use, is the sweep's
// to the bit at every sweep point, however the sweep comes to be worked.
TEST(MovingAverageFilter, ResponseAtASweepPointIsTheSweepsValue)
{
    for (int n = 1; n <= kMaxTaps; n++) {
        Tables t;
        t.Compute(n);
        for (int i = 0; i < kSweepPoints; i++) {
            double gain = 0.0;
            double phase = 0.0;
            ComputeResponseAt({n, kProgramPi, t.h},
                (i * kProgramPi) / 180.0 + 0.001, &gain, &phase);
            ASSERT_EQ(std::bit_cast<std::uint64_t>(gain),
                std::bit_cast<std::uint64_t>(t.gain[i]))
                << n << " " << i;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(phase),
                std::bit_cast<std::uint64_t>(t.phase[i]))
                << n << " " << i;
        }
    }
}

TEST(MovingAverageFilter, CoefficientsPastTheTapCountAreLeftAlone)
{
    double h[kMaxTaps];
    for (double& v : h)
        v = 7.0;
    MakeCoefficients(3, h);
    EXPECT_EQ(h[0], 1.0 / 3.0);
    EXPECT_EQ(h[2], 1.0 / 3.0);
    EXPECT_EQ(h[3], 7.0);
    EXPECT_EQ(h[99], 7.0);
}

TEST(MovingAverageFilter, ShrinkingTheTapCountMatchesAFreshStart)
{
    Tables reused;
    reused.Compute(20);
    reused.Compute(5);
    for (int j = 5; j < 20; j++)
        EXPECT_EQ(reused.h[j], 0.05) << j;
    EXPECT_EQ(reused.h[20], 0.0);

    Tables fresh;
    fresh.Compute(5);
    for (int i = 0; i < kSweepPoints; i++) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(reused.gain[i]),
            std::bit_cast<std::uint64_t>(fresh.gain[i]))
            << i;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(reused.phase[i]),
            std::bit_cast<std::uint64_t>(fresh.phase[i]))
            << i;
    }
}

TEST(MovingAverageFilter, ComputeReadsTheGivenCoefficientsNotOnesOfItsOwn)
{
    // A filter whose second tap is zero responds like a single tap of 1/2.
    double h[kMaxTaps] = {0.5, 0.0};
    double gain[kSweepPoints];
    double phase[kSweepPoints];
    ComputeResponse({2, kProgramPi, h}, gain, phase);
    for (int i = 0; i < kSweepPoints; i++) {
        EXPECT_NEAR(gain[i], 20.0 * std::log10(0.5), 1e-12) << i;
        EXPECT_EQ(phase[i], 0.0) << i;
    }
}

// The engine's numbers are those of its arithmetic written out term by term
// in the order it is stated in (the product, then the quotient, then the
// sum for each angle; each tap's cosine and sine products added in turn),
// bit for bit, for every tap count: a faster engine must not round anywhere
// else. This file is built without floating-point contraction, as the
// engine is.
TEST(MovingAverageFilter, EveryTableIsTheStatedArithmeticBitForBit)
{
    for (int n = 1; n <= kMaxTaps; n++) {
        Tables t;
        t.Compute(n);
        const double h = 1.0 / static_cast<double>(n);
        for (int i = 0; i < kSweepPoints; i++) {
            const double w = (static_cast<double>(i) * kProgramPi) / 180.0;
            const double omega = w + 0.001;
            double re = 0.0;
            double im = 0.0;
            for (int j = 0; j < n; j++) {
                const double a = static_cast<double>(j) * omega;
                const double c = std::cos(a);
                const double s = std::sin(a);
                re = re + c * h;
                im = im - s * h;
            }
            const double power = re * re + im * im;
            const double gain = 10.0 * std::log10(power);
            const double phase = std::atan(im / re);
            ASSERT_EQ(std::bit_cast<std::uint64_t>(t.gain[i]),
                std::bit_cast<std::uint64_t>(gain))
                << n << " " << i;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(t.phase[i]),
                std::bit_cast<std::uint64_t>(phase))
                << n << " " << i;
        }
    }
}

// Independent check: the magnitude of the moving average is
// |sin(N w / 2) / (N sin(w / 2))| and its phase is -(N - 1) w / 2 modulo pi.
TEST(MovingAverageFilter, AgreesWithTheClosedFormForEveryTapCount)
{
    for (int n = 1; n <= kMaxTaps; n++) {
        Tables t;
        t.Compute(n);
        for (int i = 0; i < kSweepPoints; i++) {
            const long double w = (i * kProgramPi) / 180.0 + 0.001;
            const long double magnitude
                = std::fabs(std::sin(n * w / 2) / (n * std::sin(w / 2)));
            const long double expectedGain = 20 * std::log10(magnitude);
            // The sum cancels down to the rounding error of its terms near
            // a spectral zero; allow for that in decibels.
            const long double tolerance
                = 1e-9L + 20 * std::log10(1 + 1e-13L / magnitude);
            ASSERT_NEAR(t.gain[i], static_cast<double>(expectedGain),
                static_cast<double>(tolerance))
                << n << " " << i;
            if (magnitude > 1e-3L) {
                const long double folded
                    = std::sin(t.phase[i] + (n - 1) * w / 2);
                ASSERT_NEAR(static_cast<double>(folded), 0.0, 1e-9)
                    << n << " " << i;
            }
        }
    }
}

}  // namespace
