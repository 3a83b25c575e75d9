// The 360 sweep points as CSV text, one line each after the header:
// index, omega (rad per sample), frequency_hz, gain_db, phase_rad (the
// engine's), phase_true_rad and group_delay_samples (TrueResponse.h; the
// delay is empty at a null). Each number is the shortest text that reads
// back as the same double, so the text holds the values exactly.
#ifndef KELPA_ANALYSIS_SWEEPCSV_H
#define KELPA_ANALYSIS_SWEEPCSV_H

#include <string>

// The response of the nTaps-tap filter, computed by the engine with the
// value of pi given, at the sampling frequency fs that names the points'
// frequencies.
std::string SweepCsv(int nTaps, double pi, double fs);

// A sweep of its own, evenly spaced from 0 Hz up to half the sampling
// frequency: point i lies at (i * numerator) / denominator Hz, at most at
// fs / 2, and its angular frequency is 2 pi f / fs with pi itself.
struct FrequencySweep {
    int nPoints;
    double numerator;    // Hz
    double denominator;  // 1 or more
};

// nPoints from 0 to fs / 2, both included (nPoints of 2 or more, fs above
// 0): a whole number of hertz between points lands on every multiple of it.
FrequencySweep CountSweep(int nPoints, double fs);
// Every multiple of step (above 0) from 0 to fs / 2, that one included when
// it is a multiple to within rounding. StepSweepPoints counts them, as a
// double since a small step passes any int; StepSweep needs the count to
// fit one.
double StepSweepPoints(double step, double fs);
FrequencySweep StepSweep(double step, double fs);

// The same columns as SweepCsv's at the points of sweep, worked as the
// engine works a sweep point: the gain and folded phase by its arithmetic,
// the true phase and delay as SweepCsv's. At a zero of the response the
// gain is minus infinity or far below -200 dB, as the double sums leave
// it, and the phase whatever their rounding gives.
std::string FrequencySweepCsv(
    int nTaps, double fs, const FrequencySweep& sweep);

#endif
