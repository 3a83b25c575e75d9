// The per-user profile and the recent-file list, across a restart.
#include <QByteArray>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "files/FileWriteCalls_p.h"
#include "framework/app/RecentFileList.h"
#include "tests/app/SmallProgram.h"
#include "tests/support/SmallTmpfs.h"
#include "tests/support/SpecialFiles.h"

namespace apptest {
namespace {

// The folder of the small program's profile, and the profile itself.
std::string ProfileFolder()
{
    return ConfigDir() + "/" + CSmallProgramApp::kRegistryKey;
}

std::string ProfileFile()
{
    return ProfileFolder() + "/Sample.ini";
}

class ProfileTest : public AppFixture { };

// Empties the recent-file list that earlier tests left in the profile.
void ClearRecentFiles()
{
    CRecentFileList* pList = TestApp().GetRecentFileList();
    ASSERT_NE(pList, nullptr);
    while (!(*pList)[0].IsEmpty())
        pList->Remove(0);
}

TEST_F(ProfileTest, ValuesLiveInTheUsersConfigurationFolder)
{
    ASSERT_TRUE(Start());
    CWinApp& app = TestApp();
    EXPECT_STREQ(app.GetAppName(), "Sample");

    EXPECT_EQ(app.GetProfileString("Test", "Name", "none").Str(), "none");
    EXPECT_EQ(app.GetProfileInt("Test", "Count", -3), UINT(-3));
    ASSERT_TRUE(app.WriteProfileString("Test", "Name", "移動平均"));
    ASSERT_TRUE(app.WriteProfileInt("Test", "Count", 42));
    EXPECT_EQ(app.GetProfileString("Test", "Name").Str(), "移動平均");
    EXPECT_EQ(app.GetProfileInt("Test", "Count", 0), 42u);
    EXPECT_NE(ReadAll(ProfileFile()).find("Count=42"), std::string::npos);

    ASSERT_TRUE(app.WriteProfileString("Test", "Name", nullptr));
    EXPECT_EQ(app.GetProfileString("Test", "Name", "gone").Str(), "gone");
    EXPECT_EQ(app.GetProfileInt("Test", "Count", 0), 42u);
    ASSERT_TRUE(app.WriteProfileString("Test", nullptr, nullptr));
    EXPECT_EQ(app.GetProfileInt("Test", "Count", 5), 5u);
}

// The file holds what QSettings' INI format has always held, byte for byte,
// so that a profile of any earlier run reads and is written the same way.
TEST_F(ProfileTest, TheFileIsInTheFormatEarlierRunsWroteAndRead)
{
    ASSERT_TRUE(Start());
    CWinApp& app = TestApp();
    ASSERT_TRUE(app.WriteProfileString("Recent File List", nullptr, nullptr));
    ASSERT_TRUE(app.WriteProfileString("Settings", nullptr, nullptr));
    ASSERT_TRUE(app.WriteProfileString("Test", nullptr, nullptr));
    const struct {
        const char* pszEntry;
        const char* pszValue;
    } entries[] = {
        {"File1", "/tmp/移動平均.kel"},
        {"File2", "/tmp/\x83\x5e\x83\x76.kel"},  // Shift_JIS
        {"File3", "/tmp/a=b;c, \"d\"\\e\tf"},
    };
    for (const auto& e : entries)
        ASSERT_TRUE(
            app.WriteProfileString("Recent File List", e.pszEntry, e.pszValue));
    ASSERT_TRUE(app.WriteProfileInt("Settings", "PreviewPages", 2));
    ASSERT_TRUE(app.WriteProfileString("Test", "Name With Space", ""));
    const std::string strExpected = R"ini([Recent%20File%20List]
File1=/tmp/移動平均.kel
File2=@ByteArray(/tmp/\x83^\x83v.kel)
File3="/tmp/a=b;c, \"d\"\\e\tf"

[Settings]
PreviewPages=2

[Test]
Name%20With%20Space=
)ini";
    EXPECT_EQ(ReadAll(ProfileFile()), strExpected);

    // And it reads back the same from the file alone.
    Stop();
    ASSERT_TRUE(kelpa_test::WriteBytes(ProfileFile(), strExpected));
    ASSERT_TRUE(Start());
    for (const auto& e : entries) {
        EXPECT_EQ(
            TestApp().GetProfileString("Recent File List", e.pszEntry).Str(),
            e.pszValue);
    }
    EXPECT_EQ(TestApp().GetProfileInt("Settings", "PreviewPages", 0), 2u);
    EXPECT_EQ(
        TestApp().GetProfileString("Test", "Name With Space", "none").Str(),
        "");
}

// Another program, or another instance, may change the file at any time:
// what it wrote is read, and kept by the next save.
TEST_F(ProfileTest, WhatAnotherProgramWritesMeanwhileIsReadAndKept)
{
    ASSERT_TRUE(Start());
    CWinApp& app = TestApp();
    ASSERT_TRUE(app.WriteProfileString("Test", nullptr, nullptr));
    ASSERT_TRUE(app.WriteProfileString("Test", "Mine", "1"));
    // The second change keeps the file's size, within the same instant.
    for (const char* pszTheirs : {"2", "3"}) {
        ASSERT_TRUE(kelpa_test::WriteBytes(ProfileFile(),
            std::string("[Test]\nMine=1\nTheirs=") + pszTheirs + "\n"));
        EXPECT_EQ(app.GetProfileString("Test", "Theirs").Str(), pszTheirs);
    }
    ASSERT_TRUE(app.WriteProfileString("Test", "Mine", "4"));
    EXPECT_NE(ReadAll(ProfileFile()).find("[Test]\nMine=4\nTheirs=3\n"),
        std::string::npos)
        << ReadAll(ProfileFile());
}

// The lines the program wrote on standard error (Qt's own notes of the
// off-screen platform left out).
class StandardError {
public:
    StandardError() { testing::internal::CaptureStderr(); }
    ~StandardError()
    {
        if (!m_bTaken)
            testing::internal::GetCapturedStderr();
    }
    std::vector<std::string> Lines()
    {
        m_bTaken = true;
        const std::string text = testing::internal::GetCapturedStderr();
        std::vector<std::string> lines;
        std::size_t nStart = 0;
        while (nStart < text.size()) {
            std::size_t nEnd = text.find('\n', nStart);
            if (nEnd == std::string::npos)
                nEnd = text.size();
            const std::string strLine = text.substr(nStart, nEnd - nStart);
            if (strLine.rfind("Sample", 0) == 0)
                lines.push_back(strLine);
            nStart = nEnd + 1;
        }
        return lines;
    }

private:
    bool m_bTaken = false;
};

bool HasText(const std::string& strLine, const char* pszText)
{
    return strLine.find(pszText) != std::string::npos;
}

constexpr char kNotSaved[] = "に保存できませんでした";
constexpr char kNotRead[] = "既定の設定で始めます";

// A save that fails leaves the file byte for byte as it was, says why in
// one line, and leaves nothing behind.
class ProfileSaveFailureTest : public ProfileTest {
protected:
    void TearDown() override
    {
        afx::SetFileWriteCalls(afx::RealFileWriteCalls());
        ProfileTest::TearDown();
        unlink(ProfileFile().c_str());
    }

    // Starts with a profile of one entry and one file opened, which is in
    // the profile at once.
    void StartWithAProfile()
    {
        ASSERT_TRUE(Start());
        ClearRecentFiles();
        ASSERT_TRUE(TestApp().WriteProfileString("Test", "Name", "before"));
        m_strDocument = m_folder.Write("a.kel", "a");
        ASSERT_NE(TestApp().OpenDocumentFile(m_strDocument.c_str()), nullptr);
        m_strBefore = ReadAll(ProfileFile());
        ASSERT_NE(m_strBefore.find("Name=before"), std::string::npos);
        ASSERT_NE(m_strBefore.find("File1=" + m_strDocument), std::string::npos)
            << m_strBefore;
    }

    void ExpectFailedSavesKeepTheFile()
    {
        StandardError err;
        EXPECT_FALSE(TestApp().WriteProfileString(
            "Test", "Name", std::string(8192, 'x').c_str()));
        EXPECT_FALSE(TestApp().WriteProfileInt("Test", "Count", 42));
        // Opening a file saves the recent-file list, and exit tries again.
        const std::string strOther = m_folder.Write("b.kel", "b");
        ASSERT_NE(TestApp().OpenDocumentFile(strOther.c_str()), nullptr);
        EXPECT_EQ(ReadAll(ProfileFile()), m_strBefore);
        // The profile reads as the file does.
        EXPECT_EQ(TestApp().GetProfileString("Test", "Name").Str(), "before");
        EXPECT_EQ(TestApp().GetProfileInt("Test", "Count", -1), UINT(-1));
        Stop();
        EXPECT_EQ(ReadAll(ProfileFile()), m_strBefore);
        EXPECT_EQ(kelpa_test::FolderEntries(ProfileFolder()),
            std::vector<std::string>{"Sample.ini"});

        // Each failed save said so, once, with the file's name.
        const std::vector<std::string> lines = err.Lines();
        ASSERT_EQ(lines.size(), 4u);
        for (const std::string& strLine : lines) {
            EXPECT_EQ(strLine.rfind("Sample: ", 0), 0u) << strLine;
            EXPECT_TRUE(HasText(strLine, kNotSaved)) << strLine;
            EXPECT_TRUE(HasText(strLine, "Sample.ini")) << strLine;
        }
        // The window's user was told once in the run, with the reason.
        ASSERT_EQ(m_messages.Texts().size(), 1u)
            << testing::PrintToString(m_messages.Texts());
        const std::string strBox = m_messages.Texts()[0];
        EXPECT_TRUE(HasText(strBox, kNotSaved)) << strBox;
        EXPECT_TRUE(HasText(strBox, ProfileFile().c_str())) << strBox;
        EXPECT_TRUE(HasText(strBox, m_pszReason)) << strBox;
    }

    const char* m_pszReason = "";

    std::string m_strDocument;
    std::string m_strBefore;
};

int g_nRenameErrno = 0;

int FailingRenameOfTheProfile(
    int nFromFolder, const char* pszFrom, int nToFolder, const char* pszTo)
{
    if (std::string_view(pszTo) == "Sample.ini") {
        errno = g_nRenameErrno;
        return -1;
    }
    return renameat(nFromFolder, pszFrom, nToFolder, pszTo);
}

TEST_F(ProfileSaveFailureTest, WhenTheLastStepOfTheWriteFails)
{
    StartWithAProfile();
    afx::FileWriteCalls calls = afx::RealFileWriteCalls();
    calls.pfnRename = &FailingRenameOfTheProfile;
    g_nRenameErrno = EIO;
    afx::SetFileWriteCalls(calls);
    m_pszReason = "Input/output error";
    ExpectFailedSavesKeepTheFile();
}

// The file lives on a file system with no space left.
TEST_F(ProfileSaveFailureTest, OnAFullDisk)
{
    kelpa_test::SmallTmpfs disk;
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.WhyNotMounted();
    const std::string strOnDisk = disk.Path() + "/Sample.ini";
    mkdir(ProfileFolder().c_str(), 0700);
    unlink(ProfileFile().c_str());
    ASSERT_EQ(symlink(strOnDisk.c_str(), ProfileFile().c_str()), 0);

    StartWithAProfile();
    ASSERT_TRUE(disk.LeaveFree(0));
    m_pszReason = "No space left on device";
    ExpectFailedSavesKeepTheFile();
    EXPECT_EQ(kelpa_test::FolderEntries(disk.Path()),
        (std::vector<std::string>{"Sample.ini", "filler"}));
}

// A run that has nothing to keep leaves no profile, nor its folder.
TEST_F(ProfileTest, ARunWithNothingToKeepMakesNoProfile)
{
    const std::string strFolder = ProfileFolder();
    kelpa_test::RemoveTree(strFolder);
    ASSERT_TRUE(Start());
    Stop();
    EXPECT_FALSE(Exists(strFolder));
}

// Saving needs no folder but the profile's own: the temporary folder may
// be missing, no folder, or closed to this user.
TEST_F(ProfileTest, SavingNeedsNoTemporaryFolder)
{
    const std::string strFile = m_folder.Write("tmp-file", "x");
    const std::string strClosed = m_folder.MakeFolder("closed");
    chmod(strClosed.c_str(), 0500);
    const QByteArray tmpWas = qgetenv("TMPDIR");
    for (const std::string& strTmp :
        {m_folder.File("missing"), strFile, strClosed}) {
        SCOPED_TRACE(strTmp);
        qputenv("TMPDIR", QByteArray::fromStdString(strTmp));
        ASSERT_TRUE(Start());
        ClearRecentFiles();
        const std::string strDocument = m_folder.Write("doc.kel", "d");
        StandardError err;
        ASSERT_NE(TestApp().OpenDocumentFile(strDocument.c_str()), nullptr);
        EXPECT_TRUE(TestApp().WriteProfileString("Test", "Tmp", "saved"));
        EXPECT_TRUE(err.Lines().empty());
        const std::string strProfile = ReadAll(ProfileFile());
        EXPECT_TRUE(HasText(strProfile, ("File1=" + strDocument).c_str()))
            << strProfile;
        EXPECT_TRUE(HasText(strProfile, "Tmp=saved")) << strProfile;
        Stop();
    }
    qputenv("TMPDIR", tmpWas);
}

// A pipe, folder, socket or device where the profile should be is never
// opened, so it cannot hold the program up; the program starts with the
// defaults, says so once, and replaces nothing.
class ProfileNotARegularFile
    : public ProfileTest,
      public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        ProfileTest::TearDown();
        kelpa_test::RemoveTree(ProfileFolder());
    }
};

TEST_P(ProfileNotARegularFile, IsNeitherOpenedNorReplaced)
{
    mkdir(ProfileFolder().c_str(), 0700);
    unlink(ProfileFile().c_str());
    if (!kelpa_test::MakeOddTarget(GetParam(), ProfileFile()))
        GTEST_SKIP() << "cannot make a " << GetParam() << " here";
    const kelpa_test::FileSnapshot before = kelpa_test::Snapshot(ProfileFile());
    const std::string strDocument = m_folder.Write("doc.kel", "d");
    {
        StandardError err;
        ASSERT_TRUE(Start());
        const std::vector<std::string> lines = err.Lines();
        ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
        EXPECT_EQ(lines[0].rfind("Sample: ", 0), 0u) << lines[0];
        EXPECT_TRUE(HasText(lines[0], kNotRead)) << lines[0];
        EXPECT_TRUE(HasText(lines[0], "Sample.ini")) << lines[0];
    }
    EXPECT_TRUE((*TestApp().GetRecentFileList())[0].IsEmpty());
    EXPECT_EQ(TestApp().GetProfileInt("Settings", "PreviewPages", 7), 7u);
    {
        StandardError err;
        EXPECT_FALSE(TestApp().WriteProfileString("Test", "Name", "x"));
        ASSERT_NE(TestApp().OpenDocumentFile(strDocument.c_str()), nullptr);
        const std::vector<std::string> lines = err.Lines();
        ASSERT_EQ(lines.size(), 2u);
        for (const std::string& strLine : lines)
            EXPECT_TRUE(HasText(strLine, kNotSaved)) << strLine;
    }
    // The list still shows what was opened.
    EXPECT_EQ((*TestApp().GetRecentFileList())[0].Str(), strDocument);
    Stop();
    EXPECT_EQ(kelpa_test::Snapshot(ProfileFile()), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProfileNotARegularFile,
    ::testing::Values(
        "pipe", "folder", "socket", "link to a pipe", "link to a device"),
    [](const auto& info) { return CaseName(info.param); });

// Counts the profile's writes: each is one rename onto it.
int g_nProfileWrites = 0;

int CountingRename(
    int nFromFolder, const char* pszFrom, int nToFolder, const char* pszTo)
{
    if (std::string_view(pszTo) == "Sample.ini")
        ++g_nProfileWrites;
    return renameat(nFromFolder, pszFrom, nToFolder, pszTo);
}

// What a user does changes the profile in one write, or none when nothing
// changed; exit writes only what was not saved yet.
TEST_F(ProfileTest, EachActionWritesTheFileAtMostOnce)
{
    ASSERT_TRUE(Start());
    ClearRecentFiles();
    std::vector<std::string> documents;
    for (const char* pszName : {"1.kel", "2.kel", "3.kel", "4.kel", "5.kel"})
        documents.push_back(m_folder.Write(pszName, "x"));
    ASSERT_NE(TestApp().OpenDocumentFile(documents[0].c_str()), nullptr);

    afx::FileWriteCalls calls = afx::RealFileWriteCalls();
    calls.pfnRename = &CountingRename;
    afx::SetFileWriteCalls(calls);
    const struct {
        const char* pszAction;
        std::function<void()> act;
        int nWrites;
    } actions[] = {
        {"open another file",
            [&] { TestApp().OpenDocumentFile(documents[1].c_str()); }, 1},
        {"open four more, one by one",
            [&] {
                for (std::size_t i = 2; i < documents.size(); ++i)
                    TestApp().OpenDocumentFile(documents[i].c_str());
                TestApp().OpenDocumentFile(documents[1].c_str());
            },
            4},
        {"save under the same name, first in the list already",
            [&] { SendCommand(ID_FILE_SAVE); }, 0},
        {"exit with nothing left to save", [&] { Stop(); }, 0},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.pszAction);
        g_nProfileWrites = 0;
        action.act();
        EXPECT_EQ(g_nProfileWrites, action.nWrites);
    }
    afx::SetFileWriteCalls(afx::RealFileWriteCalls());
    const std::string strProfile = ReadAll(ProfileFile());
    EXPECT_TRUE(HasText(strProfile,
        ("File1=" + documents[1] + "\nFile2=" + documents[4]
            + "\nFile3=" + documents[3] + "\nFile4=" + documents[2] + "\n")
            .c_str()))
        << strProfile;
}

// Another copy of the program saves its own names in the list meanwhile:
// this copy's next save keeps them, and shows them.
TEST_F(ProfileTest, ASaveKeepsWhatAnotherCopySavedMeanwhile)
{
    const std::string strMine = m_folder.Write("mine.kel", "m");
    const std::string strNext = m_folder.Write("next.kel", "n");
    ASSERT_TRUE(Start());
    ClearRecentFiles();
    ASSERT_NE(TestApp().OpenDocumentFile(strMine.c_str()), nullptr);
    // The other copy opened two files since, one of them this one's.
    ASSERT_TRUE(kelpa_test::WriteBytes(ProfileFile(),
        "[Recent%20File%20List]\nFile1=/elsewhere/theirs.kel\nFile2=" + strMine
            + "\n"));
    ASSERT_NE(TestApp().OpenDocumentFile(strNext.c_str()), nullptr);

    const std::string strExpected = "[Recent%20File%20List]\nFile1=" + strNext
        + "\nFile2=/elsewhere/theirs.kel\nFile3=" + strMine + "\n";
    EXPECT_TRUE(HasText(ReadAll(ProfileFile()), strExpected.c_str()))
        << ReadAll(ProfileFile());
    CRecentFileList& list = *TestApp().GetRecentFileList();
    EXPECT_EQ(list[0].Str(), strNext);
    EXPECT_EQ(list[1].Str(), "/elsewhere/theirs.kel");
    EXPECT_EQ(list[2].Str(), strMine);
    EXPECT_TRUE(list[3].IsEmpty());
    // A file that is gone leaves the list, and only it.
    ASSERT_EQ(unlink(strMine.c_str()), 0);
    SendCommand(ID_FILE_MRU_FILE3);
    const std::string strProfile = ReadAll(ProfileFile());
    EXPECT_TRUE(HasText(strProfile,
        ("File1=" + strNext + "\nFile2=/elsewhere/theirs.kel\n").c_str()))
        << strProfile;
    EXPECT_FALSE(HasText(strProfile, "File3=")) << strProfile;
}

// Every copy of the program reads, changes and writes the profile under
// an advisory lock of its folder. A save waits briefly while another holds
// it; held longer, the change is made at the next save, and the window
// goes on meanwhile.
TEST_F(ProfileTest, ASaveWhileAnotherCopyHoldsTheLockIsMadeLater)
{
    ASSERT_TRUE(Start());
    ClearRecentFiles();
    ASSERT_TRUE(TestApp().WriteProfileString("Test", "Lock", "before"));
    const std::string strFolder = ProfileFolder();
    const int nFd = open(strFolder.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(nFd, 0);

    // Let go at once: the save waits for it.
    ASSERT_EQ(flock(nFd, LOCK_EX), 0);
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        flock(nFd, LOCK_UN);
    });
    const BOOL bSaved = TestApp().WriteProfileString("Test", "Lock", "soon");
    other.join();
    EXPECT_TRUE(bSaved);
    EXPECT_TRUE(HasText(ReadAll(ProfileFile()), "Lock=soon"));

    // Held on: a change and the opening of a file each go on after a
    // moment, say why, and the file stays as it is.
    ASSERT_EQ(flock(nFd, LOCK_EX), 0);
    const std::string strBefore = ReadAll(ProfileFile());
    const std::string strDocument = m_folder.Write("locked.kel", "x");
    StandardError err;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(TestApp().WriteProfileString("Test", "Lock", "later"));
    ASSERT_NE(TestApp().OpenDocumentFile(strDocument.c_str()), nullptr);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(elapsed, std::chrono::seconds(2));
    EXPECT_EQ(ReadAll(ProfileFile()), strBefore);
    // The change shows meanwhile, as the list does.
    EXPECT_EQ(TestApp().GetProfileString("Test", "Lock").Str(), "later");
    EXPECT_EQ((*TestApp().GetRecentFileList())[0].Str(), strDocument);

    // The reason names the lock and who holds it: this test program.
    char szProgram[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", szProgram, sizeof szProgram - 1), 0);
    const std::string strHolder
        = "ﾌﾟﾛｾｽ " + std::to_string(getpid()) + "、" + szProgram;
    const std::vector<std::string> lines = err.Lines();
    ASSERT_EQ(lines.size(), 2u) << testing::PrintToString(lines);
    for (const std::string& strLine : lines) {
        EXPECT_TRUE(HasText(strLine, "あとで保存します")) << strLine;
        EXPECT_TRUE(HasText(strLine, ("「" + strFolder + "」のﾛｯｸ").c_str()))
            << strLine;
        EXPECT_TRUE(HasText(strLine, strHolder.c_str())) << strLine;
    }
    // Nothing failed yet, so there is no box.
    EXPECT_TRUE(m_messages.Texts().empty());

    // Let go, the last save of the run makes both changes.
    close(nFd);
    Stop();
    const std::string strAfter = ReadAll(ProfileFile());
    EXPECT_TRUE(HasText(strAfter, "Lock=later")) << strAfter;
    EXPECT_TRUE(HasText(strAfter, ("File1=" + strDocument).c_str()))
        << strAfter;
    EXPECT_TRUE(m_messages.Texts().empty());
}

// A file that is no profile (bytes that are not text, or more than any
// profile holds) is kept under another name, never over an earlier one;
// the run starts with the defaults, says so once in the window, and saves
// a fresh profile beside it.
struct NoProfileCase {
    const char* pszName;
    std::string bytes;
    bool bEarlierOneThere;
    friend void PrintTo(const NoProfileCase& c, std::ostream* pOut)
    {
        *pOut << c.pszName;
    }
};

class ProfileThatIsNoProfile
    : public ProfileTest,
      public ::testing::WithParamInterface<NoProfileCase> {
protected:
    void TearDown() override
    {
        ProfileTest::TearDown();
        kelpa_test::RemoveTree(ProfileFolder());
    }
};

std::string RandomBytes()
{
    std::string bytes;
    unsigned nState = 12345;
    for (int i = 0; i < 4096; ++i) {
        nState = nState * 1103515245u + 12345u;
        bytes += static_cast<char>(nState >> 16);
    }
    return bytes;
}

std::string TextOverTheLimit()
{
    std::string bytes = "[Recent%20File%20List]\nFile1=/tmp/big.kel\n[Big]\n";
    while (bytes.size() <= 1024 * 1024)
        bytes += "k" + std::to_string(bytes.size()) + "=value\n";
    return bytes;
}

TEST_P(ProfileThatIsNoProfile, IsKeptAsideAndTheRunStartsAfresh)
{
    kelpa_test::RemoveTree(ProfileFolder());
    mkdir(ProfileFolder().c_str(), 0700);
    ASSERT_TRUE(kelpa_test::WriteBytes(ProfileFile(), GetParam().bytes));
    const std::string strEarlier = ProfileFile() + ".bad";
    if (GetParam().bEarlierOneThere) {
        ASSERT_TRUE(kelpa_test::WriteBytes(strEarlier, "earlier"));
    }
    const std::string strAside
        = GetParam().bEarlierOneThere ? strEarlier + ".2" : strEarlier;

    StandardError err;
    ASSERT_TRUE(Start());
    EXPECT_TRUE((*TestApp().GetRecentFileList())[0].IsEmpty());
    EXPECT_EQ(ReadAll(strAside), GetParam().bytes);
    EXPECT_FALSE(Exists(ProfileFile()));
    const std::vector<std::string> lines = err.Lines();
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_TRUE(HasText(lines[0], kNotRead)) << lines[0];
    EXPECT_TRUE(HasText(lines[0], strAside.c_str())) << lines[0];
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    const std::string strBox = m_messages.Texts()[0];
    EXPECT_TRUE(HasText(strBox, kNotRead)) << strBox;
    EXPECT_TRUE(HasText(strBox, ("「" + strAside + "」").c_str())) << strBox;
    EXPECT_TRUE(HasText(strBox,
        GetParam().bytes.size() > 1024 * 1024 ? "大きすぎます"
                                              : "ﾃｷｽﾄではない"))
        << strBox;

    const std::string strDocument = m_folder.Write("fresh.kel", "x");
    ASSERT_NE(TestApp().OpenDocumentFile(strDocument.c_str()), nullptr);
    Stop();
    EXPECT_TRUE(
        HasText(ReadAll(ProfileFile()), ("File1=" + strDocument).c_str()));
    EXPECT_EQ(ReadAll(strAside), GetParam().bytes);
    if (GetParam().bEarlierOneThere) {
        EXPECT_EQ(ReadAll(strEarlier), "earlier");
    }
    EXPECT_EQ(m_messages.Texts().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProfileThatIsNoProfile,
    ::testing::Values(NoProfileCase{"random bytes", RandomBytes(), false},
        NoProfileCase{"text over a mebibyte", TextOverTheLimit(), false},
        NoProfileCase{"beside an earlier one", RandomBytes(), true}),
    [](const auto& info) { return CaseName(info.param.pszName); });

// A print from the command line has no one to answer a box: the profile's
// trouble goes to standard error alone there.
TEST_F(ProfileTest, APrintFromTheCommandLineTellsProfileTroubleOnStderrOnly)
{
    kelpa_test::RemoveTree(ProfileFolder());
    mkdir(ProfileFolder().c_str(), 0700);
    ASSERT_TRUE(kelpa_test::WriteBytes(ProfileFile(), RandomBytes()));
    const std::string strDocument = m_folder.Write("print.kel", "x");
    StandardError err;
    EXPECT_FALSE(Start({"/p", strDocument}));
    EXPECT_EQ(CSmallProgramView::s_prints.size(), 1u);
    Stop();
    EXPECT_TRUE(m_messages.Texts().empty())
        << testing::PrintToString(m_messages.Texts());
    const std::vector<std::string> lines = err.Lines();
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_TRUE(HasText(lines[0], kNotRead)) << lines[0];
    kelpa_test::RemoveTree(ProfileFolder());
}

TEST(RecentFileListTest, NewestFirstWithoutDuplicatesAndAtMostItsSize)
{
    CRecentFileList list(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 3);
    list.Add("/a");
    list.Add("/b");
    list.Add("/c");
    list.Add("/b");  // moves up, nothing falls off
    EXPECT_EQ(list[0].Str(), "/b");
    EXPECT_EQ(list[1].Str(), "/c");
    EXPECT_EQ(list[2].Str(), "/a");
    list.Add("/d");  // the oldest falls off
    EXPECT_EQ(list[0].Str(), "/d");
    EXPECT_EQ(list[1].Str(), "/b");
    EXPECT_EQ(list[2].Str(), "/c");
    list.Remove(1);
    EXPECT_EQ(list[0].Str(), "/d");
    EXPECT_EQ(list[1].Str(), "/c");
    EXPECT_TRUE(list[2].IsEmpty());
    EXPECT_EQ(list.GetSize(), 3);
}

TEST_F(ProfileTest, RecentFilesSurviveARestart)
{
    ASSERT_TRUE(Start());
    // Start from an empty list whatever earlier tests left.
    CRecentFileList* pOldList = TestApp().GetRecentFileList();
    ASSERT_NE(pOldList, nullptr);
    while (!(*pOldList)[0].IsEmpty())
        pOldList->Remove(0);
    Stop();
    ASSERT_TRUE(Start());

    const std::string strA = m_folder.Write("a.dat", "a");
    const std::string strB = m_folder.Write("b.dat", "b");
    const std::string strC = m_folder.File("c.dat");
    ASSERT_NE(TestApp().OpenDocumentFile(strA.c_str()), nullptr);
    ASSERT_NE(TestApp().OpenDocumentFile(strB.c_str()), nullptr);
    m_fileDialog.Answer(strC);
    SendCommand(ID_FILE_SAVE_AS);
    ASSERT_TRUE(m_messages.Texts().empty());
    Stop();

    // ExitInstance wrote the list to the file on disk.
    const std::string strProfile = ReadAll(ProfileFile());
    EXPECT_NE(strProfile.find("File1=" + strC), std::string::npos)
        << strProfile;
    EXPECT_NE(strProfile.find("File3=" + strA), std::string::npos)
        << strProfile;

    ASSERT_TRUE(Start());
    CRecentFileList* pList = TestApp().GetRecentFileList();
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetSize(), 4);
    EXPECT_EQ((*pList)[0].Str(), strC);
    EXPECT_EQ((*pList)[1].Str(), strB);
    EXPECT_EQ((*pList)[2].Str(), strA);
    EXPECT_TRUE((*pList)[3].IsEmpty());
}

TEST_F(ProfileTest, ANameThatIsNotUtf8OpensFromTheRecentFileListAfterARestart)
{
    const std::string strPath = m_folder.Write(kShiftJisName, "x");
    ASSERT_TRUE(Start());
    ClearRecentFiles();
    ASSERT_NE(TestApp().OpenDocumentFile(strPath.c_str()), nullptr);
    Stop();
    // Kept as its bytes, with nothing replaced on the way.
    EXPECT_EQ(ReadAll(ProfileFile()).find("\xEF\xBF\xBD"), std::string::npos);

    ASSERT_TRUE(Start());
    ASSERT_EQ((*TestApp().GetRecentFileList())[0].Str(), strPath);
    SendCommand(ID_FILE_MRU_FILE1);
    EXPECT_TRUE(m_messages.Texts().empty());
    EXPECT_EQ(Doc()->GetPathName().Str(), strPath);
    EXPECT_EQ(FrameTitle(), std::string(kShiftJisShown) + " - Sample");
}

TEST_F(ProfileTest, ARecentFileListOfTextAsEarlierRunsWroteItStillReads)
{
    const std::string strJapanese = m_folder.Write("移動平均.kel", "x");
    const std::string strPlain = m_folder.Write("plain.kel", "x");
    ASSERT_TRUE(Start());
    Stop();
    mkdir(ProfileFolder().c_str(), 0700);
    ASSERT_TRUE(kelpa_test::WriteBytes(ProfileFile(),
        "[Recent%20File%20List]\nFile1=" + strJapanese + "\nFile2=" + strPlain
            + "\n"));

    ASSERT_TRUE(Start());
    CRecentFileList* pList = TestApp().GetRecentFileList();
    EXPECT_EQ((*pList)[0].Str(), strJapanese);
    EXPECT_EQ((*pList)[1].Str(), strPlain);
    EXPECT_TRUE((*pList)[2].IsEmpty());
    SendCommand(ID_FILE_MRU_FILE2);
    EXPECT_EQ(Doc()->GetPathName().Str(), strPlain);
    EXPECT_EQ((*pList)[0].Str(), strPlain);
    Stop();
    // Names that are text stay text, readable as before.
    EXPECT_NE(
        ReadAll(ProfileFile()).find("File2=" + strJapanese), std::string::npos)
        << ReadAll(ProfileFile());
}

TEST_F(ProfileTest, ARecentFileThatIsGoneLeavesTheListWithOneMessage)
{
    const std::string strKept = m_folder.Write("kept.kel", "x");
    const std::string strGone = m_folder.Write("gone.kel", "x");
    ASSERT_TRUE(Start());
    ClearRecentFiles();
    ASSERT_NE(TestApp().OpenDocumentFile(strGone.c_str()), nullptr);
    ASSERT_NE(TestApp().OpenDocumentFile(strKept.c_str()), nullptr);
    ASSERT_EQ(unlink(strGone.c_str()), 0);

    SendCommand(ID_FILE_MRU_FILE2);
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    EXPECT_NE(m_messages.Texts()[0].find(strGone), std::string::npos);
    CRecentFileList* pList = TestApp().GetRecentFileList();
    EXPECT_EQ((*pList)[0].Str(), strKept);
    EXPECT_TRUE((*pList)[1].IsEmpty());
}

}  // namespace
}  // namespace apptest
