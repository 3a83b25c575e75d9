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

}  // namespace afx

#endif
