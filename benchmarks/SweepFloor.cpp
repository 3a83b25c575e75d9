#include "benchmarks/SweepFloor.h"

#include <cmath>

void SweepFloor(int nTaps, double dPi, double* pSum)
{
    for (int i = 0; i < 360; i++) {
        const double w = (static_cast<double>(i) * dPi) / 180.0 + 0.001;
        double re = 0.0;
        double im = 0.0;
        for (int j = 0; j < nTaps; j++) {
            const double a = static_cast<double>(j) * w;
            re = re + std::cos(a);
            im = im - std::sin(a);
        }
        pSum[i] = re + im;
    }
}
