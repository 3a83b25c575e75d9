// The batch's OUTPUT pattern on arbitrary bytes: the input's first byte
// picks a tap count, the rest is the pattern. Checked against the pattern's
// rule, modelled here on its own: it is taken exactly when it holds one %d
// and every other % is %%; then each count's name is the pattern with %d
// replaced by the count and %% by %, every other byte as it came, so that
// different counts never share a name.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "tools/OutputPattern.h"

namespace {

// The name for nTaps, or nothing where the pattern is none.
std::optional<std::string> ModelName(const std::string& strPattern, int nTaps)
{
    std::string strName;
    int nCounts = 0;
    for (std::size_t i = 0; i < strPattern.size(); ++i) {
        if (strPattern[i] != '%') {
            strName += strPattern[i];
            continue;
        }
        if (i + 1 == strPattern.size())
            return std::nullopt;
        const char next = strPattern[++i];
        if (next == '%') {
            strName += '%';
        } else if (next == 'd') {
            ++nCounts;
            strName += std::to_string(nTaps);
        } else {
            return std::nullopt;
        }
    }
    if (nCounts != 1)
        return std::nullopt;
    return strName;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(
    const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize == 0)
        return 0;
    const int nTaps = 1 + pData[0] % 100;
    const std::string strPattern(
        reinterpret_cast<const char*>(pData + 1), nSize - 1);
    std::string strWhy;
    const std::optional<OutputPattern> pattern
        = OutputPattern::Parse(strPattern, &strWhy);
    FUZZ_CHECK(pattern.has_value() == ModelName(strPattern, 1).has_value());
    if (!pattern) {
        FUZZ_CHECK(strWhy.rfind("OUTPUT '" + strPattern + "'", 0) == 0);
        return 0;
    }
    FUZZ_CHECK(pattern->NameFor(nTaps) == *ModelName(strPattern, nTaps));
    const int nOther = nTaps == 100 ? 1 : nTaps + 1;
    FUZZ_CHECK(pattern->NameFor(nTaps) != pattern->NameFor(nOther));
    return 0;
}
