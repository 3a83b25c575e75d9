#include "framework/app/ErrorLine_p.h"

#include <cstdio>
#include <string>

#include "framework/app/CommandLineInfo.h"
#include "framework/app/WinApp.h"
#include "framework/windows/MessageBox.h"

namespace afx {

void WriteErrorLine(LPCTSTR lpszText)
{
    std::string strLine = AfxGetAppName() != nullptr ? AfxGetAppName() : "";
    strLine += ": ";
    strLine += lpszText != nullptr ? lpszText : "";
    for (char& ch : strLine) {
        if (ch == '\n' || ch == '\r')
            ch = ' ';
    }
    strLine += '\n';
    std::fputs(strLine.c_str(), stderr);
    std::fflush(stderr);
}

bool IsCommandLinePrintRun()
{
    const CWinApp* pApp = AfxGetApp();
    const CCommandLineInfo* pCmdInfo
        = pApp != nullptr ? pApp->m_pCmdInfo : nullptr;
    return pCmdInfo != nullptr
        && (pCmdInfo->m_nShellCommand == CCommandLineInfo::FilePrint
            || pCmdInfo->m_nShellCommand == CCommandLineInfo::FilePrintTo);
}

void ReportFailure(LPCTSTR lpszText)
{
    if (IsCommandLinePrintRun())
        WriteErrorLine(lpszText);
    else
        AfxMessageBox(lpszText, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace afx
