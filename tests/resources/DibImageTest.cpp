#include <gtest/gtest.h>

#include "framework/resources/DibImage.h"
#include "tests/resources/DibTestData.h"

namespace {

using namespace afx;
using namespace dibtest;

enum class Kind { Bitmap, Icon };

struct DecodeCase {
    const char* pszName;
    Kind kind;
    DibSpec spec;
    int nWidth;
    int nHeight;
    std::vector<DWORD> pixels;  // 0xAARRGGBB, top row first
};

const DWORD kOpaque = 0xFF000000;

const DecodeCase kDecodeCases[] = {
    // Odd width: the last nibble of a row and the row padding are skipped.
    {"4-bit bottom-up", Kind::Bitmap,
        {3, 2, 4, Palette16(), {0x12, 0x30, 0, 0, 0x45, 0xF0, 0, 0}}, 3, 2,
        {kOpaque | 0x000080, kOpaque | 0x800080, kOpaque | 0xFFFFFF,
            kOpaque | 0x800000, kOpaque | 0x008000, kOpaque | 0x808000}},
    {"1-bit across a byte", Kind::Bitmap,
        {9, 1, 1, {0x112233, 0xAABBCC}, {0xA1, 0x80, 0, 0}}, 9, 1,
        {kOpaque | 0xAABBCC, kOpaque | 0x112233, kOpaque | 0xAABBCC,
            kOpaque | 0x112233, kOpaque | 0x112233, kOpaque | 0x112233,
            kOpaque | 0x112233, kOpaque | 0xAABBCC, kOpaque | 0xAABBCC}},
    // A short colour table: indices past it draw black.
    {"8-bit with three colours", Kind::Bitmap,
        {3, 1, 8, {0x010203, 0x040506, 0x070809}, {2, 200, 0, 0}, 3}, 3, 1,
        {kOpaque | 0x070809, kOpaque, kOpaque | 0x010203}},
    {"24-bit top-down", Kind::Bitmap,
        {2, -2, 24, {},
            {0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0, 0, 0x09, 0x08, 0x07, 0x0C,
                0x0B, 0x0A, 0, 0}},
        2, 2,
        {kOpaque | 0x010203, kOpaque | 0x040506, kOpaque | 0x070809,
            kOpaque | 0x0A0B0C}},
    // The fourth byte of a bitmap's pixel is reserved, not alpha.
    {"32-bit bitmap", Kind::Bitmap, {1, 1, 32, {}, {0x33, 0x22, 0x11, 0x00}}, 1,
        1, {kOpaque | 0x112233}},
    {"24-bit with a colour table for palette devices", Kind::Bitmap,
        {1, 1, 24, {0xFFFFFF}, {0x33, 0x22, 0x11, 0}, 1}, 1, 1,
        {kOpaque | 0x112233}},
    // Colour rows, then mask rows, both bottom-up; the top-right pixel is
    // masked.
    {"4-bit icon with its mask", Kind::Icon,
        {2, 4, 4, Palette16(),
            {0x9A, 0, 0, 0, 0xCF, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0}},
        2, 2, {kOpaque | 0x0000FF, 0, kOpaque | 0xFF0000, kOpaque | 0x00FF00}},
    // Alpha in a 32-bit icon overrides the mask.
    {"32-bit icon with alpha", Kind::Icon,
        {2, 2, 32, {},
            {0x33, 0x22, 0x11, 0x80, 0x66, 0x55, 0x44, 0x00, 0xC0, 0, 0, 0}},
        2, 1, {0x80112233, 0x00445566}},
    {"header with more fields than BITMAPINFOHEADER", Kind::Bitmap,
        {1, 1, 4, Palette16(), {0xB0, 0, 0, 0}, 0, 0, 1, 108}, 1, 1,
        {kOpaque | 0xFFFF00}},
};

TEST(DibImage, DecodesEachSupportedLayout)
{
    for (const DecodeCase& c : kDecodeCases) {
        const Bytes bytes = MakeDib(c.spec);
        DibImage image;
        std::string error;
        const bool bOk = c.kind == Kind::Icon
            ? ParseIconImage(bytes, image, &error)
            : ParseBitmap(bytes, image, &error);
        ASSERT_TRUE(bOk) << c.pszName << ": " << error;
        EXPECT_EQ(image.nWidth, c.nWidth) << c.pszName;
        EXPECT_EQ(image.nHeight, c.nHeight) << c.pszName;
        EXPECT_EQ(image.wBitCount, c.spec.wBitCount) << c.pszName;
        ASSERT_EQ(image.pixels.size(), c.pixels.size()) << c.pszName;
        for (std::size_t i = 0; i < c.pixels.size(); ++i)
            EXPECT_EQ(image.pixels[i], c.pixels[i])
                << c.pszName << " pixel " << i << std::hex << " got "
                << image.pixels[i] << " want " << c.pixels[i];
    }
}

}  // namespace
