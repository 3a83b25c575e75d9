// Several tap counts in one CSV: each block is the single sweep of its
// count, row for row, behind its count.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "analysis/SweepCsv.h"
#include "analysis/TapsCsv.h"

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream stream(text);
    std::string line;
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}

TEST(TapsCsv, ComparesTheLiveCountFirstAndEachCountOnce)
{
    struct Case {
        int nLive;
        std::vector<int> kept;
        std::vector<int> expected;
    };
    for (const Case& c : {Case{10, {}, {10}}, Case{10, {4, 8}, {10, 4, 8}},
             Case{8, {4, 8, 16}, {8, 4, 16}}, Case{1, {100, 1}, {1, 100}}})
        EXPECT_EQ(ComparedTaps(c.nLive, c.kept), c.expected) << c.nLive;
}

// Blocks in the order given, each the count's own sweep with the count in
// front of every row; the text ends with its last row's line end.
TEST(TapsCsv, EachBlockIsTheSweepOfItsCount)
{
    const std::vector<int> taps = {20, 1, 7};
    const FrequencySweep sweep = CountSweep(11, 8000.0);
    struct Case {
        const char* pszName;
        std::string text;
        std::vector<std::string> (*single)(int, const FrequencySweep&);
    };
    const Case cases[] = {
        {"engine sweep", TapsSweepCsv(taps, 3.14159, 8000.0),
            [](int n, const FrequencySweep&) {
                return Lines(SweepCsv(n, 3.14159, 8000.0));
            }},
        {"own sweep", TapsFrequencySweepCsv(taps, 8000.0, sweep),
            [](int n, const FrequencySweep& s) {
                return Lines(FrequencySweepCsv(n, 8000.0, s));
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ASSERT_FALSE(c.text.empty());
        EXPECT_EQ(c.text.back(), '\n');
        const std::vector<std::string> lines = Lines(c.text);
        const std::vector<std::string> first = c.single(taps[0], sweep);
        ASSERT_EQ(lines.size(), 1 + taps.size() * (first.size() - 1));
        EXPECT_EQ(lines[0], "taps," + first[0]);
        std::size_t nLine = 1;
        for (const int n : taps) {
            const std::vector<std::string> single = c.single(n, sweep);
            for (std::size_t i = 1; i < single.size(); i++, nLine++)
                ASSERT_EQ(lines[nLine], std::to_string(n) + "," + single[i])
                    << n << " taps, row " << i;
        }
    }
}

}  // namespace
