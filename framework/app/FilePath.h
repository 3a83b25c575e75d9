// File-name helpers of the document layer.
#ifndef KELPA_FRAMEWORK_APP_FILEPATH_H
#define KELPA_FRAMEWORK_APP_FILEPATH_H

// ShownName, a name as a message shows it with its control characters
// escaped, comes with these helpers: every message of the program and its
// tools names files through it.
#include "files/ShownName.h"
#include "framework/core/String.h"
#include "framework/core/Types.h"

namespace afx {

// The absolute, cleaned form of a path, relative to the working folder.
CString FullPath(LPCTSTR lpszPathName);
// The last component of a path: what a window title shows of the file.
CString FileTitle(LPCTSTR lpszPathName);
// TRUE for an existing file that this process may not write.
BOOL IsReadOnlyFile(LPCTSTR lpszPathName);

}  // namespace afx

#endif
