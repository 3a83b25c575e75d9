// The true phase, the group delay and the cutoff against the moving
// average's closed form, and, for coefficients of no closed form, against
// the phase's own slope.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "analysis/MovingAverageFilter.h"
#include "analysis/TrueResponse.h"
#include "tests/support/MovingAverageReference.h"

namespace {

std::vector<double> Coefficients(int nTaps)
{
    std::vector<double> h(nTaps);
    MakeCoefficients(nTaps, h.data());
    return h;
}

// At every sweep point of every tap count: the phase and the delay of the
// closed form to 1e-9, and no point a null, down to the deepest, -105 dB.
TEST(TrueResponse, MatchesTheClosedFormAtEverySweepPoint)
{
    for (int n = 1; n <= kMaxTaps; n++) {
        const std::vector<double> h = Coefficients(n);
        for (int i = 0; i < kSweepPoints; i++) {
            const double w = SweepOmega(i, 3.14159);
            const TrueResponse response = ComputeTrueResponse(n, h.data(), w);
            ASSERT_LE(
                reference::AngleBetween(response.phase, reference::Phase(n, w)),
                1e-9)
                << n << " taps, point " << i;
            ASSERT_TRUE(response.phase > -std::numbers::pi
                && response.phase <= std::numbers::pi);
            ASSERT_TRUE(response.groupDelay.has_value())
                << n << " taps, point " << i;
            ASSERT_NEAR(*response.groupDelay, (n - 1) / 2.0, 1e-9)
                << n << " taps, point " << i;
        }
    }
}

// The delay is the slope of the phase, whatever the coefficients: here a
// central difference of the closed phase of a filter of no symmetry.
TEST(TrueResponse, GroupDelayIsTheSlopeOfThePhase)
{
    const double h[] = {0.5, 0.3, -0.1, 0.25, 0.05};
    auto phase = [&h](long double w) {
        long double re = 0.0L;
        long double im = 0.0L;
        for (int n = 0; n < 5; n++) {
            re += h[n] * std::cos(n * w);
            im -= h[n] * std::sin(n * w);
        }
        return std::atan2(im, re);
    };
    for (double w = 0.05; w < 3.1; w += 0.1) {
        const long double delta = 1e-6L;
        const long double slope
            = std::remainder(
                  phase(w + delta) - phase(w - delta), 2 * reference::kPi)
            / (2 * delta);
        const TrueResponse response = ComputeTrueResponse(5, h, w);
        ASSERT_TRUE(response.groupDelay.has_value()) << w;
        EXPECT_NEAR(*response.groupDelay, static_cast<double>(-slope), 1e-8)
            << w;
        EXPECT_LE(reference::AngleBetween(response.phase, phase(w)), 1e-15)
            << w;
    }
}

// Where the sweep steps onto a zero of the response, the delay is none.
// Closing in on a zero, the delay stays within its tolerance as long as it
// is given, and it is given down to 90 dB below the passband at least.
TEST(TrueResponse, NullsHaveNoGroupDelay)
{
    struct Case {
        int nTaps;
        int nZeros;  // the zeros k 2 pi / N in (0, pi]
    };
    for (const Case& c :
        {Case{2, 1}, Case{7, 3}, Case{20, 10}, Case{100, 50}}) {
        const std::vector<double> h = Coefficients(c.nTaps);
        for (int k = 1; k <= c.nZeros; k++) {
            const double w = 2 * std::numbers::pi * k / c.nTaps;
            EXPECT_FALSE(ComputeTrueResponse(c.nTaps, h.data(), w).groupDelay)
                << c.nTaps << " taps, zero " << k;
            for (double offset = 1e-2; offset > 1e-15; offset /= 10) {
                for (const double beside : {w - offset, w + offset}) {
                    const std::optional<double> delay
                        = ComputeTrueResponse(c.nTaps, h.data(), beside)
                              .groupDelay;
                    const double gain = static_cast<double>(
                        10 * std::log10(reference::PowerGain(c.nTaps, beside)));
                    if (gain > -90.0) {
                        ASSERT_TRUE(delay.has_value())
                            << c.nTaps << " taps at " << beside;
                    }
                    if (delay) {
                        ASSERT_NEAR(
                            *delay, (c.nTaps - 1) / 2.0, kGroupDelayTolerance)
                            << c.nTaps << " taps at " << beside << ", " << gain
                            << " dB";
                    }
                }
            }
        }
    }
    // One tap has no zero at all.
    const double one[] = {1.0};
    EXPECT_EQ(ComputeTrueResponse(1, one, std::numbers::pi).groupDelay, 0.0);
}

TEST(TrueResponse, PhaseLiesInTheHalfOpenCircle)
{
    // A single coefficient of -1: H = -1 with an imaginary part of -0,
    // whose arctangent is -pi; the same direction is pi.
    const double minusOne[] = {-1.0};
    EXPECT_EQ(ComputeTrueResponse(1, minusOne, 0.5).phase, std::numbers::pi);
    const double one[] = {1.0};
    EXPECT_EQ(ComputeTrueResponse(1, one, 0.5).phase, 0.0);
    // Two taps near pi: -(w / 2) folds nowhere, since D > 0 below pi.
    const std::vector<double> two = Coefficients(2);
    EXPECT_NEAR(ComputeTrueResponse(2, two.data(), 3.0).phase, -1.5, 1e-15);
}

// The cutoff is the smallest double at which the closed form's power gain
// is at or below one half.
TEST(TrueResponse, CutoffIsTheFirstHalfPowerFrequency)
{
    const double one[] = {1.0};
    EXPECT_FALSE(CutoffOmega(1, one).has_value());
    for (int n = 2; n <= kMaxTaps; n++) {
        const std::vector<double> h = Coefficients(n);
        const std::optional<double> w = CutoffOmega(n, h.data());
        ASSERT_TRUE(w.has_value()) << n;
        // The coefficients are 1/N rounded to a double, which scales the
        // closed form by (N h)^2.
        const long double scale
            = std::pow(n * static_cast<long double>(h[0]), 2);
        EXPECT_LE(scale * reference::PowerGain(n, *w), 0.5L) << n;
        EXPECT_GT(
            scale * reference::PowerGain(n, std::nextafter(*w, 0.0)), 0.5L)
            << n;
        // Before the first zero, where the gain first falls.
        EXPECT_LT(*w, 2 * std::numbers::pi / n) << n;
    }
    // Two taps: cos^2(w / 2) = 1/2 at a quarter of the sampling frequency.
    const std::vector<double> two = Coefficients(2);
    EXPECT_NEAR(*CutoffOmega(2, two.data()), std::numbers::pi / 2, 1e-15);
    // Many taps: the half-power point of sin(x) / x, x = 1.39156.
    const std::vector<double> hundred = Coefficients(100);
    EXPECT_NEAR(*CutoffOmega(100, hundred.data()) * 100 / 2, 1.39156, 1e-4);
}

}  // namespace
