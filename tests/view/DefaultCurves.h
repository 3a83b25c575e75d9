// Where the two curves pass at the view's defaults (10 taps, 44100 Hz, 100
// dB, 22050 Hz, origin (100, 60)), worked out apart from the engine and the
// view: the response summed over the taps in 40 digits at w = k * 3.14159 /
// 180 + 0.001, its gain in dB of power and its phase as the one-argument
// arctangent, placed as the layout says (2 units a dB up from y0 + 40,
// held between y0 and y0 + 240; 25.5 units a radian up from y0 + 140;
// truncated). No value lies near a whole unit.
#ifndef KELPA_TESTS_VIEW_DEFAULTCURVES_H
#define KELPA_TESTS_VIEW_DEFAULTCURVES_H

namespace viewtest {

struct CurvePoint {
    int k;  // the sweep point, drawn at x = 100 + 2 k
    int nPhaseY;
    int nGainY;
};

inline constexpr CurvePoint kDefaultCurvePoints[] = {
    {0, 200, 100},    // -0.0045 rad, -0.00004 dB
    {10, 220, 102},   // -0.790 rad, -1.13 dB
    {20, 161, 109},   // 1.566 rad, -4.96 dB
    {36, 193, 211},   // 0.310 rad, -55.8 dB: the first zero, near 4410 Hz
    {45, 210, 129},   // -0.397 rad, -14.6 dB
    {72, 185, 222},   // 0.624 rad, -61.4 dB: the second zero
    {90, 220, 133},   // -0.790 rad, -17.0 dB
    {120, 200, 139},  // -0.0045 rad, -20.0 dB
    {178, 236, 170},  // -1.418 rad, -35.5 dB
    {179, 238, 183},  // -1.497 rad, -41.7 dB: the last point drawn
};

}  // namespace viewtest

#endif
