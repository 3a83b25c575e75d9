// GraphCommands.h : the graph's copy and save commands
//
// CGraphCommands copies the picture and the sweep points of its view to the
// clipboard and saves them to files. It is a command target of its own,
// which the view asks before its own table.
#ifndef KELPA_VIEW_GRAPHCOMMANDS_H
#define KELPA_VIEW_GRAPHCOMMANDS_H

#include <string>

#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"

class CCmdUI;
class CKelpaView;

class CGraphCommands : public CCmdTarget {
public:
    explicit CGraphCommands(CKelpaView* pView);

    // What the commands copy and save: the picture as OnDraw draws it on a
    // screen, PNG or SVG; the 360 sweep points as CSV. FALSE when the
    // picture cannot be encoded.
    BOOL MakePng(std::string* pBytes);
    BOOL MakeSvg(std::string* pBytes);
    std::string MakeCsv();

protected:
    CKelpaView* m_pView;

    // Asks for a file name and writes the bytes that make() gives; the user
    // hears of a failure, with the system's reason.
    void SaveAs(UINT nID, LPCTSTR lpszExtension,
        BOOL (CGraphCommands::*pfnMake)(std::string*));
    BOOL MakeCsvBytes(std::string* pBytes);

    afx_msg void OnCopyPicture();
    afx_msg void OnCopyPoints();
    afx_msg void OnSavePng();
    afx_msg void OnSaveSvg();
    afx_msg void OnSavePoints();
    // The graph's commands have nothing to act on while the introductory
    // text shows.
    afx_msg void OnUpdateGraphShown(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

#endif
