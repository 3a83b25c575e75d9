// Private to the framework: where the pages of a print job go.
//
// The print loop draws each page on the surface a target hands out for it:
// a printer or PDF writer (PagedDeviceTarget), images (ImageTarget, for tests
// and for anyone who wants pixels), or recordings of the primitives that the
// print preview shows and can replay at any scale (RecordingTarget).
#ifndef KELPA_FRAMEWORK_PRINTING_PRINTTARGET_P_H
#define KELPA_FRAMEWORK_PRINTING_PRINTTARGET_P_H

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

#include "framework/gdi/RecordingSurface.h"
#include "framework/gdi/Surface.h"

class QPageLayout;
class QPagedPaintDevice;

namespace afx {

class PainterSurface;

// A page in device pixels: the whole sheet and the part the device prints
// on. Logical (0, 0) of a printing device context is the printable area's
// top-left corner, and HORZRES x VERTRES its size.
struct PageMetrics {
    int nDpiX = 0;
    int nDpiY = 0;
    QRect paper;      // from (0, 0)
    QRect printable;  // within paper

    // What GetDeviceCaps answers for a printer with this page; 0 for what a
    // printer does not say.
    int DeviceCaps(int nIndex) const;

    static PageMetrics FromLayout(
        const QPageLayout& layout, int nDpiX, int nDpiY);
    static PageMetrics FromDevice(const QPagedPaintDevice& device);
};

class PrintTarget {
public:
    explicit PrintTarget(const PageMetrics& metrics)
        : m_metrics(metrics)
    {
    }
    virtual ~PrintTarget() = default;
    PrintTarget(const PrintTarget&) = delete;
    PrintTarget& operator=(const PrintTarget&) = delete;

    const PageMetrics& Metrics() const { return m_metrics; }

    // Starts the job; false when it cannot be started.
    virtual bool StartDoc(const QString& strDocName) = 0;
    // Starts the next page and returns the surface to draw it on, valid
    // until EndPage; null when the page cannot be started.
    virtual Surface* StartPage() = 0;
    virtual bool EndPage() = 0;
    // Finishes the job; false when its pages could not be delivered.
    virtual bool EndDoc() = 0;
    // Ends a job that failed halfway, discarding what can be discarded.
    virtual void AbortDoc() = 0;
    // Where the pages go, as the user knows it: a printer or a file name.
    virtual QString Destination() const { return QString(); }
    // Why the job could not start or end, where the target knows more than
    // that; empty otherwise.
    virtual QString FailureReason() const { return QString(); }

private:
    PageMetrics m_metrics;
};

// A printer or a PDF writer: one painter over the whole job, a new sheet
// for each page after the first.
class PagedDeviceTarget : public PrintTarget {
public:
    // The device must outlive the target.
    explicit PagedDeviceTarget(QPagedPaintDevice& device);
    // A device made for this job alone (a PDF writer, a printer named on
    // the command line), kept with the target.
    explicit PagedDeviceTarget(std::unique_ptr<QPagedPaintDevice> pDevice,
        const QString& strDestination = QString());
    ~PagedDeviceTarget() override;

    bool StartDoc(const QString& strDocName) override;
    Surface* StartPage() override;
    bool EndPage() override;
    bool EndDoc() override;
    void AbortDoc() override;
    QString Destination() const override;

    QPagedPaintDevice* Device() const { return &m_device; }

private:
    std::unique_ptr<QPagedPaintDevice> m_pOwned;
    QPagedPaintDevice& m_device;
    QString m_strDestination;
    QPainter m_painter;
    std::unique_ptr<PainterSurface> m_pSurface;
    int m_nPages = 0;
};

// Each page becomes an image of the printable area at the page's
// resolution, white where nothing is drawn.
class ImageTarget : public PrintTarget {
public:
    // The images are appended to *pPages, which must outlive the target.
    ImageTarget(const PageMetrics& metrics, std::vector<QImage>* pPages);
    ~ImageTarget() override;

    bool StartDoc(const QString& strDocName) override;
    Surface* StartPage() override;
    bool EndPage() override;
    bool EndDoc() override;
    void AbortDoc() override;

private:
    std::vector<QImage>* m_pPages;
    QImage m_image;
    QPainter m_painter;
    std::unique_ptr<PainterSurface> m_pSurface;
};

// A page recorded as the device-space primitives that drew it.
using RecordedPage = std::vector<RecordedOperation>;

class RecordingTarget : public PrintTarget {
public:
    explicit RecordingTarget(const PageMetrics& metrics);
    ~RecordingTarget() override;

    bool StartDoc(const QString& strDocName) override;
    Surface* StartPage() override;
    bool EndPage() override;
    bool EndDoc() override;
    void AbortDoc() override;

    std::vector<RecordedPage> TakePages() { return std::move(m_pages); }

private:
    std::vector<RecordedPage> m_pages;
    std::unique_ptr<RecordingSurface> m_pPage;
};

}  // namespace afx

#endif
