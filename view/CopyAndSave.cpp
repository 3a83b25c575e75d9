// CopyAndSave.cpp : the copy and save commands' shared steps
#include "view/CopyAndSave.h"

#include "analysis/ExportFormats.h"
#include "analysis/SweepData.h"
#include "framework/app/Archive.h"
#include "framework/app/FileDialog.h"
#include "framework/app/FilePath.h"
#include "framework/core/NumberText.h"
#include "framework/gdi/Picture.h"
#include "framework/res/FrameworkRes.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/Clipboard.h"
#include "framework/windows/MessageBox.h"
#include "framework/windows/Wnd.h"
#include "res/KelpaExtra.h"

namespace {

void Complain(UINT nIDPrompt)
{
    AfxMessageBox(nIDPrompt, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

BOOL CheckDataFsAndTell(double fs)
{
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

void CopyPictureToClipboard(CWnd* pOwner, const afx::Picture& picture)
{
    std::string png;
    std::string svg;
    if (!picture.EncodePng(&png)
        || !picture.EncodeSvg(&svg, AfxLoadString(AFX_IDS_APP_TITLE))) {
        Complain(IDS_GRAPH_PICTURE_FAILED);
        return;
    }
    if (!pOwner->OpenClipboard()) {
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

void CopyTextToClipboard(CWnd* pOwner, const std::string& text)
{
    if (!pOwner->OpenClipboard()) {
        Complain(IDS_GRAPH_CLIPBOARD_FAILED);
        return;
    }
    BOOL bCopied = EmptyClipboard()
        && SetClipboardData(CF_TEXT, text.data(), text.size());
    bCopied = CloseClipboard() && bCopied;
    if (!bCopied)
        Complain(IDS_GRAPH_CLIPBOARD_FAILED);
}

void SaveBytesAs(UINT nID, LPCTSTR lpszExtension, const CString& strName,
    UINT nIDFilter, const std::function<BOOL(std::string*)>& make)
{
    // The dialog's title is the command's short name, after the prompt.
    CString strTitle = AfxLoadString(nID);
    const int nNewline = strTitle.Find('\n');
    if (nNewline >= 0)
        strTitle = strTitle.Mid(nNewline + 1);
    const CString strFilter = AfxLoadString(nIDFilter);
    CFileDialog dlg(FALSE, lpszExtension, strName,
        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter);
    dlg.m_ofn.lpstrTitle = strTitle;
    if (dlg.DoModal() != IDOK)
        return;
    const CString strPath = dlg.GetPathName();

    std::string bytes;
    if (!make(&bytes)) {
        Complain(IDS_GRAPH_PICTURE_FAILED);
        return;
    }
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
