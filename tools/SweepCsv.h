// The 360 sweep points of the N-tap filter as CSV text, computed by the
// response engine as the view computes them: index, omega (rad per
// sample), frequency_hz, gain_db, phase_rad. Each number is the shortest
// text that reads back as the same double.
#ifndef KELPA_TOOLS_SWEEPCSV_H
#define KELPA_TOOLS_SWEEPCSV_H

#include <string>

std::string SweepCsv(int nTaps, double fs);

#endif
