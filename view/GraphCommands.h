// GraphCommands.h : the graph's context menu and its copy and save commands
//
// CGraphCommands opens the context menu of its view, on the right button,
// the menu key or Shift+F10, and carries out its items: it copies the
// picture and the sweep points to the clipboard and saves them to files. It
// keeps the window's choices of what the picture shows (GraphOptions.h) and,
// while any is chosen, paints that picture on the screen in place of the
// view's OnDraw. It sees the view's messages and commands before the view's
// own handling.
#ifndef KELPA_VIEW_GRAPHCOMMANDS_H
#define KELPA_VIEW_GRAPHCOMMANDS_H

#include <string>

#include "analysis/ExportFormats.h"
#include "framework/core/Point.h"
#include "framework/core/String.h"
#include "framework/windows/MessageHook.h"
#include "view/GraphOptions.h"
#include "view/KelpaGraph.h"

class CCmdUI;
class CDC;
class CKelpaView;
class CWnd;

class CGraphCommands : public CMessageHook {
    DECLARE_DYNAMIC(CGraphCommands)
public:
    explicit CGraphCommands(CKelpaView* pView);

    // What the window's picture shows besides the view's own; its items
    // change it and repaint the view.
    CGraphOptions m_options;

    // What the commands copy and save: the window's picture (WindowPicture.h)
    // as PNG or SVG; the 360 sweep points as CSV, with curves kept those of
    // the live tap count and the kept ones after a taps column (TapsCsv.h),
    // for a sampling frequency that gives their frequencies
    // (CheckDataFsAndTell). FALSE when the picture cannot be encoded.
    BOOL MakePng(std::string* pBytes);
    BOOL MakeSvg(std::string* pBytes);
    std::string MakeCsv();

    // The window's picture with m_options, while they add something to it.
    BOOL OnDrawInPlace(CDC* pDC) override;

protected:
    CKelpaView* m_pView;
    CKelpaGraph m_graph;  // the settings and tables of m_pView

    // Asks for a file name, offering the type of filter nIDFilter first
    // and adding format's extension to a name without one, and writes the
    // bytes that Make gives; the user hears of a failure, with the system's
    // reason.
    void SaveAs(UINT nID, ExportFormat format, UINT nIDFilter);
    // The bytes of format, as the commands save them; FALSE when they
    // cannot be made.
    BOOL Make(ExportFormat format, std::string* pBytes);
    // Opens the menu at pos (screen coordinates), or from the keyboard
    // (-1, -1) at the plot area's top-left corner.
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnCopyPicture();
    afx_msg void OnCopyPoints();
    afx_msg void OnSavePng();
    afx_msg void OnSaveSvg();
    afx_msg void OnSavePoints();
    // The picture's options, m_options: each repaints the view.
    afx_msg void OnTruePhase();
    afx_msg void OnKeepCurve();
    afx_msg void OnClearKept();
    afx_msg void OnLogFrequency();
    afx_msg void OnLinearGain();
    // The graph's commands have nothing to act on while the introductory
    // text shows; the true phase's item is checked while it is drawn, the
    // keeping one needs room and a tap count not kept yet, the clearing one
    // a kept curve.
    afx_msg void OnUpdateGraphShown(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTruePhase(CCmdUI* pCmdUI);
    afx_msg void OnUpdateKeepCurve(CCmdUI* pCmdUI);
    afx_msg void OnUpdateClearKept(CCmdUI* pCmdUI);
    // The scales' items are checked while the picture has them.
    afx_msg void OnUpdateLogFrequency(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLinearGain(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

#endif
