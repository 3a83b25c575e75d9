// Private to the framework: a failure told on standard error, where no
// window can tell it (start-up that made no window, printing from the
// command line).
#ifndef KELPA_FRAMEWORK_WINDOWS_ERRORLINE_P_H
#define KELPA_FRAMEWORK_WINDOWS_ERRORLINE_P_H

#include "framework/core/Types.h"

namespace afx {

// Writes "<application name>: <text>" as one line; line breaks inside the
// text become blanks.
void WriteErrorLine(LPCTSTR lpszText);

// Whether the run is unattended: the application carries out a print from
// its command line (/p, /pt), the opening of its file included, and says so
// while it does. No one may be there to answer a box, and a box would hold
// a run without a person until someone did.
void SetUnattendedRun(bool bUnattended);
bool IsUnattendedRun();

// Tells a failure once: on standard error alone in an unattended run, in a
// message box otherwise.
void ReportFailure(LPCTSTR lpszText);

}  // namespace afx

#endif
