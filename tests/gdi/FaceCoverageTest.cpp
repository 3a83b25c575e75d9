// The stock face is drawn without the default face behind it as a fallback,
// which changes nothing only while the two faces cover the same characters.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>

#include "framework/gdi/Font.h"
#include "tests/support/TestApplication.h"

namespace {

using afx::kDefaultFaceName;
using afx::kStockFaceName;

QRawFont RawFaceOf(const char* pszFamily)
{
    QFont font(QString::fromUtf8(pszFamily));
    font.setPixelSize(16);
    return QRawFont::fromFont(font);
}

TEST(FaceCoverage, StockFaceCoversExactlyTheCharactersOfTheDefaultFace)
{
    EnsureGuiApplication();
    const QStringList families = QFontDatabase::families();
    if (!families.contains(kStockFaceName)
        || !families.contains(kDefaultFaceName))
        GTEST_SKIP() << "the IPA Gothic faces are not installed";
    const QRawFont stock = RawFaceOf(kStockFaceName);
    const QRawFont fallback = RawFaceOf(kDefaultFaceName);
    ASSERT_EQ(stock.familyName(), QString(kStockFaceName));
    ASSERT_EQ(fallback.familyName(), QString(kDefaultFaceName));

    int nCovered = 0;
    for (uint c = 0; c <= 0x10FFFF; c++) {
        const bool bStock = stock.supportsCharacter(c);
        ASSERT_EQ(bStock, fallback.supportsCharacter(c)) << std::hex << c;
        nCovered += bStock ? 1 : 0;
    }
    EXPECT_GT(nCovered, 10000);  // the Japanese sets, not a stand-in face
}

}  // namespace
