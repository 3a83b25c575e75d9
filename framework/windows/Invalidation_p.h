// Private to the framework and its tests: how often a window was asked to
// repaint, so that a test can tell that a handler requested no repaint.
#ifndef KELPA_FRAMEWORK_WINDOWS_INVALIDATION_P_H
#define KELPA_FRAMEWORK_WINDOWS_INVALIDATION_P_H

class CWnd;

namespace afx {

// The number of InvalidateRect calls on pWnd's window since it was made.
int InvalidationCount(const CWnd* pWnd);

// The number of times pWnd's window has been painted since it was made.
int PaintCount(const CWnd* pWnd);

}  // namespace afx

#endif
