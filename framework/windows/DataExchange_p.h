// Private to the framework: the text forms of numbers in dialog controls.
#ifndef KELPA_FRAMEWORK_WINDOWS_DATAEXCHANGE_P_H
#define KELPA_FRAMEWORK_WINDOWS_DATAEXCHANGE_P_H

#include <string>
#include <string_view>

namespace afx {

// Decimal text of an int.
std::string FormatIntText(int nValue);
// A double's text: as %.15g writes it (44100, 0.1, 1e+21) when that reads
// back as the same value, otherwise the fewest digits that do, laid out as
// %.17g would (0.30000000000000004, 1.2345678901234568e+17).
std::string FormatDoubleText(double value);

// Blanks, an optional sign, decimal digits that fit an int, blanks.
bool ParseIntText(std::string_view text, int& nValue);
// Blanks, then a finite decimal number in the C locale (sign, digits,
// point, exponent), then blanks. Infinities, NaN, hexadecimal and numbers
// too large for a double are refused.
bool ParseDoubleText(std::string_view text, double& value);

}  // namespace afx

#endif
