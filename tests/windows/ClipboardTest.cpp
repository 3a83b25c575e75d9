// The clipboard filled as the class library's programs fill it, and read
// back as another program on the desktop would read it.
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <string>

#include "framework/windows/Clipboard.h"
#include "tests/windows/WindowsTestSupport.h"

namespace wintest {
namespace {

std::string PngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

class ClipboardTest : public ::testing::Test {
protected:
    void TearDown() override { CloseClipboard(); }
    CWnd m_owner;
};

TEST_F(ClipboardTest, EveryFormatSetIsOfferedTogetherOnceItCloses)
{
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixelColor(3, 2, Qt::red);
    const std::string png = PngOf(image);
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
    const std::string text = "index,omega\n0,0.001\n";
    const UINT nPng = RegisterClipboardFormat("PNG");
    const UINT nSvg = RegisterClipboardFormat("image/svg+xml");
    EXPECT_EQ(RegisterClipboardFormat("PNG"), nPng);
    EXPECT_NE(nPng, nSvg);

    QGuiApplication::clipboard()->setText("before");
    ASSERT_TRUE(m_owner.OpenClipboard());
    EXPECT_FALSE(m_owner.OpenClipboard());  // open already
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_TRUE(SetClipboardData(nPng, png.data(), png.size()));
    EXPECT_TRUE(SetClipboardData(nSvg, svg.data(), svg.size()));
    EXPECT_TRUE(SetClipboardData(CF_TEXT, text.data(), text.size()));
    // Nothing changes until the clipboard closes.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    ASSERT_TRUE(CloseClipboard());

    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->text().toStdString(), text);
    ASSERT_TRUE(pData->hasImage());
    const QImage back = qvariant_cast<QImage>(pData->imageData());
    EXPECT_EQ(back.size(), image.size());
    EXPECT_EQ(back.pixelColor(3, 2), QColor(Qt::red));
    EXPECT_EQ(pData->data("image/svg+xml").toStdString(), svg);
}

TEST_F(ClipboardTest, RefusesWhatItCannotOffer)
{
    const std::string notPng = "not a picture";
    EXPECT_FALSE(SetClipboardData(CF_TEXT, "x", 1));  // not open
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);
    ASSERT_TRUE(m_owner.OpenClipboard());
    EXPECT_FALSE(SetClipboardData(CF_TEXT, "x", 1));  // not emptied yet
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_FALSE(SetClipboardData(
        RegisterClipboardFormat("PNG"), notPng.data(), notPng.size()));
    EXPECT_FALSE(SetClipboardData(0xBEEF, "x", 1));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
}

}  // namespace
}  // namespace wintest
