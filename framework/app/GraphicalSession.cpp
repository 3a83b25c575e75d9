#include "framework/app/GraphicalSession.h"

#include <QDir>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#ifdef KELPA_HAVE_XCB
#include <xcb/xcb.h>
#endif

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

bool IsExplicit(int argc, char* argv[])
{
    return IsSet("QT_QPA_PLATFORM") || NamesAPlatform(argc, argv);
}

bool CanReachX()
{
#ifdef KELPA_HAVE_XCB
    // xcb rather than Xlib: it tells nothing on standard error.
    xcb_connection_t* pConnection = xcb_connect(nullptr, nullptr);
    const bool bReached = xcb_connection_has_error(pConnection) == 0;
    xcb_disconnect(pConnection);
    return bReached;
#else
    return true;
#endif
}

// The socket as the Wayland client library finds it: WAYLAND_DISPLAY
// itself when it is a path, otherwise under XDG_RUNTIME_DIR.
bool CanReachWayland()
{
    std::string strPath = std::getenv("WAYLAND_DISPLAY");
    if (strPath.front() != '/') {
        if (!IsSet("XDG_RUNTIME_DIR"))
            return false;
        strPath = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/" + strPath;
    }
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (strPath.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, strPath.c_str(), strPath.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool bReached
        = connect(
              fd, reinterpret_cast<const sockaddr*>(&address), sizeof address)
        == 0;
    close(fd);
    return bReached;
}

// The folders the toolkit searches for its platform plugins, before it has
// started: the one QT_QPA_PLATFORM_PLUGIN_PATH names, then "platforms" in
// each folder of QT_PLUGIN_PATH and in the toolkit's own plugin folder.
QStringList PlatformPluginFolders()
{
    QStringList folders;
    if (IsSet("QT_QPA_PLATFORM_PLUGIN_PATH"))
        folders << QString::fromLocal8Bit(
            std::getenv("QT_QPA_PLATFORM_PLUGIN_PATH"));
    QStringList bases;
    if (IsSet("QT_PLUGIN_PATH"))
        bases = QString::fromLocal8Bit(std::getenv("QT_PLUGIN_PATH"))
                    .split(QDir::listSeparator(), Qt::SkipEmptyParts);
    bases << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& base : bases)
        folders << base + "/platforms";
    return folders;
}

bool HasWaylandPlugin()
{
    for (const QString& folder : PlatformPluginFolders()) {
        if (!QDir(folder).entryList({"libqwayland*.so"}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

}  // namespace

const char* AfxMissingPlatformPackage(int argc, char* argv[])
{
    if (IsExplicit(argc, argv) || !IsSet("WAYLAND_DISPLAY"))
        return nullptr;
    // With an X server that answers, the toolkit takes that instead.
    if (IsSet("DISPLAY") && CanReachX())
        return nullptr;
    if (!CanReachWayland() || HasWaylandPlugin())
        return nullptr;
    return "qt6-wayland";
}

BOOL AfxCanReachGraphicalSession(int argc, char* argv[])
{
    if (IsExplicit(argc, argv))
        return TRUE;
    const bool bWayland = IsSet("WAYLAND_DISPLAY");
    const bool bX = IsSet("DISPLAY");
    if (!bWayland && !bX)
        return TRUE;
    return (bWayland && CanReachWayland()) || (bX && CanReachX());
}

BOOL AfxHasGraphicalSession(int argc, char* argv[])
{
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")
        || IsExplicit(argc, argv);
}
