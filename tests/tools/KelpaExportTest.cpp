#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "analysis/MovingAverageFilter.h"
#include "tests/support/SmallTmpfs.h"
#include "tests/support/SpecialFiles.h"

namespace {

struct ExportResult {
    int nExitCode;
    QByteArray out;
    QByteArray err;
};

// Runs the built exporter with these arguments, passed as bytes: a file
// name need not be UTF-8.
ExportResult ExportBytes(const std::vector<std::string>& arguments)
{
    std::vector<std::string> strings = {KELPA_EXPORT_PATH};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& str : strings)
        argv.push_back(str.data());
    argv.push_back(nullptr);

    ExportResult result{-1, {}, {}};
    int outPipe[2];
    int errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << std::strerror(errno);
        return result;
    }
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << std::strerror(errno);
        close(outPipe[0]);
        close(outPipe[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    pid_t pid = 0;
    const int nSpawned = posix_spawn(
        &pid, KELPA_EXPORT_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);

    // Both pipes at once, so that a full one never stalls the exporter.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    QByteArray* sinks[2] = {&result.out, &result.err};
    int nOpen = nSpawned == 0 ? 2 : 0;
    while (nOpen > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, n);
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --nOpen;
            }
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0)
            close(fd.fd);
    }
    if (nSpawned != 0) {
        ADD_FAILURE() << "cannot run the exporter: " << std::strerror(nSpawned);
        return result;
    }
    int nStatus = 0;
    while (waitpid(pid, &nStatus, 0) < 0 && errno == EINTR) { }
    result.nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    return result;
}

ExportResult Export(const QStringList& arguments)
{
    std::vector<std::string> bytes;
    for (const QString& argument : arguments)
        bytes.push_back(argument.toStdString());
    return ExportBytes(bytes);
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
        // The exporter's environment: no screen, and a runtime folder, so
        // that Qt has nothing to warn about on standard error.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            static QTemporaryDir runtimeDir;
            qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toUtf8());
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
    const ExportResult reference = ExportBytes({File(strName)});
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
    const ExportResult run = ExportBytes({strOut});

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

    const ExportResult run = ExportBytes({strOut});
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

        const ExportResult run = ExportBytes({strLink});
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

    // A failure names the file by the same bytes.
    const std::string strMissing = File("\x83\x76/") + strCsv;
    const ExportResult run = ExportBytes({strMissing});
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_EQ(run.err.toStdString(),
        "kelpa-export: cannot write " + strMissing + ": "
            + std::strerror(ENOENT) + "\n");
}

}  // namespace
