// Private to the framework: the class library's print loop.
#ifndef KELPA_FRAMEWORK_PRINTING_PRINTLOOP_P_H
#define KELPA_FRAMEWORK_PRINTING_PRINTLOOP_P_H

class CPrintInfo;
class CView;

namespace afx {

enum class PrintLoopResult {
    Printed,      // every page reached the target (there may be none)
    Cancelled,    // OnPreparePrinting said no; nothing was drawn
    StartFailed,  // the target would not start the job
    Failed,       // a page or the end of the job failed; the job is aborted
};

// Prints view: OnPreparePrinting (whose DoPreparePrinting gives info its
// target), OnBeginPrinting, then for each page of info's range OnPrepareDC
// and, unless that cleared m_bContinuePrinting, OnPrint; finally
// OnEndPrinting, which also follows a job that would not start. One device
// context serves the whole job, with m_bPrinting set. Tells the user
// nothing.
PrintLoopResult RunPrintLoop(CView& view, CPrintInfo& info);

}  // namespace afx

#endif
