#include <gtest/gtest.h>

#include <QGuiApplication>

#include "framework/resources/IconGroup.h"
#include "framework/resources/QtResources_p.h"
#include "framework/resources/ResourceFile.h"
#include "tests/resources/DibTestData.h"

namespace {

using namespace afx;

class QtResources : public ::testing::Test {
protected:
    // Pixmaps need a GUI application.
    static void SetUpTestSuite()
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_resources";
            static char* argv[] = {name, nullptr};
            static QGuiApplication app(argc, argv);
        }
    }
};

TEST_F(QtResources, ImageKeepsEveryPixelAndItsAlpha)
{
    DibImage dib;
    dib.nWidth = 3;
    dib.nHeight = 2;
    dib.wBitCount = 32;
    dib.pixels = {
        0xFF102030, 0x00000000, 0x80FF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    const QImage image = ToQImage(dib);
    ASSERT_EQ(image.width(), 3);
    ASSERT_EQ(image.height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image.pixel(x, y), dib.Pixel(x, y)) << x << "," << y;
    }
    EXPECT_TRUE(ToQImage(DibImage()).isNull());
    dib.pixels.pop_back();  // fewer pixels than the size says
    EXPECT_TRUE(ToQImage(dib).isNull());
}

TEST_F(QtResources, IconGroupsGiveBothSizesWithTheirTransparency)
{
    for (UINT nGroup : {128u, 129u}) {
        const QIcon icon = LoadIconGroup(nGroup);
        ASSERT_FALSE(icon.isNull()) << nGroup;
        const QList<QSize> sizes = icon.availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(32, 32))) << nGroup;
        EXPECT_TRUE(sizes.contains(QSize(16, 16))) << nGroup;

        IconGroup group;
        ASSERT_TRUE(LoadIconGroupResource(nGroup, group));
        for (const IconGroupEntry& entry : group.entries) {
            DibImage dib;
            ASSERT_TRUE(LoadIconImage(entry.nID, dib));
            const QImage image
                = icon.pixmap(QSize(dib.nWidth, dib.nHeight)).toImage();
            ASSERT_EQ(image.size(), QSize(dib.nWidth, dib.nHeight));
            int nTransparent = 0;
            for (int y = 0; y < dib.nHeight; ++y) {
                for (int x = 0; x < dib.nWidth; ++x) {
                    EXPECT_EQ(image.pixel(x, y), dib.Pixel(x, y))
                        << nGroup << " " << dib.nWidth << " at " << x << ","
                        << y;
                    nTransparent += qAlpha(image.pixel(x, y)) == 0;
                }
            }
            // The document icon is a sheet on a transparent ground; the
            // main icon fills its square.
            if (nGroup == 129)
                EXPECT_GT(nTransparent, 0);
            else
                EXPECT_EQ(nTransparent, 0);
        }
    }
    EXPECT_TRUE(LoadIconGroup(130).isNull());
}

TEST_F(QtResources, ToolBarBitmapAsPixmap)
{
    const QPixmap pixmap = LoadBitmapResource(128);
    ASSERT_EQ(pixmap.size(), QSize(48, 15));
    DibImage dib;
    ASSERT_TRUE(LoadBitmapImage(128, dib));
    const QImage image = pixmap.toImage();
    for (int y = 0; y < dib.nHeight; ++y) {
        for (int x = 0; x < dib.nWidth; ++x)
            ASSERT_EQ(image.pixel(x, y), dib.Pixel(x, y)) << x << "," << y;
    }
    EXPECT_TRUE(LoadBitmapResource(129).isNull());
}

}  // namespace
