#include "framework/app/ErrorLine_p.h"

#include <cstdio>
#include <string>

#include "framework/app/WinApp.h"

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

}  // namespace afx
