#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <climits>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "framework/gdi/DC.h"
#include "framework/gdi/Font.h"
#include "framework/gdi/PainterSurface_p.h"
#include "tests/gdi/PrintedPage.h"
#include "tests/support/TestApplication.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

// An image the size of a small window (or of a page region), a painter on
// it, and a device context drawing through a painter surface.
class PainterSurfaceTest : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    void Paint(int nWidth, int nHeight, int nDpi,
        const std::function<void(CDC&)>& draw)
    {
        m_image = QImage(nWidth, nHeight, QImage::Format_RGB32);
        m_image.setDotsPerMeterX(static_cast<int>(nDpi / 0.0254 + 0.5));
        m_image.setDotsPerMeterY(static_cast<int>(nDpi / 0.0254 + 0.5));
        m_image.fill(Qt::white);
        QPainter painter(&m_image);
        afx::PainterSurface surface(painter);
        CDC dc;
        dc.Attach(&surface);
        draw(dc);
        dc.Detach();
    }

    QRgb At(int x, int y) const { return m_image.pixel(x, y); }
    bool Inked(int x, int y) const { return At(x, y) != kWhite; }

    // The rows (or columns) of the image that carry any ink.
    QRect InkBounds() const
    {
        QRect bounds;
        for (int y = 0; y < m_image.height(); y++) {
            for (int x = 0; x < m_image.width(); x++) {
                if (Inked(x, y))
                    bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    }

    QImage m_image;
};

TEST_F(PainterSurfaceTest, DottedPenAlternatesSinglePixelsAndLeavesTheEnd)
{
    Paint(60, 40, 96, [](CDC& dc) {
        CPen pen(PS_DOT, 1, RGB(100, 100, 100));
        dc.SelectObject(&pen);
        dc.MoveTo(10, 5);
        dc.LineTo(30, 5);
        dc.MoveTo(40, 10);
        dc.LineTo(40, 30);
    });
    const QRgb grey = qRgb(100, 100, 100);
    for (int x = 8; x <= 32; x++) {
        const bool bDot = x >= 10 && x < 30 && (x - 10) % 2 == 0;
        EXPECT_EQ(At(x, 5), bDot ? grey : kWhite) << x;
        EXPECT_EQ(At(x, 4), kWhite) << x;
        EXPECT_EQ(At(x, 6), kWhite) << x;
    }
    for (int y = 8; y <= 32; y++) {
        const bool bDot = y >= 10 && y < 30 && (y - 10) % 2 == 0;
        EXPECT_EQ(At(40, y), bDot ? grey : kWhite) << y;
    }
}

TEST_F(PainterSurfaceTest, SolidPenCoversEveryPixelButTheLast)
{
    Paint(40, 40, 96, [](CDC& dc) {
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        dc.SelectObject(&pen);
        dc.MoveTo(5, 5);
        dc.LineTo(25, 5);
        dc.MoveTo(5, 10);
        dc.LineTo(15, 20);
    });
    // RGB() keeps red in the low byte; the pixel must come out red.
    const QRgb red = qRgb(255, 0, 0);
    for (int x = 5; x < 25; x++)
        EXPECT_EQ(At(x, 5), red) << x;
    EXPECT_EQ(At(25, 5), kWhite);
    EXPECT_EQ(At(4, 5), kWhite);
    for (int k = 0; k < 10; k++)
        EXPECT_EQ(At(5 + k, 10 + k), red) << k;
    EXPECT_EQ(At(15, 20), kWhite);
}

TEST_F(PainterSurfaceTest, StockPenIsBlackAndOneWide)
{
    Paint(20, 20, 96, [](CDC& dc) {
        dc.MoveTo(2, 10);
        dc.LineTo(18, 10);
    });
    EXPECT_EQ(At(2, 10), qRgb(0, 0, 0));
    EXPECT_EQ(At(10, 9), kWhite);
    EXPECT_EQ(At(10, 11), kWhite);
}

// On a page the picture is 5.5 device pixels per unit across and 7 down;
// a one-unit pen must stay visible and dotted lines must stay dotted.
class PagePens : public PainterSurfaceTest,
                 public testing::WithParamInterface<int> { };

TEST_P(PagePens, DottedGridStaysDistinctFromTheSolidFrame)
{
    Paint(700, 300, GetParam(), [](CDC& dc) {
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(100, 50);
        dc.SetViewportExt(550, 350);
        CPen grid(PS_DOT, 1, RGB(100, 100, 100));
        CPen* pOld = dc.SelectObject(&grid);
        dc.MoveTo(10, 10);  // device (55, 70)
        dc.LineTo(110, 10);
        dc.SelectObject(pOld);
        dc.MoveTo(10, 30);  // device (55, 210)
        dc.LineTo(110, 30);
    });
    // Along the solid line every pixel is inked; along the dotted one,
    // dots and gaps alternate in runs about a pen width (5.5 px) long.
    for (int x = 60; x < 600; x++)
        ASSERT_EQ(At(x, 210), qRgb(0, 0, 0)) << x;
    std::vector<int> runs;
    bool bInk = Inked(60, 70);
    int nRun = 0;
    for (int x = 60; x < 600; x++) {
        if (Inked(x, 70) == bInk) {
            ++nRun;
        } else {
            runs.push_back(nRun);
            bInk = !bInk;
            nRun = 1;
        }
    }
    ASSERT_GT(runs.size(), 40u);
    for (std::size_t i = 1; i < runs.size(); i++) {
        EXPECT_GE(runs[i], 4) << i;
        EXPECT_LE(runs[i], 7) << i;
    }
    // The line is thick enough to see: it covers more than one row.
    EXPECT_TRUE(Inked(57, 68) || Inked(58, 68));
    EXPECT_TRUE(Inked(60, 212));
}

INSTANTIATE_TEST_SUITE_P(Resolutions, PagePens, testing::Values(300, 600));

TEST_F(PainterSurfaceTest, PageFontCellIs84PixelsHighAnd33Wide)
{
    TEXTMETRIC logical = {};
    TEXTMETRIC device = {};
    SIZE extent = {};
    Paint(1200, 400, 600, [&](CDC& dc) {
        CFont font;
        const LOGFONT lf = gditest::SetUpPrintedPage(dc, &font);
        ASSERT_NE(font.GetSafeHandle(), nullptr);
        CFont* pOld = dc.SelectObject(&font);
        dc.GetTextMetrics(&logical);
        extent = dc.GetTextExtent(CString("移動平均"));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(10, 10, CString("移動平均フィルタ"));
        afx::SurfaceFont realized = {lf, 84.0, 33.0};
        device = static_cast<afx::PainterSurface*>(dc.GetSurface())
                     ->GetTextMetrics(realized);
        dc.SelectObject(pOld);
    });
    EXPECT_EQ(device.tmHeight, 84);
    EXPECT_EQ(device.tmAveCharWidth, 33);
    EXPECT_EQ(logical.tmHeight, 12);
    EXPECT_EQ(logical.tmAveCharWidth, 6);
    // Four full-width characters of a face stretched to 33 px averages:
    // the stretch narrows them from 84 * 0.93 or so to well under that.
    EXPECT_GT(extent.cx, 4 * 9);
    EXPECT_LT(extent.cx, 4 * 13);
    // The ink sits inside the cell that starts at device (55, 70).
    const QRect ink = InkBounds();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.top(), 70);
    EXPECT_LE(ink.bottom(), 70 + 84);
    EXPECT_GT(ink.height(), 50);
    EXPECT_GE(ink.left(), 55);
}

TEST_F(PainterSurfaceTest, DefaultFontHasASixteenPixelLineOnTheScreen)
{
    TEXTMETRIC tm = {};
    LOGFONT lf = {};
    Paint(400, 60, 96, [&](CDC& dc) {
        dc.GetTextMetrics(&tm);
        dc.GetCurrentFont()->GetLogFont(&lf);
        dc.TextOut(20, 20, CString("移動平均フィルタの周波数特性。"));
    });
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(lf.lfHeight, 16);
    EXPECT_EQ(tm.tmAveCharWidth, 8);
    EXPECT_EQ(tm.tmMaxCharWidth, 16);
    EXPECT_EQ(tm.tmPitchAndFamily & 0x01, 0);  // the bit says variable pitch
    const QRect ink = InkBounds();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.top(), 20);
    EXPECT_LE(ink.bottom(), 20 + 16);
    EXPECT_GE(ink.left(), 20);
    EXPECT_LT(ink.right(), 20 + 15 * 16);
}

// The stock font is the fixed-pitch one of a Japanese screen: every
// half-width character 8 pixels on, every full-width one 16.
TEST_F(PainterSurfaceTest, DefaultFontAdvancesEightAndSixteenPixels)
{
    std::vector<std::string> halfWidth;
    for (char ch = ' '; ch <= '~'; ++ch)
        halfWidth.emplace_back(1, ch);
    // Half-width katakana, U+FF61 to U+FF9F.
    for (char32_t ch = 0xFF61; ch <= 0xFF9F; ++ch) {
        halfWidth.push_back(QString::fromUcs4(&ch, 1).toUtf8().toStdString());
    }
    const char* const fullWidth[] = {"あ", "移", "ー", "「", "Ａ", "１"};
    Paint(10, 10, 96, [&](CDC& dc) {
        for (const std::string& ch : halfWidth)
            EXPECT_EQ(dc.GetTextExtent(CString(ch.c_str())).cx, 8) << ch;
        for (const char* ch : fullWidth)
            EXPECT_EQ(dc.GetTextExtent(CString(ch)).cx, 16) << ch;
        EXPECT_EQ(dc.GetTextExtent(CString("ﾚﾃﾞｨ")).cx, 32);
        EXPECT_EQ(dc.GetTextExtent(CString("ﾌﾟﾘﾝﾀの設定")).cx, 5 * 8 + 3 * 16);
    });
}

// The upper frequency label and the unit after it, as the graph places
// them at its defaults, end and begin on the same pixel.
TEST_F(PainterSurfaceTest, FrequencyLabelEndsWhereItsUnitBegins)
{
    SIZE label = {}, unit = {};
    Paint(560, 340, 96, [&](CDC& dc) {
        label = dc.GetTextExtent(CString(" 22050.000"));
        unit = dc.GetTextExtent(CString("[Hz]"));
        dc.TextOut(420, 310, CString(" 22050.000"));
        dc.TextOut(500, 310, CString("[Hz]"));
    });
    EXPECT_EQ(label.cx, 80);
    EXPECT_EQ(unit.cx, 32);
    EXPECT_LE(420 + label.cx, 500);
    // The glyphs are set at those advances: the three zeros after the
    // point look alike, the last one whole beside the opaque "[Hz]".
    int nDiffering = 0;
    bool bZeroInked = false;
    for (int y = 310; y < 326; ++y) {
        for (int x = 0; x < 8; ++x) {
            nDiffering += At(476 + x, y) != At(484 + x, y);
            nDiffering += At(476 + x, y) != At(492 + x, y);
            bZeroInked = bZeroInked || Inked(492 + x, y);
        }
    }
    EXPECT_EQ(nDiffering, 0);
    EXPECT_TRUE(bZeroInked);
}

TEST_F(PainterSurfaceTest, PrinterResolutionScalesTheDefaultFont)
{
    TEXTMETRIC tm = {};
    Paint(200, 200, 600, [&](CDC& dc) { dc.GetTextMetrics(&tm); });
    EXPECT_EQ(tm.tmHeight, 100);
}

TEST_F(PainterSurfaceTest, OpaqueTextFillsItsCellsWithTheBackground)
{
    SIZE extent = {};
    Paint(200, 60, 96, [&](CDC& dc) {
        dc.SetBkColor(RGB(0, 0, 255));
        dc.SetTextColor(RGB(255, 255, 0));
        extent = dc.GetTextExtent(CString("Gain"));
        dc.TextOut(30, 10, CString("Gain"));
    });
    ASSERT_GT(extent.cx, 10);
    EXPECT_EQ(At(30, 10), qRgb(0, 0, 255));
    EXPECT_EQ(At(30 + extent.cx - 1, 10 + 15), qRgb(0, 0, 255));
    EXPECT_EQ(At(29, 10), kWhite);
    EXPECT_EQ(At(30, 9), kWhite);
    EXPECT_EQ(At(30, 26), kWhite);
    EXPECT_EQ(At(30 + extent.cx + 1, 12), kWhite);
}

TEST_F(PainterSurfaceTest, PlatformFaceNamesFindTheirStandIns)
{
    const QStringList families = QFontDatabase::families();
    if (!families.contains("IPAPGothic") || !families.contains("IPAGothic"))
        GTEST_SKIP() << "the IPA Gothic faces are not installed";
    const struct {
        const char* pszFace;
        const char* pszFamily;
    } cases[] = {
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"", "IPAPGothic"},
        {"ＭＳ ゴシック", "IPAGothic"},
        // The platform's name for its stock font.
        {"System", "IPAGothic"},
    };
    Paint(10, 10, 96, [&](CDC& dc) {
        for (const auto& c : cases) {
            LOGFONT lf = {};
            lf.lfHeight = 16;
            std::strcpy(lf.lfFaceName, c.pszFace);
            afx::SurfaceFont font = {lf, 16.0, 0.0};
            auto* pSurface = static_cast<afx::PainterSurface*>(dc.GetSurface());
            EXPECT_EQ(QFontInfo(pSurface->Realize(font).font).family(),
                QString(c.pszFamily))
                << c.pszFace;
        }
    });
}

TEST_F(PainterSurfaceTest, FarAwayLinesAreClippedNotMangled)
{
    Paint(50, 20, 96, [](CDC& dc) {
        dc.MoveTo(INT_MIN, 10);
        dc.LineTo(INT_MAX, 10);
        CPen dot(PS_DOT, 1, RGB(0, 0, 0));
        dc.SelectObject(&dot);
        dc.MoveTo(5, INT_MAX);
        dc.LineTo(5, -2000000000);
    });
    for (int x = 0; x < 50; x++)
        EXPECT_EQ(At(x, 10), qRgb(0, 0, 0)) << x;
    int nDots = 0;
    for (int y = 0; y < 20; y++)
        nDots += Inked(5, y) ? 1 : 0;
    EXPECT_GE(nDots, 9);
    EXPECT_LE(nDots, 11);
}

// A window inside another paints through an offset the painter keeps to
// itself; thin lines must still reach the window's far edge.
class CLineWindow : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        afx::PainterSurface surface(painter);
        CDC dc(&surface);
        dc.MoveTo(0, 5);
        dc.LineTo(width(), 5);
    }
};

TEST_F(PainterSurfaceTest, ThinLinesReachTheEdgeOfAnInnerWindow)
{
    QWidget outer;
    outer.resize(300, 100);
    outer.setAutoFillBackground(true);
    outer.setPalette(QPalette(Qt::white));
    CLineWindow inner(&outer);
    inner.setGeometry(120, 40, 150, 20);
    const QImage image = outer.grab().toImage();
    for (int x = 120; x < 270; x++)
        EXPECT_EQ(image.pixel(x, 45), qRgb(0, 0, 0)) << x;
    EXPECT_NE(image.pixel(119, 45), qRgb(0, 0, 0));
    EXPECT_NE(image.pixel(270, 45), qRgb(0, 0, 0));
}

TEST_F(PainterSurfaceTest, DeviceCapsComeFromTheImage)
{
    int dpi = 0;
    int width = 0;
    int height = 0;
    int technology = 0;
    Paint(321, 123, 300, [&](CDC& dc) {
        dpi = dc.GetDeviceCaps(LOGPIXELSY);
        width = dc.GetDeviceCaps(HORZRES);
        height = dc.GetDeviceCaps(VERTRES);
        technology = dc.GetDeviceCaps(TECHNOLOGY);
    });
    EXPECT_EQ(dpi, 300);
    EXPECT_EQ(width, 321);
    EXPECT_EQ(height, 123);
    EXPECT_EQ(technology, DT_RASDISPLAY);
}

// Texts a surface keeps shaped from one paint to the next come out in the
// pixels Qt's own drawText gives them, wherever they are kept and wherever
// they are not; the ones that can be are kept.
TEST_F(PainterSurfaceTest, KeptTextsDrawAsQtDrawsThem)
{
    const struct {
        const char* pszText;
        const char* pszFace;  // "" for the stock font
        int nHeight;
        int nWeight;
        bool bItalic;
        bool bUnderline;
        bool bKept;
    } cases[] = {
        {"Gain [dB]", "", 0, 0, false, false, true},
        {"  pi ", "", 0, 0, false, false, true},
        {" 22050.000", "", 0, 0, false, false, true},
        {"-pi/2", "ＭＳ Ｐゴシック", 12, FW_BOLD, false, false, true},
        {"移動平均フィルタの周波数特性。", "", 0, 0, false, false, true},
        {"「移動平均」→「タップ数」", "ＭＳ Ｐゴシック", 20, 0, true, false,
            true},
        {"ﾚﾃﾞｨ ｶﾅ", "", 0, 0, false, false, true},
        {"fi ffl Wave", "ＭＳ Ｐゴシック", 30, 0, false, false, true},
        {"Underlined", "", 0, 0, false, true, false},
        {"tab\there", "", 0, 0, false, false, false},
        {"مرحبا abc", "", 0, 0, false, false, false},
        {"e\u0301te\u0301", "", 0, 0, false, false, false},
    };
    // Whole and odd offsets of the device, as a window inside another has.
    const QPoint offsets[] = {{0, 0}, {37, 11}};
    for (const QPoint& offset : offsets) {
        afx::ShapedTextCache texts;
        auto paint = [&](afx::ShapedTextCache* pTexts) {
            QImage image(700, 40 * std::size(cases), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.translate(offset);
            afx::PainterSurface surface(
                painter, afx::PainterSurface::ThinLines::IntoPixels, pTexts);
            CDC dc(&surface);
            dc.SetBkColor(RGB(255, 255, 200));
            int y = 3;
            for (const auto& c : cases) {
                LOGFONT lf = afx::GetDefaultLogFont(96);
                if (c.nHeight != 0) {
                    lf.lfHeight = c.nHeight;
                    std::strcpy(lf.lfFaceName, c.pszFace);
                }
                lf.lfWeight = c.nWeight;
                lf.lfItalic = c.bItalic;
                lf.lfUnderline = c.bUnderline;
                CFont font;
                font.CreateFontIndirect(&lf);
                CFont* pOld = dc.SelectObject(&font);
                dc.TextOut(5, y, CString(c.pszText));
                dc.SetBkMode(TRANSPARENT);
                dc.TextOut(351, y + 1, CString(c.pszText));
                dc.SetBkMode(OPAQUE);
                dc.SelectObject(pOld);
                y += 40;
            }
            return image.copy();
        };
        const QImage reference = paint(nullptr);
        const QImage first = paint(&texts);
        const QImage again = paint(&texts);
        EXPECT_TRUE(first == reference) << offset.x();
        EXPECT_TRUE(again == reference) << offset.x();
        for (const auto& c : cases) {
            EXPECT_EQ(texts.Keeps(QString::fromUtf8(c.pszText)), c.bKept)
                << c.pszText;
        }
    }
}

// A window inside another paints through an offset of the backing store
// that the painter keeps to itself; kept texts land where Qt puts them.
class CTextWindow : public QWidget {
public:
    CTextWindow(QWidget* pParent, afx::ShapedTextCache* pTexts)
        : QWidget(pParent)
        , m_pTexts(pTexts)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        afx::PainterSurface surface(
            painter, afx::PainterSurface::ThinLines::IntoPixels, m_pTexts);
        CDC dc(&surface);
        dc.TextOut(3, 2, CString("Phase [rad]"));
        dc.TextOut(3, 22, CString("振り幅特性と位相特性"));
    }

private:
    afx::ShapedTextCache* m_pTexts;
};

TEST_F(PainterSurfaceTest, KeptTextsLandWhereQtPutsThemInAnInnerWindow)
{
    afx::ShapedTextCache texts;
    auto grab = [](afx::ShapedTextCache* pTexts) {
        QWidget outer;
        outer.resize(300, 100);
        CTextWindow inner(&outer, pTexts);
        inner.setGeometry(53, 17, 200, 50);
        return outer.grab().toImage();
    };
    const QImage reference = grab(nullptr);
    EXPECT_TRUE(grab(&texts) == reference);
    EXPECT_TRUE(grab(&texts) == reference);
    EXPECT_TRUE(texts.Keeps("Phase [rad]"));
}

}  // namespace
