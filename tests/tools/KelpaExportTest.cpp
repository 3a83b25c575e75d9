#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

#include "analysis/FilterPlots.h"
#include "analysis/MovingAverageFilter.h"
#include "analysis/SweepCsv.h"
#include "analysis/TapsCsv.h"
#include "tests/support/MovingAverageReference.h"
#include "tests/support/SmallTmpfs.h"
#include "tests/support/SpecialFiles.h"
#include "tests/tools/ProgramRun.h"

namespace {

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

    // Qt's own removal would miss names that are not UTF-8.
    void TearDown() override { kelpa_test::RemoveTree(Folder()); }

    QString Path(const char* name) const { return m_dir.filePath(name); }
    std::string Folder() const { return m_dir.path().toStdString(); }
    std::string File(const std::string& strName) const
    {
        return Folder() + "/" + strName;
    }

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
// text parses back to the same bits. The true phase and the group delay
// agree with the moving average's closed form to 1e-9.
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
    EXPECT_EQ(line,
        "index,omega,frequency_hz,gain_db,phase_rad,phase_true_rad,"
        "group_delay_samples");
    int nRows = 0;
    while (std::getline(stream, line)) {
        const std::vector<std::string> f = Split(line);
        ASSERT_EQ(f.size(), 7u) << line;
        const int i = nRows;
        EXPECT_EQ(f[0], std::to_string(i));
        const double w = ParseDouble(f[1]);
        EXPECT_EQ(w, (i * pi) / 180.0 + 0.001) << i;
        // The frequency the row's omega stands for, worked in long double
        // with pi itself: within rounding of the double's.
        const long double frequency = w * fs / (2.0L * reference::kPi);
        EXPECT_NEAR(ParseDouble(f[2]), static_cast<double>(frequency),
            std::abs(static_cast<double>(frequency)) * 3e-16)
            << i;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ParseDouble(f[3])),
            std::bit_cast<std::uint64_t>(gain[i]))
            << i;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ParseDouble(f[4])),
            std::bit_cast<std::uint64_t>(phase[i]))
            << i;
        EXPECT_LE(reference::AngleBetween(
                      ParseDouble(f[5]), reference::Phase(nTaps, w)),
            1e-9)
            << i;
        EXPECT_NEAR(ParseDouble(f[6]), (nTaps - 1) / 2.0, 1e-9) << i;
        ++nRows;
    }
    EXPECT_EQ(nRows, 360);
}

TEST_F(KelpaExportTest, CsvHoldsTheTruePhaseAndGroupDelay)
{
    for (int nTaps : {1, 2, 7, 20, 100}) {
        const ProgramResult run
            = Export({"--taps", QString::number(nTaps), "-"});
        ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
        ExpectSweep(run.out, nTaps, 44100.0);
    }
}

TEST_F(KelpaExportTest, CsvHoldsTheEngineSweep)
{
    const ProgramResult run = Export({"--taps", "20", Path("sweep.csv")});
    ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
    QFile file(Path("sweep.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    ExpectSweep(csv, 20, 44100.0);
    // Row 60 is drawn near 7350 Hz; its gain of -21.207 dB is that of
    // 7357.01 Hz, and the row names that frequency.
    const std::vector<std::string> row
        = Split(csv.split('\n').at(61).toStdString());
    EXPECT_NEAR(ParseDouble(row[2]), 7357.013, 0.0005);
    EXPECT_NEAR(ParseDouble(row[3]), -21.207, 0.0005);
}

TEST_F(KelpaExportTest, DashWritesTheCsvToStandardOutput)
{
    const ProgramResult run = Export({"--taps=3", "--fs", "48000", "-"});
    ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
    ExpectSweep(run.out, 3, 48000.0);
    EXPECT_TRUE(run.out.startsWith("index,"));
}

TEST_F(KelpaExportTest, PngHoldsTheWholePictureOnWhite)
{
    const ProgramResult run = Export({Path("graph.PNG")});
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
    const ProgramResult run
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
    const ProgramResult run = Export({"--amp-range", "60", Path("graph.svg")});
    ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
    QFile file(Path("graph.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    EXPECT_TRUE(svg.startsWith("<?xml"));
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 560 340\""));
    EXPECT_TRUE(svg.contains(" 12.0"));  // the gain label of a 60 dB range
}

// The legend below the graph names the live count, the kept ones and the
// true phase, in the program's words, on a canvas grown to hold it.
TEST_F(KelpaExportTest, TheLegendNamesTheCountsAndThePhase)
{
    const ProgramResult run = Export(
        {"--taps", "16", "--keep", "4,8", "--true-phase", Path("legend.svg")});
    ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
    QFile file(Path("legend.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    // The writer splits a text into runs where its characters' widths
    // change.
    for (const char* pszText : {"N=16<", ">N=4<", ">N=8<", ">atan2(Im, Re)<"})
        EXPECT_TRUE(svg.contains(QString::fromUtf8(pszText))) << pszText;
    EXPECT_FALSE(svg.contains("viewBox=\"0 0 560 340\""));
}

TEST_F(KelpaExportTest, HelpPrintsUsage)
{
    const ProgramResult run = Export({"--help"});
    EXPECT_EQ(run.nExitCode, 0);
    EXPECT_TRUE(run.out.startsWith("Usage: kelpa-export"));
    // The batch form and the printed page are there too.
    EXPECT_TRUE(run.out.contains("--taps LIST")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("out-%d.png"));
    EXPECT_TRUE(run.out.contains(".pdf"));
    // A line for each format, or for those that hold the same, its text
    // in one column.
    EXPECT_TRUE(run.out.contains(
        "\n  OUTPUT ending in .csv, or -   the 360 sweep points as CSV "
        "(index,omega,\n"
        "                                frequency_hz,gain_db,phase_rad,\n"
        "                                phase_true_rad,group_delay_samples); "
        "- is\n"
        "                                standard output\n"
        "  OUTPUT ending in .png or .svg the picture, one pixel per unit\n"
        "  OUTPUT ending in .pdf         the page as Kelpa prints it, text as "
        "text\n\n"))
        << run.out.toStdString();
}

// The -3 dB frequency of each tap count, one line each, against a
// bisection of the closed form's power gain: to the last bits of a double.
TEST_F(KelpaExportTest, CutoffPrintsTheMinus3DbFrequencyOfEachTapCount)
{
    const ProgramResult run
        = Export({"--cutoff", "--taps", "1,2,20,7-8", "--fs", "48000"});
    ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err.toStdString(), "");
    const QList<QByteArray> lines = run.out.split('\n');
    ASSERT_EQ(lines.size(), 6) << run.out.toStdString();
    EXPECT_EQ(lines[0].toStdString(),
        "1 tap: no -3 dB cutoff, the gain never falls to half power");
    EXPECT_EQ(lines[5].toStdString(), "");
    const int counts[] = {2, 20, 7, 8};
    for (int i = 0; i < 4; i++) {
        const int n = counts[i];
        const std::string strLine = lines[i + 1].toStdString();
        const std::string strStart = std::to_string(n) + " taps: -3 dB at ";
        ASSERT_EQ(strLine.rfind(strStart, 0), 0u) << strLine;
        ASSERT_EQ(strLine.substr(strLine.size() - 3), " Hz") << strLine;
        const double frequency = ParseDouble(strLine.substr(
            strStart.size(), strLine.size() - strStart.size() - 3));
        const long double scale = std::pow(n * (1.0L / n), 2);
        long double lo = 0.0L;
        long double hi = 2 * reference::kPi / n;
        for (int k = 0; k < 200; k++) {
            const long double mid = (lo + hi) / 2;
            (scale * reference::PowerGain(n, mid) > 0.5L ? lo : hi) = mid;
        }
        EXPECT_NEAR(frequency,
            static_cast<double>(hi * 48000 / (2 * reference::kPi)),
            frequency * 1e-12)
            << n;
        // Two taps: a quarter of the sampling frequency.
        if (n == 2) {
            EXPECT_NEAR(frequency, 12000.0, 1e-8);
        }
    }
    // The default tap count and sampling frequency; scipy's brentq on the
    // closed form gives 1961.87790876265 Hz for 10 taps at 44100 Hz.
    const ProgramResult byDefault = Export({"--cutoff"});
    EXPECT_TRUE(byDefault.out.startsWith("10 taps: -3 dB at 1961.877908762"))
        << byDefault.out.toStdString();
}

// The rows of a CSV after its header, split into fields.
std::vector<std::vector<std::string>> Rows(const QByteArray& csv)
{
    std::vector<std::vector<std::string>> rows;
    std::stringstream stream(csv.toStdString());
    std::string line;
    std::getline(stream, line);
    while (std::getline(stream, line)) {
        std::vector<std::string> fields = Split(line);
        // getline drops an empty last field.
        if (!line.empty() && line.back() == ',')
            fields.push_back("");
        rows.push_back(fields);
    }
    return rows;
}

// A sweep of its own lands on the zeros of 20 taps, 2205 Hz and its
// multiples at 44100 Hz: the gain there lies far below -200 dB (or is
// minus infinity) and the delay is empty; everywhere else the values are
// the closed form's.
TEST_F(KelpaExportTest, AFinerSweepLandsOnTheNulls)
{
    const struct {
        const char* pszOption;
        const char* pszValue;
        std::size_t nRows;
        double step;
    } sweeps[] = {{"--points", "22051", 22051, 1.0},
        {"--step", "2205", 11, 2205.0}, {"--step", "0.5", 44101, 0.5}};
    for (const auto& sweep : sweeps) {
        SCOPED_TRACE(sweep.pszOption + std::string(" ") + sweep.pszValue);
        const ProgramResult run
            = Export({"--taps", "20", sweep.pszOption, sweep.pszValue, "-"});
        ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
        ASSERT_TRUE(run.out.startsWith(
            "index,omega,frequency_hz,gain_db,phase_rad,phase_true_rad,"
            "group_delay_samples\n"));
        const auto rows = Rows(run.out);
        ASSERT_EQ(rows.size(), sweep.nRows);
        int nNulls = 0;
        for (std::size_t i = 0; i < rows.size(); i++) {
            const std::vector<std::string>& f = rows[i];
            ASSERT_EQ(f.size(), 7u) << i;
            EXPECT_EQ(f[0], std::to_string(i));
            const double frequency = ParseDouble(f[2]);
            EXPECT_EQ(frequency, i * sweep.step) << i;
            const long double w = 2 * reference::kPi * frequency / 44100.0L;
            EXPECT_NEAR(ParseDouble(f[1]), static_cast<double>(w), 1e-15) << i;
            const double gain = f[3] == "-inf"
                ? -std::numeric_limits<double>::infinity()
                : ParseDouble(f[3]);
            const bool bZero = i > 0 && std::fmod(frequency, 2205.0) == 0.0;
            if (bZero) {
                ++nNulls;
                EXPECT_LT(gain, -200.0) << frequency;
                EXPECT_EQ(f[6], "") << frequency;
                continue;
            }
            const long double power = reference::PowerGain(20, w);
            if (power > 1e-10L) {
                EXPECT_NEAR(
                    gain, static_cast<double>(10 * std::log10(power)), 1e-9)
                    << frequency;
                EXPECT_LE(reference::AngleBetween(
                              ParseDouble(f[5]), reference::Phase(20, w)),
                    1e-9)
                    << frequency;
            }
            ASSERT_NE(f[6], "") << frequency;
            EXPECT_NEAR(ParseDouble(f[6]), 9.5, 1e-9) << frequency;
        }
        EXPECT_EQ(nNulls, 10);
        // Both ends are there: 0 Hz and half the sampling frequency.
        EXPECT_EQ(rows.front()[2], "0");
        EXPECT_EQ(rows.back()[2], "22050");
    }
}

// A step that does not divide half the sampling frequency stops at its
// last multiple below it; a count spreads its points evenly.
TEST_F(KelpaExportTest, AFinerSweepStopsAtHalfTheSamplingFrequency)
{
    const ProgramResult byStep
        = Export({"--fs", "48000", "--step", "7000", "-"});
    ASSERT_EQ(byStep.nExitCode, 0) << byStep.err.toStdString();
    std::vector<std::string> frequencies;
    for (const auto& row : Rows(byStep.out))
        frequencies.push_back(row[2]);
    EXPECT_EQ(
        frequencies, (std::vector<std::string>{"0", "7000", "14000", "21000"}));

    const ProgramResult byCount
        = Export({"--fs", "8000", "--points", "7", "-"});
    ASSERT_EQ(byCount.nExitCode, 0) << byCount.err.toStdString();
    frequencies.clear();
    for (const auto& row : Rows(byCount.out))
        frequencies.push_back(row[2]);
    EXPECT_EQ(frequencies,
        (std::vector<std::string>{"0", "666.6666666666666",
            "1333.3333333333333", "2000", "2666.6666666666665",
            "3333.3333333333335", "4000"}));
    // A batch writes one such sweep for each tap count.
    ASSERT_EQ(
        Export({"--taps", "2,3", "--points", "5", Path("b-%d.csv")}).nExitCode,
        0);
    QFile file(Path("b-3.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(Rows(file.readAll()).size(), 5u);
}

// Python's csv module and float() read every field of a sweep through the
// nulls, minus infinity included; the empty delays are empty strings.
TEST_F(KelpaExportTest, PythonReadsAFinerSweep)
{
    if (RunProgram("python3", {"-I", "-c", "pass"}).nExitCode != 0)
        GTEST_SKIP() << "no python3 to read the file with";
    const std::string strCsv = File("nulls.csv");
    const ProgramResult run
        = ExportBytes({"--taps", "20", "--step", "2205", strCsv});
    ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
    const char script[] = R"(
import csv, math, sys
with open(sys.argv[1], newline='') as f:
    rows = list(csv.reader(f))
header = rows.pop(0)
assert header[-2:] == ['phase_true_rad', 'group_delay_samples'], header
empty = 0
for row in rows:
    values = [float(x) for x in row if x != '']
    empty += row.count('')
    gain = float(row[3])
    if row[0] != '0':
        assert gain < -200.0, row
    assert all(not math.isnan(v) for v in values), row
print(len(rows), empty)
)";
    const ProgramResult python
        = RunProgram("python3", {"-I", "-c", script, strCsv});
    EXPECT_EQ(python.nExitCode, 0) << python.err.toStdString();
    EXPECT_EQ(python.out.toStdString(), "11 10\n");
}

// With curves kept, the CSV holds the live count's sweep and then the kept
// ones', one block each after a taps column, for the sweep of the program
// and for one of its own alike; a batch file holds its own live count.
TEST_F(KelpaExportTest, KeptCountsGoIntoTheCsvOneBlockEach)
{
    const FrequencySweep sweep = CountSweep(9, 8000.0);
    struct Case {
        std::vector<std::string> arguments;
        std::string strFile;
        std::string strExpected;
    };
    const Case cases[] = {
        {{"--taps", "10", "--keep", "4,10,16"}, "kept.csv",
            TapsSweepCsv({10, 4, 16}, 3.14159, 44100.0)},
        {{"--taps", "3", "--fs", "8000", "--points", "9", "--keep", "5"},
            "own.csv", TapsFrequencySweepCsv({3, 5}, 8000.0, sweep)},
        {{"--taps", "2,6", "--keep", "6"}, "batch-6.csv",
            TapsSweepCsv({6}, 3.14159, 44100.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strFile);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back(
            File(c.arguments[1].find(',') != std::string::npos ? "batch-%d.csv"
                                                               : c.strFile));
        const ProgramResult run = ExportBytes(arguments);
        ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
        EXPECT_EQ(kelpa_test::ReadBytes(File(c.strFile)), c.strExpected);
    }
}

// pandas and numpy read the kept counts' CSV as it is: one table whose
// taps column groups 360 rows per count, numbers throughout, the empty
// delays at the nulls as missing values.
TEST_F(KelpaExportTest, PandasAndNumpyReadTheKeptCountsCsv)
{
    const char check[] = "import numpy, pandas";
    const char* pszPython = nullptr;
    for (const char* pszCandidate : {"python3", "/usr/bin/python3"}) {
        if (RunProgram(pszCandidate, {"-I", "-c", check}).nExitCode == 0) {
            pszPython = pszCandidate;
            break;
        }
    }
    if (pszPython == nullptr)
        GTEST_SKIP() << "no python3 with numpy and pandas to read the file";
    const std::string strCsv = File("kept.csv");
    const ProgramResult run
        = ExportBytes({"--taps", "20", "--keep", "4,8", strCsv});
    ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
    const char script[] = R"(
import sys, numpy, pandas
frame = pandas.read_csv(sys.argv[1])
assert list(frame.columns[:2]) == ['taps', 'index'], frame.columns
assert all(str(t) != 'object' for t in frame.dtypes), frame.dtypes
sizes = frame.groupby('taps', sort=False).size()
table = numpy.genfromtxt(sys.argv[1], delimiter=',', names=True)
assert table.dtype.names == tuple(frame.columns), table.dtype.names
# pandas' own number parser may miss the last bit; numpy's does not.
assert numpy.allclose(table['gain_db'], frame['gain_db'], rtol=1e-14, atol=1e-12)
print(list(sizes.index), list(sizes), int(frame['group_delay_samples'].isna().sum()))
)";
    const ProgramResult python
        = RunProgram(pszPython, {"-I", "-c", script, strCsv});
    EXPECT_EQ(python.nExitCode, 0) << python.err.toStdString();
    EXPECT_EQ(python.out.toStdString(), "[20, 4, 8] [360, 360, 360] 0\n");
}

// What the exporter wrote before it drew through a recording, kept in
// reference/: pictures pixel for pixel, SVG and CSV byte for byte.
struct Reference {
    const char* pszFile;
    std::vector<const char*> arguments;
};

void PrintTo(const Reference& r, std::ostream* os)
{
    *os << r.pszFile;
}

class KelpaExportMatchesReference
    : public KelpaExportTest,
      public testing::WithParamInterface<Reference> { };

TEST_P(KelpaExportMatchesReference, AsBefore)
{
    const Reference& reference = GetParam();
    const std::string strExpected = kelpa_test::ReadBytes(
        std::string(KELPA_EXPORT_REFERENCE_DIR "/") + reference.pszFile);
    ASSERT_FALSE(strExpected.empty()) << reference.pszFile;
    const std::string strOut = File(reference.pszFile);
    std::vector<std::string> arguments(
        reference.arguments.begin(), reference.arguments.end());
    arguments.push_back(strOut);
    const ProgramResult run = ExportBytes(arguments);
    ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
    const std::string strActual = kelpa_test::ReadBytes(strOut);
    if (!QString(reference.pszFile).endsWith(".png")) {
        EXPECT_EQ(strActual, strExpected);
        return;
    }
    QImage expected;
    QImage actual;
    ASSERT_TRUE(expected.loadFromData(QByteArray::fromStdString(strExpected)));
    ASSERT_TRUE(actual.loadFromData(QByteArray::fromStdString(strActual)));
    EXPECT_EQ(actual.size(), expected.size());
    EXPECT_TRUE(actual.convertToFormat(QImage::Format_RGB32)
        == expected.convertToFormat(QImage::Format_RGB32));
}

INSTANTIATE_TEST_SUITE_P(Settings, KelpaExportMatchesReference,
    testing::Values(Reference{"default.png", {}},
        Reference{"left.png", {"--fs", "-44100", "--freq-range", "22050"}},
        Reference{"cut.png", {"--fs", "100000", "--freq-range", "-100"}},
        Reference{"mix.png",
            {"--taps", "5", "--fs", "8000", "--freq-range", "2000",
                "--amp-range", "80"}},
        Reference{"default.svg", {}}, Reference{"default.csv", {}},
        Reference{"mix.csv",
            {"--taps", "5", "--fs", "8000", "--freq-range", "2000",
                "--amp-range", "80"}}),
    [](const testing::TestParamInfo<Reference>& info) {
        std::string strName = info.param.pszFile;
        std::replace(strName.begin(), strName.end(), '.', '_');
        return strName;
    });

// The line gives the size of the picture written.
TEST_F(KelpaExportTest, ACutCanvasIsToldInOneLine)
{
    for (const char* pszName : {"cut.png", "cut.svg"}) {
        const ProgramResult run
            = Export({"--fs", "100000", "--freq-range", "-100", Path(pszName)});
        ASSERT_EQ(run.nExitCode, 0) << pszName;
        EXPECT_EQ(run.err.toStdString(),
            "kelpa-export: the picture reaches far beyond the graph; the "
            "canvas is cut to 2560 x 340 pixels\n")
            << pszName;
    }
    QImage image;
    ASSERT_TRUE(image.load(Path("cut.png")));
    EXPECT_EQ(image.size(), QSize(2560, 340));
    QFile svg(Path("cut.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("viewBox=\"0 0 2560 340\""));
}

// Numbers are read as the settings dialogs read the text of their edits:
// blanks around them and a plus sign are allowed.
TEST_F(KelpaExportTest, ReadsNumbersAsTheDialogsDo)
{
    ASSERT_EQ(
        Export({"--taps", "20", "--fs", "8000", Path("plain.csv")}).nExitCode,
        0);
    QFile plain(Path("plain.csv"));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    const QByteArray expected = plain.readAll();
    const std::vector<std::pair<const char*, const char*>> cases
        = {{" 20", "8000"}, {"20 ", " 8000"}, {"\t20\t", "+8000"},
            {"+20", "8e3 "}, {"020", "8000.0"}};
    for (const auto& [pszTaps, pszFs] : cases) {
        const ProgramResult run
            = Export({"--taps", pszTaps, "--fs", pszFs, Path("read.csv")});
        ASSERT_EQ(run.nExitCode, 0)
            << pszTaps << " " << pszFs << ": " << run.err.toStdString();
        QFile read(Path("read.csv"));
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        EXPECT_EQ(read.readAll(), expected) << pszTaps << " " << pszFs;
    }
    // A batch's counts too.
    const ProgramResult batch
        = Export({"--taps", " 19 - 20 , 21", Path("b-%d.csv")});
    ASSERT_EQ(batch.nExitCode, 0) << batch.err.toStdString();
    EXPECT_EQ(QDir(m_dir.path()).entryList({"b-*.csv"}),
        QStringList({"b-19.csv", "b-20.csv", "b-21.csv"}));
}

// The highest sampling frequency the exporter takes for a CSV is the
// highest at which every frequency of the sweep is still a number.
TEST_F(KelpaExportTest, TakesTheLargestSamplingFrequencyWhoseSweepIsFinite)
{
    const ProgramResult run = Export({"--fs", "1.7e308", Path("high.csv")});
    ASSERT_EQ(run.nExitCode, 2);
    const std::string strLine = run.err.toStdString();
    const std::string strKey = "the largest that works is ";
    const std::size_t nAt = strLine.find(strKey);
    ASSERT_NE(nAt, std::string::npos) << strLine;
    const std::string strLargest = strLine.substr(
        nAt + strKey.size(), strLine.size() - nAt - strKey.size() - 1);
    const double largest = ParseDouble(strLargest);
    EXPECT_TRUE(
        std::isfinite(SweepFrequency(kSweepPoints - 1, 3.14159, largest)));
    EXPECT_FALSE(std::isfinite(SweepFrequency(
        kSweepPoints - 1, 3.14159, std::nextafter(largest, HUGE_VAL))));

    const ProgramResult taken = Export(
        {"--fs", QString::fromStdString(strLargest), Path("high.csv")});
    ASSERT_EQ(taken.nExitCode, 0) << taken.err.toStdString();
    QFile file(Path("high.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    EXPECT_FALSE(csv.contains("inf"));
    EXPECT_EQ(csv.count('\n'), 361);
}

// Pictures and pages are drawn for any sampling frequency, as the window
// draws them, also for those that give the CSV no frequencies.
TEST_F(KelpaExportTest, DrawsPicturesWhereTheCsvHasNoFrequencies)
{
    for (const char* pszFs : {"0", "-48000", "1.7e308", "-1.7e308"}) {
        for (const char* pszName : {"fs.png", "fs.svg", "fs.pdf"}) {
            const ProgramResult run = Export({"--fs", pszFs, Path(pszName)});
            EXPECT_EQ(run.nExitCode, 0)
                << pszFs << " " << pszName << ": " << run.err.toStdString();
            EXPECT_GT(QFileInfo(Path(pszName)).size(), 1000)
                << pszFs << " " << pszName;
        }
        EXPECT_EQ(Export({"--fs", pszFs, Path("fs.csv")}).nExitCode, 2)
            << pszFs;
        EXPECT_FALSE(QFileInfo::exists(Path("fs.csv"))) << pszFs;
    }
}

// The responses name no frequency: their CSV is written at any sampling
// frequency; the pictures of every view are drawn at any, their labels in
// hertz a dash where there are none.
TEST_F(KelpaExportTest, PlotsTheResponsesWhereTheCsvHasNoFrequencies)
{
    for (const char* pszKind : {"impulse", "step"}) {
        const ProgramResult run
            = Export({"--plot", pszKind, "--fs", "0", "--taps", "4", "-"});
        EXPECT_EQ(run.nExitCode, 0) << pszKind << ": " << run.err.toStdString();
        EXPECT_EQ(run.out.count('\n'), 1 + ResponseSampleCount(4)) << pszKind;
    }
    for (const char* pszKind : {"impulse", "step", "zeros", "delay"}) {
        const ProgramResult run
            = Export({"--plot", pszKind, "--fs", "-48000", Path("plot.svg")});
        EXPECT_EQ(run.nExitCode, 0) << pszKind << ": " << run.err.toStdString();
    }
}

// A PDF document says when it was made; the rest of it is the page.
std::string WithoutCreationDate(std::string bytes)
{
    const std::string strKey = "/CreationDate (D:";
    const std::size_t nAt = bytes.find(strKey);
    if (nAt != std::string::npos) {
        for (std::size_t i = nAt + strKey.size();
             i < bytes.size() && bytes[i] != ')'; i++)
            bytes[i] = '0';
    }
    return bytes;
}

// Each file of a batch is the file a single export of its count writes.
TEST_F(KelpaExportTest, ABatchWritesOneFileForEachCountAsASingleExportWould)
{
    for (const char* pszExtension : {"png", "svg", "csv", "pdf"}) {
        SCOPED_TRACE(pszExtension);
        const std::string strExtension = pszExtension;
        const ProgramResult run = ExportBytes({"--taps", "1-3,7", "--fs",
            "8000", File("batch-%d." + strExtension)});
        ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err.toStdString(), "");
        for (int nTaps : {1, 2, 3, 7}) {
            const std::string strSingle = File("single." + strExtension);
            ASSERT_EQ(ExportBytes({"--taps", std::to_string(nTaps), "--fs",
                                      "8000", strSingle})
                          .nExitCode,
                0);
            const std::string strBatch
                = WithoutCreationDate(kelpa_test::ReadBytes(File(
                    "batch-" + std::to_string(nTaps) + "." + strExtension)));
            EXPECT_FALSE(strBatch.empty()) << nTaps;
            EXPECT_EQ(
                strBatch, WithoutCreationDate(kelpa_test::ReadBytes(strSingle)))
                << nTaps;
        }
    }
    std::vector<std::string> expected;
    for (const char* pszExtension : {"csv", "pdf", "png", "svg"}) {
        for (int nTaps : {1, 2, 3, 7}) {
            expected.push_back(
                "batch-" + std::to_string(nTaps) + "." + pszExtension);
        }
        expected.push_back(std::string("single.") + pszExtension);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kelpa_test::FolderEntries(Folder()), expected);
}

// %% is a per cent sign, and every other byte of the name stays as it came.
TEST_F(KelpaExportTest, ABatchNamesFilesByItsPatternAlone)
{
    const std::string strPattern = "\x83\x5e 100%%-%d-taps.CSV";
    const ProgramResult run = ExportBytes({"--taps", "10,2", File(strPattern)});
    ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
    EXPECT_EQ(kelpa_test::FolderEntries(Folder()),
        (std::vector<std::string>{
            "\x83\x5e 100%-10-taps.CSV", "\x83\x5e 100%-2-taps.CSV"}));
    ExpectSweep(QByteArray::fromStdString(
                    kelpa_test::ReadBytes(File("\x83\x5e 100%-2-taps.CSV"))),
        2, 44100.0);
    // A single export takes its name as it is, per cent signs and all.
    ASSERT_EQ(ExportBytes({"--taps", "3", File("odd-%d-%%.csv")}).nExitCode, 0);
    ExpectSweep(
        QByteArray::fromStdString(kelpa_test::ReadBytes(File("odd-%d-%%.csv"))),
        3, 44100.0);
}

// A target of the batch that may not be replaced stops it before any file
// is written.
TEST_F(KelpaExportTest, ABatchChecksEveryTargetBeforeItWrites)
{
    ASSERT_EQ(mkdir(File("out-3.csv").c_str(), 0755), 0);
    const ProgramResult run
        = ExportBytes({"--taps", "1-5", File("out-%d.csv")});
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_EQ(run.err.toStdString(),
        "kelpa-export: will not replace " + File("out-3.csv")
            + ": it is a directory\n");
    EXPECT_EQ(kelpa_test::FolderEntries(Folder()),
        (std::vector<std::string>{"out-3.csv"}));
}

// The picture module starts fontconfig with a configuration of its own:
// the program's faces and the system's rendering rules. Pictures and pages
// come out byte for byte as with the system's whole configuration, which
// the module leaves alone when it is named.
TEST_F(KelpaExportTest, TheModulesOwnFontsDrawAsTheSystemsConfigurationDoes)
{
    if (!QFile::exists("/etc/fonts/fonts.conf"))
        GTEST_SKIP() << "no system font configuration to compare with";
    const std::vector<std::string> environment
        = EnvironmentWith({"FONTCONFIG_FILE=/etc/fonts/fonts.conf"});
    for (const char* pszName : {"own.png", "own.svg", "own.pdf"}) {
        const std::string strOwn = File(pszName);
        const std::string strSystem = File(std::string("system-") + pszName);
        ASSERT_EQ(ExportBytes({"--taps", "37", strOwn}).nExitCode, 0);
        ASSERT_EQ(
            ExportBytes({"--taps", "37", strSystem}, &environment).nExitCode,
            0);
        // The page records when it was made; nothing else may differ.
        EXPECT_EQ(WithoutCreationDate(kelpa_test::ReadBytes(strOwn)),
            WithoutCreationDate(kelpa_test::ReadBytes(strSystem)))
            << pszName;
    }
}

// The libraries the dynamic loader maps for a run, as LD_DEBUG=files lists
// them on standard error.
std::string LoadedLibraries(const std::string& strOutput)
{
    const std::vector<std::string> environment
        = {"PATH=/usr/bin:/bin", "LD_DEBUG=files"};
    const ProgramResult run
        = ExportBytes({"--taps", "12", strOutput}, &environment);
    EXPECT_EQ(run.nExitCode, 0);
    return run.err.toStdString();
}

// CSV comes from the engine alone: Qt and the GUI layer are loaded only to
// draw.
TEST_F(KelpaExportTest, ACsvRunLoadsNoQtLibrary)
{
    const std::string strCsv = LoadedLibraries(File("sweep.csv"));
    ASSERT_NE(strCsv.find("file=libstdc++.so"), std::string::npos)
        << "LD_DEBUG shows nothing";
    for (const char* pszLibrary :
        {"libQt6Core.so", "libQt6Gui.so", "libQt6Widgets.so",
            "libfontconfig.so", "kelpa-export-pictures.so"})
        EXPECT_EQ(strCsv.find(pszLibrary), std::string::npos) << pszLibrary;
    // The module is loaded through the descriptor of the file that was
    // checked, and brings the GUI layer.
    const std::string strPng = LoadedLibraries(File("graph.png"));
    EXPECT_NE(strPng.find("file=/proc/self/fd/"), std::string::npos);
    EXPECT_NE(strPng.find("file=libQt6Gui.so"), std::string::npos);
}

// Nothing of Qt's on standard error, in an environment with no home, no
// runtime folder, no display, and a platform asked for that needs one:
// the exporter draws off screen whatever the environment says.
TEST_F(KelpaExportTest, SaysNothingOnSuccessWhateverTheEnvironmentLacks)
{
    const std::vector<std::string> environments[] = {
        {"PATH=/usr/bin:/bin"},
        {"PATH=/usr/bin:/bin", "QT_QPA_PLATFORM=xcb", "LANG=ja_JP.UTF-8"},
        {"PATH=/usr/bin:/bin", "QT_QPA_PLATFORM=wayland",
            "WAYLAND_DISPLAY=kelpa-none"},
        // Where no runtime folder can be made, for a user with a home and
        // for one without.
        {"PATH=/usr/bin:/bin", "HOME=" + Folder(), "TMPDIR=/proc"},
        {"PATH=/usr/bin:/bin", "TMPDIR=/proc"},
    };
    for (const std::vector<std::string>& environment : environments) {
        SCOPED_TRACE(environment.back());
        for (const char* pszName : {"q.csv", "q.png", "q.svg", "q.pdf"}) {
            const ProgramResult run
                = ExportBytes({"--taps", "30", File(pszName)}, &environment);
            EXPECT_EQ(run.nExitCode, 0) << pszName;
            EXPECT_EQ(run.err.toStdString(), "") << pszName;
            EXPECT_TRUE(run.out.isEmpty()) << pszName;
            EXPECT_GT(kelpa_test::Snapshot(File(pszName)).nSize, 1000)
                << pszName;
        }
    }
}

// The same for a user who has no home at all, as a service may run it: not
// even fontconfig may speak, also when a font folder is missing from the
// system's font cache and fontconfig has nowhere of the user's own to keep
// one. The run leaves nothing in the temporary folder.
TEST_F(KelpaExportTest, AUserWithoutAHomeGetsNoNotesAndNoLeftovers)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "running as another user needs the super-user";
    constexpr uid_t kNobody = 65534;
    // setpriv runs a command as user and group 65534, with no other group.
    const auto asNobody = [](std::vector<std::string> command) {
        command.insert(command.begin(),
            {"--reuid=65534", "--regid=65534", "--clear-groups"});
        return command;
    };
    const std::vector<std::string> bare = {"PATH=/usr/bin:/bin"};
    if (RunProgram(
            "setpriv", asNobody({"test", "-x", KELPA_EXPORT_PATH}), &bare)
            .nExitCode
        != 0) {
        GTEST_SKIP() << "user 65534 cannot run " KELPA_EXPORT_PATH
                        " (the build tree needs chmod o+rx)";
    }

    // A font folder no cache has seen, in the system's configuration.
    ASSERT_EQ(chmod(Folder().c_str(), 0755), 0);
    ASSERT_EQ(mkdir(File("fonts").c_str(), 0755), 0);
    ASSERT_TRUE(kelpa_test::WriteBytes(File("fonts.conf"),
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM "
        "\"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
        "  <include>/etc/fonts/fonts.conf</include>\n"
        "  <dir>"
            + File("fonts") + "</dir>\n</fontconfig>\n"));
    ASSERT_EQ(chmod(File("fonts.conf").c_str(), 0644), 0);
    for (const char* pszFolder : {"out", "tmp"}) {
        ASSERT_EQ(mkdir(File(pszFolder).c_str(), 0755), 0);
        ASSERT_EQ(chown(File(pszFolder).c_str(), kNobody, kNobody), 0);
    }

    const struct {
        const char* pszCase;
        std::vector<std::string> environment;
    } cases[] = {
        {"the system's fonts", {}},
        {"a font folder outside the cache",
            {"FONTCONFIG_FILE=" + File("fonts.conf")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        std::vector<std::string> environment
            = {"PATH=/usr/bin:/bin", "TMPDIR=" + File("tmp")};
        environment.insert(
            environment.end(), c.environment.begin(), c.environment.end());
        for (const char* pszName : {"u.png", "u.pdf"}) {
            const ProgramResult run = RunProgram("setpriv",
                asNobody({KELPA_EXPORT_PATH, "--taps", "20",
                    File("out/") + pszName}),
                &environment);
            EXPECT_EQ(run.nExitCode, 0) << pszName;
            EXPECT_EQ(run.err.toStdString(), "") << pszName;
            EXPECT_GT(kelpa_test::Snapshot(File("out/") + pszName).nSize, 1000)
                << pszName;
            EXPECT_EQ(kelpa_test::FolderEntries(File("tmp")),
                std::vector<std::string>{})
                << pszName;
        }
    }
}

struct BadCall {
    const char* name;
    // "{out}" stands for the output path out.csv, which holds an earlier
    // export; "{dir}/" begins a path in the same folder.
    std::vector<const char*> arguments;
    const char* pszLine;  // what the exporter says, after its name
};

void PrintTo(const BadCall& c, std::ostream* os)
{
    *os << c.name;
}

class KelpaExportRefuses : public KelpaExportTest,
                           public testing::WithParamInterface<BadCall> {
protected:
    QString Resolve(const QString& text) const
    {
        QString resolved = text;
        resolved.replace("{out}", Path("out.csv"));
        resolved.replace("{dir}", m_dir.path());
        return resolved;
    }
};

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
        arguments << Resolve(a);
    const ProgramResult run = Export(arguments);
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err.toStdString(),
        "kelpa-export: " + Resolve(GetParam().pszLine).toStdString() + "\n");
    QFile old(out);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old\n"));
    // Nothing else appeared next to it, not even a temporary file.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(BadCalls, KelpaExportRefuses,
    testing::Values(BadCall{"TapsZero", {"--taps", "0", "{out}"},
                        "--taps: 0 is outside 1 to 100"},
        BadCall{"TapsAboveHundred", {"--taps", "101", "{out}"},
            "--taps: 101 is outside 1 to 100"},
        BadCall{"TapsNotANumber", {"--taps", "ten", "{out}"},
            "--taps: 'ten' is not a whole number"},
        BadCall{"TapsTrailingText", {"--taps", "10x", "{out}"},
            "--taps: '10x' is not a whole number"},
        BadCall{"TapsFraction", {"--taps", "2.5", "{out}"},
            "--taps: '2.5' is not a whole number"},
        BadCall{"FsNotANumber", {"--fs", "fast", "{out}"},
            "--fs: 'fast' is not a number"},
        BadCall{
            "FsNaN", {"--fs", "nan", "{out}"}, "--fs: 'nan' is not a number"},
        BadCall{"AmpRangeInfinite", {"--amp-range", "inf", "{out}"},
            "--amp-range: 'inf' is not a number"},
        BadCall{"FreqRangeEmpty", {"--freq-range=", "{out}"},
            "--freq-range: '' is not a number"},
        BadCall{"FsBlanksInside", {"--fs", "44 100", "{out}"},
            "--fs: '44 100' is not a number"},
        BadCall{"TapsBlanksInside", {"--taps", "2 0", "{out}"},
            "--taps: '2 0' is not a whole number"},
        BadCall{"TapsBeyondAnInt", {"--taps", "99999999999", "{out}"},
            "--taps: 99999999999 is outside 1 to 100"},
        // Numbers of the right form that a double cannot hold.
        BadCall{"FsBeyondADouble", {"--fs", "1e309", "{out}"},
            "--fs: '1e309' is out of range for a number"},
        BadCall{"AmpRangeBelowADouble", {"--amp-range", "-1e-400", "{out}"},
            "--amp-range: '-1e-400' is out of range for a number"},
        // Sampling frequencies whose sweep frequencies would overflow.
        BadCall{"FsOverflowsTheSweep", {"--fs", "1.7e308", "{out}"},
            "--fs: '1.7e308' makes the sweep's frequencies overflow; the "
            "largest that works is 2.868631766704584e+307"},
        BadCall{"CutoffOverflows", {"--cutoff", "--fs", "1.7e308"},
            "--fs: '1.7e308' makes the sweep's frequencies overflow; the "
            "largest that works is 2.868631766704584e+307"},
        // A CSV and the cutoffs name frequencies, which a sampling
        // frequency of 0 or below gives none of.
        BadCall{"FsZeroForTheCsv", {"--fs", "0", "{out}"},
            "--fs: '0' gives no frequencies; a CSV needs a sampling "
            "frequency above 0"},
        BadCall{"FsNegativeForTheCsv", {"--fs", "-2.87e307", "{out}"},
            "--fs: '-2.87e307' gives no frequencies; a CSV needs a sampling "
            "frequency above 0"},
        BadCall{"FsNegativeForACsvBatch",
            {"--fs", "-44100", "--taps", "1-3", "{dir}/%d.csv"},
            "--fs: '-44100' gives no frequencies; a CSV needs a sampling "
            "frequency above 0"},
        BadCall{"CutoffWithoutAPositiveFs",
            {"--cutoff", "--fs", "-48000", "--taps", "20"},
            "--fs: '-48000' gives no frequencies; --cutoff needs a sampling "
            "frequency above 0"},
        BadCall{"CutoffAtZero", {"--cutoff", "--fs", "-0"},
            "--fs: '-0' gives no frequencies; --cutoff needs a sampling "
            "frequency above 0"},
        // The further views' numbers: those that name frequencies follow
        // the CSV's rule; the views draw neither gain nor its ranges.
        BadCall{"PlotZerosWithoutAPositiveFs",
            {"--plot", "zeros", "--fs", "0", "{out}"},
            "--fs: '0' gives no frequencies; a CSV needs a sampling "
            "frequency above 0"},
        BadCall{"PlotDelayWithoutAPositiveFs",
            {"--plot", "delay", "--fs", "-48000", "{out}"},
            "--fs: '-48000' gives no frequencies; a CSV needs a sampling "
            "frequency above 0"},
        BadCall{"PlotUnknown", {"--plot", "bode", "{out}"},
            "--plot: 'bode' is none of impulse, step, zeros, delay"},
        BadCall{"PlotWithKeptCurves",
            {"--plot", "step", "--keep", "4", "{dir}/step.png"},
            "--plot step does not take --keep; it takes --taps, --fs, --page "
            "and --dpi only"},
        BadCall{"PlotWithAGainRange",
            {"--plot", "impulse", "--amp-range", "50", "{dir}/i.svg"},
            "--plot impulse does not take --amp-range; it takes --taps, --fs, "
            "--page and --dpi only"},
        BadCall{"MissingValue", {"{out}", "--fs"}, "--fs needs a value"},
        BadCall{"UnknownOption", {"--colour", "red", "{out}"},
            "unknown option --colour (see kelpa-export --help)"},
        BadCall{"UnknownShortOption", {"-x", "{out}"},
            "unknown option -x (see kelpa-export --help)"},
        BadCall{"NoOutput", {"--taps", "5"},
            "no OUTPUT given (see kelpa-export --help)"},
        BadCall{"TwoOutputs", {"{out}", "{out}"},
            "only one OUTPUT may be given, found also '{out}'"},
        BadCall{"UnknownExtension", {"graph.txt"},
            "cannot tell the format of 'graph.txt': use .csv, .png, .svg, "
            ".pdf or -, or give --format"},
        BadCall{"FormatUnknown", {"--format", "jpeg", "{dir}/graph"},
            "--format: 'jpeg' is none of csv, png, svg, pdf"},
        BadCall{"FormatAgainstTheName", {"--format", "png", "{dir}/g.svg"},
            "--format png, but '{dir}/g.svg' ends in .svg"},
        BadCall{"FormatWithTheCutoff", {"--cutoff", "--format", "csv"},
            "--format is for an OUTPUT, and --cutoff writes none"},
        BadCall{"UnwritablePath", {"/nonexistent-kelpa-dir/sub/graph.png"},
            "cannot write /nonexistent-kelpa-dir/sub/graph.png: No such file "
            "or directory"},
        // The batch form and its file names.
        BadCall{"BatchWithoutCount", {"--taps", "1-3", "{out}"},
            "OUTPUT '{out}' holds no %d: a batch names each file by its tap "
            "count, as in out-%d.png"},
        BadCall{"BatchOfTheStandardOutput", {"--taps", "1,2", "-"},
            "OUTPUT '-' holds no %d: a batch names each file by its tap "
            "count, as in out-%d.png"},
        BadCall{"BatchWithTwoCounts", {"--taps", "1-3", "{dir}/%d-%d.csv"},
            "OUTPUT '{dir}/%d-%d.csv' holds more than one %d; a batch names "
            "each file by one tap count"},
        BadCall{"BatchWithAString", {"--taps", "1-3", "{dir}/%s-%d.csv"},
            "OUTPUT '{dir}/%s-%d.csv' holds a % that is neither %d nor %%"},
        BadCall{"BatchWithAWidth", {"--taps", "1-3", "{dir}/%5d.csv"},
            "OUTPUT '{dir}/%5d.csv' holds a % that is neither %d nor %%"},
        BadCall{"BatchWithATrailingSign", {"--taps", "1-3", "{dir}/%d%.csv"},
            "OUTPUT '{dir}/%d%.csv' holds a % that is neither %d nor %%"},
        BadCall{"RangeDownwards", {"--taps", "5-3", "{dir}/%d.csv"},
            "--taps: 5-3 runs downwards; write the lower count first"},
        BadCall{"RangeFromZero", {"--taps", "0-4", "{dir}/%d.csv"},
            "--taps: 0 is outside 1 to 100"},
        BadCall{"RangeBeyondHundred", {"--taps", "90-101", "{dir}/%d.csv"},
            "--taps: 101 is outside 1 to 100"},
        BadCall{"RangeOpen", {"--taps", "5-", "{dir}/%d.csv"},
            "--taps: '' is not a whole number"},
        BadCall{"ListWithAGap", {"--taps", "1,,2", "{dir}/%d.csv"},
            "--taps: '' is not a whole number"},
        BadCall{"CountTwice", {"--taps", "3,1-4", "{dir}/%d.csv"},
            "--taps: 3 is given twice; each count makes one file"},
        // The printed page's options.
        BadCall{"PaperUnknown", {"--page", "b5", "{dir}/page.pdf"},
            "--page: 'b5' is neither a4 nor letter"},
        BadCall{"DpiNotANumber", {"--dpi", "high", "{dir}/page.pdf"},
            "--dpi: 'high' is not a whole number"},
        BadCall{"DpiTooLow", {"--dpi", "71", "{dir}/page.pdf"},
            "--dpi: 71 is outside 72 to 9600"},
        BadCall{"DpiTooHigh", {"--dpi", "9601", "{dir}/page.pdf"},
            "--dpi: 9601 is outside 72 to 9600"},
        // A refusal names only the options given.
        BadCall{"DpiForAPicture", {"--dpi", "300", "{out}"},
            "--dpi is for PDF output only"},
        BadCall{"PageOptionsForAPicture",
            {"--page", "a4", "--dpi", "600", "{dir}/p.png"},
            "--page and --dpi are for PDF output only"},
        // The window's options are for pictures: a page is printed without
        // them, and the CSV has both phases; the kept counts go into the
        // CSV too.
        BadCall{"TruePhaseForTheCsv", {"--true-phase", "{out}"},
            "--true-phase is for PNG and SVG pictures only"},
        BadCall{"KeepForAPage", {"--keep", "4", "{dir}/page.pdf"},
            "--keep is for PNG and SVG pictures and CSV only"},
        BadCall{"KeepWithTheCutoff", {"--cutoff", "--keep", "4"},
            "--keep is for PNG and SVG pictures and CSV only"},
        BadCall{"LogFrequencyForTheCsv", {"--log-freq", "{out}"},
            "--log-freq is for PNG and SVG pictures only"},
        BadCall{"LinearGainForAPage", {"--linear-gain", "{dir}/page.pdf"},
            "--linear-gain is for PNG and SVG pictures only"},
        BadCall{"WindowOptionsForTheCsv",
            {"--log-freq", "--true-phase", "--linear-gain", "{out}"},
            "--true-phase, --log-freq and --linear-gain are for PNG and SVG "
            "pictures only"},
        BadCall{"TruePhaseWithTheCutoff", {"--cutoff", "--true-phase"},
            "--true-phase is for PNG and SVG pictures only"},
        BadCall{"PlotWithTheGainsOptions",
            {"--plot", "step", "--keep", "4", "--amp-range", "50", "{out}"},
            "--plot step does not take --keep or --amp-range; it takes "
            "--taps, --fs, --page and --dpi only"},
        BadCall{"KeepNineCurves", {"--keep", "1-9", "{dir}/k.png"},
            "--keep: 9 tap counts, but at most 8 curves are kept"},
        BadCall{"KeepACountTwice", {"--keep", "4,2-5", "{dir}/k.png"},
            "--keep: 4 is given twice; each count is kept once"},
        BadCall{"KeepBeyondHundred", {"--keep", "101", "{dir}/k.png"},
            "--keep: 101 is outside 1 to 100"},
        BadCall{"KeepNotANumber", {"--keep", "four", "{dir}/k.png"},
            "--keep: 'four' is not a whole number"},
        // A sweep of its own is for the CSV alone, and has its bounds.
        BadCall{"PointsForAPicture", {"--points", "5", "{dir}/p.png"},
            "--points is for CSV output only"},
        BadCall{"StepForAPage", {"--step", "5", "{dir}/p.pdf"},
            "--step is for CSV output only"},
        BadCall{"StepWithTheCutoff", {"--cutoff", "--step", "5"},
            "--step is for CSV output only"},
        BadCall{"PointsAndStep", {"--points", "5", "--step", "10", "{out}"},
            "give --points or --step, not both"},
        BadCall{"PointsOne", {"--points", "1", "{out}"},
            "--points: 1 is outside 2 to 1000001"},
        BadCall{"PointsTooMany", {"--points", "1000002", "{out}"},
            "--points: 1000002 is outside 2 to 1000001"},
        BadCall{"PointsNotANumber", {"--points", "many", "{out}"},
            "--points: 'many' is not a whole number"},
        BadCall{
            "StepZero", {"--step", "0", "{out}"}, "--step: 0 is not above 0"},
        BadCall{"StepNegative", {"--step", "-5", "{out}"},
            "--step: -5 is not above 0"},
        BadCall{"StepTooFine", {"--step", "0.01", "{out}"},
            "--step: 0.01 Hz gives 2205001 points up to 22050 Hz, more than "
            "1000001"},
        BadCall{"SweepWithoutASamplingFrequency",
            {"--fs", "0", "--points", "5", "{out}"},
            "--points sweeps up to half the sampling frequency, which needs "
            "to be above 0"},
        BadCall{"StepWithoutASamplingFrequency",
            {"--fs", "-1", "--step", "5", "{out}"},
            "--step sweeps up to half the sampling frequency, which needs "
            "to be above 0"},
        // The cutoff is printed, never written.
        BadCall{"CutoffWithAnOutput", {"--cutoff", "{out}"},
            "--cutoff prints and writes no file; leave out '{out}'"},
        BadCall{"CutoffWithPageOptions", {"--cutoff", "--page", "letter"},
            "--page is for PDF output only"},
        // A resolution at which the picture would not fit the page.
        BadCall{"DpiTooLowForA4", {"--dpi", "385", "{dir}/page.pdf"},
            "--dpi: at 385 dpi the picture is 8.0 inches wide and does not "
            "fit the A4 page; the least that fits is 386"},
        BadCall{"DpiTooLowForLetter",
            {"--page", "letter", "--dpi", "300", "{dir}/page.pdf"},
            "--dpi: at 300 dpi the picture is 10.3 inches wide and does not "
            "fit the letter page; the least that fits is 375"},
        BadCall{"DpiLeastForAnyPaper", {"--dpi", "72", "{dir}/page.pdf"},
            "--dpi: at 72 dpi the picture is 42.8 inches wide and does not "
            "fit the A4 page; the least that fits is 386"}),
    [](const testing::TestParamInfo<BadCall>& info) {
        return std::string(info.param.name);
    });

// The real thing for every format: a small file system with so much room
// left (-1: all it has). The output is whole or not there at all.
class KelpaExportFullDisk
    : public KelpaExportTest,
      public testing::WithParamInterface<std::tuple<const char*, int>> { };

TEST_P(KelpaExportFullDisk, WritesTheWholeFileOrFailsWithTheSystemsReason)
{
    const auto [pszExtension, nKiBFree] = GetParam();
    kelpa_test::SmallTmpfs disk;
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.WhyNotMounted();
    const std::string strName = std::string("graph.") + pszExtension;
    const ProgramResult reference = ExportBytes({File(strName)});
    ASSERT_EQ(reference.nExitCode, 0) << reference.err.toStdString();
    const std::string whole = kelpa_test::ReadBytes(File(strName));

    const std::string strOut = disk.Path() + "/" + strName;
    ASSERT_TRUE(kelpa_test::WriteBytes(strOut, "old\n"));
    std::vector<std::string> entries = {strName};
    if (nKiBFree >= 0) {
        ASSERT_TRUE(disk.LeaveFree(std::size_t(nKiBFree) * 1024));
        entries = {"filler", strName};
    }
    const std::size_t nFree = disk.FreeBytes();
    const ProgramResult run = ExportBytes({strOut});

    // The file system hands out whole blocks of 4 KiB.
    if ((whole.size() + 4095) / 4096 * 4096 <= nFree) {
        EXPECT_EQ(run.nExitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err.toStdString(), "");
        EXPECT_EQ(kelpa_test::ReadBytes(strOut), whole);
    } else {
        EXPECT_EQ(run.nExitCode, 2);
        EXPECT_EQ(run.err.toStdString(),
            "kelpa-export: cannot write " + strOut + ": "
                + std::strerror(ENOSPC) + "\n");
        EXPECT_EQ(kelpa_test::ReadBytes(strOut), "old\n");
    }
    EXPECT_EQ(kelpa_test::FolderEntries(disk.Path()), entries);
}

INSTANTIATE_TEST_SUITE_P(Formats, KelpaExportFullDisk,
    testing::Combine(testing::Values("csv", "png", "svg"),
        testing::Values(0, 4, 12, 16, -1)),
    [](const auto& info) {
        const int nKiB = std::get<1>(info.param);
        return std::string(std::get<0>(info.param)) + "_"
            + (nKiB < 0 ? std::string("roomy") : std::to_string(nKiB) + "KiB");
    });

struct OddOutput {
    const char* pszCase;
    const char* pszWhy;  // what the refusal says of the target
};

class KelpaExportRefusesTarget
    : public KelpaExportTest,
      public testing::WithParamInterface<std::tuple<OddOutput, const char*>> {
};

TEST_P(KelpaExportRefusesTarget, WithStatusTwoAndLeavesItAlone)
{
    const auto [odd, pszExtension] = GetParam();
    const std::string strOut = File(std::string("out.") + pszExtension);
    if (!kelpa_test::MakeOddTarget(odd.pszCase, strOut))
        GTEST_SKIP() << "this user cannot make a " << odd.pszCase;
    const std::vector<std::string> entries
        = kelpa_test::FolderEntries(Folder());
    const kelpa_test::FileSnapshot target = kelpa_test::Snapshot(strOut);
    const std::string strLinked = kelpa_test::LinkedPath(strOut);
    const kelpa_test::FileSnapshot linked = kelpa_test::Snapshot(strLinked);
    ASSERT_TRUE(linked.bExists) << strLinked;

    const ProgramResult run = ExportBytes({strOut});
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err.toStdString(),
        "kelpa-export: will not replace " + strOut + ": " + odd.pszWhy + "\n");
    EXPECT_EQ(kelpa_test::Snapshot(strOut), target);
    EXPECT_EQ(kelpa_test::Snapshot(strLinked), linked) << strLinked;
    EXPECT_EQ(kelpa_test::FolderEntries(Folder()), entries);
}

void PrintTo(const OddOutput& odd, std::ostream* os)
{
    *os << odd.pszCase;
}

INSTANTIATE_TEST_SUITE_P(Targets, KelpaExportRefusesTarget,
    testing::Combine(
        testing::Values(OddOutput{"folder", "it is a directory"},
            OddOutput{"pipe", "it is not a regular file"},
            OddOutput{"socket", "it is not a regular file"},
            OddOutput{"device", "it is not a regular file"},
            OddOutput{"link to a folder", "it is a directory"},
            OddOutput{"link to a pipe", "it is not a regular file"},
            OddOutput{"link to a device", "it is not a regular file"}),
        testing::Values("csv", "png", "svg")),
    [](const auto& info) {
        std::string strName = std::get<0>(info.param).pszCase;
        std::replace(strName.begin(), strName.end(), ' ', '_');
        return strName + "_" + std::get<1>(info.param);
    });

TEST_F(KelpaExportTest, ALinkToAFileIsWrittenThroughAndStays)
{
    ASSERT_EQ(mkdir(File("real").c_str(), 0755), 0);
    for (const char* pszName : {"sweep.csv", "graph.png", "graph.svg"}) {
        const std::string strTarget = File(std::string("real/") + pszName);
        ASSERT_TRUE(kelpa_test::WriteBytes(strTarget, "old\n"));
        ASSERT_EQ(chmod(strTarget.c_str(), 0640), 0);
        const std::string strLink = File(std::string("link-") + pszName);
        ASSERT_EQ(
            symlink((std::string("real/") + pszName).c_str(), strLink.c_str()),
            0);

        const ProgramResult run = ExportBytes({strLink});
        ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
        EXPECT_EQ(kelpa_test::Snapshot(strLink).strLink,
            std::string("real/") + pszName);
        EXPECT_NE(kelpa_test::ReadBytes(strTarget), "old\n") << pszName;
        EXPECT_EQ(kelpa_test::Snapshot(strTarget).nMode & 07777, 0640u)
            << pszName;
    }
    ExpectSweep(QByteArray::fromStdString(
                    kelpa_test::ReadBytes(File("real/sweep.csv"))),
        10, 44100.0);
    QImage image;
    ASSERT_TRUE(image.load(Path("real/graph.png"), "PNG"));
    EXPECT_EQ(image.width(), 560);
    EXPECT_EQ(kelpa_test::FolderEntries(File("real")),
        (std::vector<std::string>{"graph.png", "graph.svg", "sweep.csv"}));
}

TEST_F(KelpaExportTest, ANewFileTakesTheMaskAndAnOldOneKeepsItsMode)
{
    const std::string strOld = File("old.csv");
    ASSERT_TRUE(kelpa_test::WriteBytes(strOld, "old\n"));
    ASSERT_EQ(chmod(strOld.c_str(), 0604), 0);
    ASSERT_EQ(ExportBytes({strOld}).nExitCode, 0);
    EXPECT_EQ(kelpa_test::Snapshot(strOld).nMode & 07777, 0604u);

    const mode_t nMask = umask(022);
    umask(nMask);
    ASSERT_EQ(ExportBytes({File("new.csv")}).nExitCode, 0);
    EXPECT_EQ(
        kelpa_test::Snapshot(File("new.csv")).nMode & 07777, 0666u & ~nMask);
}

// A Shift_JIS name, as a disk from a Japanese system carries them: the
// bytes are not UTF-8 and must reach the file system as they are.
TEST_F(KelpaExportTest, ANameThatIsNotUtf8IsWrittenUnderItsOwnBytes)
{
    const std::string strCsv = "sj\x83\x5e.csv";
    const std::string strPng = "\x83\x5e\x83\x76.png";
    ASSERT_EQ(ExportBytes({File(strCsv)}).nExitCode, 0);
    ASSERT_EQ(ExportBytes({File(strPng)}).nExitCode, 0);
    EXPECT_EQ(kelpa_test::FolderEntries(Folder()),
        (std::vector<std::string>{strCsv, strPng}));
    ExpectSweep(QByteArray::fromStdString(kelpa_test::ReadBytes(File(strCsv))),
        10, 44100.0);

    // A failure names the file by the same bytes, but for those that a
    // terminal reading bytes takes for C1 controls (0x80-0x9F).
    const std::string strMissing = File("\x83\x76/") + strCsv;
    const ProgramResult run = ExportBytes({strMissing});
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_EQ(run.err.toStdString(),
        "kelpa-export: cannot write " + Folder()
            + "/\\x83v/sj\\x83^.csv: " + std::strerror(ENOENT) + "\n");
}

}  // namespace
