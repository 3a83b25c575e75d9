// GraphCoordinates.h : where DrawGraph puts a sweep point
//
// The arithmetic of the graph's coordinates, shared by DrawGraph, the
// readout and the window's kept curves, so that the readout names the
// points exactly where they are drawn and a kept curve lies as the live
// one of its tap count would.
#ifndef KELPA_VIEW_GRAPHCOORDINATES_H
#define KELPA_VIEW_GRAPHCOORDINATES_H

#include <cstdint>

namespace graph {

// The top-left corner of the plot area, where OnDraw has DrawGraph put it.
constexpr int kGraphX0 = 100;
constexpr int kGraphY0 = 60;

// A drawing coordinate from a double: truncated toward zero, keeping the
// low 32 bits of the 64-bit result. Not-a-number and values beyond the
// 64-bit range give 0, so no conversion is ever out of range.
inline int ToCoord(double v)
{
    if (!(v >= -0x1p63 && v < 0x1p63))
        return 0;
    const auto n = static_cast<std::int64_t>(v);
    return static_cast<int>(static_cast<std::uint32_t>(n));
}

// Coordinate sums wrap in 32 bits as the coordinates themselves do, rather
// than overflowing.
inline int Plus(int a, int b)
{
    return static_cast<int>(
        static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline int Minus(int a, int b)
{
    return static_cast<int>(
        static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// The units between neighbouring sweep points: the 360 points span the
// sampling frequency fs, the plot's 360 units the frequency range.
inline double PointSpacing(double fs, double freqRange)
{
    return fs / freqRange;
}

// Units per decibel: the gain range spans the 200 units below 0 dB.
inline double GainScale(double ampRange)
{
    return 200.0 / ampRange;
}

// A phase in units above the phase axis, 25.5 a radian: pi is about 80.
inline double ScalePhase(double phase)
{
    return 25.5 * phase;
}

// Segment k of a curve, from point k to point k + 1, is drawn unless its
// right end reaches the right edge; a spacing that is not a number draws
// everything.
inline bool IsSegmentDrawn(int k, double dx)
{
    return !((k + 1) * dx >= 360.0);
}

// A gain scaled to units, held between the bottom and the top of the plot
// area. Written as "not at or above" so that not-a-number is held too.
inline double ScaleGain(double g, double gain)
{
    const double vMin = -200.0;
    const double vMax = 40.0;
    double v = g * gain;
    if (!(v >= vMin))
        v = vMin;
    if (v > vMax)
        v = vMax;
    return v;
}

}  // namespace graph

#endif
