// The program's view as the exporter uses it: made without a window and
// bound to its document the way the document template binds it.
#ifndef KELPA_TOOLS_EXPORTVIEW_H
#define KELPA_TOOLS_EXPORTVIEW_H

#include "view/KelpaView.h"

class CExportView : public CKelpaView {
public:
    explicit CExportView(CDocument* pDocument) { m_pDocument = pDocument; }
    ~CExportView() override { m_pDocument = nullptr; }
};

#endif
