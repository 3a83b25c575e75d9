// Thin lines set straight into an image's pixels must come out exactly as
// the same lines drawn point by point through the painter.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <climits>
#include <initializer_list>
#include <vector>

#include "framework/gdi/DC.h"
#include "framework/gdi/PainterSurface_p.h"
#include "tests/support/TestApplication.h"

namespace {

using ThinLines = afx::PainterSurface::ThinLines;

constexpr int kWidth = 48;
constexpr int kHeight = 32;
constexpr QRgb kBackground = 0xFFC8DCF0;

// A polyline: MoveTo the first point, LineTo each of the others.
struct LineCase {
    const char* pszName;
    std::vector<POINT> points;
    int nStyle;
    COLORREF crColor;
    bool bInks;  // whether any of it lands on the image
};

const std::vector<LineCase>& Cases()
{
    static const std::vector<LineCase> cases = {
        {"horizontal", {{3, 5}, {40, 5}}, PS_SOLID, RGB(255, 0, 0), true},
        {"vertical", {{7, 2}, {7, 29}}, PS_SOLID, RGB(0, 255, 0), true},
        {"diagonal", {{2, 2}, {28, 28}}, PS_SOLID, RGB(0, 0, 255), true},
        {"antidiagonal", {{30, 1}, {5, 26}}, PS_SOLID, RGB(1, 2, 3), true},
        {"shallow", {{1, 10}, {46, 17}}, PS_SOLID, RGB(10, 20, 30), true},
        {"steep", {{20, 0}, {27, 31}}, PS_SOLID, RGB(100, 100, 100), true},
        {"reversed shallow", {{46, 17}, {1, 10}}, PS_SOLID, RGB(0, 0, 0), true},
        {"reversed steep", {{27, 31}, {20, 0}}, PS_SOLID, RGB(255, 255, 255),
            true},
        {"half-way rounding", {{0, 6}, {4, 8}, {0, 10}, {8, 9}}, PS_SOLID,
            RGB(9, 9, 9), true},
        {"left and right of the image", {{-30, 12}, {90, 20}}, PS_SOLID,
            RGB(50, 50, 50), true},
        {"above and below the image", {{10, -40}, {30, 70}}, PS_DOT,
            RGB(50, 50, 50), true},
        {"through a corner", {{-5, 20}, {9, 34}}, PS_SOLID, RGB(0, 128, 0),
            true},
        {"ends on the edge", {{0, 31}, {47, 0}}, PS_SOLID, RGB(0, 0, 128),
            true},
        {"wholly outside", {{50, 40}, {90, 80}}, PS_SOLID, RGB(0, 0, 0), false},
        {"zero length", {{10, 10}, {10, 10}}, PS_SOLID, RGB(0, 0, 0), false},
        {"one pixel", {{10, 10}, {11, 10}}, PS_SOLID, RGB(0, 0, 0), true},
        {"dotted segments restart", {{3, 3}, {8, 3}, {8, 9}, {1, 20}}, PS_DOT,
            RGB(100, 100, 100), true},
        {"dotted reversed", {{44, 30}, {3, 22}}, PS_DOT, RGB(50, 50, 50), true},
        {"dotted leftwards", {{41, 12}, {2, 12}}, PS_DOT, RGB(50, 50, 50),
            true},
        {"dotted upwards from below", {{30, 45}, {30, 1}}, PS_DOT,
            RGB(50, 50, 50), true},
        {"upwards", {{12, 28}, {12, 3}}, PS_SOLID, RGB(0, 0, 255), true},
        {"dotted from outside", {{-7, 8}, {44, 8}, {-9, 14}}, PS_DOT,
            RGB(100, 100, 100), true},
        {"dotted steep from outside", {{13, -3}, {16, 40}}, PS_DOT,
            RGB(100, 100, 100), true},
        {"far horizontal", {{INT_MIN, 10}, {INT_MAX, 10}}, PS_SOLID,
            RGB(0, 0, 0), true},
        {"far vertical dotted", {{5, INT_MAX}, {5, -2000000000}}, PS_DOT,
            RGB(0, 0, 0), true},
        {"far diagonal", {{INT_MIN, INT_MIN + 3}, {INT_MAX, INT_MAX - 5}},
            PS_SOLID, RGB(200, 0, 0), true},
        {"far steep", {{20, INT_MIN}, {25, INT_MAX}}, PS_SOLID, RGB(0, 200, 0),
            true},
        {"far shallow dotted", {{INT_MAX, 3}, {INT_MIN, 30}}, PS_DOT,
            RGB(0, 0, 200), true},
        {"far away from the image", {{INT_MIN, INT_MIN}, {INT_MIN + 9, 0}},
            PS_SOLID, RGB(0, 0, 0), false},
    };
    return cases;
}

// How the painter sits on the image.
struct Placement {
    const char* pszName;
    QImage::Format format;
    QPoint translation;
    QRegion systemClip;  // in image pixels; empty for none
};

const std::vector<Placement>& Placements()
{
    static const std::vector<Placement> placements = {
        {"RGB32", QImage::Format_RGB32, {0, 0}, {}},
        {"ARGB32", QImage::Format_ARGB32, {0, 0}, {}},
        {"premultiplied", QImage::Format_ARGB32_Premultiplied, {0, 0}, {}},
        {"translated", QImage::Format_RGB32, {7, -5}, {}},
        {"window region", QImage::Format_ARGB32_Premultiplied, {-3, 2},
            QRegion(2, 1, 20, 12) | QRegion(26, 8, 19, 21)
                | QRegion(4, 24, 9, 5)},
    };
    return placements;
}

QImage Paint(const Placement& setup, const LineCase& line, ThinLines thinLines,
    bool* pbIntoPixels = nullptr)
{
    QImage image(kWidth, kHeight, setup.format);
    image.fill(kBackground);
    if (!setup.systemClip.isEmpty())
        image.paintEngine()->setSystemClip(setup.systemClip);
    QPainter painter(&image);
    painter.translate(setup.translation);
    afx::PainterSurface surface(painter, thinLines);
    if (pbIntoPixels != nullptr)
        *pbIntoPixels = surface.DrawsIntoPixels();
    CDC dc(&surface);
    CPen pen(line.nStyle, 1, line.crColor);
    CPen* pOld = dc.SelectObject(&pen);
    dc.MoveTo(line.points[0].x, line.points[0].y);
    for (std::size_t i = 1; i < line.points.size(); i++)
        dc.LineTo(line.points[i].x, line.points[i].y);
    dc.SelectObject(pOld);
    return image;
}

int CountInked(const QImage& image)
{
    int nInked = 0;
    for (int y = 0; y < image.height(); y++) {
        for (int x = 0; x < image.width(); x++)
            nInked += image.pixel(x, y) != kBackground ? 1 : 0;
    }
    return nInked;
}

class RasterLineWriterTest : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
};

TEST_F(RasterLineWriterTest, SetsTheSamePixelsAsThePainterPointByPoint)
{
    for (const Placement& setup : Placements()) {
        for (const LineCase& line : Cases()) {
            SCOPED_TRACE(std::string(setup.pszName) + ", " + line.pszName);
            bool bIntoPixels = false;
            const QImage direct
                = Paint(setup, line, ThinLines::IntoPixels, &bIntoPixels);
            const QImage reference
                = Paint(setup, line, ThinLines::ThroughPainter);
            ASSERT_TRUE(bIntoPixels);
            for (int y = 0; y < kHeight; y++) {
                for (int x = 0; x < kWidth; x++) {
                    ASSERT_EQ(direct.pixel(x, y), reference.pixel(x, y))
                        << "at " << x << ", " << y;
                }
            }
            // The white line shows on the coloured background too, and a
            // window region can hide a line that the whole image shows.
            if (setup.systemClip.isEmpty()) {
                EXPECT_EQ(CountInked(reference) > 0, line.bInks);
            }
        }
    }
}

TEST_F(RasterLineWriterTest, WindowRegionKeepsEveryPixelOutsideIt)
{
    const Placement& setup = Placements().back();
    const LineCase line
        = {"across", {{-10, 10}, {60, 10}}, PS_SOLID, RGB(0, 0, 0), true};
    const QImage direct = Paint(setup, line, ThinLines::IntoPixels);
    // Device y 10 is image row 12: inside the first rectangle from x 2 to
    // 21 and the second from 26 to 44, and nowhere else.
    for (int x = 0; x < kWidth; x++) {
        const bool bInside = (x >= 2 && x < 22) || (x >= 26 && x < 45);
        EXPECT_EQ(direct.pixel(x, 12), bInside ? 0xFF000000 : kBackground) << x;
    }
}

// Anything but whole pixels of a plain image, drawn opaquely, goes through
// the painter.
TEST_F(RasterLineWriterTest, OtherPaintersKeepThePainterPath)
{
    struct Variant {
        const char* pszName;
        QImage::Format format;
        void (*adjust)(QPainter&);
    };
    const Variant variants[] = {
        {"three bytes a pixel", QImage::Format_RGB888, [](QPainter&) {}},
        {"scaled", QImage::Format_RGB32,
            [](QPainter& p) { p.scale(2.0, 2.0); }},
        {"half a pixel off", QImage::Format_RGB32,
            [](QPainter& p) { p.translate(0.5, 0.0); }},
        {"a clip of its own", QImage::Format_RGB32,
            [](QPainter& p) { p.setClipRect(QRect(1, 1, 5, 5)); }},
        {"translucent", QImage::Format_RGB32,
            [](QPainter& p) { p.setOpacity(0.5); }},
        {"another composition", QImage::Format_RGB32,
            [](QPainter& p) {
                p.setCompositionMode(QPainter::CompositionMode_Xor);
            }},
    };
    for (const Variant& variant : variants) {
        QImage image(kWidth, kHeight, variant.format);
        image.fill(kBackground);
        QPainter painter(&image);
        variant.adjust(painter);
        const afx::PainterSurface surface(painter);
        EXPECT_FALSE(surface.DrawsIntoPixels()) << variant.pszName;
    }

    // Devices that are not raster images: a PDF page, a recorded picture.
    QBuffer pdfBytes;
    pdfBytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&pdfBytes);
    QPicture picture;
    for (QPaintDevice* pDevice : {static_cast<QPaintDevice*>(&pdf),
             static_cast<QPaintDevice*>(&picture)}) {
        QPainter painter(pDevice);
        const afx::PainterSurface surface(painter);
        EXPECT_FALSE(surface.DrawsIntoPixels()) << pDevice->devType();
    }

    // A painter moved after the surface was made is followed, not ignored.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    const afx::PainterSurface surface(painter);
    EXPECT_TRUE(surface.DrawsIntoPixels());
    painter.translate(1, 0);
    EXPECT_FALSE(surface.DrawsIntoPixels());
}

}  // namespace
