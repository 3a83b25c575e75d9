/*
 * Reads the directory of an icon's images: a six-byte header, then one fourteen-byte entry per
 * image, kept in stored order. It decodes no pixels; each entry's nID is the id that LoadIconImage
 * looks up. A failed parse leaves the caller's group untouched.
 */
#include "framework/resources/IconGroup.h"

#include "framework/resources/ByteReader.h"
#include "framework/resources/ResourceFile.h"

namespace afx {

namespace {
constexpr WORD kTypeIcon = 1;
}

bool ParseIconGroup(
    std::span<const BYTE> data, IconGroup& group, std::string* pError)
{
    auto fail = [pError](const char* pszReason) {
        if (pError)
            *pError = pszReason;
        return false;
    };
    ByteReader reader(data);
    const WORD idReserved = reader.Word();
    const WORD idType = reader.Word();
    const WORD idCount = reader.Word();
    if (!reader.Ok())
        return fail("icon group shorter than its header");
    if (idReserved != 0 || idType != kTypeIcon)
        return fail("not an icon group");
    if (idCount == 0)
        return fail("icon group without images");
    // Checking the full size first means no read in the loop can fail, so the loop needs no test.
    // Three images need 42 bytes.
    if (idCount * std::size_t(14) > reader.Remaining())
        return fail("icon group entries run past the end");
    IconGroup parsed;
    for (WORD i = 0; i < idCount; ++i) {
        IconGroupEntry entry;
        entry.bWidth = reader.Byte();
        entry.bHeight = reader.Byte();
        entry.bColorCount = reader.Byte();
        // Must still be consumed, or every later field of the entry would be read one byte early.
        reader.Byte();  // reserved
        entry.wPlanes = reader.Word();
        entry.wBitCount = reader.Word();
        entry.dwBytesInRes = reader.Dword();
        entry.nID = reader.Word();
        parsed.entries.push_back(entry);
    }
    group = std::move(parsed);
    return true;
}

bool LoadIconGroupResource(UINT nID, IconGroup& group)
{
    const std::span<const BYTE> data = FindModuleResource(RT_GROUP_ICON, nID);
    return !data.empty() && ParseIconGroup(data, group);
}

}  // namespace afx
