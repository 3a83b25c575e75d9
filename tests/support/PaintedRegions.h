// The regions a widget is asked to paint, in order, for the tests of what a
// repaint covers.
#ifndef KELPA_TESTS_SUPPORT_PAINTEDREGIONS_H
#define KELPA_TESTS_SUPPORT_PAINTEDREGIONS_H

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <ostream>
#include <vector>

// A region as its rectangles, in a failed test's message.
inline void PrintTo(const QRegion& region, std::ostream* os)
{
    *os << "{";
    for (const QRect& rect : region)
        *os << " (" << rect.x() << "," << rect.y() << " " << rect.width() << "x"
            << rect.height() << ")";
    *os << " }";
}

namespace kelpa_test {

class PaintedRegions : public QObject {
public:
    explicit PaintedRegions(QWidget* pWidget)
    {
        pWidget->installEventFilter(this);
    }

    const std::vector<QRegion>& Regions() const { return m_regions; }

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            m_regions.push_back(static_cast<QPaintEvent*>(pEvent)->region());
        return false;
    }

private:
    std::vector<QRegion> m_regions;
};

}  // namespace kelpa_test

#endif
