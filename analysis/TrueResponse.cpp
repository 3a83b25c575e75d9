#include "analysis/TrueResponse.h"

#include <cfloat>
#include <cmath>
#include <numbers>

namespace {

// H(w) = re + j im and its derivative's companion sum n h[n] e^(-jwn) =
// dre + j dim.
struct ResponseSums {
    long double re = 0.0L;
    long double im = 0.0L;
    long double dre = 0.0L;
    long double dim = 0.0L;
};

ResponseSums SumResponse(int nTaps, const double* pH, double w)
{
    // e^(-jwn) by repeated multiplication with e^(-jw): each step rounds
    // in long double, so a hundred of them stay far below a double's
    // rounding, at a fraction of the cost of a sine and cosine each.
    const long double c = std::cos(static_cast<long double>(w));
    const long double s = std::sin(static_cast<long double>(w));
    long double zr = 1.0L;
    long double zi = 0.0L;
    ResponseSums sums;
    for (int n = 0; n < nTaps; n++) {
        const long double h = pH[n];
        sums.re += h * zr;
        sums.im += h * zi;
        sums.dre += n * h * zr;
        sums.dim += n * h * zi;
        const long double zrNext = zr * c + zi * s;
        zi = zi * c - zr * s;
        zr = zrNext;
    }
    return sums;
}

long double PowerGain(int nTaps, const double* pH, double w)
{
    const ResponseSums sums = SumResponse(nTaps, pH, w);
    return sums.re * sums.re + sums.im * sums.im;
}

}  // namespace

TrueResponse ComputeTrueResponse(int nTaps, const double* pH, double w)
{
    const ResponseSums sums = SumResponse(nTaps, pH, w);
    TrueResponse response;
    response.phase = static_cast<double>(std::atan2(sums.im, sums.re));
    // (-pi, pi]: the arctangent's -pi, from an imaginary part of -0, is the
    // same direction as pi.
    if (response.phase <= -std::numbers::pi)
        response.phase = std::numbers::pi;

    // e^(-jwn) carries the rounding of up to n steps and each sum that of
    // nTaps more, so neither sum is off by more than these.
    long double absSum = 0.0L;
    long double weightedAbsSum = 0.0L;
    for (int n = 0; n < nTaps; n++) {
        absSum += std::fabs(static_cast<long double>(pH[n]));
        weightedAbsSum += n * std::fabs(static_cast<long double>(pH[n]));
    }
    const long double rounding = 2 * nTaps * LDBL_EPSILON;
    const long double responseError = rounding * absSum;
    const long double derivativeError = rounding * weightedAbsSum;
    // What those errors can do to the quotient: near a zero of H, its
    // imaginary part grows without bound and the delay, its real part,
    // drowns.
    const long double power = sums.re * sums.re + sums.im * sums.im;
    const long double magnitude = std::sqrt(power);
    const long double derivativeMagnitude
        = std::sqrt(sums.dre * sums.dre + sums.dim * sums.dim);
    const long double delayError
        = (derivativeError * magnitude + responseError * derivativeMagnitude)
        / power;
    if (power > 0.0L && delayError <= kGroupDelayTolerance)
        response.groupDelay = static_cast<double>(
            (sums.dre * sums.re + sums.dim * sums.im) / power);
    return response;
}

void ComputeTruePhase(
    const MovingAverageFilter& filter, int nPoints, double* pPhase)
{
    for (int i = 0; i < nPoints; i++) {
        pPhase[i] = ComputeTrueResponse(
            filter.m_tapN, filter.m_h, SweepOmega(i, filter.m_pi))
                        .phase;
    }
}

std::optional<double> CutoffOmega(int nTaps, const double* pH)
{
    // A response of nTaps coefficients changes on a scale of pi / nTaps;
    // steps of a thirty-second of that find the first crossing, and the
    // bisection then narrows it to neighbouring doubles.
    const int nSteps = 32 * nTaps;
    double lo = 0.0;
    double hi = 0.0;
    bool bBracketed = false;
    for (int k = 1; k <= nSteps && !bBracketed; k++) {
        lo = hi;
        hi = k == nSteps ? std::numbers::pi : k * std::numbers::pi / nSteps;
        bBracketed = PowerGain(nTaps, pH, hi) <= 0.5L;
    }
    if (!bBracketed)
        return std::nullopt;
    for (;;) {
        const double mid = lo + (hi - lo) / 2.0;
        if (mid <= lo || mid >= hi)
            return hi;
        if (PowerGain(nTaps, pH, mid) <= 0.5L)
            hi = mid;
        else
            lo = mid;
    }
}
