// kelpa-export against what other users of the machine can do, a broken
// disk, names that hold control characters, and a picture module that is
// not its own. Cases that need another user run as root and are skipped
// otherwise.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/support/SpecialFiles.h"
#include "tests/tools/ProgramRun.h"

namespace {

constexpr uid_t kOtherUser = 65534;  // nobody

class KelpaExportWritePathTest : public testing::Test {
protected:
    void TearDown() override { kelpa_test::RemoveTree(Folder()); }

    std::string Folder() const { return m_dir.path().toStdString(); }
    std::string File(const std::string& strName) const
    {
        return Folder() + "/" + strName;
    }

    // The lines kelpa-export wrote on standard error.
    static std::vector<std::string> Lines(const ProgramResult& run)
    {
        std::vector<std::string> lines;
        for (const QByteArray& line : run.err.split('\n')) {
            if (!line.isEmpty())
                lines.push_back(line.toStdString());
        }
        return lines;
    }

    QTemporaryDir m_dir;
};

// A link that another user placed in a shared folder, such as /tmp, is not
// followed: one line, status 2, and the file it points at untouched.
TEST_F(KelpaExportWritePathTest, ALinkAnotherUserPlacedInASharedFolderIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs the super-user, to plant another user's link";
    const std::string strVictim = File("victim");
    ASSERT_TRUE(kelpa_test::WriteBytes(strVictim, "victim\n"));
    const std::string strShared = File("shared");
    ASSERT_EQ(mkdir(strShared.c_str(), 0755), 0);
    ASSERT_EQ(chmod(strShared.c_str(), 01777), 0);
    for (const char* pszName : {"out.csv", "out.png"}) {
        const std::string strLink = strShared + "/" + pszName;
        ASSERT_EQ(symlink(strVictim.c_str(), strLink.c_str()), 0);
        ASSERT_EQ(lchown(strLink.c_str(), kOtherUser, kOtherUser), 0);

        const ProgramResult run = ExportBytes({strLink});
        EXPECT_EQ(run.nExitCode, 2);
        EXPECT_EQ(Lines(run),
            std::vector<std::string>{"kelpa-export: will not follow " + strLink
                + ": it is a link that another user placed in a shared "
                  "folder"});
        EXPECT_EQ(kelpa_test::ReadBytes(strVictim), "victim\n");
        EXPECT_EQ(kelpa_test::LinkedPath(strLink), strVictim);
    }
}

// What another user planted in a shared folder, as that user would plant
// it: a link as a folder of the path, and a file with its set-user-id bit
// for root's output to fill. Neither is written, nor what the link leads to.
TEST_F(KelpaExportWritePathTest, WhatAnotherUserPlantedInASharedFolderIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs the super-user, to act as another user";
    const QString strSetpriv = QStandardPaths::findExecutable("setpriv");
    if (strSetpriv.isEmpty())
        GTEST_SKIP() << "needs setpriv (util-linux) to act as another user";
    const auto asOtherUser = [&](const std::vector<std::string>& command) {
        std::vector<std::string> arguments{
            "--reuid=65534", "--regid=65534", "--clear-groups"};
        arguments.insert(arguments.end(), command.begin(), command.end());
        return RunProgram(strSetpriv.toLocal8Bit().constData(), arguments);
    };
    ASSERT_EQ(chmod(Folder().c_str(), 0755), 0);
    const std::string strShared = File("s");
    const std::string strVictims = File("v");
    ASSERT_EQ(mkdir(strShared.c_str(), 01777), 0);
    ASSERT_EQ(chmod(strShared.c_str(), 01777), 0);
    ASSERT_EQ(mkdir(strVictims.c_str(), 0755), 0);
    const std::string strVictim = strVictims + "/out.csv";
    ASSERT_TRUE(kelpa_test::WriteBytes(strVictim, "VICTIM\n"));
    ASSERT_EQ(
        asOtherUser({"ln", "-s", strVictims, strShared + "/d"}).nExitCode, 0);
    const std::string strPlanted = strShared + "/out.csv";
    ASSERT_EQ(
        asOtherUser({"sh", "-c", "echo theirs >\"$0\" && chmod 4777 \"$0\"",
                        strPlanted})
            .nExitCode,
        0);

    const std::string strThroughLink = strShared + "/d/out.csv";
    ProgramResult run = ExportBytes({"--taps", "5", strThroughLink});
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_EQ(Lines(run),
        std::vector<std::string>{"kelpa-export: will not follow "
            + strThroughLink
            + ": it is a link that another user placed in a shared folder"});
    EXPECT_EQ(kelpa_test::ReadBytes(strVictim), "VICTIM\n");

    run = ExportBytes({"--taps", "5", strPlanted});
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_EQ(Lines(run),
        std::vector<std::string>{"kelpa-export: cannot write " + strPlanted
            + ": " + std::strerror(EACCES)});
    struct stat st;
    ASSERT_EQ(stat(strPlanted.c_str(), &st), 0);
    EXPECT_EQ(kelpa_test::ReadBytes(strPlanted), "theirs\n");
    EXPECT_EQ(st.st_uid, kOtherUser);
    EXPECT_EQ(st.st_mode & 07777, 04777u);
}

// A replaced file never keeps a set-user-id or set-group-id bit: the new
// bytes would run with the rights given to the old ones.
TEST_F(KelpaExportWritePathTest, AReplacedFileLosesItsSetIdBits)
{
    const std::string strTarget = File("out.csv");
    ASSERT_TRUE(kelpa_test::WriteBytes(strTarget, "old\n"));
    ASSERT_EQ(chmod(strTarget.c_str(), 06755), 0);
    const ProgramResult run = ExportBytes({strTarget});
    ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
    struct stat st;
    ASSERT_EQ(stat(strTarget.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
}

// The super-user exporting over another user's file leaves it theirs.
TEST_F(KelpaExportWritePathTest, AReplacedFileKeepsItsOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs the super-user, to write another user's file";
    const std::string strTarget = File("theirs.csv");
    ASSERT_TRUE(kelpa_test::WriteBytes(strTarget, "old\n"));
    ASSERT_EQ(chown(strTarget.c_str(), kOtherUser, kOtherUser), 0);
    ASSERT_EQ(chmod(strTarget.c_str(), 0640), 0);
    const ProgramResult run = ExportBytes({strTarget});
    ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
    struct stat st;
    ASSERT_EQ(stat(strTarget.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kOtherUser);
    EXPECT_EQ(st.st_gid, kOtherUser);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_NE(kelpa_test::ReadBytes(strTarget), "old\n");
}

// The folder's sync after the rename fails: the file is there, but the run
// does not end as a success.
TEST_F(KelpaExportWritePathTest, AFailedSyncOfTheFolderEndsWithStatusTwo)
{
    const std::vector<std::string> environment
        = EnvironmentWith({"LD_PRELOAD=" KELPA_FAILING_FOLDER_SYNC,
            // The sanitizers' runtime would insist on being loaded first.
            "ASAN_OPTIONS=verify_asan_link_order=0"});
    for (const char* pszName : {"sweep.csv", "graph.png"}) {
        const std::string strOut = File(pszName);
        const ProgramResult run = ExportBytes({strOut}, &environment);
        EXPECT_EQ(run.nExitCode, 2);
        EXPECT_EQ(Lines(run),
            std::vector<std::string>{"kelpa-export: wrote " + strOut
                + " but cannot make it last: " + std::strerror(EIO)
                + "; it may not survive a power loss"});
        EXPECT_GT(kelpa_test::Snapshot(strOut).nSize, 0);
    }
}

// The face every picture is drawn in cannot be read, or fails to load as
// the picture is drawn, on the drawing thread or on one that encodes a
// batch: no picture is made in another face's metrics. One line names the
// file and why, the status is 2, and the earlier file stays as it was.
TEST_F(KelpaExportWritePathTest, AFontThatCannotBeReadMakesNoPicture)
{
    const std::string strFont = KELPA_PICTURE_FONT_PATH;
    struct stat st;
    if (stat(strFont.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        GTEST_SKIP() << "IPA Gothic is not installed where the build looks";
    const std::string strCannotRead = "kelpa-export: cannot read the "
                                      "picture's font "
        + strFont + ": " + std::strerror(EIO);
    const std::string strCannotLoad = "kelpa-export: cannot load the "
                                      "picture's font "
        + strFont + " as the picture is drawn; another face would stand in";
    struct Case {
        const char* pszOnly;  // the one open of the face that fails, or all
        std::vector<std::string> arguments;
        const std::string& strLine;
    };
    const Case cases[] = {
        {"", {"graph.png"}, strCannotRead},
        {"", {"graph.svg"}, strCannotRead},
        {"", {"page.pdf"}, strCannotRead},
        {"", {"--taps", "1-3", "batch-%d.png"}, strCannotRead},
        // The exporter's own read passes; the font system's load fails.
        {"2", {"graph.png"}, strCannotLoad},
        {"2", {"graph.svg"}, strCannotLoad},
        {"2", {"page.pdf"}, strCannotLoad},
        {"3", {"--taps", "1-3", "batch-%d.png"}, strCannotLoad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszOnly) + " " + c.arguments.back());
        const std::vector<std::string> environment
            = EnvironmentWith({"LD_PRELOAD=" KELPA_FAILING_FONT_OPEN,
                "KELPA_FAILING_OPEN=" + strFont,
                std::string("KELPA_FAILING_OPEN_ONLY=") + c.pszOnly,
                "ASAN_OPTIONS=verify_asan_link_order=0"});
        std::vector<std::string> arguments = c.arguments;
        arguments.back() = File(arguments.back());
        ASSERT_TRUE(kelpa_test::WriteBytes(File("graph.png"), "old\n"));
        ASSERT_TRUE(kelpa_test::WriteBytes(File("graph.svg"), "old\n"));
        ASSERT_TRUE(kelpa_test::WriteBytes(File("page.pdf"), "old\n"));
        const ProgramResult run = ExportBytes(arguments, &environment);
        EXPECT_EQ(run.nExitCode, 2);
        EXPECT_EQ(Lines(run), std::vector<std::string>{c.strLine});
        for (const char* pszName : {"graph.png", "graph.svg", "page.pdf"})
            EXPECT_EQ(kelpa_test::ReadBytes(File(pszName)), "old\n");
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files),
            QStringList({"graph.png", "graph.svg", "page.pdf"}));
    }

    // The CSV needs no font.
    const std::vector<std::string> environment = EnvironmentWith(
        {"LD_PRELOAD=" KELPA_FAILING_FONT_OPEN, "KELPA_FAILING_OPEN=" + strFont,
            "ASAN_OPTIONS=verify_asan_link_order=0"});
    const ProgramResult csv
        = ExportBytes({"--taps", "20", File("sweep.csv")}, &environment);
    EXPECT_EQ(csv.nExitCode, 0) << csv.err.toStdString();
}

// The same where the disk fails only the first open of the face, as
// strace's fault injection makes it fail.
TEST_F(KelpaExportWritePathTest, AFontWhoseFirstOpenFailsMakesNoPicture)
{
    const std::string strFont = KELPA_PICTURE_FONT_PATH;
    struct stat st;
    if (stat(strFont.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        GTEST_SKIP() << "IPA Gothic is not installed where the build looks";
    if (RunProgram("strace", {"-qq", "-o", "/dev/null", "true"}).nExitCode != 0)
        GTEST_SKIP() << "strace is not installed or may not trace here";
    const std::string strOut = File("page.pdf");
    ASSERT_TRUE(kelpa_test::WriteBytes(strOut, "old\n"));
    const ProgramResult run = RunProgram("strace",
        {"-f", "-qq", "-o", "/dev/null", "-P", strFont, "-e",
            "inject=openat:error=EIO:when=1", KELPA_EXPORT_PATH, "--taps", "20",
            strOut});
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_EQ(Lines(run),
        std::vector<std::string>{"kelpa-export: cannot read the picture's "
                                 "font "
            + strFont + ": " + std::strerror(EIO)});
    EXPECT_EQ(kelpa_test::ReadBytes(strOut), "old\n");
}

// A name's control characters cannot end the line or reach the terminal.
TEST_F(KelpaExportWritePathTest, ControlCharactersInNamesAreShownEscaped)
{
    // 0x9B on its own is CSI to a terminal that reads bytes as Latin-1.
    const std::string strOut = File("gone/a\nkelpa-export: done\x1b[2J\x9b"
                                    "31m.csv");
    const ProgramResult run = ExportBytes({strOut});
    EXPECT_EQ(run.nExitCode, 2);
    const std::string strErr = run.err.toStdString();
    EXPECT_EQ(strErr.find('\n'), strErr.size() - 1) << strErr;
    EXPECT_EQ(strErr.find('\x1b'), std::string::npos) << strErr;
    EXPECT_EQ(strErr.find('\x9b'), std::string::npos) << strErr;
    EXPECT_NE(strErr.find("a\\nkelpa-export: done\\x1b[2J\\x9b31m.csv"),
        std::string::npos)
        << strErr;
}

// The exporter copied into a folder of its own, with what stands beside it
// in its picture module's place.
class PictureModuleInPlace : public KelpaExportWritePathTest {
protected:
    void SetUp() override
    {
        m_strExporter = File("kelpa-export");
        ASSERT_TRUE(QFile::copy(
            KELPA_EXPORT_PATH, QString::fromStdString(m_strExporter)));
        ASSERT_EQ(chmod(m_strExporter.c_str(), 0755), 0);
        m_strModule = File(
            QFileInfo(KELPA_PICTURE_MODULE_PATH).fileName().toStdString());
    }

    // A picture, with at most a minute to make it.
    ProgramResult ExportPicture()
    {
        return RunProgram("timeout", {"60", m_strExporter, File("graph.png")});
    }

    std::string m_strExporter;
    std::string m_strModule;
};

TEST_F(PictureModuleInPlace, AModuleThatIsNoRegularFileIsNotLoaded)
{
    ASSERT_EQ(mkfifo(m_strModule.c_str(), 0644), 0);
    const ProgramResult run = ExportPicture();
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_EQ(Lines(run),
        std::vector<std::string>{"kelpa-export: cannot load the picture "
                                 "module: "
            + m_strModule + " is not a regular file"});
    EXPECT_FALSE(kelpa_test::Snapshot(File("graph.png")).bExists);
}

TEST_F(PictureModuleInPlace, AModuleOfAnotherBuildIsNotUsed)
{
    const struct {
        const char* pszModule;
        const char* pszSaid;
    } cases[] = {
        {KELPA_OTHER_PICTURE_MODULE, " is version 0.9/0, not this exporter's "},
        {KELPA_UNSTATED_PICTURE_MODULE,
            " is of no stated version, not this "
            "exporter's "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszModule);
        QFile::remove(QString::fromStdString(m_strModule));
        ASSERT_TRUE(
            QFile::copy(c.pszModule, QString::fromStdString(m_strModule)));
        const ProgramResult run = ExportPicture();
        EXPECT_EQ(run.nExitCode, 2);
        const std::vector<std::string> lines = Lines(run);
        ASSERT_EQ(lines.size(), 1u) << run.err.toStdString();
        EXPECT_EQ(lines[0].rfind("kelpa-export: cannot load the picture "
                                 "module: "
                          + m_strModule + c.pszSaid,
                      0),
            0u)
            << lines[0];
        EXPECT_FALSE(kelpa_test::Snapshot(File("graph.png")).bExists);
    }
}

}  // namespace
