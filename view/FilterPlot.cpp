// FilterPlot.cpp : the pictures of the filter's further views
#include "view/FilterPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "analysis/MovingAverageFilter.h"
#include "analysis/SweepData.h"
#include "framework/core/String.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/Pen.h"
#include "view/GraphCoordinates.h"

using namespace graph;

namespace {

constexpr double kPi = std::numbers::pi;

// The plot area, where the main graph has its own.
constexpr int kLeft = kGraphX0;
constexpr int kTop = kGraphY0;
constexpr int kWidth = 360;
constexpr int kHeight = 240;
constexpr int kRight = kLeft + kWidth;
constexpr int kBottom = kTop + kHeight;

// The graph's colours: its grid, its axes, its first and second curve; and
// a third for the pole, which must not be confused with a zero.
const COLORREF kGridColour = RGB(100, 100, 100);
const COLORREF kAxisColour = RGB(50, 50, 50);
const COLORREF kFirstColour = RGB(255, 0, 0);
const COLORREF kSecondColour = RGB(0, 255, 0);
const COLORREF kPoleColour = RGB(0, 0, 255);

// The zeros' plane: the unit circle's radius in units, around the middle of
// a square plot area of +-1.2.
constexpr int kPlaneCentreX = kLeft + 180;
constexpr int kPlaneCentreY = kTop + 120;
constexpr double kUnitRadius = 100.0;
constexpr int kPlaneHalf = 120;

CString Text(const std::string& str)
{
    return CString(str.c_str());
}

std::string Number(const char* pszFormat, double d)
{
    char sz[32];
    std::snprintf(sz, sizeof(sz), pszFormat, d);
    return sz;
}

// Text whose right end, or middle, is at x, its cell's middle at y.
void TextRightAt(CDC* pDC, int x, int y, const CString& str)
{
    const SIZE size = pDC->GetTextExtent(str);
    pDC->TextOut(x - size.cx, y - size.cy / 2, str);
}

void TextCentredAt(CDC* pDC, int x, int yTop, const CString& str)
{
    const SIZE size = pDC->GetTextExtent(str);
    pDC->TextOut(x - size.cx / 2, yTop, str);
}

void Line(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

// The least of 1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6, 8 times a power of ten
// above v, so that the largest value stays clear of the frame.
double NiceTop(double v)
{
    if (!(v > 0.0) || !std::isfinite(v))
        return 1.0;
    static const double steps[]
        = {1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0};
    const double scale = std::pow(10.0, std::floor(std::log10(v)));
    for (const double step : steps) {
        if (step * scale > v * 1.05)
            return step * scale;
    }
    return 12.0 * scale;
}

// A value label: %g keeps 0.06 and 0.012 as they are read.
std::string ValueLabel(double v)
{
    return Number("%.4g", v);
}

// The frame with the pen the surface came with, over dotted lines at the
// given heights and x positions.
void DrawGrid(CDC* pDC, const std::vector<int>& rows,
    const std::vector<int>& columns, int xLeft, int yTop, int xRight,
    int yBottom)
{
    CPen pen(PS_DOT, 1, kGridColour);
    CPen* pOldPen = pDC->SelectObject(&pen);
    for (const int y : rows)
        Line(pDC, xLeft, y, xRight, y);
    for (const int x : columns)
        Line(pDC, x, yTop, x, yBottom);
    pDC->SelectObject(pOldPen);
    Line(pDC, xLeft, yTop, xRight, yTop);
    Line(pDC, xLeft, yBottom, xRight, yBottom);
    Line(pDC, xLeft, yTop, xLeft, yBottom);
    Line(pDC, xRight, yTop, xRight, yBottom);
}

// The graph's twelve rows of 20 units.
std::vector<int> GraphRows()
{
    std::vector<int> rows;
    for (int k = 1; k < 12; k++)
        rows.push_back(kTop + 20 * k);
    return rows;
}

// A legend entry as the main graph writes its own: the name, then a short
// line of the curve's colour beside it. The x after it.
int DrawLegendEntry(CDC* pDC, int x, const CString& strName, COLORREF colour)
{
    pDC->TextOut(x, kTop - 40, strName);
    const int xLine = x + pDC->GetTextExtent(strName).cx + 8;
    CPen pen(PS_SOLID, 1, colour);
    CPen* pOldPen = pDC->SelectObject(&pen);
    Line(pDC, xLine, kTop - 30, xLine + 20, kTop - 30);
    pDC->SelectObject(pOldPen);
    return xLine + 36;
}

std::string TapsText(int nTaps)
{
    return "N=" + std::to_string(nTaps);
}

// The settings that give the sweep's numbers in hertz, which its labels
// name.
bool HasFrequencies(double fs)
{
    return CheckSweepData(fs) == SweepDataFault::None;
}

// The impulse and step responses: one stem a sample.

int SampleX(int n, int nSamples)
{
    return kLeft + ToCoord((n + 0.5) * kWidth / nSamples);
}

int ValueY(double v, double top)
{
    return kBottom - ToCoord(v * kHeight / top);
}

// The delay's scale reaches a fifth of its top below 0, so that one tap's
// delay of 0 lies on a grid line of its own, not on the frame.
int DelayY(double v, double top)
{
    return kBottom - ToCoord((v + top / 5.0) * kHeight / (1.2 * top));
}

std::vector<double> ResponseOf(PlotKind kind, int nTaps)
{
    return kind == PlotKind::Impulse ? ImpulseResponse(nTaps)
                                     : StepResponse(nTaps);
}

double ResponseTop(const std::vector<double>& y)
{
    return NiceTop(*std::max_element(y.begin(), y.end()));
}

// Every first, second, fifth, ... sample is labelled, ten labels at most.
int SampleLabelStep(int nSamples)
{
    for (const int nStep : {1, 2, 5, 10, 20, 25, 50})
        if (nSamples <= 10 * nStep)
            return nStep;
    return 100;
}

void DrawResponse(CDC* pDC, PlotKind kind, const PlotSettings& settings)
{
    const std::vector<double> y = ResponseOf(kind, settings.nTaps);
    const int nSamples = static_cast<int>(y.size());
    const double top = ResponseTop(y);
    const int nStep = SampleLabelStep(nSamples);

    std::vector<int> columns;
    for (int n = 0; n < nSamples; n += nStep)
        columns.push_back(SampleX(n, nSamples));
    DrawGrid(pDC, GraphRows(), columns, kLeft, kTop, kRight, kBottom);

    // Scales: the value at the bottom, the middle and the top, the sample
    // numbers under their stems.
    const bool bImpulse = kind == PlotKind::Impulse;
    pDC->TextOut(kLeft - 50, kTop - 28, bImpulse ? "h[n]" : "s[n]");
    for (const double v : {0.0, top / 2.0, top})
        TextRightAt(pDC, kLeft - 8, ValueY(v, top), Text(ValueLabel(v)));
    for (int n = 0; n < nSamples; n += nStep)
        TextCentredAt(
            pDC, SampleX(n, nSamples), kBottom + 10, Text(std::to_string(n)));
    pDC->TextOut(kRight + 40, kBottom + 10, "n");

    // The stems, each with its head.
    CPen pen(PS_SOLID, 1, kFirstColour);
    CPen* pOldPen = pDC->SelectObject(&pen);
    for (int n = 0; n < nSamples; n++) {
        const int x = SampleX(n, nSamples);
        const int yHead = ValueY(y[static_cast<std::size_t>(n)], top);
        Line(pDC, x, kBottom, x, yHead);
        pDC->FillSolidRect(x - 2, yHead - 2, 5, 5, kFirstColour);
    }
    pDC->SelectObject(pOldPen);

    DrawLegendEntry(pDC, kLeft + 100,
        Text((bImpulse ? "インパルス応答 h[n] (" : "ステップ応答 s[n] (")
            + TapsText(settings.nTaps) + ")"),
        kFirstColour);
}

// The zeros and the pole in the z-plane.

POINT PlanePoint(double re, double im)
{
    return {kPlaneCentreX + ToCoord(re * kUnitRadius),
        kPlaneCentreY - ToCoord(im * kUnitRadius)};
}

void DrawZeroMark(CDC* pDC, POINT centre)
{
    // A small circle, as eight chords.
    constexpr int nSides = 8;
    constexpr double radius = 4.0;
    pDC->MoveTo(centre.x + ToCoord(radius), centre.y);
    for (int i = 1; i <= nSides; i++) {
        const double a = 2.0 * kPi * i / nSides;
        pDC->LineTo(
            centre.x + static_cast<int>(std::lround(radius * std::cos(a))),
            centre.y - static_cast<int>(std::lround(radius * std::sin(a))));
    }
}

void DrawPoleMark(CDC* pDC, POINT centre)
{
    Line(pDC, centre.x - 5, centre.y - 5, centre.x + 6, centre.y + 6);
    Line(pDC, centre.x - 5, centre.y + 5, centre.x + 6, centre.y - 6);
}

void DrawZeros(CDC* pDC, const PlotSettings& settings)
{
    const int xLeft = kPlaneCentreX - kPlaneHalf;
    const int xRight = kPlaneCentreX + kPlaneHalf;
    const int yTop = kPlaneCentreY - kPlaneHalf;
    const int yBottom = kPlaneCentreY + kPlaneHalf;
    const int nHalf = ToCoord(kUnitRadius / 2.0);
    const int nUnit = ToCoord(kUnitRadius);
    DrawGrid(pDC,
        {kPlaneCentreY - nUnit, kPlaneCentreY - nHalf, kPlaneCentreY + nHalf,
            kPlaneCentreY + nUnit},
        {kPlaneCentreX - nUnit, kPlaneCentreX - nHalf, kPlaneCentreX + nHalf,
            kPlaneCentreX + nUnit},
        xLeft, yTop, xRight, yBottom);
    {
        // The axes, as the main graph's 0 dB line.
        CPen pen(PS_DOT, 1, kAxisColour);
        CPen* pOldPen = pDC->SelectObject(&pen);
        Line(pDC, xLeft, kPlaneCentreY, xRight, kPlaneCentreY);
        Line(pDC, kPlaneCentreX, yTop, kPlaneCentreX, yBottom);
        pDC->SelectObject(pOldPen);
    }

    // Scales: the real part under the plane, the imaginary part left of it.
    pDC->TextOut(kPlaneCentreX - 8, yTop - 20, "Im");
    for (const int k : {-1, 0, 1}) {
        TextCentredAt(pDC, kPlaneCentreX + k * nUnit, yBottom + 10,
            Text(std::to_string(k)));
        TextRightAt(
            pDC, xLeft - 8, kPlaneCentreY - k * nUnit, Text(std::to_string(k)));
    }
    pDC->TextOut(xRight + 6, kPlaneCentreY - 8, "Re");

    // The unit circle, in 120 chords.
    {
        CPen pen(PS_SOLID, 1, kAxisColour);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(PlanePoint(1.0, 0.0));
        for (int i = 1; i <= 120; i++) {
            const double a = 2.0 * kPi * i / 120;
            pDC->LineTo(PlanePoint(std::cos(a), std::sin(a)));
        }
        pDC->SelectObject(pOldPen);
    }

    const int nTaps = settings.nTaps;
    const int nOrder = PoleOrder(nTaps);
    if (nOrder <= 0) {
        pDC->TextOut(kLeft + 100, kTop - 40,
            Text(TapsText(nTaps) + ": 零点も極もありません"));
        return;
    }
    {
        CPen pen(PS_SOLID, 1, kFirstColour);
        CPen* pOldPen = pDC->SelectObject(&pen);
        for (const FilterZero& zero : FilterZeros(nTaps, settings.fs))
            DrawZeroMark(pDC, PlanePoint(zero.re, zero.im));
        pDC->SelectObject(pOldPen);
    }
    {
        // The pole of order N - 1 at the origin, its order beside it.
        CPen pen(PS_SOLID, 1, kPoleColour);
        CPen* pOldPen = pDC->SelectObject(&pen);
        DrawPoleMark(pDC, {kPlaneCentreX, kPlaneCentreY});
        pDC->SelectObject(pOldPen);
        const COLORREF crOldText = pDC->SetTextColor(kPoleColour);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->TextOut(kPlaneCentreX + 8, kPlaneCentreY - 24,
            Text("(" + std::to_string(nOrder) + ")"));
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(crOldText);
    }

    // The legend: each mark, then what it stands for.
    int x = kLeft + 60;
    {
        CPen pen(PS_SOLID, 1, kFirstColour);
        CPen* pOldPen = pDC->SelectObject(&pen);
        DrawZeroMark(pDC, {x + 5, kTop - 32});
        pDC->SelectObject(pOldPen);
        const CString strZeros = Text(TapsText(nTaps) + ": 零点 "
            + std::to_string(nTaps - 1) + " 個 (単位円上)");
        pDC->TextOut(x + 16, kTop - 40, strZeros);
        x += 16 + pDC->GetTextExtent(strZeros).cx + 16;
    }
    {
        CPen pen(PS_SOLID, 1, kPoleColour);
        CPen* pOldPen = pDC->SelectObject(&pen);
        DrawPoleMark(pDC, {x + 5, kTop - 32});
        pDC->SelectObject(pOldPen);
        pDC->TextOut(x + 16, kTop - 40,
            Text("極 z=0 (" + std::to_string(nOrder) + " 位)"));
    }
}

// The group delay and the unwrapped phase against frequency.

int SweepX(int k)
{
    return kLeft
        + ToCoord(k * (static_cast<double>(kWidth) / kDelayPlotPoints));
}

// The phase axis: whole multiples of pi/2 around the drawn phase, pi at
// least.
struct PhaseAxis {
    double lo;
    double hi;
};

PhaseAxis PhaseAxisOf(const std::vector<DelayPoint>& points)
{
    double lo = 0.0;
    double hi = 0.0;
    for (int k = 0; k < kDelayPlotPoints; k++) {
        lo = std::min(lo, points[static_cast<std::size_t>(k)].unwrapped);
        hi = std::max(hi, points[static_cast<std::size_t>(k)].unwrapped);
    }
    const double half = kPi / 2.0;
    PhaseAxis axis
        = {std::floor(lo / half) * half, std::ceil(hi / half) * half};
    // One tap's phase is 0 throughout: in the middle, clear of the frame.
    if (axis.hi - axis.lo < kPi) {
        axis.lo = axis.hi == 0.0 && axis.lo == 0.0 ? -half : axis.hi - kPi;
        axis.hi = axis.lo + kPi;
    }
    return axis;
}

int PhaseY(double phase, const PhaseAxis& axis)
{
    return kBottom - ToCoord((phase - axis.lo) / (axis.hi - axis.lo) * kHeight);
}

// Well above the delay, so that its line stays clear of the frame and its
// gaps show.
double DelayTop(int nTaps)
{
    return NiceTop(1.2 * std::max((nTaps - 1) / 2.0, 1.0));
}

// m halves of pi as the main graph writes them: 0, pi/2, -pi, 3pi/2.
std::string HalfPiLabel(int m)
{
    if (m == 0)
        return "0";
    const std::string strSign = m < 0 ? "-" : "";
    const int n = std::abs(m);
    if (n % 2 == 0)
        return strSign + (n == 2 ? "" : std::to_string(n / 2)) + "pi";
    return strSign + (n == 1 ? "" : std::to_string(n)) + "pi/2";
}

void DrawDelay(CDC* pDC, const PlotSettings& settings)
{
    const std::vector<DelayPoint> points = DelaySweep(settings);
    const double top = DelayTop(settings.nTaps);
    const PhaseAxis axis = PhaseAxisOf(points);

    std::vector<int> columns;
    for (int k = 1; k < 10; k++)
        columns.push_back(kLeft + 36 * k);
    DrawGrid(pDC, GraphRows(), columns, kLeft, kTop, kRight, kBottom);

    // Scales: the delay on the left, the phase on the right, the frequency
    // under the graph as the main graph labels it.
    pDC->TextOut(kLeft - 50, kTop - 28, "群遅延 [ｻﾝﾌﾟﾙ]");
    for (const double v : {0.0, top / 2.0, top})
        TextRightAt(pDC, kLeft - 8, DelayY(v, top), Text(ValueLabel(v)));
    pDC->TextOut(kRight - 10, kTop - 28, "位相 [rad]");
    const int nLow = static_cast<int>(std::lround(axis.lo / (kPi / 2.0)));
    const int nHigh = static_cast<int>(std::lround(axis.hi / (kPi / 2.0)));
    const int nEvery = nHigh - nLow > 8 ? 2 : 1;
    for (int m = nHigh; m >= nLow; m--) {
        if (m % nEvery != 0)
            continue;
        const int y = PhaseY(m * kPi / 2.0, axis);
        pDC->TextOut(kRight + 10, y - 8, Text(HalfPiLabel(m)));
    }
    const bool bHz = HasFrequencies(settings.fs);
    // 0, a quarter and a half of the sampling frequency, where the main
    // graph writes its frequency labels.
    const int xLabels[] = {kLeft - 50, kLeft + 140, kLeft + 320};
    for (int i = 0; i < 3; i++) {
        const std::string strLabel
            = bHz ? Number("%10.3f", settings.fs * i / 4.0) : "         -";
        pDC->TextOut(xLabels[i], kBottom + 10, Text(strLabel));
    }
    pDC->TextOut(kRight + 40, kBottom + 10, "[Hz]");

    // The unwrapped phase, its jumps of pi at the nulls drawn as they are.
    {
        CPen pen(PS_SOLID, 1, kSecondColour);
        CPen* pOldPen = pDC->SelectObject(&pen);
        for (int k = 0; k + 1 < kDelayPlotPoints; k++) {
            Line(pDC, SweepX(k),
                PhaseY(points[static_cast<std::size_t>(k)].unwrapped, axis),
                SweepX(k + 1),
                PhaseY(
                    points[static_cast<std::size_t>(k) + 1].unwrapped, axis));
        }
        pDC->SelectObject(pOldPen);
    }
    // The delay, broken where a null lies between two points or at one.
    {
        CPen pen(PS_SOLID, 1, kFirstColour);
        CPen* pOldPen = pDC->SelectObject(&pen);
        for (int k = 0; k + 1 < kDelayPlotPoints; k++) {
            const DelayPoint& a = points[static_cast<std::size_t>(k)];
            const DelayPoint& b = points[static_cast<std::size_t>(k) + 1];
            if (!a.delay || !b.delay || IsNullBetween(points, k))
                continue;
            Line(pDC, SweepX(k), DelayY(*a.delay, top), SweepX(k + 1),
                DelayY(*b.delay, top));
        }
        pDC->SelectObject(pOldPen);
    }

    const int x = DrawLegendEntry(pDC, kLeft + 70,
        Text("群遅延 (" + TapsText(settings.nTaps) + ")"), kFirstColour);
    DrawLegendEntry(pDC, x, "ｱﾝﾗｯﾌﾟ位相", kSecondColour);
}

}  // namespace

void DrawFilterPlot(CDC* pDC, PlotKind kind, const PlotSettings& settings)
{
    switch (kind) {
    case PlotKind::Impulse:
    case PlotKind::Step:
        DrawResponse(pDC, kind, settings);
        break;
    case PlotKind::Zeros:
        DrawZeros(pDC, settings);
        break;
    case PlotKind::Delay:
        DrawDelay(pDC, settings);
        break;
    }
}

int FilterPlotPointCount(PlotKind kind, const PlotSettings& settings)
{
    switch (kind) {
    case PlotKind::Impulse:
    case PlotKind::Step:
        return ResponseSampleCount(settings.nTaps);
    case PlotKind::Zeros:
        return settings.nTaps > 1 ? settings.nTaps : 0;
    case PlotKind::Delay:
        return kDelayPlotPoints;
    }
    return 0;
}

std::vector<POINT> FilterPlotMarkers(
    PlotKind kind, const PlotSettings& settings, int nPoint)
{
    if (nPoint < 0 || nPoint >= FilterPlotPointCount(kind, settings))
        return {};
    const auto i = static_cast<std::size_t>(nPoint);
    switch (kind) {
    case PlotKind::Impulse:
    case PlotKind::Step: {
        const std::vector<double> y = ResponseOf(kind, settings.nTaps);
        return {{SampleX(nPoint, static_cast<int>(y.size())),
            ValueY(y[i], ResponseTop(y))}};
    }
    case PlotKind::Zeros: {
        if (nPoint == settings.nTaps - 1)
            return {{kPlaneCentreX, kPlaneCentreY}};
        const FilterZero zero = FilterZeros(settings.nTaps, settings.fs)[i];
        return {PlanePoint(zero.re, zero.im)};
    }
    case PlotKind::Delay: {
        const std::vector<DelayPoint> points = DelaySweep(settings);
        const int x = SweepX(nPoint);
        std::vector<POINT> markers;
        if (points[i].delay)
            markers.push_back(
                {x, DelayY(*points[i].delay, DelayTop(settings.nTaps))});
        markers.push_back(
            {x, PhaseY(points[i].unwrapped, PhaseAxisOf(points))});
        return markers;
    }
    }
    return {};
}

int FilterPlotPointAt(PlotKind kind, const PlotSettings& settings, CPoint point)
{
    const int nCount = FilterPlotPointCount(kind, settings);
    if (kind == PlotKind::Zeros) {
        if (std::abs(point.x - kPlaneCentreX) > kPlaneHalf
            || std::abs(point.y - kPlaneCentreY) > kPlaneHalf)
            return -1;
    } else if (point.x < kLeft || point.x > kRight || point.y < kTop
        || point.y > kBottom) {
        return -1;
    }
    // Only the zeros need their places worked out; the others lie by x.
    const std::vector<FilterZero> zeros = kind == PlotKind::Zeros
        ? FilterZeros(settings.nTaps, settings.fs)
        : std::vector<FilterZero>();
    const int nSamples = ResponseSampleCount(settings.nTaps);
    int nNearest = -1;
    long long nNearestDistance = 0;
    for (int k = 0; k < nCount; k++) {
        POINT at = {0, 0};
        if (kind == PlotKind::Zeros) {
            at = k < static_cast<int>(zeros.size())
                ? PlanePoint(zeros[static_cast<std::size_t>(k)].re,
                    zeros[static_cast<std::size_t>(k)].im)
                : POINT{kPlaneCentreX, kPlaneCentreY};
        } else {
            at.x = kind == PlotKind::Delay ? SweepX(k) : SampleX(k, nSamples);
        }
        const long long dx = static_cast<long long>(point.x) - at.x;
        const long long dy = static_cast<long long>(point.y) - at.y;
        const long long nDistance
            = kind == PlotKind::Zeros ? dx * dx + dy * dy : std::llabs(dx);
        // Of points at the same distance, the first.
        if (nNearest < 0 || nDistance < nNearestDistance) {
            nNearest = k;
            nNearestDistance = nDistance;
        }
    }
    return nNearest;
}
