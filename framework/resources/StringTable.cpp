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
    for (const ResourceFile* pModule : ResourceModulesFor(nID)) {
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

void AfxFormatStrings(
    CString& rString, LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString)
{
    std::string text;
    for (const char* p = lpszFormat ? lpszFormat : ""; *p != '\0'; ++p) {
        const int nArg = p[0] == '%' ? p[1] - '1' : -1;
        if (nArg >= 0 && nArg < 9 && nArg < nString) {
            text += rglpsz[nArg] ? rglpsz[nArg] : "";
            ++p;
        } else {
            text += *p;
        }
    }
    rString = CString(text);
}

void AfxFormatStrings(
    CString& rString, UINT nIDS, LPCTSTR const* rglpsz, int nString)
{
    AfxFormatStrings(rString, AfxLoadString(nIDS), rglpsz, nString);
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    AfxFormatStrings(rString, nIDS, &lpsz1, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    const LPCTSTR args[] = {lpsz1, lpsz2};
    AfxFormatStrings(rString, nIDS, args, 2);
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
