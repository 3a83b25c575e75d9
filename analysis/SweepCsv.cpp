#include "analysis/SweepCsv.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "analysis/MovingAverageFilter.h"
#include "analysis/ShortestNumber.h"
#include "analysis/TrueResponse.h"

namespace {

// One row: point i, its angular frequency w and frequency, the engine's
// values and TrueResponse's at w.
void AppendRow(std::string* pText, int i, double w, double frequency,
    double gain, double phase, const TrueResponse& response)
{
    *pText += std::to_string(i);
    *pText += ',';
    AppendShortestNumber(pText, w);
    *pText += ',';
    AppendShortestNumber(pText, frequency);
    *pText += ',';
    AppendShortestNumber(pText, gain);
    *pText += ',';
    AppendShortestNumber(pText, phase);
    *pText += ',';
    AppendShortestNumber(pText, response.phase);
    *pText += ',';
    // Left empty at a null, where there is no delay to tell.
    if (response.groupDelay)
        AppendShortestNumber(pText, *response.groupDelay);
    *pText += '\n';
}

const char kHeader[] = "index,omega,frequency_hz,gain_db,phase_rad,"
                       "phase_true_rad,group_delay_samples\n";

}  // namespace

std::string SweepCsv(int nTaps, double pi, double fs)
{
    double h[kMaxTaps];
    double gain[kSweepPoints];
    double phase[kSweepPoints];
    MakeCoefficients(nTaps, h);
    ComputeResponse({nTaps, pi, h}, gain, phase);

    std::string text = kHeader;
    text.reserve(136 * kSweepPoints);
    for (int i = 0; i < kSweepPoints; i++) {
        const double w = SweepOmega(i, pi);
        AppendRow(&text, i, w, OmegaFrequency(w, fs), gain[i], phase[i],
            ComputeTrueResponse(nTaps, h, w));
    }
    return text;
}

FrequencySweep CountSweep(int nPoints, double fs)
{
    return {nPoints, fs, 2.0 * (nPoints - 1)};
}

double StepSweepPoints(double step, double fs)
{
    // A last multiple that misses fs / 2 by rounding alone still counts.
    const double multiples = (fs / 2.0) / step;
    return std::floor(multiples * (1.0 + 1e-12)) + 1.0;
}

FrequencySweep StepSweep(double step, double fs)
{
    return {static_cast<int>(StepSweepPoints(step, fs)), step, 1.0};
}

std::string FrequencySweepCsv(int nTaps, double fs, const FrequencySweep& sweep)
{
    double h[kMaxTaps];
    MakeCoefficients(nTaps, h);
    const MovingAverageFilter filter = {nTaps, 0.0, h};
    const double nyquist = fs / 2.0;
    std::string text = kHeader;
    text.reserve(140 * static_cast<std::size_t>(sweep.nPoints));
    for (int i = 0; i < sweep.nPoints; i++) {
        const double frequency = std::min(
            (static_cast<double>(i) * sweep.numerator) / sweep.denominator,
            nyquist);
        const double w = (2.0 * std::numbers::pi * frequency) / fs;
        double gain = 0.0;
        double phase = 0.0;
        ComputeResponseAt(filter, w, &gain, &phase);
        AppendRow(&text, i, w, frequency, gain, phase,
            ComputeTrueResponse(nTaps, h, w));
    }
    return text;
}
