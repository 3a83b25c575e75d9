#include "framework/windows/ErrorLine_p.h"

#include <cstdio>
#include <string>

#include "framework/windows/MessageBox.h"
#include "framework/windows/WinThread.h"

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

namespace {

bool g_bUnattended = false;

}  // namespace

void SetUnattendedRun(bool bUnattended)
{
    g_bUnattended = bUnattended;
}

bool IsUnattendedRun()
{
    return g_bUnattended;
}

void ReportFailure(LPCTSTR lpszText)
{
    if (IsUnattendedRun())
        WriteErrorLine(lpszText);
    else
        AfxMessageBox(lpszText, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace afx
