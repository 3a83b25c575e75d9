#include "framework/resources/StringTable.h"

#include "framework/resources/ByteReader.h"
#include "framework/resources/ResourceFile.h"
#include "framework/resources/ResourceModule.h"

namespace afx {

bool ParseStringBlock(std::span<const BYTE> data,
    std::array<std::u16string, 16>& strings, std::string* pError)
{
    ByteReader reader(data);
    std::array<std::u16string, 16> parsed;
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        const WORD nLength = reader.Word();
        const std::span<const BYTE> text = reader.Bytes(nLength * 2u);
        if (!reader.Ok()) {
            if (pError)
                *pError = "string " + std::to_string(i)
                    + " of the block runs past the end";
            return false;
        }
        parsed[i].resize(nLength);
        for (std::size_t c = 0; c < nLength; ++c)
            parsed[i][c]
                = static_cast<char16_t>(text[2 * c] | (text[2 * c + 1] << 8));
    }
    strings = std::move(parsed);
    return true;
}

bool LoadStringResource(UINT nID, CString& text)
{
    // Block ids are 16-bit, so ids past 0xFFFF have no block.
    if (nID > 0xFFFF)
        return false;
    // Each string is looked for along the chain on its own: a module whose
    // block holds other strings of the same sixteen does not hide this one.
    const WORD nBlock = static_cast<WORD>(nID / 16 + 1);
    for (const ResourceFile* pModule : ResourceModules()) {
        const ResourceEntry* pEntry = pModule->Find(RT_STRING, nBlock);
        std::array<std::u16string, 16> strings;
        if (pEntry == nullptr || !ParseStringBlock(pEntry->data, strings))
            continue;
        const std::u16string& s = strings[nID % 16];
        if (s.empty())
            continue;
        text = CString::FromUtf16(s);
        return true;
    }
    return false;
}

}  // namespace afx

CString AfxLoadString(UINT nID)
{
    CString text;
    afx::LoadStringResource(nID, text);
    return text;
}

BOOL CString::LoadString(UINT nID)
{
    CString text;
    if (!afx::LoadStringResource(nID, text)) {
        Empty();
        return FALSE;
    }
    *this = text;
    return TRUE;
}
