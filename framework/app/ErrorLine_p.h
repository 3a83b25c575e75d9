// Private to the framework: a failure told on standard error, where no
// window can tell it (start-up that made no window, printing from the
// command line).
#ifndef KELPA_FRAMEWORK_APP_ERRORLINE_P_H
#define KELPA_FRAMEWORK_APP_ERRORLINE_P_H

#include "framework/core/Types.h"

namespace afx {

// Writes "<application name>: <text>" as one line; line breaks inside the
// text become blanks.
void WriteErrorLine(LPCTSTR lpszText);

// Whether the program is carrying out a print from its command line (/p,
// /pt), the opening of its file included. No one may be there to answer a
// box, and a box would hold a run without a person until someone did.
bool IsCommandLinePrintRun();

// Tells a failure once: on standard error alone during a print from the
// command line, in a message box otherwise.
void ReportFailure(LPCTSTR lpszText);

}  // namespace afx

#endif
