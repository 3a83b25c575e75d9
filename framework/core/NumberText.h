// The text forms of numbers as dialog edits show and read them. Plain C++
// in the lowest layer, so that a program reads its command line's numbers
// the way the dialogs read them without loading the GUI layer.
#ifndef KELPA_FRAMEWORK_CORE_NUMBERTEXT_H
#define KELPA_FRAMEWORK_CORE_NUMBERTEXT_H

#include <string>
#include <string_view>

namespace afx {

// Decimal text of an int.
std::string FormatIntText(int nValue);
// A double's text: as %.15g writes it (44100, 0.1, 1e+21) when that reads
// back as the same value, otherwise the fewest digits that do, laid out as
// %.17g would (0.30000000000000004, 1.2345678901234568e+17).
std::string FormatDoubleText(double value);

// Why a text was refused: it is no number, or a number of the right form
// that the type cannot hold.
enum class NumberTextFault { None, NotANumber, OutOfRange };

// Blanks, an optional sign, decimal digits that fit an int, blanks.
NumberTextFault ReadIntText(std::string_view text, int& nValue);
// Blanks, then a finite decimal number in the C locale (sign, digits,
// point, exponent), then blanks. Infinities, NaN and hexadecimal are no
// numbers; numbers too large for a double, or too close to zero for one,
// are out of range.
NumberTextFault ReadDoubleText(std::string_view text, double& value);

// The same, true when the text was accepted. A refused text leaves the
// value as it was.
bool ParseIntText(std::string_view text, int& nValue);
bool ParseDoubleText(std::string_view text, double& value);

}  // namespace afx

#endif
