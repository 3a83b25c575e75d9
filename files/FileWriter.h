// The one way this project writes a file: the new bytes go to a temporary
// file beside the target, every write and the sync are checked, and one
// rename puts the whole file in place. A failure removes the temporary file
// and leaves the target exactly as it was.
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
        // Looking at the target or following its links failed.
        Inspect,
        // The target exists and this process may not write it.
        ReadOnly,
        // The temporary file cannot be made in the target's folder.
        Create,
        Write,
        Sync,
        Close,
        Rename,
    };

    Step step = Step::None;
    int nErrno = 0;

    bool Failed() const { return step != Step::None; }
    // The system's words for nErrno, such as "No space left on device";
    // empty for a refusal.
    std::string SystemReason() const;
};

// Where a path leads once its symbolic links are followed. The file itself
// is replaced there, so a link stays a link.
struct FileWriteTarget {
    std::string strPath;  // the path to replace; no link
    bool bExists = false;
    mode_t nMode = 0;  // the permissions of the existing file
};

// Follows the links of strPath and refuses a target that exists and is not
// a regular file, one this process may not write, or one in a folder where
// no temporary file can be made; writes nothing.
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
    // Syncs, closes and renames the temporary file over the target. An
    // existing target's permissions carry over to the new file.
    bool Commit();
    // Removes the temporary file; the target keeps what it had.
    void Abandon();

    // The first failure; later calls do nothing once one has happened.
    const FileWriteError& Error() const { return m_error; }

private:
    bool Fail(FileWriteError::Step step, int nErrno);

    FileWriteTarget m_target;
    std::string m_strTempPath;
    int m_nFd = -1;
    FileWriteError m_error;
};

// Open, Write and Commit in one call.
FileWriteError WriteWholeFile(
    const std::string& strPath, std::string_view bytes);

}  // namespace afx

#endif
