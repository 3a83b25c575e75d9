// Printing a view into a PDF document made in memory, as a direct print job
// prints it: the print loop with the view's own printing overrides, no
// dialog and no printer. The caller writes the bytes where it likes.
#ifndef KELPA_FRAMEWORK_PRINTING_PRINTTOPDF_H
#define KELPA_FRAMEWORK_PRINTING_PRINTTOPDF_H

#include <string>

class CView;

namespace afx {

enum class PaperSize { A4, Letter };

// The pages of view on sheets of paper, portrait, with the margins of a PDF
// printer (10 points), at nDpi device pixels per inch: the resolution that
// a view's mapping to device pixels applies to. Text stays text, in
// embedded fonts. False when the job failed; *pPdf is then left alone.
bool PrintToPdf(CView& view, PaperSize paper, int nDpi, std::string* pPdf);

}  // namespace afx

#endif
