#include "framework/resources/ResourceModule.h"

#include <algorithm>
#include <memory>

#include "framework/core/Diagnostics.h"
#include "framework/res/FrameworkRes.h"
#include "framework/resources/ResourceFile.h"

extern "C" const unsigned char g_afxFrameworkResources[];
extern "C" const std::size_t g_afxFrameworkResourcesSize;

namespace afx {

namespace {

struct Module {
    ResourceModuleRank rank;
    std::unique_ptr<ResourceFile> pFile;
};

// Constructed on first use, so that modules may join from the static
// initialisers of any translation unit.
std::vector<Module>& AddedModules()
{
    static std::vector<Module> modules;
    return modules;
}

void JoinFrameworkModule()
{
    static const bool bJoined
        = AddResourceModule(std::span<const BYTE>(g_afxFrameworkResources,
                                g_afxFrameworkResourcesSize),
            ResourceModuleRank::Framework);
    if (!bJoined)
        TRACE0("Error: the framework's own resources are unreadable.\n");
}

}  // namespace

bool AddResourceModule(
    std::span<const BYTE> bytes, ResourceModuleRank rank, std::string* pError)
{
    auto pFile = std::make_unique<ResourceFile>();
    if (!pFile->Parse(bytes, pError))
        return false;
    std::vector<Module>& modules = AddedModules();
    // After every module of the same or an earlier rank.
    const auto at = std::find_if(modules.begin(), modules.end(),
        [rank](const Module& module) { return module.rank > rank; });
    modules.insert(at, Module{rank, std::move(pFile)});
    return true;
}

std::vector<const ResourceFile*> ResourceModules()
{
    std::vector<const ResourceFile*> chain = {&ModuleResources()};
    for (const Module& module : AddedModules())
        chain.push_back(module.pFile.get());
    return chain;
}

std::vector<const ResourceFile*> ResourceModulesFor(UINT nID)
{
    if (nID >= AFX_IDS_FRAMEWORK_FIRST && nID <= AFX_IDS_FRAMEWORK_LAST)
        JoinFrameworkModule();
    return ResourceModules();
}

}  // namespace afx

BOOL AfxAddResourceModule(const BYTE* pBytes, std::size_t nBytes)
{
    if (pBytes == nullptr)
        return FALSE;
    return afx::AddResourceModule(std::span<const BYTE>(pBytes, nBytes),
        afx::ResourceModuleRank::Extension);
}
