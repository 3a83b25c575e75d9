/*
 * Computes the numbers behind four pictures of the filter and writes them as CSV text. PlotCsv
 * picks a writer by kind, and that writer takes its values from the public function that computes
 * them, so the CSV holds what other callers of that function get. The impulse, step and delay
 * paths rebuild the coefficients on each call, while the zeros come from the tap count alone; no
 * state is kept between calls. Tap counts must lie within 1 to kMaxTaps, which is not checked
 * here.
 */
#include "analysis/FilterPlots.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/MovingAverageFilter.h"
#include "analysis/ShortestNumber.h"
#include "analysis/TrueResponse.h"

namespace {

// y[n] = sum h[j] x[n - j], j = 0 .. N - 1, for n = 0 .. count - 1.
std::vector<double> Filtered(int nTaps, double (*pfnInput)(int n))
{
    // MakeCoefficients fills only the first nTaps entries, and the rest stay uninitialised, so no
    // loop may read h beyond nTaps.
    double h[kMaxTaps];
    MakeCoefficients(nTaps, h);
    std::vector<double> y(static_cast<std::size_t>(ResponseSampleCount(nTaps)));
    for (int n = 0; n < static_cast<int>(y.size()); n++) {
        double sum = 0.0;
        // The bound j <= n keeps the input index n - j from going below 0. For 4 taps the step
        // response climbs 0.25, 0.5, 0.75, 1 and then stays at 1 for the remaining five samples.
        for (int j = 0; j < nTaps && j <= n; j++)
            sum += h[j] * pfnInput(n - j);
        y[static_cast<std::size_t>(n)] = sum;
    }
    return y;
}

std::string ResponseCsv(const char* pszHeader, const std::vector<double>& y)
{
    std::string text = pszHeader;
    for (std::size_t n = 0; n < y.size(); n++) {
        text += std::to_string(n);
        text += ',';
        AppendShortestNumber(&text, y[n]);
        text += '\n';
    }
    return text;
}

std::string ZerosCsv(const PlotSettings& settings)
{
    std::string text = "kind,order,re,im,angle_rad,frequency_hz\n";
    for (const FilterZero& zero : FilterZeros(settings.nTaps, settings.fs)) {
        text += "zero,1,";
        AppendShortestNumber(&text, zero.re);
        text += ',';
        AppendShortestNumber(&text, zero.im);
        text += ',';
        AppendShortestNumber(&text, zero.angle);
        text += ',';
        AppendShortestNumber(&text, zero.frequency);
        text += '\n';
    }
    if (PoleOrder(settings.nTaps) > 0)
        text += "pole," + std::to_string(PoleOrder(settings.nTaps))
            + ",0,0,0,0\n";
    return text;
}

std::string DelayCsv(const PlotSettings& settings)
{
    std::string text = "index,omega,frequency_hz,group_delay_samples,"
                       "phase_unwrapped_rad\n";
    const std::vector<DelayPoint> points = DelaySweep(settings);
    for (std::size_t i = 0; i < points.size(); i++) {
        const DelayPoint& point = points[i];
        text += std::to_string(i);
        text += ',';
        AppendShortestNumber(&text, point.w);
        text += ',';
        AppendShortestNumber(&text, point.frequency);
        text += ',';
        // The comma after this field is written either way, so a row without a delay still has
        // five columns.
        if (point.delay)
            AppendShortestNumber(&text, *point.delay);
        text += ',';
        AppendShortestNumber(&text, point.unwrapped);
        text += '\n';
    }
    return text;
}

}  // namespace

const char* PlotKindName(PlotKind kind)
{
    switch (kind) {
    case PlotKind::Impulse:
        return "impulse";
    case PlotKind::Step:
        return "step";
    case PlotKind::Zeros:
        return "zeros";
    case PlotKind::Delay:
        return "delay";
    }
    return "";
}

std::optional<PlotKind> PlotKindFromName(const std::string& strName)
{
    // This list is kept by hand: a new kind needs an entry here as well as a case in PlotKindName,
    // or its name is not recognised.
    for (const PlotKind kind :
        {PlotKind::Impulse, PlotKind::Step, PlotKind::Zeros, PlotKind::Delay}) {
        if (strName == PlotKindName(kind))
            return kind;
    }
    return std::nullopt;
}

bool PlotDataNamesFrequencies(PlotKind kind)
{
    return kind == PlotKind::Zeros || kind == PlotKind::Delay;
}

// The division is between integers, and the fifth takes over from 30 taps on: 4 taps give 9
// samples, 29 give 34, 30 give 36 and 100 give 120.
int ResponseSampleCount(int nTaps)
{
    // N coefficients, then a fifth as many zeros again, five at least.
    return nTaps + std::max(5, nTaps / 5);
}

std::vector<double> ImpulseResponse(int nTaps)
{
    // The lambda captures nothing, so it converts to the plain function pointer that Filtered
    // takes.
    return Filtered(nTaps, [](int n) { return n == 0 ? 1.0 : 0.0; });
}

std::vector<double> StepResponse(int nTaps)
{
    return Filtered(nTaps, [](int n) { return n >= 0 ? 1.0 : 0.0; });
}

std::vector<FilterZero> FilterZeros(int nTaps, double fs)
{
    std::vector<FilterZero> zeros;
    for (int k = 1; k < nTaps; k++) {
        const double angle = 2.0 * std::numbers::pi * k / nTaps;
        // k * fs may overflow where the frequency itself, below fs, does
        // not; then the quotient comes first.
        double frequency = k * fs / nTaps;
        if (!std::isfinite(frequency) && std::isfinite(fs))
            frequency = k * (fs / nTaps);
        zeros.push_back(
            {k, std::cos(angle), std::sin(angle), angle, frequency});
    }
    return zeros;
}

// Carries one running correction, so a turn added at one point also shifts all later ones. From
// 3.0 to -3.0 dd is -6, ddmod comes to about 0.283, the correction grows by 2 pi and the second
// value becomes about 3.283. An empty or single-value input comes back unchanged.
std::vector<double> UnwrapPhase(const std::vector<double>& phase)
{
    constexpr double pi = std::numbers::pi;
    std::vector<double> unwrapped = phase;
    double correction = 0.0;
    for (std::size_t i = 1; i < phase.size(); i++) {
        const double dd = phase[i] - phase[i - 1];
        double ddmod = std::fmod(dd + pi, 2.0 * pi);
        // fmod keeps the sign of its dividend, so a negative remainder is lifted into [0, 2 pi)
        // before pi is taken off again.
        if (ddmod < 0.0)
            ddmod += 2.0 * pi;
        ddmod -= pi;
        if (ddmod == -pi && dd > 0.0)
            ddmod = pi;
        // Below pi, ddmod equals dd but for rounding; adding the difference would let that
        // rounding pile up in the correction.
        if (std::fabs(dd) >= pi)
            correction += ddmod - dd;
        unwrapped[i] = phase[i] + correction;
    }
    return unwrapped;
}

std::vector<DelayPoint> DelaySweep(const PlotSettings& settings)
{
    double h[kMaxTaps];
    MakeCoefficients(settings.nTaps, h);
    std::vector<DelayPoint> points;
    std::vector<double> phase;
    for (int i = 0; i < kSweepPoints; i++) {
        const double w = SweepOmega(i, settings.pi);
        const TrueResponse response = ComputeTrueResponse(settings.nTaps, h, w);
        // The 0.0 holds the place of the unwrapped phase, which needs the whole phase sequence and
        // is filled in after the loop.
        points.push_back(
            {w, OmegaFrequency(w, settings.fs), response.groupDelay, 0.0});
        phase.push_back(response.phase);
    }
    const std::vector<double> unwrapped = UnwrapPhase(phase);
    for (std::size_t i = 0; i < points.size(); i++)
        points[i].unwrapped = unwrapped[i];
    return points;
}

// Needs i from 0 to points.size() - 2. At 100 taps the phase falls by 49.5 * pi / 180, about 0.86,
// from point to point; a null between them adds pi, which leaves a rise of about 2.28, above the
// limit of 1.57.
bool IsNullBetween(const std::vector<DelayPoint>& points, int i)
{
    const auto n = static_cast<std::size_t>(i);
    return points[n + 1].unwrapped - points[n].unwrapped
        > std::numbers::pi / 2.0;
}

std::string PlotCsv(PlotKind kind, const PlotSettings& settings)
{
    switch (kind) {
    case PlotKind::Impulse:
        return ResponseCsv(
            "n,impulse_response\n", ImpulseResponse(settings.nTaps));
    case PlotKind::Step:
        return ResponseCsv("n,step_response\n", StepResponse(settings.nTaps));
    case PlotKind::Zeros:
        return ZerosCsv(settings);
    case PlotKind::Delay:
        return DelayCsv(settings);
    }
    return {};
}
