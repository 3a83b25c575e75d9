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

#endif
