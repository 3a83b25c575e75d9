// What became of the latest print command of the run.
#ifndef KELPA_FRAMEWORK_PRINTING_PRINTRESULT_H
#define KELPA_FRAMEWORK_PRINTING_PRINTRESULT_H

namespace afx {

enum class PrintResult {
    None,       // nothing has been printed in this run
    Printed,    // the pages reached the printer or the file
    Cancelled,  // the user cancelled the print dialog
    Failed,     // no such printer, or the job could not be carried out;
                // the user has been told
};

// Set by each ID_FILE_PRINT and ID_FILE_PRINT_DIRECT command; the entry
// point reads it to give a print from the command line its exit status.
PrintResult GetLastPrintResult();
void SetLastPrintResult(PrintResult result);

}  // namespace afx

#endif
