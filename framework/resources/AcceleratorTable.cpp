/*
 * Walks an accelerator resource entry by entry until one carries the end flag. The caller's vector
 * is replaced only after that entry has been read, so a failed parse leaves it as it was.
 */
#include "framework/resources/AcceleratorTable.h"

#include "framework/resources/ByteReader.h"
#include "framework/resources/ResourceFile.h"

namespace afx {

namespace {
constexpr WORD kLastEntry = 0x80;
}

bool ParseAcceleratorTable(std::span<const BYTE> data,
    std::vector<AcceleratorEntry>& entries, std::string* pError)
{
    ByteReader reader(data);
    std::vector<AcceleratorEntry> parsed;
    for (;;) {
        AcceleratorEntry entry;
        entry.fFlags = reader.Word();
        entry.wKey = reader.Word();
        entry.wCmd = reader.Word();
        reader.Word();  // padding
        // One test covers the four reads above, since a failed reader stays failed. It also ends
        // the loop for empty data or a table whose end flag is missing.
        if (!reader.Ok()) {
            if (pError)
                *pError = "accelerator table ends without its last entry";
            return false;
        }
        // The flagged entry is a real accelerator too, so it is stored before the flag is tested.
        parsed.push_back(entry);
        if (entry.fFlags & kLastEntry)
            break;
    }
    entries = std::move(parsed);
    return true;
}

bool LoadAcceleratorTable(UINT nID, std::vector<AcceleratorEntry>& entries)
{
    const std::span<const BYTE> data = FindModuleResource(RT_ACCELERATOR, nID);
    return !data.empty() && ParseAcceleratorTable(data, entries);
}

}  // namespace afx
