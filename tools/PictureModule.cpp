#include "tools/PictureModule.h"

#include <climits>
#include <dlfcn.h>
#include <string>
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
// directory once installed.
void* LoadModule(std::string* pstrWhy)
{
    const std::string strFolder = ProgramFolder();
    if (strFolder.empty()) {
        *pstrWhy = "cannot tell where kelpa-export is";
        return nullptr;
    }
    const std::string strBeside = strFolder + KELPA_PICTURE_MODULE;
    const std::string strPath = access(strBeside.c_str(), F_OK) == 0
        ? strBeside
        : strFolder + KELPA_PICTURE_MODULE_FOLDER "/" KELPA_PICTURE_MODULE;
    void* pHandle = dlopen(strPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (pHandle == nullptr)
        *pstrWhy = dlerror();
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
