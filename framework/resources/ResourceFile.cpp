#include "framework/resources/ResourceFile.h"

#include "framework/resources/ByteReader.h"
#include "framework/resources/ResourceModule.h"

namespace afx {

namespace {

// The program's resources as they registered themselves, and their parse,
// made on first use and again when other bytes register.
struct ProgramModule {
    std::span<const BYTE> bytes;
    bool bParsed = false;
    ResourceFile file;
};

ProgramModule& Program()
{
    static ProgramModule module;
    return module;
}

}  // namespace

bool SetModuleResources(std::span<const BYTE> bytes)
{
    ProgramModule& module = Program();
    module.bytes = bytes;
    module.bParsed = false;
    return true;
}

bool ResourceFile::Parse(std::span<const BYTE> bytes, std::string* pError)
{
    m_entries.clear();
    std::vector<ResourceEntry> entries;
    ByteReader reader(bytes);
    while (reader.Ok() && !reader.AtEnd()) {
        const std::size_t nStart = reader.Position();
        const DWORD dwDataSize = reader.Dword();
        const DWORD dwHeaderSize = reader.Dword();
        ResourceEntry entry;
        entry.type = reader.NameOrOrdinal();
        entry.name = reader.NameOrOrdinal();
        reader.Align(4);
        entry.dwDataVersion = reader.Dword();
        entry.wMemoryFlags = reader.Word();
        entry.wLanguage = reader.Word();
        entry.dwVersion = reader.Dword();
        entry.dwCharacteristics = reader.Dword();
        if (!reader.Ok() || dwHeaderSize < reader.Position() - nStart) {
            if (pError)
                *pError = "truncated resource header at offset "
                    + std::to_string(nStart);
            return false;
        }
        reader.Seek(nStart + dwHeaderSize);
        entry.data = reader.Bytes(dwDataSize);
        if (!reader.Ok()) {
            if (pError)
                *pError = "resource data runs past the end at offset "
                    + std::to_string(nStart);
            return false;
        }
        reader.Align(4);
        // The leading empty entry marks a 32-bit resource file.
        if (!(dwDataSize == 0 && entry.type.Is(0) && entry.name.Is(0)))
            entries.push_back(std::move(entry));
        if (!reader.Ok()) {
            // Padding after the last entry may be missing.
            break;
        }
    }
    m_entries = std::move(entries);
    return true;
}

const ResourceEntry* ResourceFile::Find(WORD nType, WORD nId) const
{
    for (const ResourceEntry& entry : m_entries) {
        if (entry.type.Is(nType) && entry.name.Is(nId))
            return &entry;
    }
    return nullptr;
}

const ResourceFile& ModuleResources()
{
    ProgramModule& module = Program();
    if (!module.bParsed) {
        module.file.Parse(module.bytes);
        module.bParsed = true;
    }
    return module.file;
}

std::span<const BYTE> FindModuleResource(WORD nType, UINT nId)
{
    if (nId > 0xFFFF)
        return {};
    for (const ResourceFile* pModule : ResourceModules()) {
        if (const ResourceEntry* entry
            = pModule->Find(nType, static_cast<WORD>(nId)))
            return entry->data;
    }
    return {};
}

}  // namespace afx
