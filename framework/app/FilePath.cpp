#include "framework/app/FilePath.h"

#include <QDir>
#include <QFileInfo>

#include "framework/core/QtString_p.h"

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
