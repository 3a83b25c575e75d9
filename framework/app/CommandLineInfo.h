// CCommandLineInfo: what the program was asked to do on its command line.
#ifndef KELPA_FRAMEWORK_APP_COMMANDLINEINFO_H
#define KELPA_FRAMEWORK_APP_COMMANDLINEINFO_H

#include "framework/core/Object.h"
#include "framework/core/String.h"

// The grammar, one argument at a time (flags are case-insensitive and may
// begin with '-' or '/'):
//   FILE                          open FILE
//   /p FILE                       print FILE, then end
//   /pt FILE PRINTER DRIVER PORT  print FILE on PRINTER, then end
//   /dde, /Embedding, /Automation recognised; the program starts as usual
//   /Unregister, /Unregserver     nothing is registered, so just end
// Other flags are ignored. An argument that begins with '/' but is not one
// of these flags is a file name: on this platform "/home/..." is a path.
class CCommandLineInfo : public CObject {
public:
    CCommandLineInfo();
    ~CCommandLineInfo() override;

    // Called for each argument: bFlag when it began with a flag mark (which
    // has been removed), bLast for the final argument.
    virtual void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast);

    // TRUE when pszParam (without its mark) is a flag of this grammar.
    virtual BOOL IsFlagName(LPCTSTR pszParam) const;

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;

    enum {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppUnregister,
        FileNothing = -1
    } m_nShellCommand
        = FileNew;

    CString m_strFileName;
    // For FilePrintTo; the print loop reads them through
    // CWinApp::m_pCmdInfo while the command line's print runs.
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseParamFlag(LPCTSTR pszParam);
    void ParseParamNotFlag(LPCTSTR pszParam);
    void ParseLast(BOOL bLast);
};

#endif
