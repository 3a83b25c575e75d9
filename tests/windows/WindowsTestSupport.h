// A small document, view, frame and application for the window layer's
// tests, which log which command reached which of them; the tests put them
// together themselves. The layer knows no application or document class of
// its own: the application is a CWinThread, and the document a stand-in that
// answers the calls the layer makes of a document (ViewCalls_p.h). (The
// application layer's tests start a whole small program instead:
// CSmallProgramApp and the others in tests/app.)
#ifndef KELPA_TESTS_WINDOWS_WINDOWSTESTSUPPORT_H
#define KELPA_TESTS_WINDOWS_WINDOWSTESTSUPPORT_H

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/String.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/StatusBar.h"
#include "framework/windows/ToolBar.h"
#include "framework/windows/View.h"
#include "framework/windows/WinThread.h"

class QMainWindow;

namespace wintest {

// Command ids for the routing tests, named after the targets that bind them.
enum : UINT {
    kIdViewOnly = 40001,
    kIdViewDoc = 40002,
    kIdViewApp = 40003,
    kIdDocFrame = 40004,
    kIdDocOnly = 40005,
    kIdFrameApp = 40006,
    kIdAppOnly = 40007,
    kIdViewFrame = 40008,
    kIdDocApp = 40009,
    kIdDisabledByView = 40010,  // the view's update handler disables it
    kIdNobody = 40099,
};

struct Handled {
    std::string strTarget;  // "view", "doc", "frame" or "app"
    UINT nID;
    bool operator==(const Handled&) const = default;
};

// Every command a handler took, in order.
std::vector<Handled>& HandledLog();
// Every command id that reached the frame's routing as a command.
std::vector<UINT>& SentLog();
void ClearLogs();

class CLoggingApp : public CWinThread {
public:
    CLoggingApp();

protected:
    BOOL OnLogged(UINT nID);
    // Closes the main window, as CWinApp's exit command does.
    afx_msg void OnAppExit();
    DECLARE_MESSAGE_MAP()
};

class CLoggingView;

// Stands for the document a view shows. The window layer holds it as a
// CDocument*, a class it never sees, and hands that back to the calls a
// document answers; AsDocument and FromDocument turn one into the other.
class CLoggingDoc : public CCmdTarget {
public:
    CLoggingDoc() = default;
    // Views that outlive the document do not point at it.
    ~CLoggingDoc() override;

    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    const CString& GetTitle() const { return m_strTitle; }
    int GetViewCount() const { return static_cast<int>(m_views.size()); }

    // What SaveModified answers, and how often the frame asked.
    BOOL m_bSaveModified = TRUE;
    int m_nSaveModifiedCalls = 0;

    void AddView(CLoggingView* pView);
    void RemoveView(CView* pView);
    BOOL SaveModified();

protected:
    BOOL OnLogged(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    CString m_strTitle;
    std::vector<CView*> m_views;
};

CDocument* AsDocument(CLoggingDoc* pDoc);
CLoggingDoc* FromDocument(CDocument* pDoc);

class CLoggingView : public CView {
    DECLARE_DYNCREATE(CLoggingView)
public:
    CLoggingView();
    ~CLoggingView() override;

    void OnDraw(CDC* pDC) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

    // With it set, OnDraw draws a black line from (0, 10) to (50, 10).
    bool m_bDrawLine = false;
    int m_nDraws = 0;
    int m_nPrepares = 0;
    int m_nInitialUpdates = 0;
    bool m_bPreparedBeforeDraw = true;
    CDC* m_pLastDC = nullptr;
    static int s_nAlive;

    void OnInitialUpdate() override;

    // What the document does as a view joins or leaves it.
    void SetDocument(CDocument* pDoc) { m_pDocument = pDoc; }

protected:
    BOOL OnLogged(UINT nID);
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

// Built like the program's main frame: a status bar of five panes made in
// OnCreate, a tool bar that is never created.
class CLoggingFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CLoggingFrame)
public:
    CLoggingFrame();
    ~CLoggingFrame() override;

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
    static int s_nAlive;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra,
        AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnLogged(UINT nID);
    DECLARE_MESSAGE_MAP()
};

extern const UINT kIndicators[5];

// The application object of the test program.
CLoggingApp& TestApp();

// Deletes what DestroyWindow left for the event loop to delete.
void FlushDeferredDeletes();

// The top-level widgets other than menus that are not yet deleted.
int LiveTopLevelWidgets();

QMainWindow* WidgetOfFrame(CFrameWnd* pFrame);

// A frame with its view on a document, made as the document template
// makes it, initially updated and shown.
class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Destroys the frame now, if it still exists.
    void DestroyFrame();

    // The class of the frame's view; a fixture may name a class derived from
    // CLoggingView before SetUp runs.
    CRuntimeClass* m_pViewClass = RUNTIME_CLASS(CLoggingView);
    std::unique_ptr<CLoggingDoc> m_pDoc;
    CLoggingFrame* m_pFrame = nullptr;
    CLoggingView* m_pView = nullptr;
    QMainWindow* m_pWidget = nullptr;
};

}  // namespace wintest

#endif
