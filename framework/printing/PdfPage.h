// The pages the framework prints into memory as PDF (PrintToMemory.h):
// sheets of paper, portrait, with the margins of a PDF printer. Plain
// constants, so that a program can lay out such a page without the layer.
#ifndef KELPA_FRAMEWORK_PRINTING_PDFPAGE_H
#define KELPA_FRAMEWORK_PRINTING_PDFPAGE_H

namespace afx {

enum class PaperSize { A4, Letter };

// The margin of a PDF printer's page on every side of the sheet, in points.
inline constexpr int kPdfPageMarginPoints = 10;

}  // namespace afx

#endif
