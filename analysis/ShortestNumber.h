// ShortestNumber.h : doubles as the CSVs and the cutoffs write them
#ifndef KELPA_ANALYSIS_SHORTESTNUMBER_H
#define KELPA_ANALYSIS_SHORTESTNUMBER_H

#include <charconv>
#include <string>

// Appends d in the shortest text that reads back as the same double, in
// the C locale whatever the program's.
inline void AppendShortestNumber(std::string* pText, double d)
{
    char sz[64];
    const auto result = std::to_chars(sz, sz + sizeof(sz), d);
    pText->append(sz, result.ptr);
}

#endif
