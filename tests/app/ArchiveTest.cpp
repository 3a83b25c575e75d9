// CArchive over real files: what loading reads, what storing leaves on disk,
// and the reasons it gives when a file will not do.
#include <gtest/gtest.h>

#include "framework/app/Archive.h"
#include "tests/support/AppTestSupport.h"

namespace apptest {
namespace {

class ArchiveTest : public ::testing::Test {
protected:
    TempFolder m_folder;
};

TEST_F(ArchiveTest, StoreWithoutWritesKeepsAnExistingFileAndCreatesAnEmptyOne)
{
    const std::string bytes = PatternBytes(70000);
    const std::string strOld = m_folder.Write("old.bin", bytes);
    const std::string strNew = m_folder.File("new.bin");

    for (const std::string& strPath : {strOld, strNew}) {
        CArchive ar(CArchive::store);
        ASSERT_TRUE(ar.Open(strPath.c_str())) << ar.GetErrorText().Str();
        EXPECT_TRUE(ar.Close()) << ar.GetErrorText().Str();
    }
    EXPECT_EQ(ReadAll(strOld), bytes);
    ASSERT_TRUE(Exists(strNew));
    EXPECT_EQ(ReadAll(strNew), "");
}

TEST_F(ArchiveTest, StoredBytesReplaceTheWholeFile)
{
    const std::string strPath = m_folder.Write("doc.bin", PatternBytes(5000));
    CArchive ar(CArchive::store);
    ASSERT_TRUE(ar.Open(strPath.c_str()));
    ar.Write("abc", 3);
    ar.Write("defg", 4);
    // Nothing reaches the file before Close.
    EXPECT_EQ(ReadAll(strPath), PatternBytes(5000));
    ASSERT_TRUE(ar.Close()) << ar.GetErrorText().Str();
    EXPECT_EQ(ReadAll(strPath), "abcdefg");
}

TEST_F(ArchiveTest, AnAbandonedStoreLeavesTheOldFile)
{
    const std::string strPath = m_folder.Write("doc.bin", "old contents");
    {
        CArchive ar(CArchive::store);
        ASSERT_TRUE(ar.Open(strPath.c_str()));
        ar.Write("new", 3);
    }
    EXPECT_EQ(ReadAll(strPath), "old contents");
}

TEST_F(ArchiveTest, LoadReadsOnlyWhatItIsAskedFor)
{
    const std::string bytes = PatternBytes(1000);
    const std::string strPath = m_folder.Write("doc.bin", bytes);
    CArchive ar(CArchive::load);
    ASSERT_TRUE(ar.Open(strPath.c_str())) << ar.GetErrorText().Str();
    EXPECT_TRUE(ar.IsLoading());
    std::string read;
    char buffer[64];
    UINT nRead;
    while ((nRead = ar.Read(buffer, sizeof buffer)) > 0)
        read.append(buffer, nRead);
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(ar.Read(buffer, sizeof buffer), 0u);
    EXPECT_TRUE(ar.Close());
}

struct BadLoad {
    const char* pszCase;
    const char* pszReason;  // a part of the reason the archive must give
};

class ArchiveLoadFailure : public ArchiveTest,
                           public ::testing::WithParamInterface<BadLoad> {
protected:
    // The path of a file that fails the way the case says, or empty when
    // this system cannot make one.
    std::string MakeBadFile(const std::string& strCase)
    {
        if (strCase == "missing")
            return m_folder.File("no such file.bin");
        if (strCase == "folder")
            return m_folder.MakeFolder("a folder");
        if (strCase == "under a file")
            return m_folder.Write("plain.txt", "x") + "/inside.bin";
        if (strCase == "pipe")
            return m_folder.MakePipe("pipe");
        if (strCase == "unreadable")
            return m_folder.MakeUnreadable("locked.bin");
        return "";
    }
};

TEST_P(ArchiveLoadFailure, OpenRefusesWithAReason)
{
    const std::string strPath = MakeBadFile(GetParam().pszCase);
    if (strPath.empty())
        GTEST_SKIP() << "cannot make a file that is " << GetParam().pszCase;
    CArchive ar(CArchive::load);
    EXPECT_FALSE(ar.Open(strPath.c_str()));
    EXPECT_NE(
        ar.GetErrorText().Str().find(GetParam().pszReason), std::string::npos)
        << ar.GetErrorText().Str();
    char c;
    EXPECT_EQ(ar.Read(&c, 1), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, ArchiveLoadFailure,
    ::testing::Values(BadLoad{"missing", "見つかりません"},
        BadLoad{"folder", "フォルダー"},
        BadLoad{"under a file", "見つかりません"},
        BadLoad{"pipe", "通常のファイルではありません"},
        BadLoad{"unreadable", "権限"}),
    [](const auto& info) { return CaseName(info.param.pszCase); });

TEST_F(ArchiveTest, StoreRefusesAFolderAndAMissingFolder)
{
    const std::string strFolder = m_folder.MakeFolder("folder");
    {
        CArchive ar(CArchive::store);
        EXPECT_FALSE(ar.Open(strFolder.c_str()));
        EXPECT_NE(
            ar.GetErrorText().Str().find("フォルダー"), std::string::npos);
    }
    const std::string strMissing = m_folder.File("missing/new.bin");
    for (bool bWrite : {false, true}) {
        CArchive ar(CArchive::store);
        ASSERT_TRUE(ar.Open(strMissing.c_str()));
        if (bWrite)
            ar.Write("x", 1);
        EXPECT_FALSE(ar.Close()) << "write " << bWrite;
        EXPECT_NE(
            ar.GetErrorText().Str().find("保存先のフォルダーが見つかりません"),
            std::string::npos)
            << ar.GetErrorText().Str();
    }
    EXPECT_FALSE(Exists(m_folder.File("missing")));
}

}  // namespace
}  // namespace apptest
