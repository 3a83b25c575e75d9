// The N-tap moving average in closed form, worked in long double, as an
// account of the response independent of any sum over its taps:
//     H(w) = e^(-j (N - 1) w / 2) D(w),  D(w) = sin(N w / 2) / (N sin(w / 2)),
// with D real, so that the phase is -(N - 1) w / 2, plus pi where D < 0, and
// the group delay (N - 1) / 2 everywhere but at the zeros of D.
#ifndef KELPA_TESTS_SUPPORT_MOVINGAVERAGEREFERENCE_H
#define KELPA_TESTS_SUPPORT_MOVINGAVERAGEREFERENCE_H

#include <cmath>

namespace reference {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

inline long double Dirichlet(int nTaps, long double w)
{
    const long double half = std::sin(w / 2);
    return half == 0.0L ? 1.0L : std::sin(nTaps * w / 2) / (nTaps * half);
}

// arg H(w), in (-pi, pi].
inline long double Phase(int nTaps, long double w)
{
    long double phase = -(nTaps - 1) * w / 2;
    if (Dirichlet(nTaps, w) < 0)
        phase += kPi;
    phase = std::remainder(phase, 2 * kPi);
    return phase <= -kPi ? phase + 2 * kPi : phase;
}

inline long double PowerGain(int nTaps, long double w)
{
    const long double d = Dirichlet(nTaps, w);
    return d * d;
}

// How far apart two angles are, around the circle.
inline double AngleBetween(long double a, long double b)
{
    return static_cast<double>(std::fabs(std::remainder(a - b, 2 * kPi)));
}

}  // namespace reference

#endif
