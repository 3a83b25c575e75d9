#include "framework/app/QtNotes_p.h"

namespace afx {

bool IsQtNote(QtMsgType type, const QString& strText)
{
    if (type == QtFatalMsg)
        return false;
    if (type != QtCriticalMsg)
        return true;
    return strText.startsWith(u"QStandardPaths: ");
}

}  // namespace afx
