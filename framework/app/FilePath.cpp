#include "framework/app/FilePath.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The working folder, or empty when it is gone.
std::string WorkingFolder()
{
    std::string buffer(256, '\0');
    for (;;) {
        if (getcwd(buffer.data(), buffer.size()) != nullptr)
            return buffer.c_str();
        if (errno != ERANGE)
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

// "." and empty parts go, ".." takes away the part before it, as text: the
// file system is not asked.
std::string CleanAbsolutePath(const std::string& strPath)
{
    std::vector<std::string> parts;
    std::size_t nStart = 0;
    while (nStart <= strPath.size()) {
        std::size_t nSlash = strPath.find('/', nStart);
        if (nSlash == std::string::npos)
            nSlash = strPath.size();
        const std::string strPart = strPath.substr(nStart, nSlash - nStart);
        if (strPart == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!strPart.empty() && strPart != ".") {
            parts.push_back(strPart);
        }
        nStart = nSlash + 1;
    }
    std::string strClean;
    for (const std::string& strPart : parts)
        strClean += "/" + strPart;
    return strClean.empty() ? "/" : strClean;
}

}  // namespace

namespace afx {

// Paths are the system's bytes, which need not be UTF-8 (a Shift_JIS name
// from another system's disk); everything here works on them unchanged.
CString FullPath(LPCTSTR lpszPathName)
{
    std::string strPath = lpszPathName != nullptr ? lpszPathName : "";
    if (strPath.empty())
        return CString();
    if (strPath[0] != '/') {
        const std::string strFolder = WorkingFolder();
        if (strFolder.empty())
            return CString(strPath);
        strPath = strFolder + "/" + strPath;
    }
    return CString(CleanAbsolutePath(strPath));
}

CString FileTitle(LPCTSTR lpszPathName)
{
    const std::string strPath = lpszPathName != nullptr ? lpszPathName : "";
    const std::size_t nSlash = strPath.rfind('/');
    return CString(
        nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1));
}

BOOL IsReadOnlyFile(LPCTSTR lpszPathName)
{
    struct stat st;
    return lpszPathName != nullptr && stat(lpszPathName, &st) == 0
        && S_ISREG(st.st_mode) && access(lpszPathName, W_OK) != 0;
}

}  // namespace afx
