// The write path against what other users of the machine can do: read the
// new bytes while they are written, plant links in shared folders, swap a
// link in while a file is written; and against the system's limits and
// failures. Cases that need another user run as root and are skipped
// otherwise.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/file.h>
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
// the permissions it then takes; the temporary file is hidden.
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
        EXPECT_EQ(strTemp[m_strFolder.size() + 1], '.') << strTemp;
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
    const std::string strVictims = m_strFolder + "/victims";
    ASSERT_EQ(mkdir(strVictims.c_str(), 0755), 0);
    const std::string strShared = m_strFolder + "/shared";
    ASSERT_EQ(mkdir(strShared.c_str(), 0755), 0);
    ASSERT_EQ(chown(strShared.c_str(), c.nFolderOwner, c.nFolderOwner), 0);
    ASSERT_EQ(chmod(strShared.c_str(), c.nFolderMode), 0);
    const std::string strLink = strShared + "/link";
    // The link as the file written, to a file or to no file yet, and as a
    // folder of the path, to a file in it or to no file yet.
    const struct {
        const char* pszCase;
        std::string strLinked;
        std::string strWritten;
        std::string strReached;
    } shapes[] = {
        {"to a file", strVictim, strLink, strVictim},
        {"to no file yet", m_strFolder + "/not-yet", strLink,
            m_strFolder + "/not-yet"},
        {"as a folder, to a file in it", strVictims, strLink + "/out.csv",
            strVictims + "/out.csv"},
        {"as a folder, to no file yet", strVictims, strLink + "/new.csv",
            strVictims + "/new.csv"},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.pszCase);
        ASSERT_TRUE(kelpa_test::WriteBytes(strVictim, "victim"));
        ASSERT_TRUE(kelpa_test::WriteBytes(strVictims + "/out.csv", "victim"));
        unlink((m_strFolder + "/not-yet").c_str());
        unlink((strVictims + "/new.csv").c_str());
        unlink(strLink.c_str());
        ASSERT_EQ(symlink(shape.strLinked.c_str(), strLink.c_str()), 0);
        ASSERT_EQ(lchown(strLink.c_str(), c.nLinkOwner, c.nLinkOwner), 0);
        const kelpa_test::FileSnapshot link = kelpa_test::Snapshot(strLink);
        const kelpa_test::FileSnapshot reached
            = kelpa_test::Snapshot(shape.strReached);

        afx::FileWriteTarget target;
        const afx::FileWriteError inspected
            = afx::InspectWriteTarget(shape.strWritten, &target);
        const afx::FileWriteError error
            = afx::WriteWholeFile(shape.strWritten, "new");
        if (c.bFollowed) {
            EXPECT_FALSE(inspected.Failed());
            EXPECT_FALSE(error.Failed());
            EXPECT_EQ(kelpa_test::ReadBytes(shape.strReached), "new");
        } else {
            EXPECT_EQ(inspected.step, Step::UnsafeLink);
            EXPECT_EQ(error.step, Step::UnsafeLink);
            EXPECT_EQ(kelpa_test::Snapshot(shape.strReached), reached);
            EXPECT_EQ(kelpa_test::ReadBytes(strVictim), "victim");
            EXPECT_EQ(kelpa_test::ReadBytes(strVictims + "/out.csv"), "victim");
        }
        // The link stays a link, the same.
        EXPECT_EQ(kelpa_test::Snapshot(strLink), link);
        EXPECT_EQ(kelpa_test::FolderEntries(strShared),
            std::vector<std::string>{"link"});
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

// However the path comes to another user's link in a shared folder, the
// link is not followed: through a link of this user's, from a link's
// target, past "." and "..", relative to the working folder.
TEST_F(FileWriterTest, AnotherUsersLinkAnywhereOnThePathIsRefused)
{
    SKIP_UNLESS_ROOT();
    const std::string strShared = m_strFolder + "/s";
    const std::string strVictims = m_strFolder + "/v";
    ASSERT_EQ(mkdir(strShared.c_str(), 0755), 0);
    ASSERT_EQ(chmod(strShared.c_str(), 01777), 0);
    ASSERT_EQ(mkdir(strVictims.c_str(), 0755), 0);
    const std::string strVictim = strVictims + "/out.csv";
    ASSERT_TRUE(kelpa_test::WriteBytes(strVictim, "VICTIM\n"));
    // Planted as that user would: d in the shared folder, pointing at the
    // victims' folder.
    ASSERT_EQ(AsOtherUser([&] {
        return symlink(strVictims.c_str(), (strShared + "/d").c_str());
    }),
        0);
    // This user's own links elsewhere, which are followed.
    ASSERT_EQ(symlink("s", (m_strFolder + "/alias").c_str()), 0);
    ASSERT_EQ(symlink("s/d", (m_strFolder + "/to-d").c_str()), 0);
    ASSERT_EQ(symlink("s/d/out.csv", (m_strFolder + "/to-out.csv").c_str()), 0);

    const std::string strRelativeFolder
        = m_strFolder.substr(m_strFolder.rfind('/') + 1);
    const struct {
        std::string strPath;
        bool bRelativeToParent;
    } paths[] = {
        {m_strFolder + "/s/d/out.csv", false},
        {m_strFolder + "/s/d/new.csv", false},
        {m_strFolder + "/s//./d/out.csv", false},
        {m_strFolder + "/v/../s/d/out.csv", false},
        {m_strFolder + "/alias/d/out.csv", false},
        {m_strFolder + "/to-d/out.csv", false},
        {m_strFolder + "/to-out.csv", false},
        {m_strFolder + "/s/d/../v/out.csv", false},
        {strRelativeFolder + "/s/d/out.csv", true},
    };
    const std::string strParent = m_strFolder.substr(0, m_strFolder.rfind('/'));
    char szWorking[4096];
    ASSERT_NE(getcwd(szWorking, sizeof szWorking), nullptr);
    for (const auto& path : paths) {
        SCOPED_TRACE(path.strPath);
        if (path.bRelativeToParent) {
            ASSERT_EQ(chdir(strParent.c_str()), 0);
        }
        afx::FileWriteTarget target;
        EXPECT_EQ(afx::InspectWriteTarget(path.strPath, &target).step,
            Step::UnsafeLink);
        afx::FileWriter writer;
        EXPECT_FALSE(writer.Open(path.strPath));
        EXPECT_EQ(writer.Error().step, Step::UnsafeLink);
        EXPECT_EQ(
            afx::WriteWholeFile(path.strPath, "new").step, Step::UnsafeLink);
        ASSERT_EQ(chdir(szWorking), 0);
        EXPECT_EQ(kelpa_test::ReadBytes(strVictim), "VICTIM\n");
        EXPECT_EQ(kelpa_test::FolderEntries(strVictims),
            std::vector<std::string>{"out.csv"});
    }
    // The same link, followed where the rule allows it: the folder is
    // shared no more.
    ASSERT_EQ(chmod(strShared.c_str(), 0777), 0);
    EXPECT_FALSE(
        afx::WriteWholeFile(m_strFolder + "/alias/d/out.csv", "new").Failed());
    EXPECT_EQ(kelpa_test::ReadBytes(strVictim), "new");
}

// Paths that end on a folder, or walk through something that is none, are
// refused as the kernel refuses them; a path with "." and ".." in it is
// written where it leads.
TEST_F(FileWriterTest, EveryComponentOfThePathIsWalked)
{
    ASSERT_EQ(mkdir((m_strFolder + "/sub").c_str(), 0755), 0);
    Make("file", "file");
    ASSERT_EQ(symlink("sub", (m_strFolder + "/to-sub").c_str()), 0);
    ASSERT_EQ(symlink("sub/", (m_strFolder + "/to-sub-slash").c_str()), 0);
    ASSERT_EQ(symlink("/", (m_strFolder + "/to-root").c_str()), 0);
    ASSERT_EQ(symlink("loop", (m_strFolder + "/loop").c_str()), 0);
    const struct {
        const char* pszPath;
        Step step;
        int nErrno;
    } refused[] = {
        {"/sub/", Step::Folder, 0},
        {"/sub/.", Step::Folder, 0},
        {"/sub/..", Step::Folder, 0},
        {"/to-sub", Step::Folder, 0},
        {"/to-sub-slash", Step::Folder, 0},
        {"/to-root", Step::Folder, 0},
        {"/file/out.csv", Step::Create, ENOTDIR},
        {"/file/", Step::Create, ENOTDIR},
        {"/gone/out.csv", Step::Create, ENOENT},
        {"/loop", Step::Inspect, ELOOP},
        {"/loop/out.csv", Step::Inspect, ELOOP},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.pszPath);
        afx::FileWriteTarget target;
        const afx::FileWriteError error
            = afx::InspectWriteTarget(m_strFolder + c.pszPath, &target);
        EXPECT_EQ(error.step, c.step);
        EXPECT_EQ(error.nErrno, c.nErrno);
    }
    afx::FileWriteTarget target;
    EXPECT_EQ(afx::InspectWriteTarget("/", &target).step, Step::Folder);
    EXPECT_EQ(afx::InspectWriteTarget("", &target).step, Step::Inspect);

    for (const char* pszPath :
        {"/sub/../sub/./a.csv", "/to-sub/b.csv", "/to-sub-slash/c.csv"}) {
        SCOPED_TRACE(pszPath);
        EXPECT_FALSE(
            afx::WriteWholeFile(m_strFolder + pszPath, pszPath).Failed());
        EXPECT_EQ(kelpa_test::ReadBytes(m_strFolder + pszPath), pszPath);
    }
    EXPECT_EQ(kelpa_test::FolderEntries(m_strFolder + "/sub"),
        (std::vector<std::string>{"a.csv", "b.csv", "c.csv"}));
}

// The kernel's rule for regular files in shared folders: another user's
// file there is not written (it could have been planted, with the
// planter's permissions), unless the folder is that user's; and a replaced
// file never keeps a set-user-id or set-group-id bit.
TEST_F(FileWriterTest, AnotherUsersFileInASharedFolderIsRefused)
{
    SKIP_UNLESS_ROOT();
    const struct {
        const char* pszCase;
        mode_t nFolderMode;
        uid_t nFolderOwner;
        uid_t nFileOwner;
        mode_t nFileMode;
        bool bWritten;
        mode_t nModeAfter;
    } cases[] = {
        {"another users file in a shared folder", 01777, 0, kOtherUser, 04777,
            false, 04777},
        {"in the shared folder of its owner", 01777, kOtherUser, kOtherUser,
            06775, true, 0775},
        {"in a folder open to all, not sticky", 0777, 0, kOtherUser, 04777,
            true, 0777},
        {"in a sticky folder not open to all", 01775, 0, kOtherUser, 02755,
            true, 0755},
        {"this users own file in a shared folder", 01777, kOtherUser, 0, 06755,
            true, 0755},
        {"this users own file in a folder of its own", 0755, 0, 0, 04700, true,
            0700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        const std::string strFolder = m_strFolder + "/folder";
        kelpa_test::RemoveTree(strFolder);
        ASSERT_EQ(mkdir(strFolder.c_str(), 0755), 0);
        // The other user's group, for a folder open to the group alone.
        ASSERT_EQ(chown(strFolder.c_str(), c.nFolderOwner, kOtherGroup), 0);
        ASSERT_EQ(chmod(strFolder.c_str(), c.nFolderMode), 0);
        const std::string strTarget = strFolder + "/out.csv";
        // Made by its owner, as a planted file would be.
        const auto plant = [&] {
            const int nFd = open(strTarget.c_str(),
                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            const bool bMade = nFd >= 0 && write(nFd, "theirs", 6) == 6
                && fchmod(nFd, c.nFileMode) == 0;
            if (nFd >= 0)
                close(nFd);
            return bMade ? 0 : 1;
        };
        ASSERT_EQ(c.nFileOwner == 0 ? plant() : AsOtherUser(plant), 0);
        struct stat before;
        ASSERT_EQ(stat(strTarget.c_str(), &before), 0);
        ASSERT_EQ(before.st_mode & 07777, c.nFileMode);

        afx::FileWriteTarget target;
        const afx::FileWriteError inspected
            = afx::InspectWriteTarget(strTarget, &target);
        const afx::FileWriteError error = afx::WriteWholeFile(strTarget, "new");
        struct stat after;
        ASSERT_EQ(stat(strTarget.c_str(), &after), 0);
        if (c.bWritten) {
            EXPECT_FALSE(inspected.Failed());
            EXPECT_FALSE(error.Failed());
            EXPECT_EQ(kelpa_test::ReadBytes(strTarget), "new");
        } else {
            EXPECT_EQ(inspected.step, Step::ReadOnly);
            EXPECT_EQ(error.step, Step::ReadOnly);
            EXPECT_EQ(error.nErrno, EACCES);
            EXPECT_EQ(kelpa_test::ReadBytes(strTarget), "theirs");
            EXPECT_EQ(after.st_ino, before.st_ino);
        }
        EXPECT_EQ(after.st_uid, c.nFileOwner);
        EXPECT_EQ(after.st_mode & 07777, c.nModeAfter)
            << std::oct << after.st_mode;
        EXPECT_EQ(kelpa_test::FolderEntries(strFolder),
            std::vector<std::string>{"out.csv"});
    }
}

// A writer that is killed leaves its temporary file; the next write in
// that folder removes it, and only what is surely a dead writer's of ours:
// no live writer's, in this process or another, and no file of another
// program or another user.
class FileWriterLeftovers : public FileWriterTest {
protected:
    // The temporary files in the folder: the hidden names.
    std::vector<std::string> Hidden(const std::string& strFolder) const
    {
        std::vector<std::string> hidden;
        for (const std::string& strName :
            kelpa_test::FolderEntries(strFolder)) {
            if (strName[0] == '.')
                hidden.push_back(strName);
        }
        return hidden;
    }

    // A child that starts writing strTarget and is killed before it ends;
    // with bLockHeld, a grandchild that it made keeps the file's descriptors
    // open, until KeepingEnds.
    void KilledWriter(const std::string& strTarget, bool bLockHeld = false)
    {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            afx::FileWriter writer;
            if (!writer.Open(strTarget) || !writer.Write("half", 4))
                _exit(1);
            if (bLockHeld) {
                const pid_t keeper = fork();
                if (keeper == 0) {
                    close(pipeFds[1]);
                    char c;
                    while (read(pipeFds[0], &c, 1) > 0) { }
                    _exit(0);
                }
                if (keeper < 0)
                    _exit(1);
            }
            raise(SIGKILL);
            _exit(1);
        }
        close(pipeFds[0]);
        m_nKeeperPipe = pipeFds[1];
        int nStatus = 0;
        ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(nStatus) && WTERMSIG(nStatus) == SIGKILL);
    }

    void KeepingEnds()
    {
        close(m_nKeeperPipe);
        m_nKeeperPipe = -1;
        // The keeper is the killed writer's child, now init's: wait for its
        // descriptors to go by watching the lock.
        for (int i = 0; i < 500 && !LockFree(); ++i)
            usleep(10000);
    }

    bool LockFree()
    {
        for (const std::string& strName : Hidden(m_strFolder)) {
            const int nFd
                = open((m_strFolder + "/" + strName).c_str(), O_RDONLY);
            if (nFd < 0)
                continue;
            const bool bFree = flock(nFd, LOCK_EX | LOCK_NB) == 0;
            close(nFd);
            if (!bFree)
                return false;
        }
        return true;
    }

    void TearDown() override
    {
        if (m_nKeeperPipe >= 0)
            close(m_nKeeperPipe);
        FileWriterTest::TearDown();
    }

    int m_nKeeperPipe = -1;
};

TEST_F(FileWriterLeftovers, AKilledWritersFileGoesAtTheNextWriteInItsFolder)
{
    const std::string strOther = m_strFolder + "/other";
    ASSERT_EQ(mkdir(strOther.c_str(), 0755), 0);
    KilledWriter(m_strFolder + "/out.csv");
    KilledWriter(strOther + "/out.csv");
    ASSERT_EQ(Hidden(m_strFolder).size(), 1u);
    ASSERT_EQ(Hidden(strOther).size(), 1u);

    EXPECT_FALSE(afx::WriteWholeFile(m_strFolder + "/next.csv", "x").Failed());
    EXPECT_EQ(Hidden(m_strFolder), std::vector<std::string>{});
    // Another folder's waits for a write there.
    EXPECT_EQ(Hidden(strOther).size(), 1u);
    EXPECT_FALSE(afx::WriteWholeFile(strOther + "/out.csv", "x").Failed());
    EXPECT_EQ(kelpa_test::FolderEntries(strOther),
        std::vector<std::string>{"out.csv"});
}

TEST_F(FileWriterLeftovers, ALiveWritersFileStays)
{
    // One of this process, still writing.
    afx::FileWriter writer;
    ASSERT_TRUE(writer.Open(m_strFolder + "/mine.csv"));
    ASSERT_TRUE(writer.Write("mine", 4));
    // One whose writer died, but whose descriptors a child of it still
    // holds: its lock says it may yet be written.
    KilledWriter(m_strFolder + "/held.csv", /*bLockHeld=*/true);
    const std::vector<std::string> before = Hidden(m_strFolder);
    ASSERT_EQ(before.size(), 2u);

    EXPECT_FALSE(afx::WriteWholeFile(m_strFolder + "/next.csv", "x").Failed());
    EXPECT_EQ(Hidden(m_strFolder), before);
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(kelpa_test::ReadBytes(m_strFolder + "/mine.csv"), "mine");

    // Once the lock is free, the file is a leftover like any other.
    KeepingEnds();
    EXPECT_FALSE(afx::WriteWholeFile(m_strFolder + "/next.csv", "y").Failed());
    EXPECT_EQ(Hidden(m_strFolder), std::vector<std::string>{});
}

TEST_F(FileWriterLeftovers, OnlyOurOwnTemporaryFilesAreRemoved)
{
    // A process id that no process has now.
    const pid_t nDead = fork();
    ASSERT_GE(nDead, 0);
    if (nDead == 0)
        _exit(0);
    ASSERT_EQ(waitpid(nDead, nullptr, 0), nDead);
    const std::string strDead = std::to_string(nDead);
    const std::string strOurs = ".kelpa-" + strDead + "-AbCd09";

    const struct {
        std::string strName;
        bool bRemoved;
    } files[] = {
        {strOurs, true},
        {".kAbCd09", false},
        {".kelpa-" + strDead + "-AbCd0", false},
        {".kelpa-" + strDead + "-AbCd09~", false},
        {".kelpa-" + strDead + "-AbC.09", false},
        {".kelpa-0" + strDead + "-AbCd09", false},
        {".kelpa--AbCd09", false},
        {".kelpa-" + strDead + "AbCd09", false},
        {"kelpa-" + strDead + "-AbCd09", false},
        {".kelpa-99999999999999999999-AbCd09", false},
    };
    for (const auto& file : files)
        Make(file.strName, "left");
    // What carries the name but is no file of this user's.
    ASSERT_EQ(
        mkdir((m_strFolder + "/.kelpa-" + strDead + "-Folder").c_str(), 0755),
        0);
    const std::string strVictim = Make("victim", "victim");
    ASSERT_EQ(symlink("victim",
                  (m_strFolder + "/.kelpa-" + strDead + "-ToFile").c_str()),
        0);
    ASSERT_EQ(
        mkfifo((m_strFolder + "/.kelpa-" + strDead + "-Fifo00").c_str(), 0600),
        0);
    if (IsRoot()) {
        const std::string strTheirs = ".kelpa-" + strDead + "-Theirs";
        Make(strTheirs, "theirs");
        ASSERT_EQ(chown((m_strFolder + "/" + strTheirs).c_str(), kOtherUser,
                      kOtherGroup),
            0);
    }
    std::vector<std::string> expected = kelpa_test::FolderEntries(m_strFolder);
    std::erase(expected, strOurs);

    EXPECT_FALSE(afx::WriteWholeFile(m_strFolder + "/victim", "new").Failed());
    EXPECT_EQ(kelpa_test::FolderEntries(m_strFolder), expected);
}

}  // namespace
