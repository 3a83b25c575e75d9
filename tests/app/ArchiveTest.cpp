// CArchive over real files: what loading reads, what storing leaves on disk,
// and the reasons it gives when a file will not do.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

#include "files/FileWriteCalls_p.h"
#include "framework/app/Archive.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/SmallTmpfs.h"
#include "tests/support/SpecialFiles.h"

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
        BadLoad{"folder", "ﾌｫﾙﾀﾞｰ"}, BadLoad{"under a file", "見つかりません"},
        BadLoad{"pipe", "通常のﾌｧｲﾙではありません"},
        BadLoad{"unreadable", "権限"}),
    [](const auto& info) { return CaseName(info.param.pszCase); });

TEST_F(ArchiveTest, StoreRefusesAMissingFolderAtOnce)
{
    const std::string strMissing = m_folder.File("missing/new.bin");
    CArchive ar(CArchive::store);
    EXPECT_FALSE(ar.Open(strMissing.c_str()));
    EXPECT_NE(ar.GetErrorText().Str().find("保存先のﾌｫﾙﾀﾞｰが見つかりません"),
        std::string::npos)
        << ar.GetErrorText().Str();
    ar.Write("x", 1);
    EXPECT_FALSE(ar.Close());
    EXPECT_FALSE(Exists(m_folder.File("missing")));
}

// What stands at the path a store is asked to replace.
struct OddTarget {
    const char* pszCase;
    const char* pszReason;
};

class ArchiveStoreRefusal : public ArchiveTest,
                            public ::testing::WithParamInterface<OddTarget> { };

TEST_P(ArchiveStoreRefusal, BeforeAnythingIsWrittenAndLeavesTheTarget)
{
    const std::string strPath = m_folder.File("target.bin");
    if (!kelpa_test::MakeOddTarget(GetParam().pszCase, strPath))
        GTEST_SKIP() << "this user cannot make a " << GetParam().pszCase;
    const std::vector<std::string> before
        = kelpa_test::FolderEntries(m_folder.Path());
    const kelpa_test::FileSnapshot target = kelpa_test::Snapshot(strPath);
    const std::string strLinked = kelpa_test::LinkedPath(strPath);
    const kelpa_test::FileSnapshot linked = kelpa_test::Snapshot(strLinked);
    ASSERT_TRUE(linked.bExists) << strLinked;

    CArchive ar(CArchive::store);
    EXPECT_FALSE(ar.Open(strPath.c_str()));
    EXPECT_NE(
        ar.GetErrorText().Str().find(GetParam().pszReason), std::string::npos)
        << ar.GetErrorText().Str();
    ar.Write("never", 5);
    EXPECT_FALSE(ar.Close());

    EXPECT_EQ(kelpa_test::Snapshot(strPath), target);
    EXPECT_EQ(kelpa_test::Snapshot(strLinked), linked) << strLinked;
    EXPECT_EQ(kelpa_test::FolderEntries(m_folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Targets, ArchiveStoreRefusal,
    ::testing::Values(OddTarget{"folder", "同じ名前のﾌｫﾙﾀﾞｰがあります"},
        OddTarget{"pipe", "通常のﾌｧｲﾙではありません"},
        OddTarget{"socket", "通常のﾌｧｲﾙではありません"},
        OddTarget{"device", "通常のﾌｧｲﾙではありません"},
        OddTarget{"link to a folder", "同じ名前のﾌｫﾙﾀﾞｰがあります"},
        OddTarget{"link to a pipe", "通常のﾌｧｲﾙではありません"},
        OddTarget{"link to a device", "通常のﾌｧｲﾙではありません"}),
    [](const auto& info) { return CaseName(info.param.pszCase); });

BOOL StoreBytes(const std::string& strPath, const std::string& bytes,
    CString* pstrError = nullptr)
{
    CArchive ar(CArchive::store);
    BOOL bStored = ar.Open(strPath.c_str());
    if (bStored) {
        ar.Write(bytes.data(), UINT(bytes.size()));
        bStored = ar.Close();
    }
    if (pstrError != nullptr)
        *pstrError = ar.GetErrorText();
    return bStored;
}

TEST_F(ArchiveTest, StoreThroughALinkReplacesTheFileItPointsAtAndKeepsTheLink)
{
    m_folder.MakeFolder("real");
    const std::string strFile = m_folder.Write("real/doc.bin", "old");
    ASSERT_EQ(symlink("real/doc.bin", m_folder.File("link.bin").c_str()), 0);
    ASSERT_EQ(symlink("link.bin", m_folder.File("link2.bin").c_str()), 0);
    ASSERT_EQ(
        symlink("real/new.bin", m_folder.File("dangling.bin").c_str()), 0);

    EXPECT_TRUE(StoreBytes(m_folder.File("link2.bin"), "through two links"));
    EXPECT_EQ(ReadAll(strFile), "through two links");
    EXPECT_TRUE(StoreBytes(m_folder.File("dangling.bin"), "made at the end"));
    EXPECT_EQ(ReadAll(m_folder.File("real/new.bin")), "made at the end");

    EXPECT_EQ(kelpa_test::Snapshot(m_folder.File("link.bin")).strLink,
        "real/doc.bin");
    EXPECT_EQ(
        kelpa_test::Snapshot(m_folder.File("link2.bin")).strLink, "link.bin");
    EXPECT_EQ(kelpa_test::Snapshot(m_folder.File("dangling.bin")).strLink,
        "real/new.bin");
    EXPECT_EQ(kelpa_test::FolderEntries(m_folder.File("real")),
        (std::vector<std::string>{"doc.bin", "new.bin"}));
}

TEST_F(ArchiveTest, StoreKeepsTheModeOfTheFileItReplaces)
{
    for (mode_t nMode : {0600, 0640, 0604, 0755}) {
        const std::string strPath = m_folder.Write("doc.bin", "old");
        ASSERT_EQ(chmod(strPath.c_str(), nMode), 0);
        EXPECT_TRUE(StoreBytes(strPath, "new"));
        EXPECT_EQ(ReadAll(strPath), "new");
        EXPECT_EQ(kelpa_test::Snapshot(strPath).nMode & 07777, nMode)
            << std::oct << nMode;
    }
    // A new file gets what the process's mask allows, as any new file does.
    const mode_t nMask = umask(022);
    umask(nMask);
    EXPECT_TRUE(StoreBytes(m_folder.File("fresh.bin"), "new"));
    EXPECT_EQ(kelpa_test::Snapshot(m_folder.File("fresh.bin")).nMode & 07777,
        0666 & ~nMask);
}

// A disk that fails one of the writer's calls, the way a full or broken
// disk does: writes go through up to a byte, then stop with an error.
struct DiskFault {
    const char* pszCase;
    enum Call { Write, Sync, Close, Rename, SyncFolder } call;
    std::size_t nAtByte;  // for Write: how many bytes still reach the disk
    int nErrno;
    const char* pszReason;  // the Japanese part of the message
};

void PrintTo(const DiskFault& fault, std::ostream* pStream)
{
    *pStream << fault.pszCase;
}

class FaultyDisk {
public:
    explicit FaultyDisk(const DiskFault& fault)
    {
        s_fault = fault;
        s_nWritten = 0;
        m_previous = afx::SetFileWriteCalls(
            {&FaultyDisk::Write, &FaultyDisk::Sync, &FaultyDisk::Close,
                &FaultyDisk::Rename, &FaultyDisk::SyncFolder});
    }
    ~FaultyDisk() { afx::SetFileWriteCalls(m_previous); }

private:
    static ssize_t Write(int nFd, const void* pBytes, std::size_t nBytes)
    {
        if (s_fault.call == DiskFault::Write) {
            if (s_nWritten >= s_fault.nAtByte) {
                errno = s_fault.nErrno;
                return -1;
            }
            nBytes = std::min(nBytes, s_fault.nAtByte - s_nWritten);
        }
        const ssize_t nWritten = ::write(nFd, pBytes, nBytes);
        if (nWritten > 0)
            s_nWritten += std::size_t(nWritten);
        return nWritten;
    }
    static int Sync(int nFd)
    {
        return Fails(DiskFault::Sync) ? -1 : ::fsync(nFd);
    }
    static int Close(int nFd)
    {
        // The descriptor goes whatever close answers.
        const int nResult = ::close(nFd);
        return Fails(DiskFault::Close) ? -1 : nResult;
    }
    static int Rename(
        int nFromFolder, const char* pszFrom, int nToFolder, const char* pszTo)
    {
        return Fails(DiskFault::Rename)
            ? -1
            : ::renameat(nFromFolder, pszFrom, nToFolder, pszTo);
    }
    static int SyncFolder(int nFd)
    {
        return Fails(DiskFault::SyncFolder) ? -1 : ::fsync(nFd);
    }
    // Sets errno when this call is the one to fail.
    static bool Fails(DiskFault::Call call)
    {
        if (s_fault.call != call)
            return false;
        errno = s_fault.nErrno;
        return true;
    }

    static inline DiskFault s_fault;
    static inline std::size_t s_nWritten = 0;
    afx::FileWriteCalls m_previous;
};

class ArchiveDiskFault : public ArchiveTest,
                         public ::testing::WithParamInterface<DiskFault> { };

TEST_P(ArchiveDiskFault, FailsWithTheSystemsReasonAndKeepsTheOldFile)
{
    const std::string old = PatternBytes(7000);
    const std::string strPath = m_folder.Write("doc.bin", old);
    CString strError;
    {
        FaultyDisk disk(GetParam());
        EXPECT_FALSE(StoreBytes(strPath, PatternBytes(5000), &strError));
    }
    EXPECT_NE(strError.Str().find(GetParam().pszReason), std::string::npos)
        << strError.Str();
    EXPECT_NE(strError.Str().find(std::strerror(GetParam().nErrno)),
        std::string::npos)
        << strError.Str();
    EXPECT_EQ(ReadAll(strPath), old);
    EXPECT_EQ(kelpa_test::FolderEntries(m_folder.Path()),
        std::vector<std::string>{"doc.bin"});
}

INSTANTIATE_TEST_SUITE_P(Faults, ArchiveDiskFault,
    ::testing::Values(DiskFault{"full at once", DiskFault::Write, 0, ENOSPC,
                          "ﾌｧｲﾙに書き込めません"},
        DiskFault{"full after one block", DiskFault::Write, 4096, ENOSPC,
            "ﾌｧｲﾙに書き込めません"},
        DiskFault{"full before the last byte", DiskFault::Write, 4999, ENOSPC,
            "ﾌｧｲﾙに書き込めません"},
        DiskFault{"quota on write", DiskFault::Write, 100, EDQUOT,
            "ﾌｧｲﾙに書き込めません"},
        DiskFault{
            "sync fails", DiskFault::Sync, 0, EIO, "ﾌｧｲﾙを保存できません"},
        DiskFault{
            "close fails", DiskFault::Close, 0, EDQUOT, "ﾌｧｲﾙを保存できません"},
        DiskFault{
            "rename fails", DiskFault::Rename, 0, EIO, "ﾌｧｲﾙを保存できません"}),
    [](const auto& info) { return CaseName(info.param.pszCase); });

// The folder's sync fails once the new file is in place: the file stays,
// and the store is no success, with the reason.
TEST_F(ArchiveTest, AFailedSyncOfTheFolderIsToldThoughTheFileIsInPlace)
{
    const std::string strPath = m_folder.Write("doc.bin", "old");
    CString strError;
    {
        FaultyDisk disk(
            DiskFault{"folder sync fails", DiskFault::SyncFolder, 0, EIO, ""});
        EXPECT_FALSE(StoreBytes(strPath, "new", &strError));
    }
    EXPECT_NE(strError.Str().find("ﾃﾞｨｽｸに書き込まれたことを確かめられません"),
        std::string::npos)
        << strError.Str();
    EXPECT_NE(strError.Str().find(std::strerror(EIO)), std::string::npos)
        << strError.Str();
    EXPECT_EQ(ReadAll(strPath), "new");
    EXPECT_EQ(kelpa_test::FolderEntries(m_folder.Path()),
        std::vector<std::string>{"doc.bin"});
}

// Writes that the system takes in pieces, or interrupts, are carried on.
class ChoppyDisk {
public:
    ChoppyDisk()
    {
        s_nCalls = 0;
        afx::FileWriteCalls calls = afx::RealFileWriteCalls();
        calls.pfnWrite = &ChoppyDisk::Write;
        m_previous = afx::SetFileWriteCalls(calls);
    }
    ~ChoppyDisk() { afx::SetFileWriteCalls(m_previous); }

private:
    static ssize_t Write(int nFd, const void* pBytes, std::size_t nBytes)
    {
        if (++s_nCalls % 2 == 1) {
            errno = EINTR;
            return -1;
        }
        return ::write(nFd, pBytes, std::min<std::size_t>(nBytes, 1000));
    }

    static inline int s_nCalls = 0;
    afx::FileWriteCalls m_previous;
};

TEST_F(ArchiveTest, ShortAndInterruptedWritesStillWriteEveryByte)
{
    const std::string strPath = m_folder.Write("doc.bin", "old");
    const std::string bytes = PatternBytes(5000);
    {
        ChoppyDisk disk;
        CArchive ar(CArchive::store);
        ASSERT_TRUE(ar.Open(strPath.c_str()));
        ar.Write(bytes.data(), 2500);
        ar.Write(bytes.data() + 2500, 2500);
        EXPECT_TRUE(ar.Close()) << ar.GetErrorText().Str();
    }
    EXPECT_EQ(ReadAll(strPath), bytes);
}

// The real thing: a small file system, filled to leave so much room.
class ArchiveFullDisk : public ::testing::TestWithParam<std::size_t> { };

TEST_P(ArchiveFullDisk, StoresTheWholeFileOrFailsWithTheSystemsReason)
{
    kelpa_test::SmallTmpfs disk;
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.WhyNotMounted();
    const std::string old = PatternBytes(7000);
    const std::string strPath = disk.Path() + "/doc.bin";
    ASSERT_TRUE(kelpa_test::WriteBytes(strPath, old));
    const std::size_t nFree = GetParam() * 1024;
    ASSERT_TRUE(disk.LeaveFree(nFree)) << disk.FreeBytes();

    const std::string bytes = PatternBytes(5000);
    CString strError;
    const BOOL bStored = StoreBytes(strPath, bytes, &strError);
    // 5000 bytes take two blocks of 4 KiB.
    if (nFree >= 8192) {
        EXPECT_TRUE(bStored) << strError.Str();
        EXPECT_EQ(ReadAll(strPath), bytes);
    } else {
        EXPECT_FALSE(bStored);
        EXPECT_EQ(strError.Str(),
            std::string("ﾌｧｲﾙに書き込めません。 (") + std::strerror(ENOSPC)
                + ")");
        EXPECT_EQ(ReadAll(strPath), old);
    }
    EXPECT_EQ(kelpa_test::FolderEntries(disk.Path()),
        (std::vector<std::string>{"doc.bin", "filler"}));
}

INSTANTIATE_TEST_SUITE_P(KiBFree, ArchiveFullDisk,
    ::testing::Values(0, 4, 12, 16),
    [](const auto& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace apptest
