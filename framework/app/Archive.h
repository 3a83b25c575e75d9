// CArchive: the stream a document serialises itself to or from.
#ifndef KELPA_FRAMEWORK_APP_ARCHIVE_H
#define KELPA_FRAMEWORK_APP_ARCHIVE_H

#include "framework/core/Types.h"

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    explicit CArchive(Mode nMode) : m_nMode(nMode) {}

    BOOL IsStoring() const { return m_nMode == store; }
    BOOL IsLoading() const { return m_nMode == load; }

private:
    Mode m_nMode;
};

#endif
