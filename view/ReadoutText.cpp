// ReadoutText.cpp : the readouts' numbers and lines
#include "view/ReadoutText.h"

#include <string>

// Formats readout values to three decimals and flattens multi-line tip text.
CString ReadoutDecimals(double d)
{
    CString str;
    str.Format("%.3f", d);
    // -0.0004 formats as "-0.000", with no character outside "-0.", so its sign goes; "-0.001"
    // keeps it.
    if (str.Str().rfind('-', 0) == 0
        && str.Str().find_first_not_of("-0.") == std::string::npos)
        str = str.Mid(1);
    return str;
}

CString ReadoutOneLine(const CString& strText)
{
    std::string line = strText.Str();
    for (std::size_t n = line.find('\n'); n != std::string::npos;
         n = line.find('\n', n))
        line.replace(n, 1, ", ");
    return CString(line.c_str());
}
