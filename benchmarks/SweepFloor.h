// The floor of the response engine: the bare arithmetic of one response
// and nothing else. For each of the 360 sweep points, the cosine and sine
// of every tap's angle (one sincos each, in the engine's order), their
// products with the coefficient summed in the engine's order, and the
// log10 and atan of the result, written as one plain loop and built with
// the engine's flags. Every coefficient of a moving average is 1/N, so the
// floor holds that one value rather than reading a table. What the engine
// or a paint costs beyond it is their own.
#ifndef KELPA_BENCHMARKS_SWEEPFLOOR_H
#define KELPA_BENCHMARKS_SWEEPFLOOR_H

// Writes the gain and phase of sweep points 0 .. 359 into pGain and pPhase,
// the same numbers as the engine's (the benchmark checks that they are).
void SweepFloor(int nTaps, double dPi, double* pGain, double* pPhase);

#endif
