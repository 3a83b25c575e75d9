// Printing a view without a printer or a dialog, as a direct print job
// prints it (the print loop with the view's own printing overrides), into
// memory: a PDF document, images of the pages, or the print preview's
// picture of the first page. The caller writes the bytes where it likes.
//
// The pages are sheets of paper, portrait, with the margins of a PDF
// printer (10 points), at nDpi device pixels per inch: the resolution that
// a view's mapping to device pixels applies to.
#ifndef KELPA_FRAMEWORK_PRINTING_PRINTTOMEMORY_H
#define KELPA_FRAMEWORK_PRINTING_PRINTTOMEMORY_H

#include <string>
#include <vector>

#include "framework/printing/PdfPage.h"

class CView;

namespace afx {

// Text stays text, in embedded fonts. False when the job failed; *pPdf is
// then left alone.
bool PrintToPdf(CView& view, PaperSize paper, int nDpi, std::string* pPdf);

// Each page as an image of its printable area, white where nothing is
// drawn, encoded as PNG into *pPngPages unless that is null. The number of
// pages printed; 0 when the job failed.
int PrintToImages(CView& view, PaperSize paper, int nDpi,
    std::vector<std::string>* pPngPages = nullptr);

// The first page as the print preview shows it: recorded through the print
// loop and drawn as a sheet scaled to fit an image of nWidth x nHeight
// pixels on the preview's grey, encoded as PNG into *pPng unless that is
// null. False when the job failed or drew no page.
bool PreviewToImage(CView& view, PaperSize paper, int nDpi, int nWidth,
    int nHeight, std::string* pPng = nullptr);

}  // namespace afx

#endif
