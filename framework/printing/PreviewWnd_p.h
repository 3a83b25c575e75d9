// Private to the framework: the print preview.
//
// The preview takes the view's place in its frame, as the frame's pane, the
// way the class library shows it: a bar of buttons above the pages, drawn as
// sheets on a grey desk, and the page number in the status bar. While it
// shows, the frame's menu bar, accelerators and tool bar rest. Closing it
// (its button or Esc) gives the same view widget its place back.
//
// The pages are printed once, when the preview opens, through the print
// loop into recordings at the printer's page size and resolution; the
// preview replays them at its zoom, so it shows the very page that printing
// would produce.
#ifndef KELPA_FRAMEWORK_PRINTING_PREVIEWWND_P_H
#define KELPA_FRAMEWORK_PRINTING_PREVIEWWND_P_H

#include <QPointer>
#include <vector>

#include "framework/printing/PrintTarget_p.h"
#include "framework/windows/Wnd.h"

class CControlBar;
class CFrameWnd;
class CView;
class QKeyEvent;
class QScrollArea;
class QShortcut;
class QWidget;

namespace afx {

class PreviewBar;
class PreviewPane;

class PreviewWnd : public CWnd {
public:
    // Previews view in its frame. FALSE when its OnPreparePrinting said no
    // or it has no frame; nothing then changes. A preview on show already
    // stays as it is.
    static BOOL Open(CView& view);
    // The preview on show, or null.
    static PreviewWnd* GetActive();

    const PageMetrics& GetMetrics() const { return m_metrics; }
    const std::vector<RecordedPage>& GetPages() const { return m_pages; }
    // The first page shown, from 1.
    UINT GetCurrentPage() const { return static_cast<UINT>(m_nFirst) + 1; }
    int GetShownPages() const { return m_nShown; }
    PreviewBar* GetBar() const { return m_pBar; }
    PreviewPane* GetPane() const { return m_pPane; }
    // What the status bar shows while no button is pointed at.
    CString GetPageText() const;

    // The bar's commands (AFX_ID_PREVIEW_*).
    afx_msg void OnPreviewClose();
    afx_msg void OnPreviewPrint();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnNumPageChange();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();

protected:
    void PostNcDestroy() override;

private:
    PreviewWnd(CView& view, CFrameWnd& frame, const PageMetrics& metrics,
        std::vector<RecordedPage> pages);
    ~PreviewWnd() override;

    void BuildContents();
    void EnterPreviewMode();
    void LeavePreviewMode();
    // Brings the pages, the buttons and the status bar up to date.
    void UpdateView();
    void ShowPrompt(UINT nID);
    bool HandleKey(QKeyEvent* pEvent);
    int PageCount() const;

    CView* m_pView;
    CFrameWnd* m_pFrame;
    PageMetrics m_metrics;
    std::vector<RecordedPage> m_pages;
    int m_nFirst = 0;
    int m_nShown = 1;
    int m_nZoom = 0;
    QWidget* m_pContents = nullptr;
    PreviewBar* m_pBar = nullptr;
    PreviewPane* m_pPane = nullptr;
    QScrollArea* m_pScroll = nullptr;

    // What preview mode changed in the frame, to be put back.
    bool m_bMenuBarShown = false;
    std::vector<QPointer<QShortcut>> m_restingShortcuts;
    CControlBar* m_pRestingToolBar = nullptr;

    DECLARE_MESSAGE_MAP()
};

}  // namespace afx

#endif
