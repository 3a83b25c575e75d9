#include "framework/app/Archive.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "framework/core/Diagnostics.h"
#include "framework/core/QtString_p.h"

namespace afx {

// The file behind an archive. A store opens its QSaveFile only on the first
// write, so that an archive that writes nothing never touches the disk
// before Close.
class ArchiveFile {
public:
    explicit ArchiveFile(const QString& strPath)
        : m_strPath(strPath)
    {
    }

    QString m_strPath;
    QFile m_readFile;
    std::unique_ptr<QSaveFile> m_pSaveFile;
};

}  // namespace afx

namespace {

using afx::FromQString;
using afx::ToQString;

// "<Japanese reason>" or "<Japanese reason> (<system's words>)".
CString Reason(LPCTSTR lpszReason, const QString& strSystem = QString())
{
    CString text = lpszReason;
    if (!strSystem.isEmpty())
        text += " (" + FromQString(strSystem) + ")";
    return text;
}

CString WhyNotReadable(const QFileInfo& info, const QString& strSystem)
{
    if (!info.exists()) {
        return Reason(info.isSymLink() ? "リンク先のファイルが見つかりません。"
                                       : "ファイルが見つかりません。",
            strSystem);
    }
    if (info.isDir())
        return Reason("フォルダーはファイルとして開けません。", strSystem);
    if (!info.isReadable())
        return Reason("ファイルを読み取る権限がありません。", strSystem);
    return Reason("ファイルを読み取れません。", strSystem);
}

CString WhyNotCreatable(const QFileInfo& info, const QString& strSystem)
{
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return Reason("保存先のフォルダーが見つかりません。", strSystem);
    if (!folder.isDir())
        return Reason("保存先がフォルダーではありません。", strSystem);
    if (!folder.isWritable())
        return Reason(
            "保存先のフォルダーに書き込む権限がありません。", strSystem);
    return Reason("ファイルを作成できません。", strSystem);
}

}  // namespace

CArchive::CArchive(Mode nMode)
    : m_nMode(nMode)
{
}

CArchive::~CArchive()
{
    if (m_pFile && m_pFile->m_pSaveFile)
        m_pFile->m_pSaveFile->cancelWriting();
}

void CArchive::Fail(const CString& strReason)
{
    if (!m_bFailed)
        m_strError = strReason;
    m_bFailed = TRUE;
}

BOOL CArchive::Open(LPCTSTR lpszPathName)
{
    ASSERT(!m_pFile);
    m_strPathName = lpszPathName;
    m_strError.Empty();
    m_bFailed = FALSE;
    if (m_strPathName.IsEmpty()) {
        Fail("ファイル名が指定されていません。");
        return FALSE;
    }

    auto pFile = std::make_unique<afx::ArchiveFile>(ToQString(m_strPathName));
    const QFileInfo info(pFile->m_strPath);
    // Devices, pipes and sockets are not documents; opening a pipe would
    // also wait for a writer that may never come.
    if (info.exists() && !info.isFile() && !info.isDir()) {
        Fail("通常のファイルではありません。");
        return FALSE;
    }

    if (IsLoading()) {
        pFile->m_readFile.setFileName(pFile->m_strPath);
        if (!pFile->m_readFile.open(QIODevice::ReadOnly)) {
            Fail(WhyNotReadable(info, pFile->m_readFile.errorString()));
            return FALSE;
        }
    } else if (info.isDir()) {
        Fail("同じ名前のフォルダーがあります。");
        return FALSE;
    }
    m_pFile = std::move(pFile);
    return TRUE;
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    ASSERT(IsLoading());
    if (!IsLoading() || !m_pFile || m_bFailed || nMax == 0)
        return 0;
    const qint64 nRead
        = m_pFile->m_readFile.read(static_cast<char*>(lpBuf), nMax);
    if (nRead < 0) {
        Fail(Reason(
            "ファイルを読み取れません。", m_pFile->m_readFile.errorString()));
        return 0;
    }
    return static_cast<UINT>(nRead);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    ASSERT(IsStoring());
    if (!IsStoring() || !m_pFile || m_bFailed || nMax == 0)
        return;
    if (!m_pFile->m_pSaveFile) {
        m_pFile->m_pSaveFile = std::make_unique<QSaveFile>(m_pFile->m_strPath);
        if (!m_pFile->m_pSaveFile->open(QIODevice::WriteOnly)) {
            Fail(WhyNotCreatable(QFileInfo(m_pFile->m_strPath),
                m_pFile->m_pSaveFile->errorString()));
            return;
        }
    }
    const char* pBytes = static_cast<const char*>(lpBuf);
    if (m_pFile->m_pSaveFile->write(pBytes, nMax) != qint64(nMax)) {
        Fail(Reason(
            "ファイルに書き込めません。", m_pFile->m_pSaveFile->errorString()));
    }
}

BOOL CArchive::Close()
{
    if (!m_pFile)
        return !m_bFailed;
    std::unique_ptr<afx::ArchiveFile> pFile = std::move(m_pFile);
    if (IsLoading()) {
        pFile->m_readFile.close();
        return !m_bFailed;
    }

    if (pFile->m_pSaveFile) {
        if (m_bFailed) {
            pFile->m_pSaveFile->cancelWriting();
            return FALSE;
        }
        if (!pFile->m_pSaveFile->commit()) {
            Fail(Reason("ファイルを保存できません。",
                pFile->m_pSaveFile->errorString()));
            return FALSE;
        }
        return TRUE;
    }

    // Nothing was written: an existing file keeps its bytes, a new name
    // becomes an empty file.
    const QFileInfo info(pFile->m_strPath);
    if (info.isFile())
        return !m_bFailed;
    QFile newFile(pFile->m_strPath);
    if (newFile.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return !m_bFailed;
    if (QFileInfo(pFile->m_strPath).isFile())
        return !m_bFailed;  // someone else made it meanwhile; leave it be
    if (info.isDir())
        Fail("同じ名前のフォルダーがあります。");
    else
        Fail(WhyNotCreatable(info, newFile.errorString()));
    return FALSE;
}
