// GraphCommands.cpp : implementation of the CGraphCommands class
#include "view/GraphCommands.h"

#include "analysis/SweepCsv.h"
#include "analysis/SweepData.h"
#include "analysis/TapsCsv.h"
#include "analysis/ViewDefaults.h"
#include "framework/app/Archive.h"
#include "framework/app/FileDialog.h"
#include "framework/app/FilePath.h"
#include "framework/core/CmdUI.h"
#include "framework/core/Diagnostics.h"
#include "framework/core/NumberText.h"
#include "framework/gdi/Picture.h"
#include "framework/res/FrameworkRes.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/Clipboard.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/Menu.h"
#include "framework/windows/MessageBox.h"
#include "res/KelpaExtra.h"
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

void Complain(UINT nIDPrompt)
{
    AfxMessageBox(nIDPrompt, MB_OK | MB_ICONEXCLAMATION);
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

BOOL CGraphCommands::CheckDataFs()
{
    const double fs = m_graph.GetFs();
    const std::string strFs = afx::FormatDoubleText(fs);
    CString strMessage;
    switch (CheckSweepData(fs)) {
    case SweepDataFault::None:
        return TRUE;
    case SweepDataFault::NoPositiveFs:
        AfxFormatString1(strMessage, IDS_GRAPH_DATA_NO_FS, strFs.c_str());
        break;
    case SweepDataFault::FrequenciesOverflow:
        AfxFormatString2(strMessage, IDS_GRAPH_DATA_OVERFLOW, strFs.c_str(),
            afx::FormatDoubleText(LargestSweepFs()).c_str());
        break;
    }
    AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

void CGraphCommands::OnContextMenu(CWnd*, CPoint pos)
{
    if (pos.x == -1 && pos.y == -1) {
        pos = CPoint(graph::kGraphX0, graph::kGraphY0);
        m_pView->ClientToScreen(&pos);
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_GRAPH_CONTEXT))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT(pPopup != nullptr);
    // Owned by the frame, so that its items are enabled and routed as the
    // menu bar's are.
    CWnd* pOwner = m_pView->GetParentFrame();
    if (pPopup != nullptr)
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y,
            pOwner != nullptr ? pOwner : m_pView);
}

void CGraphCommands::OnCopyPicture()
{
    // Drawn once, offered as an image and, for programs that take it, as
    // SVG.
    const afx::Picture picture = PictureOf(m_graph, m_options);
    std::string png;
    std::string svg;
    if (!picture.EncodePng(&png)
        || !picture.EncodeSvg(&svg, AfxLoadString(AFX_IDS_APP_TITLE))) {
        Complain(IDS_GRAPH_PICTURE_FAILED);
        return;
    }
    if (!m_pView->OpenClipboard()) {
        Complain(IDS_GRAPH_CLIPBOARD_FAILED);
        return;
    }
    BOOL bCopied = EmptyClipboard();
    bCopied = bCopied
        && SetClipboardData(
            RegisterClipboardFormat(
                FormatInfo(ExportFormat::Png).pszClipboardFormat),
            png.data(), png.size());
    bCopied = bCopied
        && SetClipboardData(
            RegisterClipboardFormat(
                FormatInfo(ExportFormat::Svg).pszClipboardFormat),
            svg.data(), svg.size());
    bCopied = CloseClipboard() && bCopied;
    if (!bCopied)
        Complain(IDS_GRAPH_CLIPBOARD_FAILED);
}

void CGraphCommands::OnCopyPoints()
{
    if (!CheckDataFs())
        return;
    const std::string csv = MakeCsv();
    if (!m_pView->OpenClipboard()) {
        Complain(IDS_GRAPH_CLIPBOARD_FAILED);
        return;
    }
    BOOL bCopied
        = EmptyClipboard() && SetClipboardData(CF_TEXT, csv.data(), csv.size());
    bCopied = CloseClipboard() && bCopied;
    if (!bCopied)
        Complain(IDS_GRAPH_CLIPBOARD_FAILED);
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
    if (!CheckDataFs())
        return;
    SaveAs(ID_GRAPH_SAVE_POINTS, ExportFormat::Csv, IDS_GRAPH_FILTER_CSV);
}

void CGraphCommands::SaveAs(UINT nID, ExportFormat format, UINT nIDFilter)
{
    const LPCTSTR lpszExtension = FormatInfo(format).pszExtension;
    // The dialog's title is the command's short name, after the prompt.
    CString strTitle = AfxLoadString(nID);
    const int nNewline = strTitle.Find('\n');
    if (nNewline >= 0)
        strTitle = strTitle.Mid(nNewline + 1);
    const CString strName
        = AfxLoadString(AFX_IDS_APP_TITLE) + "." + lpszExtension;
    const CString strFilter = AfxLoadString(nIDFilter);
    CFileDialog dlg(FALSE, lpszExtension, strName,
        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter);
    dlg.m_ofn.lpstrTitle = strTitle;
    if (dlg.DoModal() != IDOK)
        return;
    const CString strPath = dlg.GetPathName();

    std::string bytes;
    if (!Make(format, &bytes)) {
        Complain(IDS_GRAPH_PICTURE_FAILED);
        return;
    }
    // The archive writes through the checked write path: a failure leaves
    // an existing file as it was.
    CArchive ar(CArchive::store);
    BOOL bSaved = ar.Open(strPath);
    if (bSaved) {
        ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        bSaved = ar.Close();
    }
    if (!bSaved) {
        // The library's own words for a document that could not be saved.
        CString strMessage;
        AfxFormatString2(strMessage, AFX_IDP_FAILED_TO_SAVE_DOC,
            afx::ShownName(strPath.Str()).c_str(), ar.GetErrorText());
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
    }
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
