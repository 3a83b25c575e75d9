// GraphCommands.cpp : implementation of the CGraphCommands class
#include "view/GraphCommands.h"

#include "analysis/SweepCsv.h"
#include "analysis/TapsCsv.h"
#include "analysis/ViewDefaults.h"
#include "framework/core/CmdUI.h"
#include "framework/gdi/Picture.h"
#include "framework/res/FrameworkRes.h"
#include "framework/resources/StringTable.h"
#include "res/KelpaExtra.h"
#include "view/ContextMenu.h"
#include "view/CopyAndSave.h"
#include "view/GraphCoordinates.h"
#include "view/KelpaView.h"
#include "view/WindowPicture.h"

IMPLEMENT_DYNAMIC(CGraphCommands, CMessageHook)

BEGIN_MESSAGE_MAP(CGraphCommands, CMessageHook)
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_GRAPH_COPY_PICTURE, &CGraphCommands::OnCopyPicture)
ON_COMMAND(ID_GRAPH_COPY_POINTS, &CGraphCommands::OnCopyPoints)
ON_COMMAND(ID_GRAPH_SAVE_PNG, &CGraphCommands::OnSavePng)
ON_COMMAND(ID_GRAPH_SAVE_SVG, &CGraphCommands::OnSaveSvg)
ON_COMMAND(ID_GRAPH_SAVE_POINTS, &CGraphCommands::OnSavePoints)
ON_UPDATE_COMMAND_UI(ID_GRAPH_COPY_PICTURE, &CGraphCommands::OnUpdateGraphShown)
ON_UPDATE_COMMAND_UI(ID_GRAPH_COPY_POINTS, &CGraphCommands::OnUpdateGraphShown)
ON_UPDATE_COMMAND_UI(ID_GRAPH_SAVE_PNG, &CGraphCommands::OnUpdateGraphShown)
ON_UPDATE_COMMAND_UI(ID_GRAPH_SAVE_SVG, &CGraphCommands::OnUpdateGraphShown)
ON_UPDATE_COMMAND_UI(ID_GRAPH_SAVE_POINTS, &CGraphCommands::OnUpdateGraphShown)
ON_COMMAND(ID_GRAPH_TRUE_PHASE, &CGraphCommands::OnTruePhase)
ON_COMMAND(ID_GRAPH_KEEP_CURVE, &CGraphCommands::OnKeepCurve)
ON_COMMAND(ID_GRAPH_CLEAR_KEPT, &CGraphCommands::OnClearKept)
ON_UPDATE_COMMAND_UI(ID_GRAPH_TRUE_PHASE, &CGraphCommands::OnUpdateTruePhase)
ON_UPDATE_COMMAND_UI(ID_GRAPH_KEEP_CURVE, &CGraphCommands::OnUpdateKeepCurve)
ON_UPDATE_COMMAND_UI(ID_GRAPH_CLEAR_KEPT, &CGraphCommands::OnUpdateClearKept)
ON_COMMAND(ID_GRAPH_LOG_FREQUENCY, &CGraphCommands::OnLogFrequency)
ON_COMMAND(ID_GRAPH_LINEAR_GAIN, &CGraphCommands::OnLinearGain)
ON_UPDATE_COMMAND_UI(
    ID_GRAPH_LOG_FREQUENCY, &CGraphCommands::OnUpdateLogFrequency)
ON_UPDATE_COMMAND_UI(ID_GRAPH_LINEAR_GAIN, &CGraphCommands::OnUpdateLinearGain)
// Ctrl+C and Ctrl+Insert: the accelerator table's copy, the menu's copy.
ON_COMMAND(ID_EDIT_COPY, &CGraphCommands::OnCopyPicture)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CGraphCommands::OnUpdateGraphShown)
END_MESSAGE_MAP()

namespace {

// The window's picture, the same as kelpa-export's with the same options.
afx::Picture PictureOf(CKelpaGraph graph, const CGraphOptions& options)
{
    return afx::Picture(
        [graph, &options](CDC* pDC) { DrawWindowPicture(pDC, graph, options); },
        SIZE{kPictureWidth, kPictureHeight});
}

}  // namespace

CGraphCommands::CGraphCommands(CKelpaView* pView)
    : m_pView(pView)
    , m_graph(*pView)
{
}

BOOL CGraphCommands::MakePng(std::string* pBytes)
{
    return PictureOf(m_graph, m_options).EncodePng(pBytes);
}

BOOL CGraphCommands::MakeSvg(std::string* pBytes)
{
    return PictureOf(m_graph, m_options)
        .EncodeSvg(pBytes, AfxLoadString(AFX_IDS_APP_TITLE));
}

BOOL CGraphCommands::OnDrawInPlace(CDC* pDC)
{
    // Nothing chosen: the view paints its own picture.
    if (m_options.IsPlain())
        return FALSE;
    DrawWindowPicture(pDC, m_graph, m_options);
    return TRUE;
}

std::string CGraphCommands::MakeCsv()
{
    // The engine OnDraw uses, into tables of its own: the view's tables are
    // written by its paint alone. Kept curves come along in one table with
    // the live one.
    const std::vector<int>& kept = m_options.GetKept();
    if (kept.empty())
        return SweepCsv(
            m_graph.GetTapCount(), m_graph.GetPi(), m_graph.GetFs());
    return TapsSweepCsv(ComparedTaps(m_graph.GetTapCount(), kept),
        m_graph.GetPi(), m_graph.GetFs());
}

BOOL CGraphCommands::Make(ExportFormat format, std::string* pBytes)
{
    switch (format) {
    case ExportFormat::Png:
        return MakePng(pBytes);
    case ExportFormat::Svg:
        return MakeSvg(pBytes);
    case ExportFormat::Csv:
        *pBytes = MakeCsv();
        return TRUE;
    case ExportFormat::Pdf:
        break;  // the window prints its page, and saves none
    }
    return FALSE;
}

void CGraphCommands::OnContextMenu(CWnd*, CPoint pos)
{
    if (pos.x == -1 && pos.y == -1) {
        pos = CPoint(graph::kGraphX0, graph::kGraphY0);
        m_pView->ClientToScreen(&pos);
    }
    TrackContextMenu(m_pView, IDR_GRAPH_CONTEXT, pos);
}

void CGraphCommands::OnCopyPicture()
{
    CopyPictureToClipboard(m_pView, PictureOf(m_graph, m_options));
}

void CGraphCommands::OnCopyPoints()
{
    if (!CheckDataFsAndTell(m_graph.GetFs()))
        return;
    CopyTextToClipboard(m_pView, MakeCsv());
}

void CGraphCommands::OnSavePng()
{
    SaveAs(ID_GRAPH_SAVE_PNG, ExportFormat::Png, IDS_GRAPH_FILTER_PNG);
}

void CGraphCommands::OnSaveSvg()
{
    SaveAs(ID_GRAPH_SAVE_SVG, ExportFormat::Svg, IDS_GRAPH_FILTER_SVG);
}

void CGraphCommands::OnSavePoints()
{
    // Refused before a name is asked for.
    if (!CheckDataFsAndTell(m_graph.GetFs()))
        return;
    SaveAs(ID_GRAPH_SAVE_POINTS, ExportFormat::Csv, IDS_GRAPH_FILTER_CSV);
}

void CGraphCommands::SaveAs(UINT nID, ExportFormat format, UINT nIDFilter)
{
    const LPCTSTR lpszExtension = FormatInfo(format).pszExtension;
    SaveBytesAs(nID, lpszExtension,
        AfxLoadString(AFX_IDS_APP_TITLE) + "." + lpszExtension, nIDFilter,
        [this, format](std::string* pBytes) { return Make(format, pBytes); });
}

void CGraphCommands::OnTruePhase()
{
    m_options.m_bTruePhase = !m_options.m_bTruePhase;
    m_pView->Invalidate();
}

void CGraphCommands::OnKeepCurve()
{
    if (m_options.Keep(m_graph.GetTapCount()))
        m_pView->Invalidate();
}

void CGraphCommands::OnClearKept()
{
    m_options.ClearKept();
    m_pView->Invalidate();
}

void CGraphCommands::OnLogFrequency()
{
    m_options.m_bLogFrequency = !m_options.m_bLogFrequency;
    m_pView->Invalidate();
}

void CGraphCommands::OnLinearGain()
{
    m_options.m_bLinearGain = !m_options.m_bLinearGain;
    m_pView->Invalidate();
}

void CGraphCommands::OnUpdateLogFrequency(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_graph.IsReady());
    pCmdUI->SetCheck(m_options.m_bLogFrequency ? 1 : 0);
}

void CGraphCommands::OnUpdateLinearGain(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_graph.IsReady());
    pCmdUI->SetCheck(m_options.m_bLinearGain ? 1 : 0);
}

void CGraphCommands::OnUpdateTruePhase(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_graph.IsReady() != 0);
    pCmdUI->SetCheck(m_options.m_bTruePhase ? 1 : 0);
}

void CGraphCommands::OnUpdateKeepCurve(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(
        m_graph.IsReady() && m_options.CanKeep(m_graph.GetTapCount()));
}

void CGraphCommands::OnUpdateClearKept(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_graph.IsReady() && !m_options.GetKept().empty());
}

void CGraphCommands::OnUpdateGraphShown(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_graph.IsReady() != 0);
}
