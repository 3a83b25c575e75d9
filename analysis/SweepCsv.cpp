#include "analysis/SweepCsv.h"

#include <charconv>

#include "analysis/MovingAverageFilter.h"
#include "analysis/TrueResponse.h"

namespace {

void AppendNumber(std::string* pText, double d)
{
    char sz[64];
    const auto result = std::to_chars(sz, sz + sizeof(sz), d);
    pText->append(sz, result.ptr);
}

}  // namespace

std::string SweepCsv(int nTaps, double pi, double fs)
{
    double h[kMaxTaps];
    double gain[kSweepPoints];
    double phase[kSweepPoints];
    MakeCoefficients(nTaps, h);
    ComputeResponse({nTaps, pi, h}, gain, phase);

    std::string text = "index,omega,frequency_hz,gain_db,phase_rad,"
                       "phase_true_rad,group_delay_samples\n";
    text.reserve(136 * kSweepPoints);
    for (int i = 0; i < kSweepPoints; i++) {
        text += std::to_string(i);
        text += ',';
        const double w = SweepOmega(i, pi);
        AppendNumber(&text, w);
        text += ',';
        AppendNumber(&text, OmegaFrequency(w, fs));
        text += ',';
        AppendNumber(&text, gain[i]);
        text += ',';
        AppendNumber(&text, phase[i]);
        text += ',';
        const TrueResponse response = ComputeTrueResponse(nTaps, h, w);
        AppendNumber(&text, response.phase);
        text += ',';
        // Left empty at a null, where there is no delay to tell.
        if (response.groupDelay)
            AppendNumber(&text, *response.groupDelay);
        text += '\n';
    }
    return text;
}
