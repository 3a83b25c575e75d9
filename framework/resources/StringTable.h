// String tables (RT_STRING): blocks of 16 counted UTF-16 strings; string n
// lives in block n / 16 + 1 at position n % 16.
#ifndef KELPA_FRAMEWORK_RESOURCES_STRINGTABLE_H
#define KELPA_FRAMEWORK_RESOURCES_STRINGTABLE_H

#include <array>
#include <span>
#include <string>

#include "framework/core/String.h"
#include "framework/core/Types.h"

namespace afx {

bool ParseStringBlock(std::span<const BYTE> data,
    std::array<std::u16string, 16>& strings, std::string* pError = nullptr);

// String nID as UTF-8 from the first module of the chain that has it; false
// when none has it. An empty string counts as none, as the class library
// treats it.
bool LoadStringResource(UINT nID, CString& text);

}  // namespace afx

// The text of string nID, or an empty string.
CString AfxLoadString(UINT nID);

// Replaces %1 .. %9 in lpszFormat with rglpsz[0] .. rglpsz[8]; a number
// beyond nString, and every other "%", stays as it is. Texts from resources
// are never printf formats, so a string table cannot make the program read
// arguments it was not given.
void AfxFormatStrings(
    CString& rString, LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString);
// The same with the text of string nIDS.
void AfxFormatStrings(
    CString& rString, UINT nIDS, LPCTSTR const* rglpsz, int nString);
void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);
void AfxFormatString2(
    CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2);

#endif
