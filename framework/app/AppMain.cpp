// The program's main function. It is compiled into the program alone, not
// into the library, so that test programs keep their own main.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/ShownName.h"
#include "framework/app/GraphicalSession.h"
#include "framework/app/WinApp.h"
#include "framework/core/Constants.h"
#include "framework/resources/VersionInfo.h"

namespace {

constexpr char kUsage[] = R"(Usage: kelpa [FILE]
       kelpa /p FILE
       kelpa /pt FILE PRINTER DRIVER PORT
       kelpa --help | --version
Shows the frequency response of an N-tap moving-average filter: its gain
in dB and its phase in radians, drawn on a grid, in a window of its own.

  FILE          open FILE in the window
  /p FILE       print FILE on the default printer, then end
  /pt FILE PRINTER DRIVER PORT
                print FILE on PRINTER, then end (DRIVER and PORT are
                taken and not used)
  --help        show this text and end
  --version     show the version and end

The printing flags may begin with '/' or '-', in any case. The window needs
a graphical session (DISPLAY or WAYLAND_DISPLAY); kelpa-export draws the
graph without one (kelpa-export --help). KELPA_TRACE=1 shows diagnostics.
)";

// "--help" and "--version" are answered before anything else, without a
// display. Any argument after "--" is a file name.
const char* InformationOption(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        for (const char* pszOption : {"--help", "-h", "--version"}) {
            if (std::strcmp(argv[i], pszOption) == 0)
                return pszOption;
        }
    }
    return nullptr;
}

// The product version of the program's version block, "1.0.0.1".
int PrintVersion()
{
    afx::VersionInfo info;
    if (!afx::LoadVersionInfo(VS_VERSION_INFO, info)) {
        std::fputs("kelpa: the program's version block is missing\n", stderr);
        return EXIT_FAILURE;
    }
    const VS_FIXEDFILEINFO& fixed = info.fixed;
    std::printf("kelpa %lu.%lu.%lu.%lu\n",
        static_cast<unsigned long>(fixed.dwProductVersionMS >> 16),
        static_cast<unsigned long>(fixed.dwProductVersionMS & 0xFFFF),
        static_cast<unsigned long>(fixed.dwProductVersionLS >> 16),
        static_cast<unsigned long>(fixed.dwProductVersionLS & 0xFFFF));
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (const char* pszOption = InformationOption(argc, argv)) {
        if (std::strcmp(pszOption, "--version") == 0)
            return PrintVersion();
        std::fputs(kUsage, stdout);
        return EXIT_SUCCESS;
    }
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
            strNamed += afx::ShownName(pszValue) + " (" + pszName + ")";
        }
        std::fprintf(stderr,
            "kelpa: cannot reach the display %s; kelpa-export draws the "
            "graph without one\n",
            strNamed.c_str());
        return EXIT_FAILURE;
    }
    if (const char* pszPackage = AfxMissingPlatformPackage(argc, argv)) {
        std::fprintf(stderr,
            "kelpa: the display is a Wayland session (WAYLAND_DISPLAY) and "
            "the toolkit's Wayland plugin is not installed; install the "
            "package %s, or name an X server in DISPLAY\n",
            pszPackage);
        return EXIT_FAILURE;
    }
    return AfxWinMain(argc, argv);
}
