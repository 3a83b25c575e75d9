#include "framework/resources/ResourceModule.h"

#include <algorithm>
#include <memory>

#include "framework/resources/ResourceFile.h"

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
