#include "analysis/MovingAverageFilter.h"

#include <cmath>

// The order of every operation below is part of the result: the target is
// built without floating-point contraction, so each product and sum is
// rounded to double on its own.

void MakeCoefficients(int nTapN, double* pH)
{
    for (int i = 0; i < nTapN; i++)
        pH[i] = 1.0 / static_cast<double>(nTapN);
}

void ComputeResponseAt(
    const MovingAverageFilter& filter, double w, double* pGain, double* pPhase)
{
    double re = 0.0;
    double im = 0.0;
    for (int j = 0; j < filter.m_tapN; j++) {
        const double a = static_cast<double>(j) * w;
        re = re + std::cos(a) * filter.m_h[j];
        im = im - std::sin(a) * filter.m_h[j];
    }
    *pGain = 10.0 * std::log10(re * re + im * im);
    // Deliberately the one-argument form: the phase folds into
    // [-pi/2, pi/2] and jumps by pi where re changes sign.
    *pPhase = std::atan(im / re);
}

void ComputeResponse(
    const MovingAverageFilter& filter, double* pGain, double* pPhase)
{
    for (int i = 0; i < kSweepPoints; i++)
        ComputeResponseAt(
            filter, SweepOmega(i, filter.m_pi), &pGain[i], &pPhase[i]);
}
