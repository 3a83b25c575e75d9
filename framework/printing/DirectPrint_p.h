// Private to the framework: a direct print job into memory, as PrintToPdf
// (PrintToMemory.h) runs one, for what else prints without a printer or a
// dialog (the tests' pages as images).
#ifndef KELPA_FRAMEWORK_PRINTING_DIRECTPRINT_P_H
#define KELPA_FRAMEWORK_PRINTING_DIRECTPRINT_P_H

#include <QPageLayout>
#include <memory>

#include "framework/printing/PdfPage.h"
#include "framework/printing/PrintTarget_p.h"

class CView;

namespace afx {

// A PDF printer's page: the sheet, portrait, within its margins.
QPageLayout PdfPageLayout(PaperSize paper);

// What a direct job's pages are for.
enum class DirectJob { Print, Preview };

// A direct print job of view onto pTarget; the loop's own verdict. The
// target comes back in *pDone unless that is null.
bool PrintDirect(CView& view, std::unique_ptr<PrintTarget> pTarget,
    DirectJob job = DirectJob::Print,
    std::unique_ptr<PrintTarget>* pDone = nullptr);

}  // namespace afx

#endif
