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
    const double dInchesX = m_metrics.nDpiX > 0
        ? static_cast<double>(m_metrics.paper.width()) / m_metrics.nDpiX
        : 0.0;
    const double dInchesY = m_metrics.nDpiY > 0
        ? static_cast<double>(m_metrics.paper.height()) / m_metrics.nDpiY
        : 0.0;
    return QSizeF(dInchesX * dPixelsPerInch, dInchesY * dPixelsPerInch);
}

double PreviewPane::FitPixelsPerInch() const
{
    // Fit the sheets into the window the pane is seen through.
    const QWidget* pViewport = parentWidget() ? parentWidget() : this;
    const QSizeF one = SheetSize(1.0);
    if (one.width() <= 0 || one.height() <= 0)
        return 1.0;
    const double dWidth = pViewport->width() - (m_nShown + 1) * kGap - kShadow;
    const double dHeight = pViewport->height() - 2 * kGap - kShadow;
    const double dFit
        = std::min(dWidth / (m_nShown * one.width()), dHeight / one.height());
    return std::max(dFit, 1.0);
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
    const QSizeF sheet = SheetSize(PixelsPerInch());
    const double dTotal = m_nShown * sheet.width() + (m_nShown - 1) * kGap;
    const double dLeft = std::max(kGap, (width() - kShadow - dTotal) / 2.0);
    const double dTop
        = std::max(kGap, (height() - kShadow - sheet.height()) / 2.0);
    return QRectF(QPointF(dLeft + k * (sheet.width() + kGap), dTop), sheet);
}

void PreviewPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    const double dPixelsPerInch = PixelsPerInch();
    for (int k = 0; k < m_nShown; k++) {
        const QRectF sheet = SheetRect(k);
        painter.fillRect(sheet.translated(kShadow, kShadow), Qt::black);
        painter.fillRect(sheet, Qt::white);
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(sheet);

        const int nPage = m_nFirst + k;
        if (nPage < 0 || nPage >= static_cast<int>(m_pages.size()))
            continue;
        painter.save();
        painter.setClipRect(sheet);
        painter.translate(sheet.topLeft());
        const double dScaleX = dPixelsPerInch / m_metrics.nDpiX;
        const double dScaleY = dPixelsPerInch / m_metrics.nDpiY;
        painter.scale(dScaleX, dScaleY);
        painter.translate(m_metrics.printable.topLeft());
        {
            // Every line stays at least one screen pixel wide.
            PainterSurface surface(painter);
            ReplayPage(m_pages[static_cast<size_t>(nPage)], surface,
                1.0 / std::min(dScaleX, dScaleY));
        }
        painter.restore();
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
