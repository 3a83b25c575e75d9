#include "tests/support/SpecialFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <ftw.h>
#include <iterator>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace kelpa_test {

namespace {

bool MakeSocket(const std::string& strPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (strPath.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, strPath.c_str(), strPath.size() + 1);
    const int nFd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (nFd < 0)
        return false;
    const bool bBound
        = bind(nFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(nFd);  // the name stays in the file system
    return bBound;
}

// What a symbolic link holds; empty for anything else.
std::string LinkText(const std::string& strPath)
{
    char target[4096];
    const ssize_t n = readlink(strPath.c_str(), target, sizeof target);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n))
                 : std::string();
}

}  // namespace

bool MakeSpecialFile(SpecialKind kind, const std::string& strPath)
{
    switch (kind) {
    case SpecialKind::Folder:
        return mkdir(strPath.c_str(), 0755) == 0;
    case SpecialKind::Fifo:
        return mkfifo(strPath.c_str(), 0644) == 0;
    case SpecialKind::Socket:
        return MakeSocket(strPath);
    case SpecialKind::Device:
        return mknod(strPath.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    }
    return false;
}

std::string DeviceToLinkTo(const std::string& strFolder)
{
    const std::string strOwn = strFolder + "/own-null-device";
    if (geteuid() == 0 && MakeSpecialFile(SpecialKind::Device, strOwn))
        return strOwn;
    return "/dev/null";
}

bool MakeOddTarget(const std::string& strCase, const std::string& strPath)
{
    const std::string strFolder = strPath.substr(0, strPath.rfind('/'));
    const std::string strThing = strFolder + "/thing";
    if (strCase == "folder")
        return MakeSpecialFile(SpecialKind::Folder, strPath);
    if (strCase == "pipe")
        return MakeSpecialFile(SpecialKind::Fifo, strPath);
    if (strCase == "socket")
        return MakeSpecialFile(SpecialKind::Socket, strPath);
    if (strCase == "device")
        return MakeSpecialFile(SpecialKind::Device, strPath);
    std::string strLinked = "thing";
    bool bMade = false;
    if (strCase == "link to a folder") {
        bMade = MakeSpecialFile(SpecialKind::Folder, strThing);
    } else if (strCase == "link to a pipe") {
        bMade = MakeSpecialFile(SpecialKind::Fifo, strThing);
    } else if (strCase == "link to a device") {
        strLinked = DeviceToLinkTo(strFolder);
        bMade = true;
    }
    return bMade && symlink(strLinked.c_str(), strPath.c_str()) == 0;
}

FileSnapshot Snapshot(const std::string& strPath)
{
    FileSnapshot snapshot;
    struct stat st;
    if (lstat(strPath.c_str(), &st) != 0)
        return snapshot;
    snapshot.bExists = true;
    snapshot.nMode = st.st_mode;
    snapshot.nDevice = st.st_rdev;
    snapshot.nInode = st.st_ino;
    snapshot.nSize = S_ISREG(st.st_mode) ? st.st_size : 0;
    if (S_ISLNK(st.st_mode))
        snapshot.strLink = LinkText(strPath);
    return snapshot;
}

std::string LinkedPath(const std::string& strPath)
{
    const std::string strLink = LinkText(strPath);
    if (strLink.empty())
        return strPath;
    if (strLink.starts_with('/'))
        return strLink;
    return strPath.substr(0, strPath.rfind('/') + 1) + strLink;
}

std::vector<std::string> FolderEntries(const std::string& strFolder)
{
    std::vector<std::string> names;
    DIR* pDir = opendir(strFolder.c_str());
    if (pDir == nullptr)
        return names;
    while (const dirent* pEntry = readdir(pDir)) {
        const std::string strName = pEntry->d_name;
        if (strName != "." && strName != "..")
            names.push_back(strName);
    }
    closedir(pDir);
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadBytes(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    if (!file)
        return "<unreadable>";
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool WriteBytes(const std::string& strPath, const std::string& bytes)
{
    std::ofstream file(strPath, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return static_cast<bool>(file);
}

void RemoveTree(const std::string& strFolder)
{
    nftw(
        strFolder.c_str(),
        [](const char* pszPath, const struct stat*, int, FTW*) {
            remove(pszPath);
            return 0;
        },
        16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace kelpa_test
