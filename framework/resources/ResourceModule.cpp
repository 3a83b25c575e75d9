#include "framework/resources/ResourceModule.h"

#include <algorithm>
#include <memory>

#include "framework/core/Diagnostics.h"
#include "framework/resources/ResourceFile.h"

extern "C" const unsigned char g_afxFrameworkResources[];
extern "C" const std::size_t g_afxFrameworkResourcesSize;

namespace afx {

namespace {

struct Module {
    ResourceModuleRank rank;
    std::unique_ptr<ResourceFile> pFile;
};

// Every module after the program's, in search order. Constructed on first
// use, so that modules may join from the static initialisers of any
// translation unit; the framework's own module is there from the start.
std::vector<Module>& AddedModules()
{
    static std::vector<Module> modules = [] {
        std::vector<Module> initial;
        auto pFile = std::make_unique<ResourceFile>();
        if (pFile->Parse(std::span<const BYTE>(
                g_afxFrameworkResources, g_afxFrameworkResourcesSize)))
            initial.push_back(
                {ResourceModuleRank::Framework, std::move(pFile)});
        else
            TRACE0("Error: the framework's own resources are unreadable.\n");
        return initial;
    }();
    return modules;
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

}  // namespace afx

BOOL AfxAddResourceModule(const BYTE* pBytes, std::size_t nBytes)
{
    if (pBytes == nullptr)
        return FALSE;
    return afx::AddResourceModule(std::span<const BYTE>(pBytes, nBytes),
        afx::ResourceModuleRank::Extension);
}
