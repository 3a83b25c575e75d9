// Message boxes as the system shows them: in the dialogs' font, a short text
// on one line, a long one broken into lines of even length, and the answer
// of the button or key that closed the box.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QStringList>
#include <QTest>

#include "dialogs/DlgTapn.h"
#include "framework/windows/MessageBox.h"
#include "framework/windows/MessageBoxDialog_p.h"
#include "tests/support/DialogTestSupport.h"

namespace {

using namespace kelpa_test;

struct ShownBox {
    QString strText;  // with the breaks the box put in
    QString strFamily;
    int nPixelSize = 0;
    int nLineLimit = 0;
    int nResult = 0;
};

// Shows a box, notes what it shows and closes it with a key.
ShownBox Show(const QString& strText, UINT nType, Qt::Key key)
{
    ShownBox shown;
    const QByteArray text = strText.toUtf8();
    const ModalRun run = DriveModal(
        [&] { return INT_PTR(AfxMessageBox(text.constData(), nType)); },
        [&](QDialog& d) {
            auto* pBox = dynamic_cast<afx::MessageBoxDialog*>(&d);
            ASSERT_NE(pBox, nullptr);
            shown.strText = pBox->Text();
            const QFontInfo font(pBox->findChild<QLabel*>()->font());
            shown.strFamily = font.family();
            shown.nPixelSize = font.pixelSize();
            shown.nLineLimit = pBox->LineLimit();
            QTest::keyClick(&d, key);
        });
    EXPECT_TRUE(run.bDriven);
    EXPECT_FALSE(run.bLeftOpen);
    shown.nResult = static_cast<int>(run.nResult);
    return shown;
}

qreal WidthOf(const QString& strLine)
{
    return QFontMetricsF(afx::MessageBoxDialog::MessageFont())
        .horizontalAdvance(strLine);
}

TEST(MessageBox, WritesInTheFontOfTheDialogs)
{
    CDlgTapn dlg;
    QString strDialogFamily;
    int nDialogPixels = 0;
    RunModal(dlg, [&](QDialog& d) {
        const QFontInfo font(d.font());
        strDialogFamily = font.family();
        nDialogPixels = font.pixelSize();
        PressKey(d, Qt::Key_Escape);
    });
    const ShownBox shown
        = Show("整数を入力してください。", MB_ICONEXCLAMATION, Qt::Key_Return);
    EXPECT_EQ(shown.strFamily, strDialogFamily);
    EXPECT_EQ(shown.nPixelSize, nDialogPixels);
    EXPECT_EQ(shown.nPixelSize, 12);  // 9 points at 96 dots per inch
}

TEST(MessageBox, ShortTextStaysOnOneLine)
{
    for (const char* pszText : {"整数を入力してください。",
             "1 から 100 までの整数を入力してください。",
             "印刷するﾌｧｲﾙの名前が指定されていません。"}) {
        EXPECT_EQ(Show(pszText, MB_OK, Qt::Key_Return).strText,
            QString::fromUtf8(pszText));
    }
}

// The message of a file that cannot be opened, with a long path: the first
// paragraph is broken into lines of about the same width, none of them
// left with a character or two; the short second one stays whole.
TEST(MessageBox, LongTextBreaksIntoEvenLines)
{
    const QString strPath = "/home/someone/documents/filters/measurements/"
                            "2024/moving-average/no-such-file.kel";
    const QString strFirst = "ﾌｧｲﾙ「" + strPath + "」を開けませんでした。";
    const QString strSecond = "ﾌｧｲﾙが見つかりません。";
    const ShownBox shown
        = Show(strFirst + "\n" + strSecond, MB_ICONEXCLAMATION, Qt::Key_Return);

    const QStringList lines = shown.strText.split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.back(), strSecond);
    const QStringList first = lines.mid(0, lines.size() - 1);
    EXPECT_EQ(first.join(QString()), strFirst);
    qreal dWidest = 0, dNarrowest = 1e9;
    for (const QString& strLine : first) {
        dWidest = std::max(dWidest, WidthOf(strLine));
        dNarrowest = std::min(dNarrowest, WidthOf(strLine));
    }
    EXPECT_LE(dWidest, shown.nLineLimit);
    EXPECT_GE(dNarrowest, 0.75 * dWidest) << shown.strText.toStdString();
}

// Just over the limit, a text is halved rather than cut at the limit with
// its last character alone on the next line.
TEST(MessageBox, TextJustOverTheLimitIsHalved)
{
    const QFont font = afx::MessageBoxDialog::MessageFont();
    const QString strText = "ファイルまたはディレクトリがありません。";
    const int nLimit = static_cast<int>(WidthOf(strText)) - 2;
    const QStringList lines
        = afx::MessageBoxDialog::BreakLines(strText, font, nLimit).split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.join(QString()), strText);
    EXPECT_NEAR(lines[0].size(), lines[1].size(), 2);
    // A text that fits is left alone, line breaks and all.
    EXPECT_EQ(afx::MessageBoxDialog::BreakLines("a\n\nb", font, 100), "a\n\nb");
}

TEST(MessageBox, AnswersWithTheButtonOrKeyThatClosedIt)
{
    const struct {
        UINT nType;
        Qt::Key key;
        int nResult;
    } cases[] = {
        {MB_OK, Qt::Key_Return, IDOK},
        {MB_OK, Qt::Key_Escape, IDOK},
        {MB_OKCANCEL, Qt::Key_Return, IDOK},
        {MB_OKCANCEL, Qt::Key_Escape, IDCANCEL},
        {MB_YESNOCANCEL | MB_ICONQUESTION, Qt::Key_Return, IDYES},
        {MB_YESNOCANCEL | MB_ICONQUESTION, Qt::Key_Escape, IDCANCEL},
        {MB_RETRYCANCEL | MB_ICONHAND, Qt::Key_Return, IDRETRY},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Show("保存しますか?", c.nType, c.key).nResult, c.nResult)
            << c.nType << " " << c.key;
    }
}

}  // namespace
