// CPrintInfo: what the print loop tells a view about the job and the page.
#ifndef KELPA_FRAMEWORK_PRINTING_PRINTINFO_H
#define KELPA_FRAMEWORK_PRINTING_PRINTINFO_H

#include "framework/core/String.h"
#include "framework/core/Types.h"

class CPrintInfo {
public:
    CPrintInfo() = default;

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    // 0xFFFF while the document's length is not known.
    UINT GetMaxPage() const { return m_nMaxPage; }

    BOOL m_bDirect = FALSE;   // print without the print dialog
    BOOL m_bPreview = FALSE;  // drawing for the print preview
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    void* m_lpUserData = nullptr;
    RECT m_rectDraw = {0, 0, 0, 0};  // the printable area, device units
    CString m_strPageDesc;

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
};

#endif
