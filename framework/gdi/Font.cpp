#include "framework/gdi/Font.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "framework/core/Diagnostics.h"
#include "framework/core/String.h"
#include "framework/gdi/DC.h"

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

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement,
    int nOrientation, int nWeight, BYTE bItalic, BYTE bUnderline,
    BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    LOGFONT lf = {};
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    if (lpszFacename != nullptr) {
        const std::size_t nLength = std::strlen(lpszFacename);
        if (nLength >= sizeof(lf.lfFaceName))
            return FALSE;
        std::memcpy(lf.lfFaceName, lpszFacename, nLength);
    }
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    if (lpszFaceName != nullptr) {
        const std::size_t nLength = std::strlen(lpszFaceName);
        if (nLength >= sizeof(lf.lfFaceName))
            return FALSE;
        std::memcpy(lf.lfFaceName, lpszFaceName, nLength);
    }
    // Tenths of a point to device pixels, then to logical units.
    const int nLogPixelsY = pDC != nullptr && pDC->GetDeviceCaps(LOGPIXELSY) > 0
        ? pDC->GetDeviceCaps(LOGPIXELSY)
        : 96;
    const double dDevice
        = static_cast<double>(nPointSize) * nLogPixelsY / 720.0;
    POINT points[2] = {{0, 0}, {0, static_cast<LONG>(std::lround(dDevice))}};
    if (pDC != nullptr)
        pDC->DPtoLP(points, 2);
    const LONG nHeight = points[1].y - points[0].y;
    lf.lfHeight = nHeight > 0 ? -nHeight : nHeight;
    return CreateFontIndirect(&lf);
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
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strncpy(lf.lfFaceName, kDefaultFaceName, sizeof(lf.lfFaceName) - 1);
    return lf;
}

}  // namespace afx
