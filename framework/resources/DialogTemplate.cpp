#include "framework/resources/DialogTemplate.h"

#include "framework/resources/ByteReader.h"

namespace afx {

namespace {

// An extended template (DLGTEMPLATEEX) starts with version 1 and signature
// 0xFFFF where a classic one has its style.
constexpr WORD kExtendedVersion = 0x0001;
constexpr WORD kExtendedSignature = 0xFFFF;

bool Fail(std::string* pError, std::string reason)
{
    if (pError != nullptr)
        *pError = std::move(reason);
    return false;
}

// The menu and class of a dialog: a lone 0x0000 means "none", which reads
// back as ordinal 0 rather than as an empty name.
ResourceName ReadMenuOrClass(ByteReader& reader)
{
    ResourceName name = reader.NameOrOrdinal();
    if (!name.bNumeric && name.strName.empty()) {
        name.bNumeric = true;
        name.nId = 0;
    }
    return name;
}

bool ParseItem(ByteReader& reader, DialogItemTemplate& item, std::size_t nItem,
    std::string* pError)
{
    const std::string where = "control " + std::to_string(nItem + 1);
    reader.Align(4);
    item.style = reader.Dword();
    item.dwExtendedStyle = reader.Dword();
    item.x = reader.Short();
    item.y = reader.Short();
    item.cx = reader.Short();
    item.cy = reader.Short();
    const WORD wId = reader.Word();
    if (!reader.Ok())
        return Fail(pError, where + ": header is truncated");
    // Ids are 16 bits in a classic template; IDC_STATIC is stored as 0xFFFF.
    item.nId = wId == 0xFFFF ? -1 : static_cast<int>(wId);

    item.windowClass = reader.NameOrOrdinal();
    if (!reader.Ok())
        return Fail(pError, where + ": class is truncated");
    item.title = reader.NameOrOrdinal();
    if (!reader.Ok())
        return Fail(pError, where + ": title is truncated");

    // The resource compiler and the dialog manager both treat this word as
    // the number of creation-data bytes that follow it.
    const WORD cbData = reader.Word();
    if (!reader.Ok())
        return Fail(pError, where + ": creation-data size is missing");
    const std::span<const BYTE> data = reader.Bytes(cbData);
    if (!reader.Ok())
        return Fail(pError, where + ": creation data is truncated");
    item.creationData.assign(data.begin(), data.end());
    return true;
}

}  // namespace

CString DialogItemTemplate::TitleText() const
{
    if (title.bNumeric)
        return CString();
    return CString::FromUtf16(title.strName);
}

bool ParseDialogTemplate(
    std::span<const BYTE> data, DialogTemplate& dialog, std::string* pError)
{
    dialog = DialogTemplate();
    ByteReader reader(data);

    const WORD wFirst = reader.Word();
    const WORD wSecond = reader.Word();
    if (!reader.Ok())
        return Fail(pError, "dialog header is truncated");
    if (wFirst == kExtendedVersion && wSecond == kExtendedSignature)
        return Fail(pError, "extended dialog templates are not supported");
    reader.Seek(0);

    DialogTemplate result;
    result.style = reader.Dword();
    result.dwExtendedStyle = reader.Dword();
    const WORD cItems = reader.Word();
    result.x = reader.Short();
    result.y = reader.Short();
    result.cx = reader.Short();
    result.cy = reader.Short();
    if (!reader.Ok())
        return Fail(pError, "dialog header is truncated");

    result.menu = ReadMenuOrClass(reader);
    if (!reader.Ok())
        return Fail(pError, "dialog menu is truncated");
    result.windowClass = ReadMenuOrClass(reader);
    if (!reader.Ok())
        return Fail(pError, "dialog class is truncated");
    const std::u16string caption = reader.String();
    if (!reader.Ok())
        return Fail(pError, "dialog caption is truncated");
    result.strCaption = CString::FromUtf16(caption);

    if (result.style & DS_SETFONT) {
        result.wPointSize = reader.Word();
        const std::u16string face = reader.String();
        if (!reader.Ok())
            return Fail(pError, "dialog font is truncated");
        result.strFaceName = CString::FromUtf16(face);
    }

    // Each control needs at least its 18-byte header, so a count that the
    // remaining bytes cannot hold is refused before anything is reserved.
    constexpr std::size_t kItemHeaderSize = 18;
    if (cItems > reader.Remaining() / kItemHeaderSize)
        return Fail(pError,
            "dialog declares " + std::to_string(cItems)
                + " controls but is too short for them");
    result.items.resize(cItems);
    for (std::size_t i = 0; i < cItems; ++i) {
        if (!ParseItem(reader, result.items[i], i, pError))
            return false;
    }

    dialog = std::move(result);
    return true;
}

bool LoadDialogTemplate(UINT nID, DialogTemplate& dialog)
{
    const std::span<const BYTE> data = FindModuleResource(RT_DIALOG, nID);
    if (data.empty())
        return false;
    return ParseDialogTemplate(data, dialog);
}

}  // namespace afx
