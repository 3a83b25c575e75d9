// Version resources (RT_VERSION): the fixed file information, then string
// tables of key and value pairs per language and code page, and the list of
// translations the file offers.
#ifndef KELPA_FRAMEWORK_RESOURCES_VERSIONINFO_H
#define KELPA_FRAMEWORK_RESOURCES_VERSIONINFO_H

#include <span>
#include <string>
#include <vector>

#include "framework/core/String.h"
#include "framework/core/Types.h"

struct VS_FIXEDFILEINFO {
    DWORD dwSignature = 0;  // 0xFEEF04BD
    DWORD dwStrucVersion = 0;
    DWORD dwFileVersionMS = 0;  // major << 16 | minor
    DWORD dwFileVersionLS = 0;  // build << 16 | revision
    DWORD dwProductVersionMS = 0;
    DWORD dwProductVersionLS = 0;
    DWORD dwFileFlagsMask = 0;
    DWORD dwFileFlags = 0;
    DWORD dwFileOS = 0;
    DWORD dwFileType = 0;
    DWORD dwFileSubtype = 0;
    DWORD dwFileDateMS = 0;
    DWORD dwFileDateLS = 0;
};

namespace afx {

struct VersionString {
    CString strKey;
    CString strValue;  // the text before a stored NUL
};

struct VersionStringTable {
    CString strKey;  // language and code page in hex digits, "041104b0"
    std::vector<VersionString> strings;  // in stored order
};

struct VersionTranslation {
    WORD wLanguage = 0;
    WORD wCodePage = 0;
};

struct VersionInfo {
    VS_FIXEDFILEINFO fixed;
    std::vector<VersionStringTable> stringTables;
    std::vector<VersionTranslation> translations;
};

bool ParseVersionInfo(std::span<const BYTE> data, VersionInfo& info,
    std::string* pError = nullptr);

// Version resource nID of this program; false when it is missing or
// malformed.
bool LoadVersionInfo(UINT nID, VersionInfo& info);

}  // namespace afx

#endif
