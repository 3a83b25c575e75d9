// What the printing tests share: the run of a test program, hooks that
// answer the print dialogs and send the pages to images, and a small view
// that logs the print loop's calls. Each test program says how its main
// frame is made (PrintTestEnvironment.cpp on the print layer alone,
// KelpaPrintTestEnvironment.cpp with the program).
#ifndef KELPA_TESTS_PRINTING_PRINTTESTSUPPORT_H
#define KELPA_TESTS_PRINTING_PRINTTESTSUPPORT_H

#include <QApplication>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/printing/PrintTarget_p.h"
#include "framework/printing/Printer_p.h"
#include "framework/windows/View.h"

class CFrameWnd;
class QPrinter;

namespace printtest {

// The run of a printing test program, set up once: a profile folder of the
// run's own, the Qt application, every message box answered
// (AnswerMessageBox), and the main frame that start makes. At the end the
// main frame is destroyed and stop ends what start began.
class PrintRun : public ::testing::Environment {
public:
    PrintRun(const char* pszProgram, std::function<void()> start,
        std::function<void()> stop);

    void SetUp() override;
    void TearDown() override;

private:
    std::string m_strProgram;
    std::function<void()> m_start;
    std::function<void()> m_stop;
    std::unique_ptr<QTemporaryDir> m_pConfig;
    std::unique_ptr<QApplication> m_pQtApp;
};

// The main frame of the run.
CFrameWnd* MainFrame();

// The page of a printer of nDpi dots per inch whose printable area is
// nWidth x nHeight device pixels, a quarter inch inside the sheet.
afx::PageMetrics PageOf(int nDpi, int nWidth = 3000, int nHeight = 2600);

// Every message box of the run, answered with IDOK (AnswerMessageBox, the
// message box hook of both runs).
std::vector<std::string>& MessageBoxLog();
int AnswerMessageBox(LPCTSTR lpszText, UINT nType);

// Sets the print hooks for a test and takes them away again. The dialogs
// are answered with m_nAnswer after onDialog has had its say; every job
// prints images of m_metrics into m_pages.
class PrintHooks {
public:
    PrintHooks();
    ~PrintHooks();
    PrintHooks(const PrintHooks&) = delete;
    PrintHooks& operator=(const PrintHooks&) = delete;

    int m_nAnswer = IDOK;
    std::function<void(QPrinter&, afx::PrintDialogKind)> onDialog;
    afx::PageMetrics m_metrics = PageOf(600);

    std::vector<afx::PrintDialogKind> m_dialogs;
    int m_nTargets = 0;  // jobs that were given a target
    QString m_strLastPrinterName;
    std::vector<QImage> m_pages;
};

// A view that logs each call of the print loop, with the page for the
// per-page ones: "OnPrepareDC 1", "OnPrint 1".
class CLoggingView : public CView {
    DECLARE_DYNCREATE(CLoggingView)
public:
    CLoggingView();
    ~CLoggingView() override;

    void OnDraw(CDC* pDC) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    // Sends a command to the view as a menu would.
    BOOL Command(UINT nID);

    std::vector<std::string> m_log;
    UINT m_nMaxPage = 0;              // 0 leaves the length unset
    BOOL m_bDeclinePrinting = FALSE;  // OnPreparePrinting says no itself
    // What the loop passed in.
    std::vector<CDC*> m_dcs;
    std::vector<BOOL> m_printingFlags;
    std::vector<BOOL> m_previewFlags;
    std::vector<BOOL> m_directFlags;

    DECLARE_MESSAGE_MAP()
};

}  // namespace printtest

#endif
