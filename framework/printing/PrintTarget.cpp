#include "framework/printing/PrintTarget_p.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <cmath>

#include "framework/core/Constants.h"
#include "framework/gdi/DeviceCaps.h"
#include "framework/gdi/PainterSurface_p.h"

namespace afx {

namespace {

int Millimetres(int nPixels, int nDpi)
{
    return nDpi > 0 ? static_cast<int>(std::lround(nPixels * 25.4 / nDpi)) : 0;
}

// QImage keeps its resolution in dots per metre.
int DotsPerMetre(int nDpi)
{
    return static_cast<int>(std::lround(nDpi / 0.0254));
}

}  // namespace

int PageMetrics::DeviceCaps(int nIndex) const
{
    DeviceDescription device;
    device.nTechnology = DT_RASPRINTER;
    device.nDpiX = nDpiX;
    device.nDpiY = nDpiY;
    device.nWidth = printable.width();
    device.nHeight = printable.height();
    device.nWidthMM = Millimetres(printable.width(), nDpiX);
    device.nHeightMM = Millimetres(printable.height(), nDpiY);
    device.nDepth = 24;
    device.nPhysicalWidth = paper.width();
    device.nPhysicalHeight = paper.height();
    device.nPhysicalOffsetX = printable.left() - paper.left();
    device.nPhysicalOffsetY = printable.top() - paper.top();
    return DeviceCapsOf(device, nIndex);
}

PageMetrics PageMetrics::FromLayout(
    const QPageLayout& layout, int nDpiX, int nDpiY)
{
    PageMetrics metrics;
    metrics.nDpiX = nDpiX;
    metrics.nDpiY = nDpiY;
    // QPageLayout works with one resolution; a device with two gets each
    // axis from its own.
    const QRect fullX = layout.fullRectPixels(nDpiX);
    const QRect paintX = layout.paintRectPixels(nDpiX);
    const QRect fullY = layout.fullRectPixels(nDpiY);
    const QRect paintY = layout.paintRectPixels(nDpiY);
    metrics.paper = QRect(0, 0, fullX.width(), fullY.height());
    metrics.printable = QRect(paintX.left() - fullX.left(),
        paintY.top() - fullY.top(), paintX.width(), paintY.height());
    return metrics;
}

PageMetrics PageMetrics::FromDevice(const QPagedPaintDevice& device)
{
    int nDpiX = device.logicalDpiX();
    int nDpiY = device.logicalDpiY();
    if (const auto* pPrinter = dynamic_cast<const QPrinter*>(&device)) {
        nDpiX = pPrinter->resolution();
        nDpiY = pPrinter->resolution();
    }
    return FromLayout(device.pageLayout(), nDpiX, nDpiY);
}

// PagedDeviceTarget

PagedDeviceTarget::PagedDeviceTarget(QPagedPaintDevice& device)
    : PrintTarget(PageMetrics::FromDevice(device))
    , m_device(device)
{
}

PagedDeviceTarget::PagedDeviceTarget(
    std::unique_ptr<QPagedPaintDevice> pDevice, const QString& strDestination)
    : PrintTarget(PageMetrics::FromDevice(*pDevice))
    , m_pOwned(std::move(pDevice))
    , m_device(*m_pOwned)
    , m_strDestination(strDestination)
{
}

PagedDeviceTarget::~PagedDeviceTarget()
{
    if (m_painter.isActive())
        AbortDoc();
}

bool PagedDeviceTarget::StartDoc(const QString& strDocName)
{
    auto* pPrinter = dynamic_cast<QPrinter*>(&m_device);
    if (pPrinter != nullptr)
        pPrinter->setDocName(strDocName);
    if (!m_painter.begin(&m_device))
        return false;
    if (pPrinter != nullptr && pPrinter->printerState() == QPrinter::Error) {
        m_painter.end();
        return false;
    }
    m_nPages = 0;
    return true;
}

Surface* PagedDeviceTarget::StartPage()
{
    if (!m_painter.isActive())
        return nullptr;
    if (m_nPages > 0 && !m_device.newPage())
        return nullptr;
    m_nPages++;
    m_pSurface = std::make_unique<PainterSurface>(m_painter);
    return m_pSurface.get();
}

bool PagedDeviceTarget::EndPage()
{
    m_pSurface.reset();
    const auto* pPrinter = dynamic_cast<const QPrinter*>(&m_device);
    return pPrinter == nullptr || pPrinter->printerState() != QPrinter::Error;
}

bool PagedDeviceTarget::EndDoc()
{
    m_pSurface.reset();
    if (!m_painter.isActive())
        return false;
    const bool bEnded = m_painter.end();
    const auto* pPrinter = dynamic_cast<const QPrinter*>(&m_device);
    return bEnded
        && (pPrinter == nullptr || pPrinter->printerState() != QPrinter::Error);
}

void PagedDeviceTarget::AbortDoc()
{
    m_pSurface.reset();
    if (auto* pPrinter = dynamic_cast<QPrinter*>(&m_device))
        pPrinter->abort();
    if (m_painter.isActive())
        m_painter.end();
}

QString PagedDeviceTarget::Destination() const
{
    if (!m_strDestination.isEmpty())
        return m_strDestination;
    if (const auto* pPrinter = dynamic_cast<const QPrinter*>(&m_device)) {
        if (pPrinter->outputFormat() == QPrinter::PdfFormat)
            return pPrinter->outputFileName();
        return pPrinter->printerName();
    }
    return QString();
}

// ImageTarget

ImageTarget::ImageTarget(
    const PageMetrics& metrics, std::vector<QImage>* pPages)
    : PrintTarget(metrics)
    , m_pPages(pPages)
{
}

ImageTarget::~ImageTarget()
{
    m_pSurface.reset();
    if (m_painter.isActive())
        m_painter.end();
}

bool ImageTarget::StartDoc(const QString&)
{
    return m_pPages != nullptr;
}

Surface* ImageTarget::StartPage()
{
    const QRect& area = Metrics().printable;
    m_image = QImage(area.size(), QImage::Format_RGB32);
    if (m_image.isNull())
        return nullptr;
    m_image.fill(Qt::white);
    m_image.setDotsPerMeterX(DotsPerMetre(Metrics().nDpiX));
    m_image.setDotsPerMeterY(DotsPerMetre(Metrics().nDpiY));
    if (!m_painter.begin(&m_image))
        return nullptr;
    m_pSurface = std::make_unique<PainterSurface>(m_painter);
    return m_pSurface.get();
}

bool ImageTarget::EndPage()
{
    m_pSurface.reset();
    if (!m_painter.isActive())
        return false;
    m_painter.end();
    m_pPages->push_back(std::move(m_image));
    m_image = QImage();
    return true;
}

bool ImageTarget::EndDoc()
{
    return true;
}

void ImageTarget::AbortDoc()
{
    m_pSurface.reset();
    if (m_painter.isActive())
        m_painter.end();
}

// RecordingTarget

RecordingTarget::RecordingTarget(const PageMetrics& metrics)
    : PrintTarget(metrics)
{
}

RecordingTarget::~RecordingTarget() = default;

bool RecordingTarget::StartDoc(const QString&)
{
    m_pages.clear();
    return true;
}

Surface* RecordingTarget::StartPage()
{
    m_pPage = std::make_unique<RecordingSurface>();
    return m_pPage.get();
}

bool RecordingTarget::EndPage()
{
    if (m_pPage == nullptr)
        return false;
    m_pages.push_back(m_pPage->TakeOperations());
    m_pPage.reset();
    return true;
}

bool RecordingTarget::EndDoc()
{
    return true;
}

void RecordingTarget::AbortDoc()
{
    m_pPage.reset();
}

}  // namespace afx
