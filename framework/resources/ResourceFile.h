// The compiled resource file (.res): a sequence of entries, each a header
// naming the resource's type, name and language, followed by its data.
#ifndef KELPA_FRAMEWORK_RESOURCES_RESOURCEFILE_H
#define KELPA_FRAMEWORK_RESOURCES_RESOURCEFILE_H

#include <span>
#include <string>
#include <vector>

#include "framework/core/Types.h"

namespace afx {

// A resource type or name: a 16-bit ordinal, or a UTF-16 string.
struct ResourceName {
    bool bNumeric = true;
    WORD nId = 0;
    std::u16string strName;

    bool Is(WORD id) const { return bNumeric && nId == id; }
};

struct ResourceEntry {
    ResourceName type;
    ResourceName name;
    DWORD dwDataVersion = 0;
    WORD wMemoryFlags = 0;
    WORD wLanguage = 0;
    DWORD dwVersion = 0;
    DWORD dwCharacteristics = 0;
    std::span<const BYTE> data;  // points into the parsed bytes
};

class ResourceFile {
public:
    // Reads every entry of a .res image; the bytes must outlive this object.
    // Bad or truncated data gives false and a reason, and no entries.
    bool Parse(std::span<const BYTE> bytes, std::string* pError = nullptr);

    const std::vector<ResourceEntry>& Entries() const { return m_entries; }

    // The first entry of the given numeric type and id, in any language.
    const ResourceEntry* Find(WORD nType, WORD nId) const;

private:
    std::vector<ResourceEntry> m_entries;
};

// The program's own resources, compiled into it and parsed on first use:
// the first module of the chain (ResourceModule.h); empty in a program that
// has none.
const ResourceFile& ModuleResources();

// The data of the first resource of this type and id along the module
// chain; empty when no module has one, as for an id beyond the 16 bits that
// resource ids have.
std::span<const BYTE> FindModuleResource(WORD nType, UINT nId);

}  // namespace afx

#endif
