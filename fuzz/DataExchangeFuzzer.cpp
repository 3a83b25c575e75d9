// The dialogs' number parsing against a reference written apart from it.
// The input is the text of an edit control; its first bytes also give an
// int and a double whose shown text must read back unchanged.
//
// The rules, as the dialogs apply them:
//   integer: blanks, an optional sign, decimal digits, blanks; the value
//            fits an int.
//   real:    blanks, an optional sign, digits with an optional point (at
//            least one digit), an optional exponent, blanks; in the C
//            locale, finite, and not a nonzero number too small to be
//            anything but zero.
// Blanks are spaces and tabs.
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/NumberText.h"
#include "fuzz/FuzzCheck.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The text between leading and trailing blanks, as a NUL-terminated copy
// for the C library.
std::string Core(std::string_view text)
{
    std::size_t nBegin = text.find_first_not_of(" \t");
    if (nBegin == std::string_view::npos)
        return std::string();
    std::size_t nEnd = text.find_last_not_of(" \t");
    return std::string(text.substr(nBegin, nEnd - nBegin + 1));
}

std::size_t SkipDigits(const std::string& s, std::size_t i)
{
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    return i;
}

std::size_t SkipSign(const std::string& s, std::size_t i)
{
    return i < s.size() && (s[i] == '+' || s[i] == '-') ? i + 1 : i;
}

std::optional<int> ReferenceInt(std::string_view text)
{
    const std::string core = Core(text);
    const std::size_t nDigits = SkipSign(core, 0);
    if (nDigits == core.size() || SkipDigits(core, nDigits) != core.size())
        return std::nullopt;
    errno = 0;
    char* pEnd = nullptr;
    const long long n = std::strtoll(core.c_str(), &pEnd, 10);
    if (errno == ERANGE || *pEnd != '\0' || n < INT_MIN || n > INT_MAX)
        return std::nullopt;
    return static_cast<int>(n);
}

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

std::optional<double> ReferenceDouble(std::string_view text)
{
    const std::string core = Core(text);
    std::size_t i = SkipSign(core, 0);
    const std::size_t nIntegral = i;
    i = SkipDigits(core, i);
    bool bDigits = i > nIntegral;
    if (i < core.size() && core[i] == '.') {
        const std::size_t nFraction = ++i;
        i = SkipDigits(core, i);
        bDigits = bDigits || i > nFraction;
    }
    if (!bDigits)
        return std::nullopt;
    const std::size_t nMantissaEnd = i;
    if (i < core.size() && (core[i] == 'e' || core[i] == 'E')) {
        const std::size_t nExponent = SkipSign(core, i + 1);
        i = SkipDigits(core, nExponent);
        if (i == nExponent)
            return std::nullopt;
    }
    if (i != core.size())
        return std::nullopt;

    char* pEnd = nullptr;
    const double d = strtod_l(core.c_str(), &pEnd, CLocale());
    if (*pEnd != '\0' || !std::isfinite(d))
        return std::nullopt;
    const bool bNonzero = core.find_first_of("123456789") < nMantissaEnd;
    if (d == 0.0 && bNonzero)
        return std::nullopt;
    return d;
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void CheckIntText(std::string_view text)
{
    constexpr int kUntouched = 0x5EED;
    int n = kUntouched;
    const bool bAccepted = afx::ParseIntText(text, n);
    const std::optional<int> expected = ReferenceInt(text);
    FUZZ_CHECK(bAccepted == expected.has_value());
    FUZZ_CHECK(n == (bAccepted ? *expected : kUntouched));
}

void CheckDoubleText(std::string_view text)
{
    constexpr double kUntouched = 0x5EED;
    double d = kUntouched;
    const bool bAccepted = afx::ParseDoubleText(text, d);
    const std::optional<double> expected = ReferenceDouble(text);
    FUZZ_CHECK(bAccepted == expected.has_value());
    FUZZ_CHECK(SameBits(d, bAccepted ? *expected : kUntouched));
}

// A dialog opened and confirmed unchanged keeps its values.
void CheckShownValuesReadBack(const uint8_t* pData, size_t nSize)
{
    int n = 0;
    std::memcpy(&n, pData, std::min(nSize, sizeof n));
    int nBack = ~n;
    FUZZ_CHECK(afx::ParseIntText(afx::FormatIntText(n), nBack));
    FUZZ_CHECK(nBack == n);

    double d = 0.0;
    std::memcpy(&d, pData, std::min(nSize, sizeof d));
    if (!std::isfinite(d))
        return;
    double dBack = 0.0;
    FUZZ_CHECK(afx::ParseDoubleText(afx::FormatDoubleText(d), dBack));
    FUZZ_CHECK(SameBits(dBack, d));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string_view text(reinterpret_cast<const char*>(pData), nSize);
    CheckIntText(text);
    CheckDoubleText(text);
    CheckShownValuesReadBack(pData, nSize);
    return 0;
}
