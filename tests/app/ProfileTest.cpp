// The per-user profile and the recent-file list, across a restart.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/app/RecentFileList.h"
#include "tests/app/SmallProgram.h"
#include "tests/support/SpecialFiles.h"

namespace apptest {
namespace {

std::string ProfileFile()
{
    return ConfigDir() + "/" + CSmallProgramApp::kRegistryKey + "/Kelpa.ini";
}

class ProfileTest : public AppFixture { };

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

// Empties the recent-file list that earlier tests left in the profile.
void ClearRecentFiles()
{
    CRecentFileList* pList = TestApp().GetRecentFileList();
    ASSERT_NE(pList, nullptr);
    while (!(*pList)[0].IsEmpty())
        pList->Remove(0);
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
