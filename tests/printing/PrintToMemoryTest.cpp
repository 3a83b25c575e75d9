// Printing into memory without a printer: the pages as images at the
// resolution asked for, and the preview's sheet.
#include <QByteArray>
#include <QImage>
#include <string>
#include <vector>

#include "tests/printing/PrintTestSupport.h"
#include "tests/support/KelpaViewHolder.h"
#include "tests/support/PrintToImages.h"
#include "view/KelpaGraph.h"

namespace printtest {
namespace {

QImage Decoded(const std::string& png)
{
    QImage image;
    EXPECT_TRUE(image.loadFromData(QByteArray::fromStdString(png), "PNG"));
    return image;
}

bool Dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 96;
}

TEST(PrintToMemory, PagesAreImagesOfThePrintableAreaAtTheResolution)
{
    KelpaViewHolder holder;
    CKelpaGraph(holder.view).ConfirmTapCount();
    // Asked for nothing but pages, a job asks nobody and tells nobody.
    MessageBoxLog().clear();
    EXPECT_EQ(PrintToImages(holder.view, afx::PaperSize::A4, 600), 1);
    std::vector<std::string> pages;
    ASSERT_EQ(
        PrintToImages(holder.view, afx::PaperSize::Letter, 400, &pages), 1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(MessageBoxLog().empty());
    const QImage page = Decoded(pages.front());
    // Letter at 400 dpi, less 10 points all round.
    EXPECT_NEAR(page.width(), 8.5 * 400 - 2 * 10 * 400 / 72.0, 2);
    EXPECT_NEAR(page.height(), 11 * 400 - 2 * 10 * 400 / 72.0, 2);
    // The frame's corner, logical (100, 60), lands at device (550, 420):
    // the frame's top line runs right of it, and inside is white.
    EXPECT_TRUE(Dark(page, 550 + 40, 421));
    EXPECT_TRUE(Dark(page, 551, 420 + 40));
    EXPECT_FALSE(Dark(page, 550 + 60, 420 + 60));
}

TEST(PrintToMemory, PreviewShowsTheSheetOnTheDesk)
{
    KelpaViewHolder holder;
    CKelpaGraph(holder.view).ConfirmTapCount();
    std::string png;
    ASSERT_TRUE(
        PreviewToImage(holder.view, afx::PaperSize::A4, 600, 640, 800, &png));
    const QImage pane = Decoded(png);
    ASSERT_EQ(pane.size(), QSize(640, 800));
    EXPECT_EQ(pane.pixel(2, 2), qRgb(128, 128, 128));
    // The sheet fills the height, less the room around it, centred across
    // with the desk on either side.
    EXPECT_EQ(pane.pixel(320, 780), qRgb(255, 255, 255));
    EXPECT_EQ(pane.pixel(320, 4), qRgb(128, 128, 128));
    EXPECT_EQ(pane.pixel(20, 400), qRgb(128, 128, 128));
    EXPECT_EQ(pane.pixel(620, 400), qRgb(128, 128, 128));
    // Some of the graph is on it, in the upper left quarter of the sheet.
    int nInk = 0;
    for (int y = 50; y < 400; y++) {
        for (int x = 60; x < 320; x++)
            nInk += Dark(pane, x, y);
    }
    EXPECT_GT(nInk, 200);
}

}  // namespace
}  // namespace printtest
