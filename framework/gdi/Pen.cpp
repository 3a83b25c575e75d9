#include "framework/gdi/Pen.h"

#include "framework/core/Diagnostics.h"

IMPLEMENT_DYNAMIC(CPen, CGdiObject)

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    CreatePen(nPenStyle, nWidth, crColor);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // Creating over a live pen is a slip in the caller: it means a
    // DeleteObject is missing.
    ASSERT(m_hObject == nullptr);
    if (nPenStyle < PS_SOLID || nPenStyle > PS_INSIDEFRAME)
        return FALSE;
    m_logPen.lopnStyle = static_cast<UINT>(nPenStyle);
    m_logPen.lopnWidth = {nWidth < 0 ? 0 : nWidth, 0};
    m_logPen.lopnColor = crColor & 0x00FFFFFF;
    AttachNewHandle();
    return TRUE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lpLogPen)
{
    if (lpLogPen == nullptr)
        return FALSE;
    return CreatePen(static_cast<int>(lpLogPen->lopnStyle),
        lpLogPen->lopnWidth.x, lpLogPen->lopnColor);
}

int CPen::GetLogPen(LOGPEN* pLogPen) const
{
    return GetObject(static_cast<int>(sizeof(LOGPEN)), pLogPen);
}

const void* CPen::GetRecord(int* pnSize) const
{
    *pnSize = static_cast<int>(sizeof(m_logPen));
    return &m_logPen;
}
