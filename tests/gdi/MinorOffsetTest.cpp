// The rounding that places every pixel of a thin line, in 64-bit arithmetic,
// checked against the same rounding done in 128 bits, up to the longest
// lines that 32-bit coordinates allow.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <climits>
#include <cstdint>
#include <vector>

#include "framework/gdi/DC.h"
#include "framework/gdi/PainterSurface_p.h"
#include "framework/gdi/PixelLine_p.h"
#include "tests/support/TestApplication.h"

#ifdef __SIZEOF_INT128__

namespace {

using afx::MinorOffsetOf;
using ThinLines = afx::PainterSurface::ThinLines;

// (2 i span + n) / 2n, straight.
afx::MinorOffset Reference(std::int64_t i, std::int64_t nSpan, std::int64_t n)
{
    using Wide = unsigned __int128;
    const Wide nSum = 2 * static_cast<Wide>(i) * static_cast<Wide>(nSpan)
        + static_cast<Wide>(n);
    const Wide nTwoN = 2 * static_cast<Wide>(n);
    return {static_cast<std::int64_t>(nSum / nTwoN),
        static_cast<std::int64_t>(nSum % nTwoN)};
}

void ExpectSame(std::int64_t i, std::int64_t nSpan, std::int64_t n)
{
    const afx::MinorOffset got = MinorOffsetOf(i, nSpan, n);
    const afx::MinorOffset want = Reference(i, nSpan, n);
    EXPECT_EQ(got.nQuotient, want.nQuotient)
        << "i " << i << " span " << nSpan << " n " << n;
    EXPECT_EQ(got.nRemainder, want.nRemainder)
        << "i " << i << " span " << nSpan << " n " << n;
}

// The longest line: from one end of the int range to the other.
constexpr std::int64_t kLongest = std::int64_t{UINT32_MAX};

TEST(MinorOffset, AgreesWithWideArithmeticAtTheExtremes)
{
    for (const std::int64_t n :
        {std::int64_t{1}, std::int64_t{2}, std::int64_t{3}, std::int64_t{7},
            std::int64_t{1} << 31, kLongest - 1, kLongest}) {
        for (const std::int64_t nSpan :
            {std::int64_t{0}, std::int64_t{1}, n / 2, n / 2 + 1, n - 1, n}) {
            if (nSpan < 0 || nSpan > n)
                continue;
            for (const std::int64_t i : {std::int64_t{0}, std::int64_t{1},
                     n / 2 - 1, n / 2, n / 2 + 1, n - 2, n - 1}) {
                if (i >= 0 && i < n)
                    ExpectSame(i, nSpan, n);
            }
        }
    }
}

TEST(MinorOffset, AgreesWithWideArithmeticAcrossLongLines)
{
    // A fixed walk through long lines, their spans and their pixels.
    std::uint64_t nState = 0x9E3779B97F4A7C15u;
    auto next = [&nState](std::int64_t nBelow) {
        nState = nState * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::int64_t>(
            (nState >> 11) % static_cast<std::uint64_t>(nBelow));
    };
    for (int k = 0; k < 20000; k++) {
        const std::int64_t n = kLongest - next(1 << 20);
        const std::int64_t nSpan = k % 2 ? n - next(n / 2 + 1) : next(n + 1);
        const std::int64_t i = k % 3 ? n - 1 - next(1 << 16) : next(n);
        ExpectSame(i, nSpan, n);
    }
}

// Lines from near one end of the int range to near the other, across a
// small image: the pixels on the image are the ones the wide rounding puts
// there, through the painter and straight into the pixels alike.
TEST(MinorOffset, FarLinesInkThePixelsOfTheWideRounding)
{
    EnsureGuiApplication();
    constexpr int kWidth = 40;
    constexpr int kHeight = 30;
    const struct {
        const char* pszName;
        POINT a;
        POINT b;
    } cases[] = {
        {"diagonal", {INT_MIN, INT_MIN + 3}, {INT_MAX, INT_MAX - 5}},
        {"antidiagonal", {INT_MAX, INT_MIN + 25}, {INT_MIN, INT_MAX}},
        {"shallow", {INT_MAX, 3}, {INT_MIN, 29}},
        {"steep", {20, INT_MIN}, {25, INT_MAX}},
        {"steep the other way", {35, INT_MAX}, {2, INT_MIN + 7}},
        {"through the origin", {INT_MIN + 1, INT_MIN + 1}, {INT_MAX, INT_MAX}},
    };
    for (const ThinLines thinLines :
        {ThinLines::IntoPixels, ThinLines::ThroughPainter}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.pszName);
            QImage image(kWidth, kHeight, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                afx::PainterSurface surface(painter, thinLines);
                CDC dc(&surface);
                dc.MoveTo(c.a.x, c.a.y);
                dc.LineTo(c.b.x, c.b.y);
            }

            const std::int64_t dx = std::int64_t{c.b.x} - c.a.x;
            const std::int64_t dy = std::int64_t{c.b.y} - c.a.y;
            const bool bXMajor = std::llabs(dx) >= std::llabs(dy);
            const std::int64_t n = bXMajor ? std::llabs(dx) : std::llabs(dy);
            const std::int64_t nMajorStart = bXMajor ? c.a.x : c.a.y;
            const std::int64_t nMinorStart = bXMajor ? c.a.y : c.a.x;
            const std::int64_t nMajorStep = (bXMajor ? dx : dy) < 0 ? -1 : 1;
            const std::int64_t nMinorDelta = bXMajor ? dy : dx;
            std::vector<bool> expected(kWidth * kHeight, false);
            const int nMajorEnd = bXMajor ? kWidth : kHeight;
            for (int nMajor = 0; nMajor < nMajorEnd; nMajor++) {
                const std::int64_t i = (nMajor - nMajorStart) * nMajorStep;
                if (i < 0 || i >= n)
                    continue;
                const std::int64_t nOffset
                    = Reference(i, std::llabs(nMinorDelta), n).nQuotient;
                const std::int64_t nMinor
                    = nMinorStart + (nMinorDelta < 0 ? -nOffset : nOffset);
                const std::int64_t x = bXMajor ? nMajor : nMinor;
                const std::int64_t y = bXMajor ? nMinor : nMajor;
                if (x >= 0 && x < kWidth && y >= 0 && y < kHeight)
                    expected[static_cast<std::size_t>(y * kWidth + x)] = true;
            }

            int nInked = 0;
            for (int y = 0; y < kHeight; y++) {
                for (int x = 0; x < kWidth; x++) {
                    const bool bInked
                        = image.pixel(x, y) != qRgb(255, 255, 255);
                    nInked += bInked ? 1 : 0;
                    ASSERT_EQ(bInked,
                        expected[static_cast<std::size_t>(y * kWidth + x)])
                        << "at " << x << ", " << y;
                }
            }
            EXPECT_GT(nInked, 0);
        }
    }
}

}  // namespace

#endif
