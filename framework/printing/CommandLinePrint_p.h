// Private to the framework: what the application tells the print machinery
// while it carries out a print from its command line, which the machinery
// does not read itself.
#ifndef KELPA_FRAMEWORK_PRINTING_COMMANDLINEPRINT_P_H
#define KELPA_FRAMEWORK_PRINTING_COMMANDLINEPRINT_P_H

#include "framework/core/String.h"

namespace afx {

enum class CommandLinePrint {
    None,            // no print from the command line is being carried out
    CurrentPrinter,  // /p: the direct print goes to the current printer
    NamedPrinter,    // /pt: it goes to strPrinterName, and nowhere else
};

// From a kind other than None on, the run is unattended (ErrorLine_p.h), the
// opening of the file included; None ends that.
void SetCommandLinePrint(
    CommandLinePrint kind, const CString& strPrinterName = CString());

}  // namespace afx

#endif
