#include "framework/app/FilePath.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString ToQString(LPCTSTR lpsz)
{
    return QString::fromUtf8(lpsz ? lpsz : "");
}

CString FromQString(const QString& str)
{
    return CString(str.toUtf8().toStdString());
}

}  // namespace

namespace afx {

CString FullPath(LPCTSTR lpszPathName)
{
    const QString strPath = ToQString(lpszPathName);
    if (strPath.isEmpty())
        return CString();
    return FromQString(QDir::cleanPath(QFileInfo(strPath).absoluteFilePath()));
}

CString FileTitle(LPCTSTR lpszPathName)
{
    return FromQString(QFileInfo(ToQString(lpszPathName)).fileName());
}

BOOL IsReadOnlyFile(LPCTSTR lpszPathName)
{
    const QFileInfo info(ToQString(lpszPathName));
    return info.isFile() && !info.isWritable();
}

}  // namespace afx
