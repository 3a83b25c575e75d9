#include "tools/SweepCsv.h"

#include "analysis/MovingAverageFilter.h"
#include "analysis/SweepCsv.h"
#include "view/ViewDefaults.h"

std::string SweepCsv(int nTaps, double fs)
{
    double h[kMaxTaps] = {};
    double gain[kSweepPoints];
    double phase[kSweepPoints];
    MakeCoefficients(nTaps, h);
    ComputeResponse({nTaps, kProgramPi, h}, gain, phase);
    return FormatSweepCsv(kProgramPi, fs, gain, phase);
}
