#include "analysis/SweepCsv.h"

#include <charconv>

#include "analysis/MovingAverageFilter.h"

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

    std::string text = "index,omega,frequency_hz,gain_db,phase_rad\n";
    text.reserve(96 * kSweepPoints);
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
        text += '\n';
    }
    return text;
}
