/*
 * Judges whether a sampling frequency lets the sweep be named in hertz, against a limit that is
 * searched for on first use and then kept.
 */
#include "analysis/SweepData.h"

#include <cmath>
#include <limits>

#include "analysis/MovingAverageFilter.h"
#include "analysis/ViewDefaults.h"

double LargestSweepFs()
{
    static const double largest = [] {
        constexpr int nLast = kSweepPoints - 1;
        const double inf = std::numeric_limits<double>::infinity();
        // The product of the last point's omega and fs overflows first.
        double fs = std::numeric_limits<double>::max()
            / SweepOmega(nLast, kProgramPi);
        // The quotient is rounded, so trial settles the limit: upwards while the next double still
        // works, then downwards while fs itself does not.
        while (std::isfinite(
            SweepFrequency(nLast, kProgramPi, std::nextafter(fs, inf))))
            fs = std::nextafter(fs, inf);
        while (!std::isfinite(SweepFrequency(nLast, kProgramPi, fs)))
            fs = std::nextafter(fs, 0.0);
        return fs;
    }();
    return largest;
}

SweepDataFault CheckSweepData(double fs)
{
    // Negated so that a NaN, which fails every comparison, is caught here too.
    if (!(fs > 0.0))
        return SweepDataFault::NoPositiveFs;
    if (fs > LargestSweepFs())
        return SweepDataFault::FrequenciesOverflow;
    return SweepDataFault::None;
}
