// The numbers of the filter's further pictures: its impulse and step
// responses, its zeros and poles, and its group delay and unwrapped phase
// over the sweep, each with the CSV text that holds them.
//
// Plain arithmetic beside the engine, no class library and no Qt, so that
// the exporter's CSV path writes them without loading any picture code.
#ifndef KELPA_ANALYSIS_FILTERPLOTS_H
#define KELPA_ANALYSIS_FILTERPLOTS_H

#include <optional>
#include <string>
#include <vector>

enum class PlotKind { Impulse, Step, Zeros, Delay };

// The name the exporter's --plot takes for kind ("impulse", "step",
// "zeros", "delay"), and the kind of a name; none for another name.
const char* PlotKindName(PlotKind kind);
std::optional<PlotKind> PlotKindFromName(const std::string& strName);

// What every further picture is drawn from: the main view's tap count, its
// sampling frequency and its value of pi, with which its sweep steps.
struct PlotSettings {
    int nTaps;
    double fs;  // [Hz]
    double pi;
};

// The impulse and step responses run from n = 0 to a few samples past the
// last coefficient, so that where they end shows.
int ResponseSampleCount(int nTaps);

// The filter's output for a unit impulse and for a unit step at n = 0,
// n = 0 .. ResponseSampleCount(nTaps) - 1, by the direct form's sum
// y[n] = sum h[j] x[n - j] over the engine's coefficients.
std::vector<double> ImpulseResponse(int nTaps);
std::vector<double> StepResponse(int nTaps);

// A zero of H(z) = (1/N) sum z^-n = (1/N) (z^N - 1) / (z^(N-1) (z - 1)):
// the N-th roots of unity but 1, z = e^(j 2 pi k / N) for k = 1 .. N - 1.
struct FilterZero {
    int k;
    double re;
    double im;
    double angle;      // 2 pi k / N [rad]
    double frequency;  // k fs / N [Hz], from 0 to fs around the circle
};
std::vector<FilterZero> FilterZeros(int nTaps, double fs);
// The order of the pole at z = 0: N - 1, none for one tap.
inline int PoleOrder(int nTaps)
{
    return nTaps - 1;
}

// The delay view's numbers at one sweep point: TrueResponse's group delay
// (none at a null) and the true phase unwrapped along the sweep.
struct DelayPoint {
    double w;                     // SweepOmega [rad per sample]
    double frequency;             // [Hz]
    std::optional<double> delay;  // [samples]
    double unwrapped;             // [rad]
};
// The kSweepPoints sweep points of the main view.
std::vector<DelayPoint> DelaySweep(const PlotSettings& settings);

// numpy.unwrap's rule with its default discontinuity of pi: each step
// between neighbours is taken into [-pi, pi), a step of exactly -pi that
// went upwards as pi, and kept as it was where it was less than pi in size.
// A null of a moving average, where the response changes sign, keeps its
// jump of about pi.
std::vector<double> UnwrapPhase(const std::vector<double>& phase);

// Whether the response passes a zero between delay points i and i + 1: the
// unwrapped phase jumps there by more than half of pi, against a slope of
// (N - 1) / 2 samples over the small step between points.
bool IsNullBetween(const std::vector<DelayPoint>& points, int i);

// Whether kind's numbers name frequencies (the zeros' and the delay's do,
// the responses' do not), and so need the settings that give the sweep's
// numbers in hertz (SweepData.h) for its CSV, as the main sweep's does.
bool PlotDataNamesFrequencies(PlotKind kind);

// The picture's numbers as CSV, a header line and one line per value, each
// number the shortest text that reads back as the same double:
//   impulse   n,impulse_response
//   step      n,step_response
//   zeros     kind,order,re,im,angle_rad,frequency_hz (the zeros, then the
//             pole at the origin with its order; no row for one tap)
//   delay     index,omega,frequency_hz,group_delay_samples,
//             phase_unwrapped_rad (the 360 sweep points; the delay empty at
//             a null)
std::string PlotCsv(PlotKind kind, const PlotSettings& settings);

#endif
