// A small single-document program on the framework alone, for the tests of
// the application layer: its application object, document, frame and view,
// started as a program starts, through InitInstance and its document
// template. (The window layer's tests have classes that log commands
// instead: CLoggingApp and the others in tests/windows.)
#ifndef KELPA_TESTS_APP_SMALLPROGRAM_H
#define KELPA_TESTS_APP_SMALLPROGRAM_H

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "framework/app/Document.h"
#include "framework/app/WinApp.h"
#include "framework/printing/PrintResult.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/View.h"
#include "tests/support/AppTestSupport.h"

namespace apptest {

// Starts like the program: registry key, profile with four recent files,
// one single-document template on string 128, the command line.
class CSmallProgramApp : public CWinApp {
public:
    CSmallProgramApp();
    BOOL InitInstance() override;

    static constexpr LPCTSTR kRegistryKey = "Kelpa Test Suite";

protected:
    DECLARE_MESSAGE_MAP()
};

CSmallProgramApp& TestApp();

class CSmallProgramDoc : public CDocument {
    DECLARE_DYNCREATE(CSmallProgramDoc)
public:
    CSmallProgramDoc();
    ~CSmallProgramDoc() override;

    void Serialize(CArchive& ar) override;

    static int s_nAlive;
    // What Serialize writes when storing (nothing by default) and how many
    // bytes it reads when loading (none by default).
    static std::string s_strToWrite;
    static UINT s_nToRead;
    std::string m_strRead;
    int m_nStores = 0;
    int m_nLoads = 0;

protected:
    DECLARE_MESSAGE_MAP()
};

class CSmallProgramFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CSmallProgramFrame)
public:
    CSmallProgramFrame();

    // Makes the next frames fail in OnCreate.
    static bool s_bFailCreate;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};

class CSmallProgramView : public CView {
    DECLARE_DYNCREATE(CSmallProgramView)
public:
    CSmallProgramView();

    void OnDraw(CDC* pDC) override;

    // Stands for the settings a real view keeps across New and Open.
    int m_nSetting = 0;

    // What the view saw of each direct print the command line asked for.
    struct DirectPrint {
        std::string strFileName;
        std::string strPrinterName;
        std::string strDriverName;
        std::string strPortName;
        bool bFrameVisible;
    };
    static std::vector<DirectPrint> s_prints;
    // What each direct print reports as its outcome.
    static afx::PrintResult s_printResult;

protected:
    afx_msg void OnFilePrintDirect();
    DECLARE_MESSAGE_MAP()
};

// Starts the test program with a command line and stops it again.
class AppFixture : public ::testing::Test {
protected:
    void TearDown() override;

    // AfxWinInit with these arguments, then InitInstance.
    BOOL Start(const std::vector<std::string>& args = {});
    // Destroys the main window if it is still there, then ExitInstance.
    void Stop();

    CFrameWnd* Frame() const;
    CSmallProgramView* View() const;
    CSmallProgramDoc* Doc() const;
    std::string FrameTitle() const;
    // Sends a command to the main window as a menu item would.
    void SendCommand(UINT nID);

    MessageBoxRecorder m_messages;
    FileDialogAnswer m_fileDialog;
    TempFolder m_folder;
};

}  // namespace apptest

#endif
