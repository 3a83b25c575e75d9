#include "tests/support/SmallTmpfs.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kelpa_test {

SmallTmpfs::SmallTmpfs()
{
    if (geteuid() != 0) {
        m_strWhyNot = "mounting a small tmpfs needs the super-user";
        return;
    }
    std::string strTemplate = "/tmp/kelpa-tmpfs-XXXXXX";
    if (mkdtemp(strTemplate.data()) == nullptr) {
        m_strWhyNot = std::string("no folder to mount on: ") + strerror(errno);
        return;
    }
    m_strPath = strTemplate;
    if (mount("tmpfs", m_strPath.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
            "size=64k,mode=0755")
        != 0) {
        m_strWhyNot = std::string("cannot mount a tmpfs: ") + strerror(errno);
        return;
    }
    m_bMounted = true;
}

SmallTmpfs::~SmallTmpfs()
{
    if (m_bMounted)
        umount2(m_strPath.c_str(), MNT_DETACH);
    if (!m_strPath.empty())
        rmdir(m_strPath.c_str());
}

std::size_t SmallTmpfs::FreeBytes() const
{
    struct statvfs st;
    if (statvfs(m_strPath.c_str(), &st) != 0)
        return 0;
    return static_cast<std::size_t>(st.f_bavail) * st.f_frsize;
}

bool SmallTmpfs::LeaveFree(std::size_t nBytes)
{
    const std::size_t nFree = FreeBytes();
    if (!m_bMounted || nFree < nBytes)
        return false;
    const std::string strFiller = m_strPath + "/filler";
    const int nFd
        = open(strFiller.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (nFd < 0)
        return false;
    const std::string block(nFree - nBytes, 'f');
    const bool bWritten
        = write(nFd, block.data(), block.size()) == ssize_t(block.size());
    close(nFd);
    return bWritten && FreeBytes() == nBytes;
}

}  // namespace kelpa_test
