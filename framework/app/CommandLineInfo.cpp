#include "framework/app/CommandLineInfo.h"

namespace {

BOOL IsFlag(LPCTSTR pszParam, LPCTSTR pszName)
{
    return CString(pszParam).CompareNoCase(pszName) == 0;
}

}  // namespace

CCommandLineInfo::CCommandLineInfo() = default;

CCommandLineInfo::~CCommandLineInfo() = default;

void CCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    ParseLast(bLast);
}

BOOL CCommandLineInfo::IsFlagName(LPCTSTR pszParam) const
{
    static const LPCTSTR names[] = {"p", "pt", "dde", "Embedding", "Automation",
        "Unregister", "Unregserver"};
    for (LPCTSTR pszName : names) {
        if (IsFlag(pszParam, pszName))
            return TRUE;
    }
    return FALSE;
}

void CCommandLineInfo::ParseParamFlag(LPCTSTR pszParam)
{
    if (IsFlag(pszParam, "pt")) {
        m_nShellCommand = FilePrintTo;
    } else if (IsFlag(pszParam, "p")) {
        m_nShellCommand = FilePrint;
    } else if (IsFlag(pszParam, "Unregister")
        || IsFlag(pszParam, "Unregserver")) {
        m_nShellCommand = AppUnregister;
    } else if (IsFlag(pszParam, "dde")) {
        m_nShellCommand = FileDDE;
    } else if (IsFlag(pszParam, "Embedding")) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (IsFlag(pszParam, "Automation")) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
}

void CCommandLineInfo::ParseParamNotFlag(LPCTSTR pszParam)
{
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast)
{
    if (!bLast)
        return;
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}
