// The 360 sweep points as CSV text, one line each after the header:
// index, omega (rad per sample), frequency_hz, gain_db, phase_rad. Each
// number is the shortest text that reads back as the same double, so the
// text holds the values exactly.
#ifndef KELPA_ANALYSIS_SWEEPCSV_H
#define KELPA_ANALYSIS_SWEEPCSV_H

#include <string>

// pGain and pPhase hold the response at the kSweepPoints sweep points; pi is
// the value of pi they were computed with and fs the sampling frequency
// that names their frequencies.
std::string FormatSweepCsv(
    double pi, double fs, const double* pGain, const double* pPhase);

#endif
