// Which sampling frequencies give the sweep's numbers: those above 0 at
// which every point's frequency is a finite double, and no others.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis/MovingAverageFilter.h"
#include "analysis/SweepData.h"
#include "analysis/ViewDefaults.h"

namespace {

// Holds the accepted range of sampling frequencies at its upper edge and at zero: the limit from
// LargestSweepFs is first proved against SweepFrequency at each sweep point, then serves as the
// boundary value for CheckSweepData.
TEST(SweepData, LargestSamplingFrequencyIsTheLastWithAFiniteSweep)
{
    const double largest = LargestSweepFs();
    for (int i = 0; i < kSweepPoints; i++)
        ASSERT_TRUE(std::isfinite(SweepFrequency(i, kProgramPi, largest))) << i;
    // One double above the limit must already overflow at the last point, so a limit that is
    // merely close fails here.
    EXPECT_FALSE(std::isfinite(SweepFrequency(
        kSweepPoints - 1, kProgramPi, std::nextafter(largest, HUGE_VAL))));
}

TEST(SweepData, GivesDataForPositiveFrequenciesUpToTheLargest)
{
    const double largest = LargestSweepFs();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double fs;
        SweepDataFault expected;
    };
    // NaN compares false with every number, so a plain fs <= 0 test would let it through. Negative
    // zero equals zero and is refused with it, while positive infinity counts as overflow.
    const Case cases[] = {
        {44100.0, SweepDataFault::None},
        {std::numeric_limits<double>::denorm_min(), SweepDataFault::None},
        {largest, SweepDataFault::None},
        {0.0, SweepDataFault::NoPositiveFs},
        {-0.0, SweepDataFault::NoPositiveFs},
        {-48000.0, SweepDataFault::NoPositiveFs},
        {-largest, SweepDataFault::NoPositiveFs},
        {-inf, SweepDataFault::NoPositiveFs},
        {std::numeric_limits<double>::quiet_NaN(),
            SweepDataFault::NoPositiveFs},
        {std::nextafter(largest, inf), SweepDataFault::FrequenciesOverflow},
        {1.7e308, SweepDataFault::FrequenciesOverflow},
        {inf, SweepDataFault::FrequenciesOverflow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckSweepData(c.fs), c.expected) << c.fs;
}

}  // namespace
