// The write path against what other users of the machine can do: read the
// new bytes while they are written, plant links in shared folders, swap a
// link in while a file is written; and against the system's limits and
// failures. Cases that need another user run as root and are skipped
// otherwise.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "files/FileWriteCalls_p.h"
#include "files/FileWriter.h"
#include "tests/support/SpecialFiles.h"

namespace {

using Step = afx::FileWriteError::Step;

// The user and group "nobody" of Debian: another user than root.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

bool IsRoot()
{
    return geteuid() == 0;
}

#define SKIP_UNLESS_ROOT()                                                     \
    if (!IsRoot())                                                             \
    GTEST_SKIP() << "needs the super-user, to act as another user"

// Runs what as the other user, in a child process; its exit status.
int AsOtherUser(const std::function<int()>& what)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgroups(0, nullptr) != 0
            || setresgid(kOtherGroup, kOtherGroup, kOtherGroup) != 0
            || setresuid(kOtherUser, kOtherUser, kOtherUser) != 0)
            _exit(100);
        _exit(what());
    }
    int nStatus = 0;
    if (pid < 0 || waitpid(pid, &nStatus, 0) != pid || !WIFEXITED(nStatus))
        return -1;
    return WEXITSTATUS(nStatus);
}

class FileWriterTest : public ::testing::Test {
protected:
    // In /tmp, so that another user can reach the test's folder.
    void SetUp() override
    {
        char szTemplate[] = "/tmp/kelpa-files-test-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        m_strFolder = szTemplate;
        // Other users may look, as in any folder they can reach.
        ASSERT_EQ(chmod(m_strFolder.c_str(), 0755), 0);
    }
    void TearDown() override
    {
        afx::SetFileWriteCalls(afx::RealFileWriteCalls());
        kelpa_test::RemoveTree(m_strFolder);
    }

    std::string Make(const std::string& strName, const std::string& bytes,
        mode_t nMode = 0644)
    {
        const std::string strPath = m_strFolder + "/" + strName;
        EXPECT_TRUE(kelpa_test::WriteBytes(strPath, bytes));
        EXPECT_EQ(chmod(strPath.c_str(), nMode), 0);
        return strPath;
    }

    std::string m_strFolder;
};

// The new bytes are this user's alone until the file is complete, whatever
// the permissions it then takes; the temporary file has a short name.
TEST_F(FileWriterTest, TheTemporaryFileIsThisUsersAloneUntilItIsComplete)
{
    for (const mode_t nMode : {0600, 0644, 0666}) {
        SCOPED_TRACE(nMode);
        const std::string strTarget = Make("target.csv", "old", nMode);
        afx::FileWriter writer;
        ASSERT_TRUE(writer.Open(strTarget));
        ASSERT_TRUE(writer.Write("secret", 6));

        std::vector<std::string> entries
            = kelpa_test::FolderEntries(m_strFolder);
        ASSERT_EQ(entries.size(), 2u);
        const std::string strTemp = m_strFolder + "/"
            + (entries[0] == "target.csv" ? entries[1] : entries[0]);
        const kelpa_test::FileSnapshot temp = kelpa_test::Snapshot(strTemp);
        EXPECT_EQ(temp.nMode & 077, 0u) << std::oct << temp.nMode;
        EXPECT_LE(strTemp.size() - m_strFolder.size() - 1, 8u) << strTemp;
        if (IsRoot()) {
            // Another user sees the file, and cannot open it.
            EXPECT_EQ(AsOtherUser([&] {
                struct stat st;
                if (stat(strTemp.c_str(), &st) != 0)
                    return 2;
                return open(strTemp.c_str(), O_RDONLY) < 0 && errno == EACCES
                    ? 0
                    : 1;
            }),
                0);
        }

        ASSERT_TRUE(writer.Commit());
        EXPECT_EQ(kelpa_test::ReadBytes(strTarget), "secret");
        EXPECT_EQ(kelpa_test::Snapshot(strTarget).nMode & 07777, nMode);
        EXPECT_EQ(kelpa_test::FolderEntries(m_strFolder),
            std::vector<std::string>{"target.csv"});
        unlink(strTarget.c_str());
    }
}

TEST_F(FileWriterTest, NamesAndPathsNearTheSystemsLimitsAreWritten)
{
    const std::string strLongName(255, 'n');
    EXPECT_FALSE(
        afx::WriteWholeFile(m_strFolder + "/" + strLongName, "long name")
            .Failed());
    EXPECT_EQ(
        kelpa_test::ReadBytes(m_strFolder + "/" + strLongName), "long name");

    // A path of 4094 bytes, the longest the system takes with its end.
    std::string strPath = m_strFolder;
    while (strPath.size() + 1 + 200 + 1 + 200 < 4094) {
        strPath += "/" + std::string(200, 'd');
        ASSERT_EQ(mkdir(strPath.c_str(), 0755), 0) << strPath.size();
    }
    strPath += "/" + std::string(4094 - strPath.size() - 1, 'f');
    ASSERT_EQ(strPath.size(), 4094u);
    const afx::FileWriteError error = afx::WriteWholeFile(strPath, "long path");
    EXPECT_FALSE(error.Failed()) << error.SystemReason();
    EXPECT_EQ(kelpa_test::ReadBytes(strPath), "long path");
}

// A folder's sync after the rename fails: the file is in place, but the
// write is not reported as done.
TEST_F(FileWriterTest, AFailedSyncOfTheFolderIsReportedWithTheFileInPlace)
{
    const std::string strTarget = Make("target.csv", "old");
    afx::FileWriteCalls calls = afx::RealFileWriteCalls();
    calls.pfnSyncFolder = [](int) {
        errno = EIO;
        return -1;
    };
    afx::SetFileWriteCalls(calls);
    const afx::FileWriteError error = afx::WriteWholeFile(strTarget, "new");
    EXPECT_EQ(error.step, Step::SyncFolder);
    EXPECT_EQ(error.nErrno, EIO);
    EXPECT_TRUE(error.WroteFile());
    EXPECT_EQ(kelpa_test::ReadBytes(strTarget), "new");
    EXPECT_EQ(kelpa_test::FolderEntries(m_strFolder),
        std::vector<std::string>{"target.csv"});
}

// What is swapped in while the file is written changes nothing of where it
// goes: the write works on the folder it opened, and renames over a name,
// never through it.
TEST_F(FileWriterTest, WhatIsSwappedInWhileWritingCannotRedirectTheWrite)
{
    const std::string strVictim = Make("victim", "victim");
    const std::string strFolder = m_strFolder + "/out";
    ASSERT_EQ(mkdir(strFolder.c_str(), 0755), 0);
    const std::string strDecoy = m_strFolder + "/decoy";
    ASSERT_EQ(mkdir(strDecoy.c_str(), 0755), 0);
    const std::string strTarget = strFolder + "/target.csv";
    ASSERT_TRUE(kelpa_test::WriteBytes(strTarget, "old"));

    static std::function<void()> s_swap;
    afx::FileWriteCalls calls = afx::RealFileWriteCalls();
    calls.pfnWrite = [](int nFd, const void* pBytes, std::size_t nBytes) {
        if (s_swap) {
            s_swap();
            s_swap = nullptr;
        }
        return ::write(nFd, pBytes, nBytes);
    };
    afx::SetFileWriteCalls(calls);

    // The target's name becomes a link to another file.
    s_swap = [&] {
        unlink(strTarget.c_str());
        symlink(strVictim.c_str(), strTarget.c_str());
    };
    EXPECT_FALSE(afx::WriteWholeFile(strTarget, "new").Failed());
    EXPECT_EQ(kelpa_test::ReadBytes(strVictim), "victim");
    EXPECT_TRUE(S_ISREG(kelpa_test::Snapshot(strTarget).nMode));
    EXPECT_EQ(kelpa_test::ReadBytes(strTarget), "new");

    // The target's folder moves away and a link to another takes its place.
    const std::string strMoved = m_strFolder + "/moved";
    s_swap = [&] {
        rename(strFolder.c_str(), strMoved.c_str());
        symlink(strDecoy.c_str(), strFolder.c_str());
    };
    EXPECT_FALSE(afx::WriteWholeFile(strTarget, "newer").Failed());
    EXPECT_EQ(kelpa_test::ReadBytes(strMoved + "/target.csv"), "newer");
    EXPECT_EQ(kelpa_test::FolderEntries(strDecoy), std::vector<std::string>{});
}

// In a world-writable sticky folder, as /tmp is, a link is followed only
// when it is this user's or the folder owner's, as the kernel follows
// links there; anything else is refused before anything is written.
struct SharedFolderCase {
    const char* pszCase;
    mode_t nFolderMode;
    uid_t nFolderOwner;
    uid_t nLinkOwner;
    bool bFollowed;
};

class FileWriterSharedFolder
    : public FileWriterTest,
      public ::testing::WithParamInterface<SharedFolderCase> { };

TEST_P(FileWriterSharedFolder, FollowsALinkOnlyAsTheKernelWould)
{
    SKIP_UNLESS_ROOT();
    const SharedFolderCase& c = GetParam();
    const std::string strVictim = Make("victim", "victim");
    const std::string strShared = m_strFolder + "/shared";
    ASSERT_EQ(mkdir(strShared.c_str(), 0755), 0);
    ASSERT_EQ(chown(strShared.c_str(), c.nFolderOwner, c.nFolderOwner), 0);
    ASSERT_EQ(chmod(strShared.c_str(), c.nFolderMode), 0);
    for (const bool bDangling : {false, true}) {
        SCOPED_TRACE(bDangling ? "to no file yet" : "to a file");
        const std::string strLinked
            = bDangling ? m_strFolder + "/not-yet" : strVictim;
        const std::string strLink = strShared + "/out.csv";
        unlink(strLink.c_str());
        ASSERT_EQ(symlink(strLinked.c_str(), strLink.c_str()), 0);
        ASSERT_EQ(lchown(strLink.c_str(), c.nLinkOwner, c.nLinkOwner), 0);
        const kelpa_test::FileSnapshot link = kelpa_test::Snapshot(strLink);

        afx::FileWriteTarget target;
        const afx::FileWriteError inspected
            = afx::InspectWriteTarget(strLink, &target);
        const afx::FileWriteError error = afx::WriteWholeFile(strLink, "new");
        if (c.bFollowed) {
            EXPECT_FALSE(inspected.Failed());
            EXPECT_FALSE(error.Failed());
            EXPECT_EQ(kelpa_test::ReadBytes(strLinked), "new");
        } else {
            EXPECT_EQ(inspected.step, Step::UnsafeLink);
            EXPECT_EQ(error.step, Step::UnsafeLink);
            EXPECT_EQ(kelpa_test::ReadBytes(strVictim), "victim");
            EXPECT_FALSE(
                kelpa_test::Snapshot(m_strFolder + "/not-yet").bExists);
        }
        // The link stays a link, the same.
        EXPECT_EQ(kelpa_test::Snapshot(strLink), link);
        EXPECT_EQ(kelpa_test::FolderEntries(strShared),
            std::vector<std::string>{"out.csv"});
        ASSERT_TRUE(kelpa_test::WriteBytes(strVictim, "victim"));
        unlink((m_strFolder + "/not-yet").c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FileWriterSharedFolder,
    ::testing::Values(SharedFolderCase{"another users link in a shared folder",
                          01777, 0, kOtherUser, false},
        SharedFolderCase{"this users link there", 01777, 0, 0, true},
        SharedFolderCase{
            "the folder owners link", 01777, kOtherUser, kOtherUser, true},
        SharedFolderCase{
            "a folder open to all but not sticky", 0777, 0, kOtherUser, true},
        SharedFolderCase{
            "a sticky folder not open to all", 01775, 0, kOtherUser, true}),
    [](const auto& info) {
        std::string strName = info.param.pszCase;
        for (char& c : strName) {
            if (c == ' ')
                c = '_';
        }
        return strName;
    });

// The super-user writing over another user's file leaves it that user's,
// who can write it again.
TEST_F(FileWriterTest, AReplacedFileKeepsItsOwnerGroupAndPermissions)
{
    SKIP_UNLESS_ROOT();
    const std::string strTarget = Make("theirs.csv", "old", 0640);
    ASSERT_EQ(chown(strTarget.c_str(), kOtherUser, kOtherGroup), 0);
    EXPECT_FALSE(afx::WriteWholeFile(strTarget, "new").Failed());
    struct stat st;
    ASSERT_EQ(stat(strTarget.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kOtherUser);
    EXPECT_EQ(st.st_gid, kOtherGroup);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(kelpa_test::ReadBytes(strTarget), "new");
    // Its owner still writes it, through the same write path.
    ASSERT_EQ(chmod(m_strFolder.c_str(), 0777), 0);
    EXPECT_EQ(AsOtherUser([&] {
        return afx::WriteWholeFile(strTarget, "theirs again").Failed() ? 1 : 0;
    }),
        0);
    EXPECT_EQ(kelpa_test::ReadBytes(strTarget), "theirs again");
}

}  // namespace
