#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "framework/gdi/DC.h"
#include "framework/gdi/PainterSurface_p.h"
#include "tests/support/KelpaViewHolder.h"
#include "tests/support/TestApplication.h"
#include "tests/view/DefaultCurves.h"
#include "view/KelpaGraph.h"

namespace {

constexpr int x0 = 100;
constexpr int y0 = 60;
constexpr QRgb kWhite = 0xFFFFFFFF;

class KelpaViewPaintTest : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    // Paints the view as a window of 640 x 400 pixels would show it.
    void Paint()
    {
        m_image = QImage(640, 400, QImage::Format_RGB32);
        m_image.fill(Qt::white);
        QPainter painter(&m_image);
        afx::PainterSurface surface(painter);
        CDC dc;
        dc.Attach(&surface);
        m_holder.view.OnDraw(&dc);
        dc.Detach();
    }

    QRgb At(int x, int y) const { return m_image.pixel(x, y); }

    bool AnyInk(const QRect& rect) const
    {
        for (int y = rect.top(); y <= rect.bottom(); y++) {
            for (int x = rect.left(); x <= rect.right(); x++) {
                if (qGray(At(x, y)) < 128)
                    return true;
            }
        }
        return false;
    }

    KelpaViewHolder m_holder;
    QImage m_image;
};

TEST_F(KelpaViewPaintTest, GraphAtTheDefaultsPutsItsPixelsWhereTheyBelong)
{
    CKelpaGraph(m_holder.view).ConfirmTapCount();
    Paint();

    // Grid: dotted grey, every other pixel from each line's start.
    EXPECT_EQ(At(x0 + 36, y0 + 20), qRgb(100, 100, 100));
    EXPECT_EQ(At(x0 + 37, y0 + 20), kWhite);
    EXPECT_EQ(At(x0 + 72, y0 + 21), kWhite);
    // Mid-frequency line: dotted dark grey.
    EXPECT_EQ(At(x0 + 180, y0 + 2), qRgb(50, 50, 50));
    EXPECT_EQ(At(x0 + 180, y0 + 3), kWhite);
    // Frame: solid black over the outer grid lines; the corner where two
    // lines end stays empty, as each line leaves out its last pixel.
    EXPECT_EQ(At(x0 + 1, y0), qRgb(0, 0, 0));
    EXPECT_EQ(At(x0 + 359, y0 + 240), qRgb(0, 0, 0));
    EXPECT_EQ(At(x0, y0 + 239), qRgb(0, 0, 0));
    EXPECT_EQ(At(x0 + 360, y0 + 1), qRgb(0, 0, 0));
    EXPECT_EQ(At(x0 + 360, y0 + 240), kWhite);

    // Each segment starts on its own point and leaves out its end, so the
    // points drawn are 0 to 178, where numbers worked out without the
    // engine put them (DefaultCurves.h). The gain curve is drawn last, over
    // the phase curve; where the two come near, only the gain is checked.
    for (const viewtest::CurvePoint& point : viewtest::kDefaultCurvePoints) {
        if (point.k == 179)
            continue;
        const int x = x0 + 2 * point.k;
        EXPECT_EQ(At(x, point.nGainY), qRgb(255, 0, 0)) << point.k;
        if (std::abs(point.nPhaseY - point.nGainY) > 40) {
            EXPECT_EQ(At(x, point.nPhaseY), qRgb(0, 255, 0)) << point.k;
        }
    }
    // Legends and labels carry text; the legend lines are their colours.
    EXPECT_EQ(At(x0 + 250, y0 - 30), qRgb(0, 255, 0));
    EXPECT_EQ(At(x0 + 140, y0 - 30), qRgb(255, 0, 0));
    EXPECT_TRUE(AnyInk(QRect(x0 - 50, y0 - 28, 60, 16)));
    EXPECT_TRUE(AnyInk(QRect(x0 + 320, y0 + 250, 80, 16)));
}

TEST_F(KelpaViewPaintTest, IntroductionIsTextOnly)
{
    Paint();
    for (int i = 0; i < 5; i++)
        EXPECT_TRUE(AnyInk(QRect(50, 50 + 30 * i, 200, 16))) << i;
    // Lines 30 units apart in a 16 pixel font leave gaps between them.
    EXPECT_FALSE(AnyInk(QRect(50, 50 + 17, 400, 12)));
    EXPECT_FALSE(AnyInk(QRect(x0, y0 + 140, 360, 100)));
}

// The whole picture, with its lines set straight into the image's pixels,
// against the same picture drawn point by point through the painter, at
// settings that send the curves off the plot area and off the image.
TEST_F(KelpaViewPaintTest, PicturesMatchThePainterDrawnOnesPixelForPixel)
{
    struct Settings {
        const char* pszName;
        int nTaps;
        double dFs;
        double dFreqRange;
        double dAmpRange;
        QPoint offset;  // where the exporter's painter puts the origin
    };
    const Settings table[] = {
        {"defaults", 10, 44100.0, 22050.0, 100.0, {0, 0}},
        {"one tap", 1, 44100.0, 22050.0, 100.0, {0, 0}},
        {"hundred taps, moved", 100, 44100.0, 22050.0, 100.0, {-37, 21}},
        {"uneven spacing", 53, 44100.0, 20000.0, 100.0, {0, 0}},
        {"mirrored gain", 20, 44100.0, 22050.0, -100.0, {0, 0}},
        {"tiny gain range", 7, 44100.0, 11025.0, 1e-3, {5, 5}},
        {"curves to the left", 30, -44100.0, 22050.0, 100.0, {0, 0}},
        {"curves far right", 30, 44100.0, 1e-3, 100.0, {0, 0}},
    };
    using ThinLines = afx::PainterSurface::ThinLines;
    auto paint = [this](const QPoint& offset, ThinLines thinLines) {
        QImage image(640, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(offset);
        afx::PainterSurface surface(painter, thinLines);
        CDC dc(&surface);
        m_holder.view.OnDraw(&dc);
        return image;
    };
    CKelpaView& view = m_holder.view;
    CKelpaGraph(view).ConfirmTapCount();
    for (const Settings& s : table) {
        CKelpaGraph(view).ConfirmTapCount(s.nTaps);
        CKelpaGraph(view).SetFs(s.dFs);
        CKelpaGraph(view).SetScale(s.dAmpRange, s.dFreqRange);
        const QImage direct = paint(s.offset, ThinLines::IntoPixels);
        const QImage reference = paint(s.offset, ThinLines::ThroughPainter);
        EXPECT_TRUE(direct == reference) << s.pszName;
        // The frame's top-left corner is drawn whatever the settings.
        const QPoint corner = QPoint(x0, y0) + s.offset;
        EXPECT_EQ(direct.pixel(corner), qRgb(0, 0, 0)) << s.pszName;
    }
}

}  // namespace
