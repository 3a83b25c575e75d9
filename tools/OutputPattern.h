// The OUTPUT of a batch: a file name with one %d, which becomes each tap
// count, and %% for a per cent sign. Nothing else may follow a %, so that
// no name can mean anything but what it says; the pattern is expanded
// here and never handed to printf.
#ifndef KELPA_TOOLS_OUTPUTPATTERN_H
#define KELPA_TOOLS_OUTPUTPATTERN_H

#include <optional>
#include <string>

class OutputPattern {
public:
    // The pattern, or nothing with the reason when strPattern is none.
    static std::optional<OutputPattern> Parse(
        const std::string& strPattern, std::string* pstrWhy);

    // The file name for a tap count; the other bytes stay as they came.
    std::string NameFor(int nTaps) const;

private:
    OutputPattern(std::string strBefore, std::string strAfter);

    std::string m_strBefore;  // with each %% read as %
    std::string m_strAfter;
};

#endif
