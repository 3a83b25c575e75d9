// The program's main function. It is compiled into the program alone, not
// into the library, so that test programs keep their own main.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/app/GraphicalSession.h"
#include "framework/app/WinApp.h"

int main(int argc, char* argv[])
{
    if (!AfxHasGraphicalSession(argc, argv)) {
        std::fputs("kelpa: needs a graphical session (neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set); kelpa-export draws the graph "
                   "without one\n",
            stderr);
        return EXIT_FAILURE;
    }
    if (!AfxCanReachGraphicalSession(argc, argv)) {
        std::string strNamed;
        for (const char* pszName : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            const char* pszValue = std::getenv(pszName);
            if (pszValue == nullptr || *pszValue == '\0')
                continue;
            strNamed += strNamed.empty() ? "" : " or ";
            strNamed += std::string(pszValue) + " (" + pszName + ")";
        }
        std::fprintf(stderr,
            "kelpa: cannot reach the display %s; kelpa-export draws the "
            "graph without one\n",
            strNamed.c_str());
        return EXIT_FAILURE;
    }
    return AfxWinMain(argc, argv);
}
