/*
 * Stacks the CSV texts of several tap counts into one table. Both public sweeps pass JoinBlocks a
 * function that makes one count's text, and ComparedTaps builds a list of counts without repeats
 * for them.
 */
#include "analysis/TapsCsv.h"

#include <algorithm>
#include <functional>

namespace {

// The blocks of sweep(n) for each count, with "n," before every row and
// the one header, whose first column names it.
std::string JoinBlocks(
    const std::vector<int>& taps, const std::function<std::string(int)>& sweep)
{
    std::string text;
    for (const int nTaps : taps) {
        const std::string block = sweep(nTaps);
        const std::size_t nRows = block.find('\n') + 1;
        // Only the first block gives its header; with no counts the result is empty, without even
        // a header.
        if (text.empty())
            text = "taps," + block.substr(0, nRows);
        const std::string strPrefix = std::to_string(nTaps) + ',';
        for (std::size_t nStart = nRows; nStart < block.size();) {
            // Relies on every row ending in a newline: otherwise find returns npos, nEnd wraps to
            // 0 and the loop never ends.
            const std::size_t nEnd = block.find('\n', nStart) + 1;
            text += strPrefix;
            text.append(block, nStart, nEnd - nStart);
            nStart = nEnd;
        }
    }
    return text;
}

}  // namespace

std::vector<int> ComparedTaps(int nLive, const std::vector<int>& kept)
{
    std::vector<int> taps = {nLive};
    for (const int nTaps : kept) {
        if (std::find(taps.begin(), taps.end(), nTaps) == taps.end())
            taps.push_back(nTaps);
    }
    return taps;
}

std::string TapsSweepCsv(const std::vector<int>& taps, double pi, double fs)
{
    return JoinBlocks(
        taps, [pi, fs](int nTaps) { return SweepCsv(nTaps, pi, fs); });
}

std::string TapsFrequencySweepCsv(
    const std::vector<int>& taps, double fs, const FrequencySweep& sweep)
{
    // Holding sweep by reference is enough, since JoinBlocks makes all its calls before it
    // returns.
    return JoinBlocks(taps, [fs, &sweep](int nTaps) {
        return FrequencySweepCsv(nTaps, fs, sweep);
    });
}
