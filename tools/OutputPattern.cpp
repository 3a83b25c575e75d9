#include "tools/OutputPattern.h"

#include <utility>

std::optional<OutputPattern> OutputPattern::Parse(
    const std::string& strPattern, std::string* pstrWhy)
{
    std::string parts[2];
    int nCounts = 0;
    for (std::size_t i = 0; i < strPattern.size(); i++) {
        const char c = strPattern[i];
        if (c != '%') {
            parts[nCounts] += c;
            continue;
        }
        const char next = i + 1 < strPattern.size() ? strPattern[i + 1] : '\0';
        if (next == '%') {
            parts[nCounts] += '%';
        } else if (next == 'd' && nCounts == 0) {
            nCounts = 1;
        } else if (next == 'd') {
            *pstrWhy = "OUTPUT '" + strPattern
                + "' holds more than one %d; a batch names each file by "
                  "one tap count";
            return std::nullopt;
        } else {
            *pstrWhy = "OUTPUT '" + strPattern
                + "' holds a % that is neither %d nor %%";
            return std::nullopt;
        }
        i++;
    }
    if (nCounts == 0) {
        *pstrWhy = "OUTPUT '" + strPattern
            + "' holds no %d: a batch names each file by its tap count, as "
              "in out-%d.png";
        return std::nullopt;
    }
    return OutputPattern(std::move(parts[0]), std::move(parts[1]));
}

OutputPattern::OutputPattern(std::string strBefore, std::string strAfter)
    : m_strBefore(std::move(strBefore))
    , m_strAfter(std::move(strAfter))
{
}

std::string OutputPattern::NameFor(int nTaps) const
{
    return m_strBefore + std::to_string(nTaps) + m_strAfter;
}
