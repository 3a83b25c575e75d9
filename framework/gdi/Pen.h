// CPen and LOGPEN: the pen a device context draws lines with.
#ifndef KELPA_FRAMEWORK_GDI_PEN_H
#define KELPA_FRAMEWORK_GDI_PEN_H

#include "framework/gdi/GdiObject.h"

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;  // only x is used
    COLORREF lopnColor;
};
typedef LOGPEN* LPLOGPEN;

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    // Creates the pen at once; check GetSafeHandle() for success.
    CPen(int nPenStyle, int nWidth, COLORREF crColor);

    // nPenStyle is PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT,
    // PS_NULL or PS_INSIDEFRAME; nWidth is in logical units, 0 for the
    // thinnest line the device draws. FALSE for an unknown style, which
    // leaves the object uncreated.
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePenIndirect(const LOGPEN* lpLogPen);
    int GetLogPen(LOGPEN* pLogPen) const;

protected:
    const void* GetRecord(int* pnSize) const override;
    UINT GetRecordType() const override { return OBJ_PEN; }

private:
    LOGPEN m_logPen = {};
};

#endif
