#include "framework/resources/ToolBarResource.h"

#include "framework/resources/ByteReader.h"
#include "framework/resources/ResourceFile.h"

namespace afx {

bool ParseToolBarResource(
    std::span<const BYTE> data, ToolBarResource& toolBar, std::string* pError)
{
    auto fail = [pError](std::string reason) {
        if (pError)
            *pError = std::move(reason);
        return false;
    };
    ByteReader reader(data);
    ToolBarResource parsed;
    parsed.wVersion = reader.Word();
    parsed.wWidth = reader.Word();
    parsed.wHeight = reader.Word();
    const WORD wCount = reader.Word();
    if (!reader.Ok())
        return fail("tool bar shorter than its header");
    if (parsed.wVersion != 1)
        return fail("tool bar version " + std::to_string(parsed.wVersion)
            + " is not supported");
    if (parsed.wWidth == 0 || parsed.wHeight == 0)
        return fail("tool bar buttons without a size");
    if (wCount * std::size_t(2) > reader.Remaining())
        return fail("tool bar items run past the end");
    for (WORD i = 0; i < wCount; ++i)
        parsed.items.push_back(reader.Word());
    toolBar = std::move(parsed);
    return true;
}

bool LoadToolBarResource(UINT nID, ToolBarResource& toolBar)
{
    const std::span<const BYTE> data = FindModuleResource(RT_TOOLBAR, nID);
    return !data.empty() && ParseToolBarResource(data, toolBar);
}

}  // namespace afx
