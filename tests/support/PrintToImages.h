// Printing a view into images without a printer or a dialog, as a direct
// print job prints it (the print loop with the view's own printing
// overrides), for the tests and the benchmarks: the pages, or the print
// preview's picture of the first page. The pages are those of PrintToPdf
// (framework/printing/PrintToMemory.h), at nDpi device pixels per inch.
#ifndef KELPA_TESTS_SUPPORT_PRINTTOIMAGES_H
#define KELPA_TESTS_SUPPORT_PRINTTOIMAGES_H

#include <string>
#include <vector>

#include "framework/printing/PdfPage.h"

class CView;

// Each page as an image of its printable area, white where nothing is
// drawn, encoded as PNG into *pPngPages unless that is null. The number of
// pages printed; 0 when the job failed.
int PrintToImages(CView& view, afx::PaperSize paper, int nDpi,
    std::vector<std::string>* pPngPages = nullptr);

// The first page as the print preview shows it: recorded through the print
// loop and drawn as a sheet scaled to fit an image of nWidth x nHeight
// pixels on the preview's grey, encoded as PNG into *pPng unless that is
// null. False when the job failed or drew no page.
bool PreviewToImage(CView& view, afx::PaperSize paper, int nDpi, int nWidth,
    int nHeight, std::string* pPng = nullptr);

#endif
