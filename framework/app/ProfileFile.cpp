#include "framework/app/ProfileFile_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "files/FileWriter.h"
#include "framework/core/Diagnostics.h"

namespace afx {

namespace {

enum class ReadResult { Read, Missing, Failed };

ReadResult ReadWholeFile(const std::string& strPath, std::string* pBytes)
{
    const int nFd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (nFd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing
                                                   : ReadResult::Failed;
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(nFd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            close(nFd);
            return ReadResult::Failed;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    close(nFd);
    *pBytes = std::move(bytes);
    return ReadResult::Read;
}

std::string PathBytes(const QString& strPath)
{
    return QFile::encodeName(strPath).toStdString();
}

}  // namespace

ProfileFile::ProfileFile(
    const QString& strOrganization, const QString& strApplication)
{
    // Where QSettings itself would keep the file.
    const QSettings located(QSettings::IniFormat, QSettings::UserScope,
        strOrganization, strApplication);
    m_strQtPath = located.fileName();
    m_strPath = PathBytes(m_strQtPath);
}

ProfileFile::~ProfileFile()
{
    // QSettings goes before the folder of its copy.
    m_pSettings.reset();
}

const QSettings& ProfileFile::Settings()
{
    Refresh();
    return *m_pSettings;
}

bool ProfileFile::Refresh()
{
    std::string bytes;
    const ReadResult read = ReadWholeFile(m_strPath, &bytes);
    const std::optional<std::string> now = read == ReadResult::Read
        ? std::optional<std::string>(std::move(bytes))
        : std::nullopt;
    if (m_pSettings == nullptr || !m_bInStep || m_fileBytes != now)
        Load(now);
    return read != ReadResult::Failed;
}

bool ProfileFile::Load(const std::optional<std::string>& bytes)
{
    m_pSettings.reset();
    if (!m_strScratchPath.isEmpty()) {
        unlink(PathBytes(m_strScratchPath).c_str());
        m_strScratchPath.clear();
    }
    m_fileBytes = bytes;
    m_bInStep = true;
    if (m_pScratchDir != nullptr && m_pScratchDir->isValid()) {
        // A name of its own for each copy: QSettings keeps what it read of a
        // file, by name, while the file's size and time look the same.
        const QString strScratch = m_pScratchDir->filePath(
            QString("profile-%1.ini").arg(++m_nScratch));
        if (!bytes.has_value()
            || !WriteWholeFile(PathBytes(strScratch), *bytes).Failed()) {
            m_strScratchPath = strScratch;
            m_pSettings
                = std::make_unique<QSettings>(strScratch, QSettings::IniFormat);
            return true;
        }
    }
    // Read from the file itself, where nothing is ever set.
    m_pSettings
        = std::make_unique<QSettings>(m_strQtPath, QSettings::IniFormat);
    return m_pScratchDir == nullptr;
}

bool ProfileFile::Update(const std::function<void(QSettings&)>& change)
{
    if (!Refresh())
        return false;
    if (m_strScratchPath.isEmpty()) {
        if (m_pScratchDir == nullptr || !m_pScratchDir->isValid()) {
            m_pScratchDir = std::make_unique<QTemporaryDir>(
                QDir::tempPath() + "/kelpa-profile-XXXXXX");
        }
        if (!Load(m_fileBytes)) {
            TRACE0("Error: no scratch copy of the profile can be made.\n");
            m_bInStep = false;  // the next change tries again
            return false;
        }
    }

    change(*m_pSettings);
    m_pSettings->sync();
    std::string bytes;
    const ReadResult read = m_pSettings->status() == QSettings::NoError
        ? ReadWholeFile(PathBytes(m_strScratchPath), &bytes)
        : ReadResult::Failed;
    // QSettings makes no file for a change that leaves nothing to keep.
    if (read == ReadResult::Missing && !m_fileBytes.has_value())
        return true;
    if (read != ReadResult::Read) {
        m_bInStep = false;
        return false;
    }
    if (m_fileBytes == bytes)
        return true;
    // QSettings makes the folders of a new profile; so does this.
    QDir().mkpath(QFileInfo(m_strQtPath).absolutePath());
    if (WriteWholeFile(m_strPath, bytes).Failed()) {
        // The next use reads the file again, as it still is.
        m_bInStep = false;
        return false;
    }
    m_fileBytes = std::move(bytes);
    return true;
}

}  // namespace afx
