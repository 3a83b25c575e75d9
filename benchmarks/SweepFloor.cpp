#include "benchmarks/SweepFloor.h"

#include <cmath>

// The compiler turns each cos and sin of the same angle into one sincos
// call, as it does in the engine. Writing the sums into arrays first, or
// the angles, measured no faster: the loop is the calls.
void SweepFloor(int nTaps, double dPi, double* pGain, double* pPhase)
{
    const double h = 1.0 / static_cast<double>(nTaps);
    for (int i = 0; i < 360; i++) {
        const double w = (static_cast<double>(i) * dPi) / 180.0 + 0.001;
        double re = 0.0;
        double im = 0.0;
        for (int j = 0; j < nTaps; j++) {
            const double a = static_cast<double>(j) * w;
            re = re + std::cos(a) * h;
            im = im - std::sin(a) * h;
        }
        pGain[i] = 10.0 * std::log10(re * re + im * im);
        pPhase[i] = std::atan(im / re);
    }
}
