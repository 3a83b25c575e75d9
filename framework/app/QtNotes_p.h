// Private to the framework: which of Qt's messages the program keeps for
// whoever traces it.
#ifndef KELPA_FRAMEWORK_APP_QTNOTES_P_H
#define KELPA_FRAMEWORK_APP_QTNOTES_P_H

#include <QString>
#include <QtGlobal>

namespace afx {

// Qt's warnings and notes, and the critical messages that only tell of a
// fallback Qt takes by itself: QStandardPaths reports a runtime folder it
// cannot make (a read-only temporary folder) through qErrnoWarning, which
// is critical, and goes on without one. Other critical and fatal messages
// are the user's to see.
bool IsQtNote(QtMsgType type, const QString& strText);

}  // namespace afx

#endif
