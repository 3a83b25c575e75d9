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

#endif
