// The 360 sweep points of the N-tap filter as CSV text, computed by the
// response engine as the view computes them and written as the program's
// own copy of them (FormatSweepCsv).
#ifndef KELPA_TOOLS_SWEEPCSV_H
#define KELPA_TOOLS_SWEEPCSV_H

#include <string>

std::string SweepCsv(int nTaps, double fs);

#endif
