#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <bit>
#include <charconv>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/MovingAverageFilter.h"

namespace {

struct ExportResult {
    int nExitCode;
    QByteArray out;
    QByteArray err;
};

// Runs the built exporter with the given arguments.
ExportResult Export(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(KELPA_EXPORT_PATH, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {
        process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        process.readAllStandardOutput(), process.readAllStandardError()};
}

class KelpaExportTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "test_tools";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
    }

    QString Path(const char* name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

double ParseDouble(const std::string& s)
{
    double d = 0.0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), d);
    EXPECT_EQ(result.ptr, s.data() + s.size()) << s;
    return d;
}

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ','))
        fields.push_back(field);
    return fields;
}

// The CSV carries exactly the engine's numbers: shortest round-trip
// text parses back to the same bits.
void ExpectSweep(const QByteArray& csv, int nTaps, double fs)
{
    const double pi = 3.14159;
    double h[kMaxTaps] = {};
    double gain[kSweepPoints];
    double phase[kSweepPoints];
    MakeCoefficients(nTaps, h);
    ComputeResponse({nTaps, pi, h}, gain, phase);

    std::stringstream stream(csv.toStdString());
    std::string line;
    ASSERT_TRUE(std::getline(stream, line));
    EXPECT_EQ(line, "index,omega,frequency_hz,gain_db,phase_rad");
    int nRows = 0;
    while (std::getline(stream, line)) {
        const std::vector<std::string> f = Split(line);
        ASSERT_EQ(f.size(), 5u) << line;
        const int i = nRows;
        EXPECT_EQ(f[0], std::to_string(i));
        EXPECT_EQ(ParseDouble(f[1]), (i * pi) / 180.0 + 0.001) << i;
        EXPECT_EQ(ParseDouble(f[2]), (i * fs) / 360.0) << i;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ParseDouble(f[3])),
            std::bit_cast<std::uint64_t>(gain[i]))
            << i;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ParseDouble(f[4])),
            std::bit_cast<std::uint64_t>(phase[i]))
            << i;
        ++nRows;
    }
    EXPECT_EQ(nRows, 360);
}

TEST_F(KelpaExportTest, CsvHoldsTheEngineSweep)
{
    const ExportResult run = Export({"--taps", "20", Path("sweep.csv")});
    ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
    QFile file(Path("sweep.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ExpectSweep(file.readAll(), 20, 44100.0);
}

TEST_F(KelpaExportTest, DashWritesTheCsvToStandardOutput)
{
    const ExportResult run = Export({"--taps=3", "--fs", "48000", "-"});
    ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
    ExpectSweep(run.out, 3, 48000.0);
    EXPECT_TRUE(run.out.startsWith("index,"));
}

TEST_F(KelpaExportTest, PngHoldsTheWholePictureOnWhite)
{
    const ExportResult run = Export({Path("graph.PNG")});
    ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
    QImage image;
    ASSERT_TRUE(image.load(Path("graph.PNG"), "PNG"));
    EXPECT_EQ(image.width(), 560);
    EXPECT_EQ(image.height(), 340);
    EXPECT_EQ(image.pixel(0, 0), 0xFFFFFFFF);
    // The frame's top-left stretch, one pixel per unit.
    EXPECT_EQ(image.pixel(101, 60), 0xFF000000);
    EXPECT_EQ(image.pixel(100, 150), 0xFF000000);
    // The gain curve starts on the 0 dB line.
    EXPECT_EQ(image.pixel(100, 100), 0xFFFF0000);
}

// " 22050.000" at x0 + 320 and "[Hz]" at x0 + 400, the latter on an opaque
// background: in the fixed-pitch stock font the label ends exactly where
// the unit begins, so its last digit stays whole.
TEST_F(KelpaExportTest, PngShowsTheUpperFrequencyLabelWhole)
{
    ASSERT_EQ(Export({Path("default.png")}).nExitCode, 0);
    // A range whose upper label " 2.000" ends well before the unit.
    ASSERT_EQ(Export({"--freq-range", "2", Path("short.png")}).nExitCode, 0);
    QImage image, shortLabel;
    ASSERT_TRUE(image.load(Path("default.png")));
    ASSERT_TRUE(shortLabel.load(Path("short.png")));
    ASSERT_EQ(image.size(), shortLabel.size());
    const int nTop = 60 + 250;
    // The three zeros after the point, 8 pixels apart from x0 + 376, are
    // the same glyph, and the last one has ink.
    int nZerosDiffering = 0;
    bool bLastZeroInked = false;
    for (int y = nTop; y < nTop + 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            const QRgb zero = image.pixel(476 + x, y);
            nZerosDiffering += zero != image.pixel(484 + x, y);
            nZerosDiffering += zero != image.pixel(492 + x, y);
            bLastZeroInked
                = bLastZeroInked || image.pixel(492 + x, y) != 0xFFFFFFFF;
        }
    }
    EXPECT_EQ(nZerosDiffering, 0);
    EXPECT_TRUE(bLastZeroInked);
    // From x0 + 400 on, the row holds "[Hz]" and nothing of the label.
    int nUnitDiffering = 0;
    bool bUnitInked = false;
    for (int y = nTop; y < nTop + 16; ++y) {
        for (int x = 500; x < image.width(); ++x) {
            nUnitDiffering += image.pixel(x, y) != shortLabel.pixel(x, y);
            bUnitInked = bUnitInked || image.pixel(x, y) != 0xFFFFFFFF;
        }
    }
    EXPECT_EQ(nUnitDiffering, 0);
    EXPECT_TRUE(bUnitInked);
}

TEST_F(KelpaExportTest, CanvasGrowsToHoldCurvesLeftOfTheGraph)
{
    const ExportResult run
        = Export({"--fs", "-44100", "--freq-range", "22050", Path("left.png")});
    ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
    QImage image;
    ASSERT_TRUE(image.load(Path("left.png")));
    // The curves run to x0 - 358 = -258: the canvas starts there.
    EXPECT_EQ(image.width(), 560 + 258);
    // The frame moved right by as much.
    EXPECT_EQ(image.pixel(101 + 258, 60), 0xFF000000);
}

TEST_F(KelpaExportTest, SvgIsWritten)
{
    const ExportResult run = Export({"--amp-range", "60", Path("graph.svg")});
    ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
    QFile file(Path("graph.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    EXPECT_TRUE(svg.startsWith("<?xml"));
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 560 340\""));
    EXPECT_TRUE(svg.contains(" 12.0"));  // the gain label of a 60 dB range
}

TEST_F(KelpaExportTest, HelpPrintsUsage)
{
    const ExportResult run = Export({"--help"});
    EXPECT_EQ(run.nExitCode, 0);
    EXPECT_TRUE(run.out.startsWith("Usage: kelpa-export"));
}

struct BadCall {
    const char* name;
    std::vector<const char*> arguments;  // "OUT" stands for the output path
};

void PrintTo(const BadCall& c, std::ostream* os)
{
    *os << c.name;
}

class KelpaExportRefuses : public KelpaExportTest,
                           public testing::WithParamInterface<BadCall> { };

TEST_P(KelpaExportRefuses, WithOneLineAndStatusTwoAndNoFile)
{
    // An earlier export at the same path must survive the failed one.
    const QString out = Path("out.csv");
    {
        QFile old(out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old\n");
    }
    QStringList arguments;
    for (const char* a : GetParam().arguments)
        arguments << (QString(a) == "OUT" ? out : QString(a));
    const ExportResult run = Export(arguments);
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.startsWith("kelpa-export: ")) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    QFile old(out);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old\n"));
    // Nothing else appeared next to it, not even a temporary file.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(BadCalls, KelpaExportRefuses,
    testing::Values(BadCall{"TapsZero", {"--taps", "0", "OUT"}},
        BadCall{"TapsAboveHundred", {"--taps", "101", "OUT"}},
        BadCall{"TapsNotANumber", {"--taps", "ten", "OUT"}},
        BadCall{"TapsTrailingText", {"--taps", "10x", "OUT"}},
        BadCall{"TapsFraction", {"--taps", "2.5", "OUT"}},
        BadCall{"FsNotANumber", {"--fs", "fast", "OUT"}},
        BadCall{"FsNaN", {"--fs", "nan", "OUT"}},
        BadCall{"AmpRangeInfinite", {"--amp-range", "inf", "OUT"}},
        BadCall{"FreqRangeEmpty", {"--freq-range=", "OUT"}},
        BadCall{"MissingValue", {"OUT", "--fs"}},
        BadCall{"UnknownOption", {"--colour", "red", "OUT"}},
        BadCall{"NoOutput", {"--taps", "5"}},
        BadCall{"TwoOutputs", {"OUT", "OUT"}},
        BadCall{"UnknownExtension", {"graph.txt"}},
        BadCall{"UnwritablePath", {"/nonexistent-kelpa-dir/sub/graph.png"}}),
    [](const testing::TestParamInfo<BadCall>& info) {
        return std::string(info.param.name);
    });

}  // namespace
