#include "framework/printing/PreviewPane_p.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "framework/gdi/PainterSurface_p.h"

namespace afx {

namespace {

// Room around and between the sheets, in screen pixels.
constexpr double kGap = 8.0;
constexpr double kShadow = 3.0;

}  // namespace

QSizeF PreviewSheetSize(const PageMetrics& metrics, double dPixelsPerInch)
{
    const double dInchesX = metrics.nDpiX > 0
        ? static_cast<double>(metrics.paper.width()) / metrics.nDpiX
        : 0.0;
    const double dInchesY = metrics.nDpiY > 0
        ? static_cast<double>(metrics.paper.height()) / metrics.nDpiY
        : 0.0;
    return QSizeF(dInchesX * dPixelsPerInch, dInchesY * dPixelsPerInch);
}

double FitPreviewPixelsPerInch(
    const PageMetrics& metrics, const QSizeF& area, int nShown)
{
    const QSizeF one = PreviewSheetSize(metrics, 1.0);
    if (one.width() <= 0 || one.height() <= 0)
        return 1.0;
    const double dWidth = area.width() - (nShown + 1) * kGap - kShadow;
    const double dHeight = area.height() - 2 * kGap - kShadow;
    const double dFit
        = std::min(dWidth / (nShown * one.width()), dHeight / one.height());
    return std::max(dFit, 1.0);
}

QRectF PreviewSheetRect(const PageMetrics& metrics, const QSizeF& area,
    double dPixelsPerInch, int nShown, int k)
{
    const QSizeF sheet = PreviewSheetSize(metrics, dPixelsPerInch);
    const double dTotal = nShown * sheet.width() + (nShown - 1) * kGap;
    const double dLeft
        = std::max(kGap, (area.width() - kShadow - dTotal) / 2.0);
    const double dTop
        = std::max(kGap, (area.height() - kShadow - sheet.height()) / 2.0);
    return QRectF(QPointF(dLeft + k * (sheet.width() + kGap), dTop), sheet);
}

void DrawPreviewSheet(QPainter& painter, const QRectF& sheet,
    const PageMetrics& metrics, const RecordedPage* pPage,
    double dPixelsPerInch)
{
    painter.fillRect(sheet.translated(kShadow, kShadow), Qt::black);
    painter.fillRect(sheet, Qt::white);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(sheet);
    if (pPage == nullptr)
        return;
    painter.save();
    painter.setClipRect(sheet);
    painter.translate(sheet.topLeft());
    const double dScaleX = dPixelsPerInch / metrics.nDpiX;
    const double dScaleY = dPixelsPerInch / metrics.nDpiY;
    painter.scale(dScaleX, dScaleY);
    painter.translate(metrics.printable.topLeft());
    {
        // Every line stays at least one screen pixel wide.
        PainterSurface surface(painter);
        ReplayOperations(*pPage, surface, 1.0 / std::min(dScaleX, dScaleY));
    }
    painter.restore();
}

PreviewPane::PreviewPane(const PageMetrics& metrics,
    const std::vector<RecordedPage>& pages, QWidget* pParent)
    : QWidget(pParent)
    , m_metrics(metrics)
    , m_pages(pages)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewPane::SetView(int nFirst, int nShown, int nZoom)
{
    m_nFirst = nFirst;
    m_nShown = std::max(1, nShown);
    m_nZoom = std::clamp(
        nZoom, static_cast<int>(kZoomFit), static_cast<int>(kZoomFull));
    // Zoomed in, the sheets may be larger than the window and scroll.
    if (m_nZoom == kZoomFit) {
        setMinimumSize(0, 0);
    } else {
        const QSizeF sheet = SheetSize(PixelsPerInch());
        setMinimumSize(static_cast<int>(m_nShown * sheet.width()
                           + (m_nShown + 1) * kGap + kShadow),
            static_cast<int>(sheet.height() + 2 * kGap + kShadow));
    }
    update();
}

QSizeF PreviewPane::SheetSize(double dPixelsPerInch) const
{
    return PreviewSheetSize(m_metrics, dPixelsPerInch);
}

double PreviewPane::FitPixelsPerInch() const
{
    // Fit the sheets into the window the pane is seen through.
    const QWidget* pViewport = parentWidget() ? parentWidget() : this;
    return FitPreviewPixelsPerInch(
        m_metrics, QSizeF(pViewport->size()), m_nShown);
}

double PreviewPane::FullPixelsPerInch() const
{
    // Paper at its real size on the screen.
    return std::max(FitPixelsPerInch(), static_cast<double>(logicalDpiX()));
}

double PreviewPane::PixelsPerInch() const
{
    switch (m_nZoom) {
    case kZoomMiddle:
        return (FitPixelsPerInch() + FullPixelsPerInch()) / 2.0;
    case kZoomFull:
        return FullPixelsPerInch();
    default:
        return FitPixelsPerInch();
    }
}

QRectF PreviewPane::SheetRect(int k) const
{
    return PreviewSheetRect(
        m_metrics, QSizeF(size()), PixelsPerInch(), m_nShown, k);
}

void PreviewPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kPreviewDesk);
    const double dPixelsPerInch = PixelsPerInch();
    for (int k = 0; k < m_nShown; k++) {
        const int nPage = m_nFirst + k;
        const bool bHasPage
            = nPage >= 0 && nPage < static_cast<int>(m_pages.size());
        DrawPreviewSheet(painter, SheetRect(k), m_metrics,
            bHasPage ? &m_pages[static_cast<size_t>(nPage)] : nullptr,
            dPixelsPerInch);
    }
}

void PreviewPane::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton)
        return;
    for (int k = 0; k < m_nShown; k++) {
        if (SheetRect(k).contains(pEvent->position()) && onClicked) {
            onClicked();
            return;
        }
    }
}

void PreviewPane::resizeEvent(QResizeEvent*)
{
    update();
}

}  // namespace afx
