// The per-user profile and the recent-file list, across a restart.
#include <QByteArray>
#include <cerrno>
#include <cstdio>
#include <gtest/gtest.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/FileWriteCalls_p.h"
#include "framework/app/RecentFileList.h"
#include "tests/app/SmallProgram.h"
#include "tests/support/SmallTmpfs.h"
#include "tests/support/SpecialFiles.h"

namespace apptest {
namespace {

std::string ProfileFile()
{
    return ConfigDir() + "/" + CSmallProgramApp::kRegistryKey + "/Kelpa.ini";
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
    EXPECT_STREQ(app.GetAppName(), "Kelpa");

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

// A save that fails leaves the file byte for byte as it was, and the
// scratch copy that QSettings works on leaves nothing behind.
class ProfileSaveFailureTest : public ProfileTest {
protected:
    void SetUp() override
    {
        m_strScratch = m_folder.MakeFolder("scratch");
        m_strTmpWas = qgetenv("TMPDIR");
        qputenv("TMPDIR", QByteArray::fromStdString(m_strScratch));
    }
    void TearDown() override
    {
        afx::SetFileWriteCalls(afx::RealFileWriteCalls());
        ProfileTest::TearDown();
        qputenv("TMPDIR", m_strTmpWas);
        unlink(ProfileFile().c_str());
    }

    // Starts with a profile of one entry, and one file opened that the
    // recent-file list saves at exit.
    void StartWithAProfile()
    {
        ASSERT_TRUE(Start());
        ClearRecentFiles();
        ASSERT_TRUE(TestApp().WriteProfileString("Test", "Name", "before"));
        m_strDocument = m_folder.Write("a.kel", "a");
        ASSERT_NE(TestApp().OpenDocumentFile(m_strDocument.c_str()), nullptr);
        ASSERT_FALSE(kelpa_test::FolderEntries(m_strScratch).empty());
        m_strBefore = ReadAll(ProfileFile());
        ASSERT_NE(m_strBefore.find("Name=before"), std::string::npos);
    }

    void ExpectFailedSavesKeepTheFile()
    {
        EXPECT_FALSE(TestApp().WriteProfileString(
            "Test", "Name", std::string(8192, 'x').c_str()));
        EXPECT_FALSE(TestApp().WriteProfileInt("Test", "Count", 42));
        EXPECT_EQ(ReadAll(ProfileFile()), m_strBefore);
        // The profile reads as the file does.
        EXPECT_EQ(TestApp().GetProfileString("Test", "Name").Str(), "before");
        EXPECT_EQ(TestApp().GetProfileInt("Test", "Count", -1), UINT(-1));
        // Exit saves the recent-file list, which now holds a.kel.
        Stop();
        EXPECT_EQ(ReadAll(ProfileFile()), m_strBefore);
        EXPECT_EQ(kelpa_test::FolderEntries(m_strScratch),
            std::vector<std::string>{});
        EXPECT_EQ(kelpa_test::FolderEntries(
                      ConfigDir() + "/" + CSmallProgramApp::kRegistryKey),
            std::vector<std::string>{"Kelpa.ini"});
    }

    std::string m_strScratch;
    QByteArray m_strTmpWas;
    std::string m_strDocument;
    std::string m_strBefore;
};

int g_nRenameErrno = 0;

int FailingRenameOfTheProfile(const char* pszFrom, const char* pszTo)
{
    const std::string_view to(pszTo);
    if (to.size() >= 10 && to.substr(to.size() - 10) == "/Kelpa.ini") {
        errno = g_nRenameErrno;
        return -1;
    }
    return rename(pszFrom, pszTo);
}

TEST_F(ProfileSaveFailureTest, WhenTheLastStepOfTheWriteFails)
{
    StartWithAProfile();
    afx::FileWriteCalls calls = afx::RealFileWriteCalls();
    calls.pfnRename = &FailingRenameOfTheProfile;
    g_nRenameErrno = EIO;
    afx::SetFileWriteCalls(calls);
    ExpectFailedSavesKeepTheFile();
}

// The file lives on a file system with no space left.
TEST_F(ProfileSaveFailureTest, OnAFullDisk)
{
    kelpa_test::SmallTmpfs disk;
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.WhyNotMounted();
    const std::string strOnDisk = disk.Path() + "/Kelpa.ini";
    mkdir((ConfigDir() + "/" + CSmallProgramApp::kRegistryKey).c_str(), 0700);
    unlink(ProfileFile().c_str());
    ASSERT_EQ(symlink(strOnDisk.c_str(), ProfileFile().c_str()), 0);

    StartWithAProfile();
    ASSERT_TRUE(disk.LeaveFree(0));
    ExpectFailedSavesKeepTheFile();
    EXPECT_EQ(kelpa_test::FolderEntries(disk.Path()),
        (std::vector<std::string>{"Kelpa.ini", "filler"}));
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
    EXPECT_EQ(FrameTitle(), std::string(kShiftJisShown) + " - Kelpa");
}

TEST_F(ProfileTest, ARecentFileListOfTextAsEarlierRunsWroteItStillReads)
{
    const std::string strJapanese = m_folder.Write("移動平均.kel", "x");
    const std::string strPlain = m_folder.Write("plain.kel", "x");
    ASSERT_TRUE(Start());
    Stop();
    mkdir((ConfigDir() + "/" + CSmallProgramApp::kRegistryKey).c_str(), 0700);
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
