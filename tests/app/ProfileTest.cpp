// The per-user profile and the recent-file list, across a restart.
#include <gtest/gtest.h>

#include "framework/app/RecentFileList.h"
#include "tests/app/SmallProgram.h"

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

}  // namespace
}  // namespace apptest
