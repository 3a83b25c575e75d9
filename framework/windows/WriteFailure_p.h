// Private to the framework: why a file could not be written, in the words
// the user is told.
#ifndef KELPA_FRAMEWORK_WINDOWS_WRITEFAILURE_P_H
#define KELPA_FRAMEWORK_WINDOWS_WRITEFAILURE_P_H

#include "files/FileWriter.h"
#include "framework/core/String.h"

namespace afx {

// The framework's string nIDReason (FrameworkRes.h), followed by
// " (<system's words>)" when the system gave an error number.
CString Reason(UINT nIDReason, int nErrno = 0);

// The reason a write through the checked write path failed.
CString WhyNotSaved(const FileWriteError& error);

}  // namespace afx

#endif
