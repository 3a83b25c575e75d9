#include "tools/PictureFonts.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "framework/gdi/Font.h"

namespace {

bool IsSet(const char* pszName)
{
    const char* pszValue = std::getenv(pszName);
    return pszValue != nullptr && *pszValue != '\0';
}

bool IsFile(const std::string& strPath)
{
    struct stat st;
    return stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The rules that decide how glyphs are rendered, as the system enables
// them (Debian links the chosen ones into conf.d): hinting and smoothing
// (10-), the LCD filter (11-), synthetic bold and oblique (90-). The
// others name families, aliases and languages, which the folder of the
// program's own faces does without.
std::vector<std::string> RenderingRules()
{
    static const char kEnabled[] = "/etc/fonts/conf.d";
    std::vector<std::string> rules;
    DIR* pDir = opendir(kEnabled);
    if (pDir == nullptr)
        return rules;
    while (const dirent* pEntry = readdir(pDir)) {
        const std::string strName = pEntry->d_name;
        const bool bRendering = strName.rfind("10-", 0) == 0
            || strName.rfind("11-", 0) == 0 || strName.rfind("90-", 0) == 0;
        if (bRendering && strName.size() > 5
            && strName.compare(strName.size() - 5, 5, ".conf") == 0)
            rules.push_back(std::string(kEnabled) + "/" + strName);
    }
    closedir(pDir);
    // In the order fontconfig itself reads them.
    std::sort(rules.begin(), rules.end());
    return rules;
}

std::string Escaped(const std::string& strText)
{
    std::string strOut;
    for (const char c : strText) {
        if (c == '&')
            strOut += "&amp;";
        else if (c == '<')
            strOut += "&lt;";
        else if (c == '>')
            strOut += "&gt;";
        else
            strOut += c;
    }
    return strOut;
}

std::string Configuration(const std::string& strFolder)
{
    std::string strXml = "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>"
        + Escaped(strFolder) + "</dir>\n";
    // The system's cache first; where it lacks the folder, the user's, as
    // the system's configuration has them.
    strXml += "  <cachedir>" KELPA_FONTCONFIG_CACHE_FOLDER "</cachedir>\n"
              "  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n";
    for (const std::string& strRule : RenderingRules()) {
        strXml += "  <include ignore_missing=\"yes\">" + Escaped(strRule)
            + "</include>\n";
    }
    strXml += "</fontconfig>\n";
    return strXml;
}

}  // namespace

bool UsePictureFontConfiguration()
{
    const std::string strFolder = KELPA_PICTURE_FONT_FOLDER;
    if (IsSet("FONTCONFIG_FILE") || IsSet("FONTCONFIG_PATH")
        || IsSet("FONTCONFIG_SYSROOT") || strFolder.empty()
        || !IsFile(strFolder + "/" KELPA_PICTURE_FONT_FILE))
        return false;
    FcConfig* pConfig = FcConfigCreate();
    if (pConfig == nullptr)
        return false;
    const std::string strXml = Configuration(strFolder);
    const bool bMade
        = FcConfigParseAndLoadFromMemory(
              pConfig, reinterpret_cast<const FcChar8*>(strXml.c_str()), FcTrue)
        && FcConfigBuildFonts(pConfig);
    const FcFontSet* pFonts
        = bMade ? FcConfigGetFonts(pConfig, FcSetSystem) : nullptr;
    const bool bCurrent
        = pFonts != nullptr && pFonts->nfont > 0 && FcConfigSetCurrent(pConfig);
    // The current configuration holds a reference of its own since
    // fontconfig 2.13.1; before, it took this one over.
#if FC_VERSION >= 21301
    FcConfigDestroy(pConfig);
#else
    if (!bCurrent)
        FcConfigDestroy(pConfig);
#endif
    return bCurrent;
}

namespace {

// The file fontconfig gives for the face itself, or empty where the face
// is not installed and another would stand in.
std::string FaceFile(const char* pszFamily)
{
    FcPattern* pPattern = FcPatternCreate();
    if (pPattern == nullptr)
        return {};
    FcPatternAddString(
        pPattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(pszFamily));
    FcConfigSubstitute(nullptr, pPattern, FcMatchPattern);
    FcDefaultSubstitute(pPattern);
    FcResult result = FcResultNoMatch;
    FcPattern* pMatch = FcFontMatch(nullptr, pPattern, &result);
    FcPatternDestroy(pPattern);
    if (pMatch == nullptr)
        return {};
    // A face has a name in each of its languages.
    bool bSameFamily = false;
    FcChar8* pszMatched = nullptr;
    for (int i = 0; !bSameFamily
         && FcPatternGetString(pMatch, FC_FAMILY, i, &pszMatched)
             == FcResultMatch;
         i++) {
        bSameFamily = FcStrCmpIgnoreCase(pszMatched,
                          reinterpret_cast<const FcChar8*>(pszFamily))
            == 0;
    }
    std::string strFile;
    FcChar8* pszFile = nullptr;
    if (bSameFamily
        && FcPatternGetString(pMatch, FC_FILE, 0, &pszFile) == FcResultMatch)
        strFile = reinterpret_cast<const char*>(pszFile);
    FcPatternDestroy(pMatch);
    return strFile;
}

// errno's reason when the whole file cannot be read, else 0.
int ReadWhole(const std::string& strFile)
{
    const int nFd = open(strFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (nFd < 0)
        return errno;
    char buffer[65536];
    int nError = 0;
    for (;;) {
        const ssize_t nRead = read(nFd, buffer, sizeof buffer);
        if (nRead > 0)
            continue;
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead < 0)
            nError = errno;
        break;
    }
    close(nFd);
    return nError;
}

}  // namespace

std::string PictureFontFile()
{
    return FaceFile(afx::kStockFaceName);
}

std::string ReadPictureFont(const std::string& strFile)
{
    const int nError = strFile.empty() ? 0 : ReadWhole(strFile);
    if (nError == 0)
        return {};
    return "cannot read the picture's font " + strFile + ": "
        + std::strerror(nError);
}

std::string PictureFontLoadFault(const std::string& strFile)
{
    std::string strWhy = ReadPictureFont(strFile);
    if (strWhy.empty())
        strWhy = "cannot load the picture's font " + strFile
            + " as the picture is drawn; another face would stand in";
    return strWhy;
}
