// Private to the framework: CString's UTF-8 text to and from Qt's strings.
#ifndef KELPA_FRAMEWORK_CORE_QTSTRING_P_H
#define KELPA_FRAMEWORK_CORE_QTSTRING_P_H

#include <QString>

#include "framework/core/String.h"

namespace afx {

// Null reads as empty text.
inline QString ToQString(LPCTSTR lpsz)
{
    return QString::fromUtf8(lpsz ? lpsz : "");
}

inline CString FromQString(const QString& text)
{
    return CString(text.toUtf8().toStdString());
}

}  // namespace afx

#endif
