#include "benchmarks/SweepFloor.h"

#include <cmath>

// The compiler turns each cos and sin of the same angle into one sincos
// call, as it does in the engine. Writing the sums into arrays first, or
// the angles, measured no faster: the loop is the calls.
void SweepFloor(
    int nTaps, double dPi, const double* pH, double* pGain, double* pPhase)
{
    for (int i = 0; i < 360; i++) {
        const double w = (static_cast<double>(i) * dPi) / 180.0 + 0.001;
        double re = 0.0;
        double im = 0.0;
        for (int j = 0; j < nTaps; j++) {
            const double a = static_cast<double>(j) * w;
            re = re + std::cos(a) * pH[j];
            im = im - std::sin(a) * pH[j];
        }
        pGain[i] = 10.0 * std::log10(re * re + im * im);
        pPhase[i] = std::atan(im / re);
    }
}
