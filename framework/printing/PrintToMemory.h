// Printing a view without a printer or a dialog, as a direct print job
// prints it (the print loop with the view's own printing overrides), into
// a PDF document in memory. The caller writes the bytes where it likes.
//
// The pages are sheets of paper, portrait, with the margins of a PDF
// printer (10 points), at nDpi device pixels per inch: the resolution that
// a view's mapping to device pixels applies to.
#ifndef KELPA_FRAMEWORK_PRINTING_PRINTTOMEMORY_H
#define KELPA_FRAMEWORK_PRINTING_PRINTTOMEMORY_H

#include <string>

#include "framework/printing/PdfPage.h"

class CView;

namespace afx {

// Text stays text, in embedded fonts. False when the job failed; *pPdf is
// then left alone.
bool PrintToPdf(CView& view, PaperSize paper, int nDpi, std::string* pPdf);

}  // namespace afx

#endif
