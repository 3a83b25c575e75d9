// Private to the framework: the print preview's picture of the pages, drawn
// on the grey of an empty desk as sheets of paper at the zoom chosen.
#ifndef KELPA_FRAMEWORK_PRINTING_PREVIEWPANE_P_H
#define KELPA_FRAMEWORK_PRINTING_PREVIEWPANE_P_H

#include <QWidget>
#include <functional>
#include <vector>

#include "framework/printing/PrintTarget_p.h"

namespace afx {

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
