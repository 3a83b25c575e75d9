// The pages the framework prints: the resolution every job is laid out at,
// and for those it prints into memory as PDF (PrintToMemory.h), sheets of
// paper, portrait, with the margins of a PDF printer. Plain constants, so
// that a program can lay out such a page without the layer.
#ifndef KELPA_FRAMEWORK_PRINTING_PDFPAGE_H
#define KELPA_FRAMEWORK_PRINTING_PDFPAGE_H

namespace afx {

enum class PaperSize { A4, Letter };

// The resolution every print job is laid out at, the page in device
// pixels, so it decides how large the picture comes out on paper: 600 dpi
// puts it comfortably on one sheet, where Qt would drive printers and PDF
// files at 1200. A PDF page made in memory takes it unless told otherwise.
inline constexpr int kPrintResolution = 600;

// The margin of a PDF printer's page on every side of the sheet, in points.
inline constexpr int kPdfPageMarginPoints = 10;

}  // namespace afx

#endif
