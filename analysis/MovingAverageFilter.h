// The response engine of the N-tap moving-average filter: its coefficients
// and its gain and phase at the points of one sweep around the unit circle.
//
// Plain arithmetic over the view's own fields; no class library and no Qt,
// so that it can be built and checked on its own.
#ifndef KELPA_ANALYSIS_MOVINGAVERAGEFILTER_H
#define KELPA_ANALYSIS_MOVINGAVERAGEFILTER_H

#include <numbers>

constexpr int kSweepPoints = 360;
constexpr int kMaxTaps = 100;

// The angular frequency of sweep point i in rad per sample, with the
// program's value of pi: the product, then the quotient, then the sum, each
// rounded to double.
inline double SweepOmega(int i, double pi)
{
    return (static_cast<double>(i) * pi) / 180.0 + 0.001;
}

// The frequency in Hz that the angular frequency w (rad per sample) stands
// for at the sampling frequency fs, with pi itself: a sweep point is named
// by the frequency its values were computed at, which lies a little off
// i * fs / 360 since the sweep steps by the program's pi.
inline double OmegaFrequency(double w, double fs)
{
    return (w * fs) / (2.0 * std::numbers::pi);
}

// The frequency of sweep point i in Hz: that of its angular frequency.
inline double SweepFrequency(int i, double pi, double fs)
{
    return OmegaFrequency(SweepOmega(i, pi), fs);
}

// The fields the engine reads. The view hands in its own m_tapN, m_pi and
// m_h; nothing is copied or kept.
struct MovingAverageFilter {
    int m_tapN;         // N, 1 to kMaxTaps; not checked here
    double m_pi;        // the program's value of pi, not the exact one
    const double* m_h;  // at least m_tapN coefficients
};

// Writes 1/N into pH[0] .. pH[nTapN - 1] and nothing else, so the entries a
// larger N left behind stay where they are.
void MakeCoefficients(int nTapN, double* pH);

// Writes the gain (dB of power) and phase (rad, one-argument arctangent, so
// always within [-pi/2, pi/2]) of sweep points 0 .. kSweepPoints - 1 into
// pGain and pPhase; entries beyond them are left alone. Every call
// recomputes everything from filter.m_h.
void ComputeResponse(
    const MovingAverageFilter& filter, double* pGain, double* pPhase);

// The gain and phase at any angular frequency w, by ComputeResponse's
// arithmetic: at a sweep point's w they are that point's, to the bit.
void ComputeResponseAt(
    const MovingAverageFilter& filter, double w, double* pGain, double* pPhase);

#endif
