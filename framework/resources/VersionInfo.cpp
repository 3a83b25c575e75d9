#include "framework/resources/VersionInfo.h"

#include <algorithm>

#include "framework/resources/ByteReader.h"
#include "framework/resources/ResourceFile.h"

namespace afx {

namespace {

constexpr DWORD kFixedSignature = 0xFEEF04BD;
constexpr std::size_t kFixedSize = 13 * 4;
constexpr WORD kTypeText = 1;

// One block of the tree: a length covering the block and its children, the
// value's length (in characters for text, else in bytes), the key, the value
// and the children, each part on a four-byte boundary.
struct Block {
    std::size_t nEnd = 0;
    WORD wValueLength = 0;
    WORD wType = 0;
    std::u16string strKey;
    std::size_t nValue = 0;     // where the value starts
    std::size_t nChildren = 0;  // where the children start
};

std::size_t Align4(std::size_t n)
{
    return (n + 3) & ~std::size_t(3);
}

bool ReadBlock(
    ByteReader& reader, std::size_t nLimit, Block& block, std::string* pError)
{
    const std::size_t nStart = reader.Position();
    const WORD wLength = reader.Word();
    block.wValueLength = reader.Word();
    block.wType = reader.Word();
    block.strKey = reader.String();
    if (!reader.Ok() || wLength < 6 || nStart + wLength > nLimit
        || reader.Position() > nStart + wLength) {
        if (pError)
            *pError
                = "malformed version block at offset " + std::to_string(nStart);
        return false;
    }
    block.nEnd = nStart + wLength;
    block.nValue = std::min(Align4(reader.Position()), block.nEnd);
    const std::size_t nValueBytes = block.wType == kTypeText
        ? block.wValueLength * std::size_t(2)
        : block.wValueLength;
    block.nChildren = std::min(Align4(block.nValue + nValueBytes), block.nEnd);
    // Text lengths are counted in characters by some compilers and in bytes
    // by others, so only binary values are held to their length.
    if (block.wType != kTypeText && block.nValue + nValueBytes > block.nEnd) {
        if (pError)
            *pError = "version value at offset " + std::to_string(block.nValue)
                + " runs past its block";
        return false;
    }
    return true;
}

// The text of a value: up to its stored length, the block's end or a NUL.
CString ReadText(std::span<const BYTE> data, const Block& block)
{
    const std::size_t nEnd = std::min(
        block.nEnd, block.nValue + block.wValueLength * std::size_t(2));
    std::u16string text;
    for (std::size_t i = block.nValue; i + 1 < nEnd; i += 2) {
        const char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (c == 0)
            break;
        text += c;
    }
    return CString::FromUtf16(text);
}

// Calls visit for each child block of parent; false when one is malformed.
template <typename Visit>
bool ForEachChild(
    ByteReader& reader, const Block& parent, Visit visit, std::string* pError)
{
    std::size_t nPos = parent.nChildren;
    while (nPos < parent.nEnd) {
        reader.Seek(nPos);
        Block child;
        if (!ReadBlock(reader, parent.nEnd, child, pError) || !visit(child))
            return false;
        nPos = Align4(child.nEnd);
    }
    return true;
}

}  // namespace

bool ParseVersionInfo(
    std::span<const BYTE> data, VersionInfo& info, std::string* pError)
{
    auto fail = [pError](const char* pszReason) {
        if (pError)
            *pError = pszReason;
        return false;
    };
    ByteReader reader(data);
    Block root;
    if (!ReadBlock(reader, data.size(), root, pError))
        return false;
    if (root.strKey != u"VS_VERSION_INFO" || root.wType == kTypeText)
        return fail("not a version resource");
    if (root.wValueLength < kFixedSize)
        return fail("version resource without fixed file information");

    VersionInfo parsed;
    reader.Seek(root.nValue);
    VS_FIXEDFILEINFO& f = parsed.fixed;
    for (DWORD* p : {&f.dwSignature, &f.dwStrucVersion, &f.dwFileVersionMS,
             &f.dwFileVersionLS, &f.dwProductVersionMS, &f.dwProductVersionLS,
             &f.dwFileFlagsMask, &f.dwFileFlags, &f.dwFileOS, &f.dwFileType,
             &f.dwFileSubtype, &f.dwFileDateMS, &f.dwFileDateLS})
        *p = reader.Dword();
    if (!reader.Ok())
        return fail("fixed file information runs past the end");
    if (f.dwSignature != kFixedSignature)
        return fail("fixed file information without its signature");

    auto visitString = [&](VersionStringTable& table, const Block& block) {
        table.strings.push_back(
            {CString::FromUtf16(block.strKey), ReadText(data, block)});
        return true;
    };
    auto visitStringTable = [&](const Block& block) {
        VersionStringTable table;
        table.strKey = CString::FromUtf16(block.strKey);
        if (!ForEachChild(
                reader, block,
                [&](const Block& s) { return visitString(table, s); }, pError))
            return false;
        parsed.stringTables.push_back(std::move(table));
        return true;
    };
    auto visitVar = [&](const Block& block) {
        if (block.strKey != u"Translation")
            return true;
        // A value of text type is not held to its length, so only the
        // bytes inside the block are read as translations.
        const std::size_t nBytes = std::min<std::size_t>(
            block.wValueLength, block.nEnd - block.nValue);
        reader.Seek(block.nValue);
        for (std::size_t n = 0; n + 4 <= nBytes; n += 4) {
            VersionTranslation t;
            t.wLanguage = reader.Word();
            t.wCodePage = reader.Word();
            parsed.translations.push_back(t);
        }
        return true;
    };
    auto visitTop = [&](const Block& block) {
        if (block.strKey == u"StringFileInfo")
            return ForEachChild(reader, block, visitStringTable, pError);
        if (block.strKey == u"VarFileInfo")
            return ForEachChild(reader, block, visitVar, pError);
        return true;  // a block of a later format
    };
    if (!ForEachChild(reader, root, visitTop, pError))
        return false;
    info = std::move(parsed);
    return true;
}

bool LoadVersionInfo(UINT nID, VersionInfo& info)
{
    const std::span<const BYTE> data = FindModuleResource(RT_VERSION, nID);
    return !data.empty() && ParseVersionInfo(data, info);
}

}  // namespace afx
