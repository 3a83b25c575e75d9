// A 64 KiB tmpfs of a test's own, to see what writes do as a disk fills up.
// Mounting needs the super-user; elsewhere the file system is not there and
// WhyNotMounted says why, for the test to skip with.
#ifndef KELPA_TESTS_SUPPORT_SMALLTMPFS_H
#define KELPA_TESTS_SUPPORT_SMALLTMPFS_H

#include <cstddef>
#include <string>

namespace kelpa_test {

class SmallTmpfs {
public:
    SmallTmpfs();
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool IsMounted() const { return m_bMounted; }
    const std::string& WhyNotMounted() const { return m_strWhyNot; }
    const std::string& Path() const { return m_strPath; }

    // Fills the file system with a file named "filler" until exactly nBytes
    // (a multiple of its 4 KiB blocks) are left; false when it cannot.
    bool LeaveFree(std::size_t nBytes);
    std::size_t FreeBytes() const;

private:
    std::string m_strPath;
    std::string m_strWhyNot;
    bool m_bMounted = false;
};

}  // namespace kelpa_test

#endif
