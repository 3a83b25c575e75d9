#include "framework/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace afx {

namespace {

// A double is shown with 15 significant digits where they are enough to
// give the value back, as the platform's printf("%.15g") shows it; 17 are
// always enough.
constexpr int kShownDigits = 15;
constexpr int kExactDigits = 17;

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The power of ten of a number in to_chars' scientific form:
// "3.3333333333333336e+01" gives 1. False for "inf" and "nan".
bool ScientificExponent(std::string_view text, int& nExponent)
{
    const std::size_t nAt = text.find('e');
    if (nAt == std::string_view::npos)
        return false;
    std::string_view digits = text.substr(nAt + 1);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    return std::from_chars(
               digits.data(), digits.data() + digits.size(), nExponent)
               .ec
        == std::errc();
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// from_chars takes a minus sign but no plus sign; a plus sign is allowed
// here, once and only before the number itself.
bool DropPlusSign(std::string_view& text)
{
    if (text.empty() || text.front() != '+')
        return true;
    text.remove_prefix(1);
    return !text.empty() && text.front() != '+' && text.front() != '-';
}

// What from_chars made of the whole text.
template <typename Result>
NumberTextFault FaultOf(const Result& result, const char* pEnd)
{
    if (result.ptr != pEnd)
        return NumberTextFault::NotANumber;
    if (result.ec == std::errc::result_out_of_range)
        return NumberTextFault::OutOfRange;
    return result.ec == std::errc() ? NumberTextFault::None
                                    : NumberTextFault::NotANumber;
}

}  // namespace

std::string FormatIntText(int nValue)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, nValue);
    return std::string(buffer, result.ptr);
}

std::string FormatDoubleText(double value)
{
    // to_chars rather than printf: the same text as %.15g, whatever the
    // process's locale says about the decimal point.
    char buffer[64];
    char* const pEnd = buffer + sizeof buffer;
    auto result = std::to_chars(
        buffer, pEnd, value, std::chars_format::general, kShownDigits);
    const std::string text(buffer, result.ptr);
    double back = 0.0;
    if (ParseDoubleText(text, back) && SameBits(back, value))
        return text;

    // The value needs more digits: the fewest that read back exactly, laid
    // out as %.17g lays out a number (17 digits always read back).
    result = std::to_chars(buffer, pEnd, value, std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);
    int nExponent = 0;
    if (!ScientificExponent(scientific, nExponent) || nExponent < -4
        || nExponent >= kExactDigits)
        return scientific;
    result = std::to_chars(buffer, pEnd, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

NumberTextFault ReadIntText(std::string_view text, int& nValue)
{
    text = TrimBlanks(text);
    if (!DropPlusSign(text) || text.empty())
        return NumberTextFault::NotANumber;
    // from_chars would take "-" followed by nothing as an error anyway, but
    // it must not see blanks between a sign and the digits.
    const std::size_t nFirstDigit = text.front() == '-' ? 1 : 0;
    if (nFirstDigit >= text.size() || !IsDigit(text[nFirstDigit]))
        return NumberTextFault::NotANumber;
    int n = 0;
    const char* pEnd = text.data() + text.size();
    const NumberTextFault fault
        = FaultOf(std::from_chars(text.data(), pEnd, n), pEnd);
    if (fault == NumberTextFault::None)
        nValue = n;
    return fault;
}

NumberTextFault ReadDoubleText(std::string_view text, double& value)
{
    text = TrimBlanks(text);
    if (!DropPlusSign(text) || text.empty())
        return NumberTextFault::NotANumber;
    double d = 0.0;
    const char* pEnd = text.data() + text.size();
    NumberTextFault fault = FaultOf(
        std::from_chars(text.data(), pEnd, d, std::chars_format::general),
        pEnd);
    if (fault == NumberTextFault::None && !std::isfinite(d))
        fault = NumberTextFault::NotANumber;
    if (fault == NumberTextFault::None)
        value = d;
    return fault;
}

bool ParseIntText(std::string_view text, int& nValue)
{
    return ReadIntText(text, nValue) == NumberTextFault::None;
}

bool ParseDoubleText(std::string_view text, double& value)
{
    return ReadDoubleText(text, value) == NumberTextFault::None;
}

}  // namespace afx
