// The printed page as PDF, read back with poppler's tools: one page of the
// chosen paper, text that stays text in an embedded font, and the picture
// where the print mapping puts it at the chosen resolution.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/tools/ProgramRun.h"

namespace {

class KelpaExportPdfTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* pszTool : {"pdfinfo", "pdffonts", "pdftotext"}) {
            if (RunProgram(pszTool, {"-v"}).nExitCode != 0)
                GTEST_SKIP() << pszTool << " is missing: apt-get install "
                             << "poppler-utils";
        }
    }

    std::string File(const char* pszName) const
    {
        return m_dir.filePath(pszName).toStdString();
    }

    // A page written by the exporter, with nothing said on the way.
    std::string ExportPage(std::vector<std::string> arguments)
    {
        const std::string strPdf = File("page.pdf");
        arguments.push_back(strPdf);
        const ProgramResult run = ExportBytes(arguments);
        EXPECT_EQ(run.nExitCode, 0);
        EXPECT_EQ(run.err.toStdString(), "");
        return strPdf;
    }

    // What a poppler tool prints about the document.
    QString Read(const char* pszTool, std::vector<std::string> arguments)
    {
        const ProgramResult run = RunProgram(pszTool, arguments);
        EXPECT_EQ(run.nExitCode, 0) << pszTool << ": " << run.err.toStdString();
        return QString::fromUtf8(run.out);
    }

    QTemporaryDir m_dir;
};

struct Paper {
    const char* pszOption;  // nullptr: the default
    const char* pszSize;    // as pdfinfo gives it, in points
};

class KelpaExportPdfPaper : public KelpaExportPdfTest,
                            public testing::WithParamInterface<Paper> { };

TEST_P(KelpaExportPdfPaper, IsOnePageWithSearchableTextInAnEmbeddedFont)
{
    std::vector<std::string> arguments = {"--taps", "20"};
    if (GetParam().pszOption != nullptr)
        arguments.insert(arguments.end(), {"--page", GetParam().pszOption});
    const std::string strPdf = ExportPage(arguments);

    const QString info = Read("pdfinfo", {strPdf});
    EXPECT_TRUE(info.contains(QRegularExpression("\nPages: +1\n")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(
        QRegularExpression(QString("Page size: +") + GetParam().pszSize)))
        << info.toStdString();

    const QString text = Read("pdftotext", {strPdf, "-"});
    for (const char* pszText : {"Gain [dB]", "Phase [rad]", "Phase", "Gain",
             "22050.000", "11025.000", "-100.0", "pi/2", "[Hz]"})
        EXPECT_TRUE(text.contains(pszText)) << pszText << "\n"
                                            << text.toStdString();

    // After the two header lines, one line per font; "emb" is the first of
    // the three yes-or-no columns.
    const QStringList fonts
        = Read("pdffonts", {strPdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    const QRegularExpression columns(
        R"( (yes|no) +(yes|no) +(yes|no) +\d+ +\d+$)");
    for (const QString& font : fonts) {
        const QRegularExpressionMatch match = columns.match(font);
        ASSERT_TRUE(match.hasMatch()) << font.toStdString();
        EXPECT_EQ(match.captured(1), "yes") << font.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Papers, KelpaExportPdfPaper,
    testing::Values(Paper{nullptr, "595 x 842 pts \\(A4\\)"},
        Paper{"a4", "595 x 842 pts \\(A4\\)"},
        Paper{"letter", "612 x 792 pts \\(letter\\)"},
        Paper{"LETTER", "612 x 792 pts \\(letter\\)"}),
    [](const testing::TestParamInfo<Paper>& info) {
        return std::string(
            info.param.pszOption ? info.param.pszOption : "default");
    });

bool Dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 96;
}

// The plot area's frame, drawn from logical (100, 60) to (460, 300) with
// the page's 5.5 x 7 enlargement, lies at the same device pixels from the
// printable area's corner whatever the resolution: at a lower resolution
// the picture is larger on paper (below 386 dpi it no longer fits across an
// A4 sheet, and the exporter refuses such a resolution).
TEST_F(KelpaExportPdfTest, PutsTheFrameWhereTheMappingSaysForTheResolution)
{
    if (RunProgram("pdftoppm", {"-v"}).nExitCode != 0)
        GTEST_SKIP() << "pdftoppm is missing: apt-get install poppler-utils";
    for (int nDpi : {400, 600}) {
        SCOPED_TRACE(nDpi);
        const std::string strPdf
            = ExportPage({"--taps", "20", "--dpi", std::to_string(nDpi)});
        const std::string strStem = File("render");
        // The top-left part of the page that holds the picture.
        Read("pdftoppm",
            {"-r", std::to_string(nDpi), "-W", "2800", "-H", "2400", "-png",
                "-singlefile", strPdf, strStem});
        QImage page;
        ASSERT_TRUE(page.load(QString::fromStdString(strStem + ".png")));
        ASSERT_EQ(page.size(), QSize(2800, 2400));
        // 10-point margins at this resolution.
        const double dMargin = 10.0 * nDpi / 72.0;

        // Across a row halfway down the plot area, and down a column left of
        // the legends and right of the gain labels: the first and last ink
        // is the frame, each line as wide as the pen at the enlargement.
        const int y = static_cast<int>(dMargin + 7 * 180);
        int nLeft = -1;
        int nRight = -1;
        for (int x = 0; x < page.width(); x++) {
            if (Dark(page, x, y)) {
                nRight = x;
                nLeft = nLeft < 0 ? x : nLeft;
            }
        }
        const int x = static_cast<int>(dMargin + 5.5 * 130);
        int nTop = -1;
        int nBottom = -1;
        for (int yy = 0; yy < page.height(); yy++) {
            if (Dark(page, x, yy)) {
                nBottom = yy;
                nTop = nTop < 0 ? yy : nTop;
            }
        }
        EXPECT_NEAR((nLeft + nRight) / 2.0, dMargin + 5.5 * 280, 3);
        EXPECT_NEAR(nRight - nLeft, 5.5 * 360, 10);
        EXPECT_NEAR((nTop + nBottom) / 2.0, dMargin + 7 * 180, 3);
        EXPECT_NEAR(nBottom - nTop, 7 * 240, 10);
        // Inside the frame, between grid lines, the page is white.
        EXPECT_FALSE(Dark(page, static_cast<int>(dMargin + 5.5 * 118),
            static_cast<int>(dMargin + 7 * 170)));
    }
}

}  // namespace
