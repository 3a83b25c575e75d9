#include "framework/gdi/Font.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "framework/core/Diagnostics.h"
#include "framework/core/String.h"

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    ASSERT(m_hObject == nullptr);
    if (lpLogFont == nullptr)
        return FALSE;
    const void* pEnd = std::memchr(
        lpLogFont->lfFaceName, '\0', sizeof(lpLogFont->lfFaceName));
    if (pEnd == nullptr)
        return FALSE;
    const std::size_t nFaceLength = static_cast<std::size_t>(
        static_cast<const char*>(pEnd) - lpLogFont->lfFaceName);
    if (!CString::IsUtf8({lpLogFont->lfFaceName, nFaceLength}))
        return FALSE;
    // Their magnitude has no LONG; nothing could realise them.
    if (lpLogFont->lfHeight == INT32_MIN || lpLogFont->lfWidth == INT32_MIN)
        return FALSE;
    m_logFont = *lpLogFont;
    // Bytes after the terminator carry nothing; keep GetObject's copy clean.
    std::memset(m_logFont.lfFaceName + nFaceLength, 0,
        sizeof(m_logFont.lfFaceName) - nFaceLength);
    AttachNewHandle();
    return TRUE;
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    return GetObject(static_cast<int>(sizeof(LOGFONT)), pLogFont);
}

const void* CFont::GetRecord(int* pnSize) const
{
    *pnSize = static_cast<int>(sizeof(m_logFont));
    return &m_logFont;
}

namespace afx {

LOGFONT GetDefaultLogFont(int nLogPixelsY)
{
    if (nLogPixelsY <= 0)
        nLogPixelsY = 96;
    LOGFONT lf = {};
    lf.lfHeight = static_cast<LONG>(std::lround(16.0 * nLogPixelsY / 96.0));
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    std::strncpy(lf.lfFaceName, kStockFaceName, sizeof(lf.lfFaceName) - 1);
    return lf;
}

}  // namespace afx
