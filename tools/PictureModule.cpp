#include "tools/PictureModule.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder of the running program, from the system rather than from
// argv[0] or the environment, so that nothing outside it decides what code
// is loaded.
std::string ProgramFolder()
{
    char sz[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", sz, sizeof(sz));
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof(sz))
        return std::string();
    const std::string strPath(sz, static_cast<std::size_t>(n));
    return strPath.substr(0, strPath.rfind('/') + 1);
}

// Beside the program in the build tree; in its own folder of the library
// directory once installed. Only a regular file is loaded, and no other
// than the one looked at: a pipe in its place would hold the exporter up
// for good.
void* LoadModule(std::string* pstrWhy)
{
    const std::string strFolder = ProgramFolder();
    if (strFolder.empty()) {
        *pstrWhy = "cannot tell where kelpa-export is";
        return nullptr;
    }
    const std::string strBeside = strFolder + KELPA_PICTURE_MODULE;
    struct stat st;
    const std::string strPath = lstat(strBeside.c_str(), &st) == 0
        ? strBeside
        : strFolder + KELPA_PICTURE_MODULE_FOLDER "/" KELPA_PICTURE_MODULE;
    const int nFd
        = open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (nFd < 0) {
        *pstrWhy = strPath + ": " + std::strerror(errno);
        return nullptr;
    }
    void* pHandle = nullptr;
    if (fstat(nFd, &st) != 0) {
        *pstrWhy = strPath + ": " + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        *pstrWhy = strPath + " is not a regular file";
    } else {
        const std::string strOpened = "/proc/self/fd/" + std::to_string(nFd);
        pHandle = dlopen(strOpened.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (pHandle == nullptr)
            *pstrWhy = dlerror();
    }
    close(nFd);
    if (pHandle == nullptr)
        return nullptr;

    using VersionFunction = const char* (*)();
    auto pfnVersion = reinterpret_cast<VersionFunction>(
        dlsym(pHandle, kPictureVersionSymbol));
    const char* pszVersion = pfnVersion != nullptr ? pfnVersion() : nullptr;
    if (pszVersion == nullptr
        || std::strcmp(pszVersion, kPictureModuleVersion) != 0) {
        *pstrWhy = strPath + " is "
            + (pszVersion != nullptr ? "version " + std::string(pszVersion)
                                     : std::string("of no stated version"))
            + ", not this exporter's " + kPictureModuleVersion;
        dlclose(pHandle);
        return nullptr;
    }
    return pHandle;
}

}  // namespace

PictureModule::~PictureModule() = default;

PictureMaker* PictureModule::Maker(std::string* pstrWhy)
{
    if (m_pMaker != nullptr)
        return m_pMaker.get();
    void* pHandle = LoadModule(pstrWhy);
    if (pHandle == nullptr)
        return nullptr;
    using MakerFunction = PictureMaker* (*)();
    auto pfnMaker
        = reinterpret_cast<MakerFunction>(dlsym(pHandle, kPictureMakerSymbol));
    if (pfnMaker == nullptr) {
        *pstrWhy = dlerror();
        return nullptr;
    }
    m_pMaker.reset(pfnMaker());
    return m_pMaker.get();
}

bool PictureModule::MayEndWithoutTeardown() const
{
    return m_pMaker == nullptr || m_pMaker->MayEndWithoutTeardown();
}
