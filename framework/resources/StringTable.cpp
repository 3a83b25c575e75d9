#include "framework/resources/StringTable.h"

#include "framework/resources/ByteReader.h"
#include "framework/resources/ResourceFile.h"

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
    const std::span<const BYTE> block
        = FindModuleResource(RT_STRING, static_cast<WORD>(nID / 16 + 1));
    if (block.empty())
        return false;
    std::array<std::u16string, 16> strings;
    if (!ParseStringBlock(block, strings))
        return false;
    const std::u16string& s = strings[nID % 16];
    if (s.empty())
        return false;
    text = CString::FromUtf16(s);
    return true;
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
