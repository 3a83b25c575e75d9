// CPrintInfo: what the print loop tells a view about the job and the page.
#ifndef KELPA_FRAMEWORK_PRINTING_PRINTINFO_H
#define KELPA_FRAMEWORK_PRINTING_PRINTINFO_H

#include <memory>

#include "framework/core/String.h"
#include "framework/core/Types.h"

namespace afx {
class PrintTarget;
}

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    // 0xFFFF while the document's length is not known.
    UINT GetMaxPage() const { return m_nMaxPage; }
    // The pages to print: the range chosen in the print dialog, otherwise
    // the whole document.
    UINT GetFromPage() const;
    UINT GetToPage() const;

    BOOL m_bDirect = FALSE;   // print without the print dialog
    BOOL m_bPreview = FALSE;  // drawing for the print preview
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    void* m_lpUserData = nullptr;
    // The printable area of the page being printed, in the logical units
    // that OnPrepareDC has set up.
    RECT m_rectDraw = {0, 0, 0, 0};
    CString m_strPageDesc;

    // The page range chosen in the print dialog; 0 when none was chosen.
    UINT m_nFromPage = 0;
    UINT m_nToPage = 0;

    // The framework's own: where the pages go, chosen by DoPreparePrinting.
    std::unique_ptr<afx::PrintTarget> m_pTarget;

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
};

#endif
