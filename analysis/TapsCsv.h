// The sweeps of several tap counts in one CSV text, for comparing them:
// SweepCsv's columns after a leading taps column, and one block of rows per
// tap count, so that pandas, numpy and pgfplots read it as one table and
// group or filter it by that column.
#ifndef KELPA_ANALYSIS_TAPSCSV_H
#define KELPA_ANALYSIS_TAPSCSV_H

#include <string>
#include <vector>

#include "analysis/SweepCsv.h"

// The tap counts a comparison holds: the live one first, then the kept
// ones in the order kept, each count once.
std::vector<int> ComparedTaps(int nLive, const std::vector<int>& kept);

// SweepCsv's sweep for each of taps, in that order.
std::string TapsSweepCsv(const std::vector<int>& taps, double pi, double fs);

// FrequencySweepCsv's sweep for each of taps, in that order.
std::string TapsFrequencySweepCsv(
    const std::vector<int>& taps, double fs, const FrequencySweep& sweep);

#endif
