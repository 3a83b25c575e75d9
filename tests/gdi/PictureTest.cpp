#include <gtest/gtest.h>

#include <QByteArray>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <cstring>
#include <string>

#include "framework/gdi/DC.h"
#include "framework/gdi/Font.h"
#include "framework/gdi/PainterSurface_p.h"
#include "framework/gdi/Pen.h"
#include "framework/gdi/Picture.h"
#include "framework/gdi/RasterCanvas.h"
#include "tests/support/TestApplication.h"

namespace {

constexpr SIZE kMinimum = {200, 100};

class PictureTest : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
};

// Lines in three pens and text in the stock font, reaching from (x, y).
void DrawSample(CDC* pDC, int x, int y)
{
    CPen dotted(PS_DOT, 1, RGB(100, 100, 100));
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* pOld = pDC->SelectObject(&dotted);
    pDC->MoveTo(x, y);
    pDC->LineTo(x + 150, y + 37);
    pDC->SelectObject(&red);
    pDC->MoveTo(x + 150, y);
    pDC->LineTo(x, y + 80);
    pDC->SelectObject(pOld);
    pDC->MoveTo(x + 10, y + 90);
    pDC->LineTo(x + 190, y + 90);
    pDC->TextOut(x + 20, y + 20, " 22050.000");
}

QImage Decoded(const std::string& png)
{
    QImage image;
    EXPECT_TRUE(image.loadFromData(
        reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG"));
    return image.convertToFormat(QImage::Format_RGB32);
}

// Pixels that differ between the two, every pixel when the sizes differ.
// (A decoded image carries a colour space that comparing images would
// count.)
int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    int nDiffering = 0;
    for (int y = 0; y < a.height(); y++) {
        for (int x = 0; x < a.width(); x++)
            nDiffering += a.pixel(x, y) != b.pixel(x, y);
    }
    return nDiffering;
}

TEST_F(PictureTest, PngHoldsExactlyWhatTheRoutineDrawsOnAnImage)
{
    int nCalls = 0;
    const afx::Picture picture(
        [&nCalls](CDC* pDC) {
            ++nCalls;
            DrawSample(pDC, 5, 5);
        },
        kMinimum);
    std::string png;
    std::string svg;
    ASSERT_TRUE(picture.EncodePng(&png));
    ASSERT_TRUE(picture.EncodeSvg(&svg, "Sample"));
    EXPECT_EQ(nCalls, 1);  // both encodings replay one recording

    QImage direct(kMinimum.cx, kMinimum.cy, QImage::Format_RGB32);
    direct.fill(Qt::white);
    {
        QPainter painter(&direct);
        afx::PainterSurface surface(painter);
        CDC dc(&surface);
        DrawSample(&dc, 5, 5);
    }
    const QImage encoded = Decoded(png);
    EXPECT_EQ(DifferingPixels(encoded, direct), 0);
    EXPECT_EQ(encoded.pixel(50, 95), 0xFF000000u);  // the entry pen's line

    const QByteArray text = QByteArray::fromStdString(svg);
    EXPECT_TRUE(text.contains("viewBox=\"0 0 200 100\""));
    EXPECT_TRUE(text.contains("<title>Sample</title>"));
    EXPECT_TRUE(text.contains("22050.000"));
}

// A picture of more colours than a palette holds keeps every one of them.
TEST_F(PictureTest, PngKeepsEveryColourOfAColourfulPicture)
{
    auto draw = [](CDC* pDC) {
        for (int i = 0; i < 300; i++) {
            CPen pen(PS_SOLID, 1, RGB(i % 256, i / 2, 255 - i % 256));
            CPen* pOld = pDC->SelectObject(&pen);
            pDC->MoveTo(i % 150, i / 3);
            pDC->LineTo(i % 150 + 1, i / 3);
            pDC->SelectObject(pOld);
        }
    };
    const afx::Picture picture(draw, kMinimum);
    std::string png;
    ASSERT_TRUE(picture.EncodePng(&png));
    QImage direct(kMinimum.cx, kMinimum.cy, QImage::Format_RGB32);
    direct.fill(Qt::white);
    {
        QPainter painter(&direct);
        afx::PainterSurface surface(painter);
        CDC dc(&surface);
        draw(&dc);
    }
    EXPECT_EQ(DifferingPixels(Decoded(png), direct), 0);
}

TEST_F(PictureTest, CanvasGrowsToWhatIsDrawnLeftAboveAndBeyond)
{
    const afx::Picture picture(
        [](CDC* pDC) {
            DrawSample(pDC, -30, -12);
            pDC->TextOut(kMinimum.cx - 4, kMinimum.cy - 4, "tail");
        },
        kMinimum);
    const RECT canvas = picture.GetCanvas();
    EXPECT_EQ(canvas.left, -30);
    EXPECT_EQ(canvas.top, -12);
    // The text's cells reach past the minimum's corner.
    EXPECT_GT(canvas.right, kMinimum.cx + 20);
    EXPECT_GT(canvas.bottom, kMinimum.cy + 8);
    EXPECT_FALSE(picture.IsCut());
    std::string png;
    ASSERT_TRUE(picture.EncodePng(&png));
    const QImage image = Decoded(png);
    EXPECT_EQ(image.width(), canvas.right - canvas.left);
    EXPECT_EQ(image.height(), canvas.bottom - canvas.top);
    // The dotted line starts at the canvas's corner, the origin moved in.
    EXPECT_NE(image.pixel(0, 0), 0xFFFFFFFFu);
}

TEST_F(PictureTest, NeverSmallerThanTheMinimumAndCutAtTheMargin)
{
    const afx::Picture empty([](CDC*) {}, kMinimum, 50);
    EXPECT_EQ(empty.GetSize().cx, kMinimum.cx);
    EXPECT_EQ(empty.GetSize().cy, kMinimum.cy);
    EXPECT_FALSE(empty.IsCut());

    const afx::Picture far(
        [](CDC* pDC) {
            pDC->MoveTo(-2000000000, 10);
            pDC->LineTo(10, 2000000000);
        },
        kMinimum, 50);
    EXPECT_TRUE(far.IsCut());
    const RECT canvas = far.GetCanvas();
    EXPECT_EQ(canvas.left, -50);
    EXPECT_EQ(canvas.top, 0);
    EXPECT_EQ(canvas.right, kMinimum.cx);
    EXPECT_EQ(canvas.bottom, kMinimum.cy + 50);
    EXPECT_EQ(far.GetLargestSize().cx, kMinimum.cx + 100);
    EXPECT_EQ(far.GetLargestSize().cy, kMinimum.cy + 100);
    std::string png;
    ASSERT_TRUE(far.EncodePng(&png));
    EXPECT_EQ(Decoded(png).size(), QSize(kMinimum.cx + 50, kMinimum.cy + 50));
}

// A canvas draws as a window's image does: the same pixels as the painter
// surface on an image of its own.
TEST_F(PictureTest, RasterCanvasDrawsAsOnAnImage)
{
    afx::RasterCanvas canvas(kMinimum.cx, kMinimum.cy);
    ASSERT_TRUE(canvas.IsValid());
    canvas.Draw([](CDC* pDC) { DrawSample(pDC, 5, 5); });
    EXPECT_EQ(canvas.GetPixel(50, 95), RGB(0, 0, 0));
    EXPECT_EQ(canvas.GetPixel(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(canvas.GetPixel(-1, 0), 0u);
    // The red line from (155, 5) to (5, 85) passes (80, 45).
    EXPECT_EQ(canvas.GetPixel(80, 45), RGB(255, 0, 0));
    canvas.Fill(RGB(0, 0, 255));
    EXPECT_EQ(canvas.GetPixel(50, 95), RGB(0, 0, 255));
}

// The font-family values of an SVG, each as written.
QStringList SvgFontFamilies(const std::string& svg)
{
    QStringList families;
    const QRegularExpression attribute(R"re(font-family="([^"]*)")re");
    for (const QRegularExpressionMatch& match :
        attribute.globalMatch(QString::fromStdString(svg)))
        families << match.captured(1);
    families.removeDuplicates();
    return families;
}

// A renderer without the face the text was drawn in finds the faces that
// stand in for it, and at last a generic family of the same kind: fixed
// pitch for the stock font, whose labels are laid out in its cells.
TEST_F(PictureTest, SvgNamesFallbacksEndingInAGenericFamily)
{
    const afx::Picture picture(
        [](CDC* pDC) {
            pDC->TextOut(0, 0, "22050.000[Hz]");
            LOGFONT lf = {};
            lf.lfHeight = 12;
            std::strcpy(lf.lfFaceName, "ＭＳ Ｐゴシック");
            CFont font;
            ASSERT_TRUE(font.CreateFontIndirect(&lf));
            CFont* pOld = pDC->SelectObject(&font);
            pDC->TextOut(0, 20, "Gain");
            pDC->SelectObject(pOld);
        },
        kMinimum);
    std::string svg;
    ASSERT_TRUE(picture.EncodeSvg(&svg, "t"));
    const QStringList families = SvgFontFamilies(svg);
    ASSERT_FALSE(families.isEmpty());
    for (const QString& list : families) {
        EXPECT_TRUE(list.endsWith(", monospace")
            || list.endsWith(", sans-serif") || list.endsWith(", serif"))
            << list.toStdString();
    }
    const QString stock = QString::fromUtf8(afx::kStockFaceName);
    const QString proportional = QString::fromUtf8(afx::kDefaultFaceName);
    if (QFontDatabase::families().contains(stock)
        && QFontDatabase::families().contains(proportional)) {
        EXPECT_TRUE(families.contains("'" + stock
            + "', 'IPAゴシック', 'VL Gothic', 'TakaoGothic', 'MS Gothic', "
              "'ＭＳ ゴシック', monospace"))
            << families.join(" | ").toStdString();
        EXPECT_TRUE(families.contains("'" + proportional
            + "', 'IPA Pゴシック', 'VL PGothic', 'TakaoPGothic', "
              "'MS UI Gothic', 'MS PGothic', 'ＭＳ Ｐゴシック', sans-serif"))
            << families.join(" | ").toStdString();
    }
    // The text itself is as Qt wrote it.
    EXPECT_NE(svg.find(">22050.000[Hz]</text>"), std::string::npos);
}

}  // namespace
