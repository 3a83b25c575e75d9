// The chain of resource modules that every lookup searches: the program's
// own resources first, then the modules that extend it in the order they
// joined, then the framework's own. A module is the image of a compiled
// .res file embedded in the program; its bytes live as long as the program.
//
// Every lookup goes along the whole chain, a resource that names others by
// id (an icon group its images) included, so modules keep their ids apart.
#ifndef KELPA_FRAMEWORK_RESOURCES_RESOURCEMODULE_H
#define KELPA_FRAMEWORK_RESOURCES_RESOURCEMODULE_H

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "framework/core/Types.h"

namespace afx {

class ResourceFile;

// Where a module stands in the search. The program's module is always there
// and always first; modules of the same rank are searched in the order they
// were added.
enum class ResourceModuleRank { Extension, Framework };

// Makes the .res image bytes the program's own module, the first of the
// chain, parsed when a lookup first needs it. The program's compiled
// resource script calls it as the program starts (kelpa_add_resources
// PROGRAM). The bytes are not copied and must stay valid while the program
// runs. Safe to call during static initialisation; returns true.
bool SetModuleResources(std::span<const BYTE> bytes);

// Adds the module whose .res image is bytes. The bytes are not copied and
// must stay valid while the program runs. Bytes that are no resource file
// are refused with a reason, and the chain stays as it was. Safe to call
// during static initialisation.
bool AddResourceModule(std::span<const BYTE> bytes, ResourceModuleRank rank,
    std::string* pError = nullptr);

// Every module in search order: the program's first, the framework's own
// (framework/res/Framework.rc) among those of its rank.
std::vector<const ResourceFile*> ResourceModules();

}  // namespace afx

// Adds an extension module to the chain, after the program's own resources
// and those added before it; FALSE when the bytes are no resource file.
BOOL AfxAddResourceModule(const BYTE* pBytes, std::size_t nBytes);

#endif
