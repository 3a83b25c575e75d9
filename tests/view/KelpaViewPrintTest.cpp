#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstring>

#include "framework/gdi/DC.h"
#include "framework/gdi/PainterSurface_p.h"
#include "framework/gdi/RecordingSurface.h"
#include "framework/printing/PrintInfo.h"
#include "tests/support/KelpaViewHolder.h"
#include "tests/support/TestApplication.h"
#include "view/KelpaGraph.h"

namespace {

using afx::RecordedOperation;

// A 600 dpi page; the print loop would pass a device context like this.
class KelpaViewPrintTest : public testing::Test {
protected:
    KelpaViewPrintTest()
        : m_dc(&m_surface)
    {
        m_surface.SetDeviceCaps(TECHNOLOGY, DT_RASPRINTER);
        m_surface.SetDeviceCaps(LOGPIXELSX, 600);
        m_surface.SetDeviceCaps(LOGPIXELSY, 600);
        m_surface.SetDeviceCaps(HORZRES, 4800);
        m_surface.SetDeviceCaps(VERTRES, 6600);
        m_dc.Detach();
        m_dc.Attach(&m_surface);
        m_dc.m_bPrinting = TRUE;
    }

    void Print()
    {
        CView& view = m_holder.view;
        view.OnPrint(&m_dc, &m_info);
    }

    std::vector<RecordedOperation> Texts() const
    {
        std::vector<RecordedOperation> texts;
        for (const RecordedOperation& op : m_surface.GetOperations()) {
            if (op.nKind == RecordedOperation::TextOut)
                texts.push_back(op);
        }
        return texts;
    }

    KelpaViewHolder m_holder;
    afx::RecordingSurface m_surface;
    CDC m_dc;
    CPrintInfo m_info;
};

TEST_F(KelpaViewPrintTest, PageIsTheScreenPictureScaledWithThePageFont)
{
    CKelpaGraph(m_holder.view).ConfirmTapCount();
    CFont* pBefore = m_dc.GetCurrentFont();
    Print();
    EXPECT_EQ(m_dc.GetCurrentFont(), pBefore);
    EXPECT_EQ(m_dc.GetMapMode(), MM_ANISOTROPIC);

    const std::vector<RecordedOperation> texts = Texts();
    ASSERT_EQ(texts.size(), 17u);
    for (const RecordedOperation& op : texts) {
        EXPECT_EQ(op.font.logFont.lfHeight, 12);
        EXPECT_EQ(op.font.logFont.lfWidth, 6);
        EXPECT_DOUBLE_EQ(op.font.dHeight, 84.0);
        EXPECT_DOUBLE_EQ(op.font.dAverageWidth, 33.0);
        EXPECT_STREQ(op.font.logFont.lfFaceName, afx::kStockFaceName);
        EXPECT_EQ(op.font.logFont.lfCharSet, SHIFTJIS_CHARSET);
    }
    // "Gain [dB]" at (50, 32) lands at (275, 224).
    EXPECT_EQ(texts[0].at.device.x, 275);
    EXPECT_EQ(texts[0].at.device.y, 224);

    // The grid starts at printer pixel (550, 420) and spans 1980 x 1680;
    // a one-unit pen is 5.5 pixels wide there.
    const RecordedOperation* pFirstLine = nullptr;
    for (const RecordedOperation& op : m_surface.GetOperations()) {
        if (op.nKind == RecordedOperation::LineTo) {
            pFirstLine = &op;
            break;
        }
    }
    ASSERT_NE(pFirstLine, nullptr);
    EXPECT_EQ(pFirstLine->from.device.x, 550);
    EXPECT_EQ(pFirstLine->from.device.y, 420);
    EXPECT_EQ(pFirstLine->at.device.x, 550 + 1980);
    EXPECT_EQ(pFirstLine->pen.nStyle, static_cast<UINT>(PS_DOT));
    EXPECT_DOUBLE_EQ(pFirstLine->pen.dDeviceWidth, 5.5);
}

TEST_F(KelpaViewPrintTest, IntroductionPrintsAtThePageScale)
{
    Print();
    const std::vector<RecordedOperation> texts = Texts();
    ASSERT_EQ(texts.size(), 5u);
    const int ys[] = {350, 560, 770, 980, 1190};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(texts[i].at.device.x, 275) << i;
        EXPECT_EQ(texts[i].at.device.y, ys[i]) << i;
        EXPECT_DOUBLE_EQ(texts[i].font.dHeight, 84.0) << i;
    }
}

TEST_F(KelpaViewPrintTest, PageFontKeepsEveryOtherAttributeOfTheSurfaceFont)
{
    LOGFONT lf = {};
    lf.lfHeight = 40;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    std::strcpy(lf.lfFaceName, "IPAGothic");
    CFont printerFont;
    ASSERT_TRUE(printerFont.CreateFontIndirect(&lf));
    CFont* pStock = m_dc.SelectObject(&printerFont);
    m_surface.Clear();

    Print();
    EXPECT_EQ(m_dc.GetCurrentFont(), &printerFont);
    const std::vector<RecordedOperation> texts = Texts();
    ASSERT_EQ(texts.size(), 5u);
    const LOGFONT& used = texts[0].font.logFont;
    EXPECT_EQ(used.lfHeight, 12);
    EXPECT_EQ(used.lfWidth, 6);
    EXPECT_EQ(used.lfWeight, FW_BOLD);
    EXPECT_EQ(used.lfItalic, 1);
    EXPECT_EQ(used.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(used.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
    EXPECT_STREQ(used.lfFaceName, "IPAGothic");
    m_dc.SelectObject(pStock);
}

TEST(KelpaViewPrintedPage, FrameIsSolidAndTheGridDottedAt600Dpi)
{
    EnsureGuiApplication();
    KelpaViewHolder holder;
    CKelpaGraph(holder.view).ConfirmTapCount();
    QImage page(2800, 2300, QImage::Format_RGB32);
    page.setDotsPerMeterX(23622);  // 600 dpi
    page.setDotsPerMeterY(23622);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        afx::PainterSurface surface(painter);
        CDC dc(&surface);
        dc.m_bPrinting = TRUE;
        CPrintInfo info;
        static_cast<CView&>(holder.view).OnPrint(&dc, &info);
    }
    // Top frame line at y = 420, continuous across the grid.
    for (int x = 560; x < 2520; x++)
        ASSERT_NE(page.pixel(x, 420), 0xFFFFFFFF) << x;
    // The first inner grid line (y0 + 20 units, y = 560) alternates dots
    // and gaps; find both along a stretch without curves.
    int nTransitions = 0;
    for (int x = 1200; x < 1500; x++) {
        if ((page.pixel(x, 560) == 0xFFFFFFFF)
            != (page.pixel(x + 1, 560) == 0xFFFFFFFF))
            ++nTransitions;
    }
    EXPECT_GT(nTransitions, 40);
}

}  // namespace
