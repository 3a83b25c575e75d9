/*
 * Builds a tree of menu items from a flat run of bytes. ParseMenuTemplate checks the header and
 * passes its reader to ParseLevel, which calls itself for each popup, so all levels advance the
 * same position. The caller's menu is replaced only when the whole tree has been read.
 */
#include "framework/resources/MenuTemplate.h"

#include "framework/resources/ByteReader.h"
#include "framework/resources/ResourceFile.h"

namespace afx {

namespace {

// Deeper nesting than any real menu has; the limit keeps hostile data from
// exhausting the stack.
constexpr int kMaxDepth = 32;

// Reads the items of one level up to the one flagged MF_END. The top level has depth 0, so depth
// 32 is the last accepted.
bool ParseLevel(ByteReader& reader, std::vector<MenuItemTemplate>& items,
    int nDepth, std::string* pError)
{
    if (nDepth > kMaxDepth) {
        if (pError)
            *pError = "menu popups nested too deeply";
        return false;
    }
    for (;;) {
        MenuItemTemplate item;
        // A popup has no id word; its text follows the flags directly, so reading an id would
        // swallow the first character.
        item.wFlags = reader.Word();
        if (!item.IsPopup())
            item.wId = reader.Word();
        item.strText = CString::FromUtf16(reader.String());
        if (!reader.Ok()) {
            if (pError)
                *pError = "menu template ends inside an item";
            return false;
        }
        if (item.IsPopup()
            && !ParseLevel(reader, item.children, nDepth + 1, pError))
            return false;
        // This is the item's own flag. A popup's children end with theirs, so a last popup closes
        // this level only after its children are read.
        const bool bLast = (item.wFlags & MF_END) != 0;
        items.push_back(std::move(item));
        if (bLast)
            return true;
    }
}

}  // namespace

bool ParseMenuTemplate(
    std::span<const BYTE> data, MenuTemplate& menu, std::string* pError)
{
    ByteReader reader(data);
    const WORD wVersion = reader.Word();
    const WORD wOffset = reader.Word();
    if (!reader.Ok()) {
        if (pError)
            *pError = "menu template shorter than its header";
        return false;
    }
    if (wVersion != 0) {
        if (pError)
            *pError = "menu template version " + std::to_string(wVersion)
                + " is not supported";
        return false;
    }
    // The offset counts from the end of the four-byte header: 0 starts the items at byte 4, and 4
    // starts them at byte 8.
    reader.Skip(wOffset);
    if (!reader.Ok()) {
        if (pError)
            *pError = "menu header offset points past the end";
        return false;
    }
    MenuTemplate parsed;
    // A template with no items is an empty menu.
    if (!reader.AtEnd() && !ParseLevel(reader, parsed.items, 0, pError))
        return false;
    menu = std::move(parsed);
    return true;
}

bool LoadMenuTemplate(UINT nID, MenuTemplate& menu)
{
    const std::span<const BYTE> data = FindModuleResource(RT_MENU, nID);
    return !data.empty() && ParseMenuTemplate(data, menu);
}

}  // namespace afx
