// Files that are not regular files, for the tests of what refuses them, and
// a way to see that a path was left alone.
#ifndef KELPA_TESTS_SUPPORT_SPECIALFILES_H
#define KELPA_TESTS_SUPPORT_SPECIALFILES_H

#include <string>
#include <sys/types.h>
#include <vector>

namespace kelpa_test {

enum class SpecialKind { Folder, Fifo, Socket, Device };

// Makes one at strPath; false when this user cannot. A device is a node of
// its own, a null device, which only the super-user may make.
bool MakeSpecialFile(SpecialKind kind, const std::string& strPath);

// A device for a symbolic link to point at: a node of the test's own where
// one can be made, else /dev/null, which only the super-user could replace.
std::string DeviceToLinkTo(const std::string& strFolder);

// Makes at strPath what a write must refuse, named as the tests name them:
// "folder", "pipe", "socket", "device", or "link to a folder", "link to a
// pipe", "link to a device" (a relative link to a "thing" beside it, or to
// DeviceToLinkTo). False when this user cannot.
bool MakeOddTarget(const std::string& strCase, const std::string& strPath);

// What lstat and readlink say of a path; equal snapshots mean untouched.
struct FileSnapshot {
    bool bExists = false;
    mode_t nMode = 0;
    dev_t nDevice = 0;
    ino_t nInode = 0;
    off_t nSize = 0;
    std::string strLink;
    bool operator==(const FileSnapshot&) const = default;
};
FileSnapshot Snapshot(const std::string& strPath);
// Where the symbolic link at strPath points, read against its folder;
// strPath itself when it is no link.
std::string LinkedPath(const std::string& strPath);

// The names in a folder, without "." and "..", sorted.
std::vector<std::string> FolderEntries(const std::string& strFolder);

// The whole content of a file, read by its bytes; "<unreadable>" when not.
std::string ReadBytes(const std::string& strPath);
// Writes bytes to a file by its path's bytes; false when it cannot.
bool WriteBytes(const std::string& strPath, const std::string& bytes);
// Removes a folder with everything in it, whatever bytes the names hold;
// links are removed, not followed.
void RemoveTree(const std::string& strFolder);

}  // namespace kelpa_test

#endif
