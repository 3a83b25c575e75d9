// The floor of the response engine: the sincos of every tap at every sweep
// point, in the engine's loop order and built with the engine's flags, and
// nothing else. What ComputeResponse adds to it is its own cost.
#ifndef KELPA_BENCHMARKS_SWEEPFLOOR_H
#define KELPA_BENCHMARKS_SWEEPFLOOR_H

// Writes the sums of cos(j w) and sin(j w) over j = 0 .. nTaps - 1 of each
// of the 360 sweep points into pSum[0 .. 359], so that no call is dropped.
void SweepFloor(int nTaps, double dPi, double* pSum);

#endif
