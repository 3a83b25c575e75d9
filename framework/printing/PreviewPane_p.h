// Private to the framework: the print preview's picture of the pages, drawn
// on the grey of an empty desk as sheets of paper at the zoom chosen.
#ifndef KELPA_FRAMEWORK_PRINTING_PREVIEWPANE_P_H
#define KELPA_FRAMEWORK_PRINTING_PREVIEWPANE_P_H

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <vector>

#include "framework/printing/PrintTarget_p.h"

namespace afx {

// The grey of the empty desk the sheets lie on.
inline const QColor kPreviewDesk(128, 128, 128);

// A sheet of the page's paper at a zoom of dPixelsPerInch screen pixels
// per inch of paper.
QSizeF PreviewSheetSize(const PageMetrics& metrics, double dPixelsPerInch);
// The zoom at which nShown sheets side by side fit into an area, with room
// around and between them; never below one pixel per inch.
double FitPreviewPixelsPerInch(
    const PageMetrics& metrics, const QSizeF& area, int nShown);
// Where sheet k of nShown lies in the area, centred where there is room.
QRectF PreviewSheetRect(const PageMetrics& metrics, const QSizeF& area,
    double dPixelsPerInch, int nShown, int k);
// The sheet with its shadow, and on it the page, if any, as recorded.
void DrawPreviewSheet(QPainter& painter, const QRectF& sheet,
    const PageMetrics& metrics, const RecordedPage* pPage,
    double dPixelsPerInch);

class PreviewPane : public QWidget {
public:
    enum { kZoomFit = 0, kZoomMiddle = 1, kZoomFull = 2 };

    PreviewPane(const PageMetrics& metrics,
        const std::vector<RecordedPage>& pages, QWidget* pParent);

    // Shows nShown sheets from page index nFirst (0-based) at zoom nZoom.
    void SetView(int nFirst, int nShown, int nZoom);

    // Screen pixels per inch of paper at the current zoom.
    double PixelsPerInch() const;
    // Where sheet k of those shown lies in the pane.
    QRectF SheetRect(int k) const;

    // Called for a click on the pages.
    std::function<void()> onClicked;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    double FitPixelsPerInch() const;
    double FullPixelsPerInch() const;
    QSizeF SheetSize(double dPixelsPerInch) const;

    const PageMetrics& m_metrics;
    const std::vector<RecordedPage>& m_pages;
    int m_nFirst = 0;
    int m_nShown = 1;
    int m_nZoom = kZoomFit;
};

}  // namespace afx

#endif
