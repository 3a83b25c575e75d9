#include "framework/app/GraphicalSession.h"

#include <cstdlib>
#include <cstring>

namespace {

bool IsSet(const char* pszName)
{
    const char* pszValue = std::getenv(pszName);
    return pszValue != nullptr && *pszValue != '\0';
}

// The toolkit takes "-platform NAME", and "--platform NAME" alike.
bool NamesAPlatform(int argc, char* argv[])
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0
            || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

}  // namespace

BOOL AfxHasGraphicalSession(int argc, char* argv[])
{
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")
        || IsSet("QT_QPA_PLATFORM") || NamesAPlatform(argc, argv);
}
