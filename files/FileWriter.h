// The one way this project writes a file: the new bytes go to a temporary
// file beside the target, readable by this user alone while they are
// written; every write and the sync are checked; the file takes the
// target's permissions (less the set-user-id and set-group-id bits) and,
// where this process may give them, its owner and group; and one rename
// puts the whole file in place. A failure before the rename removes the
// temporary file and leaves the target exactly as it was.
//
// The target's path is walked once, a component at a time from a folder's
// descriptor, applying the kernel's rules for shared folders (world-writable
// sticky ones, as /tmp is) to every component whatever the system's own
// settings: there a symbolic link, as a folder on the way or as the file
// itself, is followed only when it is this user's or the folder owner's,
// and another user's file is not written unless the folder is theirs.
// Everything after that is done relative to the folder reached, so that a
// link swapped in meanwhile cannot redirect the write.
//
// A temporary file carries its writer's process id in its name and a lock
// while it is written. One that a killed writer left is removed at the next
// write in its folder: only a file of this user's, of that name, whose
// process is gone and whose lock is free.
#ifndef KELPA_FILES_FILEWRITER_H
#define KELPA_FILES_FILEWRITER_H

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace afx {

// What went wrong, and the system's error number where the system said so.
struct FileWriteError {
    enum class Step {
        None,
        // Refused before anything was written: the target, or what its
        // symbolic link points at, is a folder, or a device, pipe or socket.
        Folder,
        NotRegularFile,
        // A symbolic link on the way, as a folder of the path or as the
        // file, that another user placed in a shared folder: refused, as
        // the kernel refuses to follow it there.
        UnsafeLink,
        // Looking at the target or following its links failed.
        Inspect,
        // The target exists and this process may not write it; also
        // another user's file in a shared folder (EACCES, as the kernel
        // answers an open of it there).
        ReadOnly,
        // The temporary file cannot be made in the target's folder.
        Create,
        Write,
        Sync,
        Close,
        Rename,
        // The new file is in place, but the folder's sync failed: the
        // rename may not survive a power loss.
        SyncFolder,
    };

    Step step = Step::None;
    int nErrno = 0;

    bool Failed() const { return step != Step::None; }
    // Whether the new file is in place all the same (SyncFolder).
    bool WroteFile() const { return step == Step::SyncFolder; }
    // The system's words for nErrno, such as "No space left on device";
    // empty for a refusal.
    std::string SystemReason() const;
};

// Where a path leads once its symbolic links are followed. The file itself
// is replaced there, so a link stays a link.
struct FileWriteTarget {
    std::string strPath;  // the path to replace; no link
    bool bExists = false;
    // The existing file's permissions, owner and group.
    mode_t nMode = 0;
    uid_t nUid = 0;
    gid_t nGid = 0;
};

// Walks strPath and its links, as far as the kernel would in a shared
// folder, and refuses a target that exists and is not a regular file, one
// this process may not write, or one in a folder where no temporary file
// can be made; writes nothing.
FileWriteError InspectWriteTarget(
    const std::string& strPath, FileWriteTarget* pTarget);

// Writes a file piece by piece. Nothing replaces the target before Commit;
// destroying a writer that was not committed abandons the new bytes.
class FileWriter {
public:
    FileWriter() = default;
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Checks the target and makes the temporary file. Paths are bytes, passed
    // to the system unchanged.
    bool Open(const std::string& strPath);
    bool Write(const void* pBytes, std::size_t nBytes);
    // Gives the file the target's permissions (a new one those of the
    // process's umask) and owner, syncs, closes and renames it over the
    // target, then syncs the folder. False also when only that last sync
    // failed (Error().WroteFile()).
    bool Commit();
    // Removes the temporary file; the target keeps what it had.
    void Abandon();

    // The first failure; later calls do nothing once one has happened.
    const FileWriteError& Error() const { return m_error; }

private:
    bool Fail(FileWriteError::Step step, int nErrno);

    FileWriteTarget m_target;
    int m_nFolderFd = -1;       // the target's folder, opened once
    std::string m_strName;      // the target's name in it
    std::string m_strTempName;  // the temporary file's, while it exists
    int m_nFd = -1;
    int m_nLockFd = -1;  // holds the temporary file's lock until the rename
    FileWriteError m_error;
};

// Open, Write and Commit in one call.
FileWriteError WriteWholeFile(
    const std::string& strPath, std::string_view bytes);

}  // namespace afx

#endif
