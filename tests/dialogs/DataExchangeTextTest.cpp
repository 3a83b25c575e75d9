// The text forms of numbers in dialog edits: what loading shows, and what
// saving accepts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "framework/core/NumberText.h"

namespace {

using afx::FormatDoubleText;
using afx::ParseDoubleText;
using afx::ParseIntText;

// As %.15g writes a double where that reads back as the same value,
// otherwise in the fewest digits that do, laid out as %.17g would.
TEST(DataExchangeText, DoublesAreShownAsFifteenDigitsGiveThemOrExactly)
{
    const struct {
        double value;
        const char* pszText;
    } cases[] = {
        {44100.0, "44100"},
        {22050.0, "22050"},
        {200000.0, "200000"},
        {1000000.0, "1000000"},
        {100.0, "100"},
        {0.1, "0.1"},
        {2.205, "2.205"},
        {0.0, "0"},
        {-0.0, "-0"},
        {-3.5, "-3.5"},
        {1e14, "100000000000000"},
        {1e15, "1e+15"},
        {1e21, "1e+21"},
        {1e-4, "0.0001"},
        {1e-5, "1e-05"},
        {1e-7, "1e-07"},
        // Fifteen digits do not give these back.
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {100.0 / 3.0, "33.333333333333336"},
        {9007199254740994.0, "9007199254740994"},
        {123456789012345678.0, "1.2345678901234568e+17"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        // The least denormal reads back from fifteen digits; the largest
        // one does not.
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247e-324"},
        {std::numeric_limits<double>::min()
                - std::numeric_limits<double>::denorm_min(),
            "2.225073858507201e-308"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDoubleText(c.value), c.pszText) << c.pszText;
    EXPECT_EQ(afx::FormatIntText(10), "10");
    EXPECT_EQ(
        afx::FormatIntText(std::numeric_limits<int>::min()), "-2147483648");
}

// The text a dialog shows is what its OK reads, so a dialog confirmed
// unchanged changes no value.
TEST(DataExchangeText, ShownDoublesReadBackBitForBit)
{
    const double values[] = {0.1, 2.205, 200000.0, 1.0 / 3.0, 0.1 + 0.2,
        44100.0 / 7.0, 123456789012345678.0, 1e-300, 1e21, -0.0,
        std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::min()
            - std::numeric_limits<double>::denorm_min(),
        std::nextafter(1.0, 2.0), std::nextafter(1e15, 0.0)};
    for (double value : values) {
        double back = 12345.0;
        ASSERT_TRUE(ParseDoubleText(FormatDoubleText(value), back))
            << FormatDoubleText(value);
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0)
            << FormatDoubleText(value);
    }
}

TEST(DataExchangeText, IntegerTexts)
{
    const struct {
        const char* pszText;
        bool bAccepted;
        int nValue;
    } cases[] = {
        {"10", true, 10}, {" 5 ", true, 5}, {"\t7\t", true, 7}, {"+7", true, 7},
        {"-1", true, -1}, {"0", true, 0}, {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"2147483648", false, 0}, {"-2147483649", false, 0}, {"", false, 0},
        {"   ", false, 0}, {"2.5", false, 0}, {"1e3", false, 0},
        {"abc", false, 0}, {"12abc", false, 0}, {"1 2", false, 0},
        {"- 5", false, 0}, {"+-5", false, 0}, {"++5", false, 0},
        {"+", false, 0}, {"-", false, 0}, {"0x10", false, 0},
        {"１２", false, 0},  // full-width digits
    };
    for (const auto& c : cases) {
        int n = -999;
        EXPECT_EQ(ParseIntText(c.pszText, n), c.bAccepted) << c.pszText;
        EXPECT_EQ(n, c.bAccepted ? c.nValue : -999) << c.pszText;
    }
}

TEST(DataExchangeText, RealTexts)
{
    const struct {
        const char* pszText;
        bool bAccepted;
        double value;
    } cases[] = {
        {"44100", true, 44100.0},
        {"2.5", true, 2.5},
        {" 2.5 ", true, 2.5},
        {"0", true, 0.0},
        {"-3.5", true, -3.5},
        {"+3.5", true, 3.5},
        {".5", true, 0.5},
        {"5.", true, 5.0},
        {"1e3", true, 1000.0},
        {"1E-3", true, 0.001},
        {"2.205", true, 2.205},
        {"", false, 0},
        {" ", false, 0},
        {"abc", false, 0},
        {"1,5", false, 0},  // the C locale has a decimal point
        {"1.5.2", false, 0},
        {"1e", false, 0},
        {"e3", false, 0},
        {".", false, 0},
        {"inf", false, 0},
        {"-infinity", false, 0},
        {"nan", false, 0},
        {"0x10", false, 0},
        {"1e400", false, 0},
        {"- 1", false, 0},
        {"+-1", false, 0},
        {"2.5kHz", false, 0},
    };
    for (const auto& c : cases) {
        double d = -999.0;
        EXPECT_EQ(ParseDoubleText(c.pszText, d), c.bAccepted) << c.pszText;
        EXPECT_EQ(d, c.bAccepted ? c.value : -999.0) << c.pszText;
    }
}

// A refused text is either no number at all or a number that the type
// cannot hold, so that a caller can say which.
TEST(DataExchangeText, RefusalsTellANumberOutOfRangeFromNoNumber)
{
    using afx::NumberTextFault;
    const struct {
        const char* pszText;
        NumberTextFault intFault;
        NumberTextFault doubleFault;
    } cases[] = {
        {" 20 ", NumberTextFault::None, NumberTextFault::None},
        {"2147483648", NumberTextFault::OutOfRange, NumberTextFault::None},
        {" -2147483649", NumberTextFault::OutOfRange, NumberTextFault::None},
        {"1e309", NumberTextFault::NotANumber, NumberTextFault::OutOfRange},
        {"-1e309 ", NumberTextFault::NotANumber, NumberTextFault::OutOfRange},
        {"1e-400", NumberTextFault::NotANumber, NumberTextFault::OutOfRange},
        {"inf", NumberTextFault::NotANumber, NumberTextFault::NotANumber},
        {"2 0", NumberTextFault::NotANumber, NumberTextFault::NotANumber},
        {"1e309x", NumberTextFault::NotANumber, NumberTextFault::NotANumber},
        {"99999999999x", NumberTextFault::NotANumber,
            NumberTextFault::NotANumber},
    };
    for (const auto& c : cases) {
        int n = -999;
        double d = -999.0;
        EXPECT_EQ(afx::ReadIntText(c.pszText, n), c.intFault) << c.pszText;
        EXPECT_EQ(afx::ReadDoubleText(c.pszText, d), c.doubleFault)
            << c.pszText;
        if (c.intFault != NumberTextFault::None) {
            EXPECT_EQ(n, -999) << c.pszText;
        }
        if (c.doubleFault != NumberTextFault::None) {
            EXPECT_EQ(d, -999.0) << c.pszText;
        }
    }
}

}  // namespace
