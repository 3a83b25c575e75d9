// What the engine's numbers leave out: the argument of the response itself,
// its group delay, and the -3 dB cutoff of the filter.
//
// These are worked on the response H(w) = sum h[n] e^(-jwn) in long double,
// with e^(-jwn) as powers of e^(-jw), so that they hold to 1e-9 and better
// down to the deepest sweep point: the engine's double sums lose the
// phase's last digits where the gain is deep, and a group delay, a quotient
// of two such sums, loses more.
#ifndef KELPA_ANALYSIS_TRUERESPONSE_H
#define KELPA_ANALYSIS_TRUERESPONSE_H

#include <optional>

#include "analysis/MovingAverageFilter.h"

struct TrueResponse {
    double phase;  // arg H(w), from the two-argument arctangent, in (-pi, pi]
    // -d arg H / dw in samples, Re{sum n h[n] e^(-jwn) / H(w)}; none at a
    // null (below), where it cannot be told.
    std::optional<double> groupDelay;
};

// How far a group delay given may be off, at most, in samples.
constexpr double kGroupDelayTolerance = 1e-6;

// The response of the nTaps coefficients pH at w, in rad per sample.
//
// At a null the response is so near zero that its group delay cannot be
// told to kGroupDelayTolerance: the bound on the quotient's rounding error
// exceeds it. For these filters that is right beside a zero of the
// response, where the gain lies 95 dB (for 100 taps) to 127 dB (for 2) and
// more below the passband. At the deepest of the 360 sweep points, -105 dB
// for 53 taps, the bound is a fifth of the tolerance and the error below
// 1e-10 samples; a sweep that steps onto a zero, such as 2205 Hz for 20
// taps at 44100 Hz, meets a null.
TrueResponse ComputeTrueResponse(int nTaps, const double* pH, double w);

// The true phase of sweep points 0 .. nPoints - 1 (SweepOmega with
// filter.m_pi) into pPhase, for a curve of it.
void ComputeTruePhase(
    const MovingAverageFilter& filter, int nPoints, double* pPhase);

// The first w in (0, pi] where the gain falls to half power, |H(w)|^2 =
// 1/2 or -3.0103 dB: the smallest double there, found by bisection on the
// response itself. None when the gain stays above half power all the way,
// as for one tap.
std::optional<double> CutoffOmega(int nTaps, const double* pH);

#endif
