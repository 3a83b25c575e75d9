// The library's entry point.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtGlobal>
#include <cstdlib>
#include <memory>

#include "framework/app/QtNotes_p.h"
#include "framework/app/WinApp.h"
#include "framework/core/Diagnostics.h"
#include "framework/gdi/FaceSubstitutes_p.h"
#include "framework/printing/PrintResult.h"
#include "framework/windows/Wnd.h"

namespace {

QtMessageHandler g_previousHandler = nullptr;

// The program says only what it has to say itself. Qt's notes (a missing
// runtime folder when run as root, a platform's limits) are for whoever
// traces the program; its other critical and fatal messages still reach
// standard error.
void KeepQtNotesForTracing(
    QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if ((!afx::IsQtNote(type, text) || AfxIsTraceEnabled())
        && g_previousHandler != nullptr)
        g_previousHandler(type, context, text);
}

// The program speaks Japanese, so the platform's own dialogs (print, page
// set-up, files) do too, where the translation is installed.
void InstallJapaneseQtTranslation(QApplication& app)
{
    auto pTranslator = std::make_unique<QTranslator>(&app);
    // Once installed, the application owns it.
    if (pTranslator->load(QLocale(QLocale::Japanese), "qtbase", "_",
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(pTranslator.release());
}

}  // namespace

int AfxWinMain(int argc, char* argv[])
{
    CWinApp* pApp = AfxGetApp();
    ASSERT(pApp != nullptr);
    if (pApp == nullptr)
        return EXIT_FAILURE;

    // A test may have made the Qt object already; there can be only one.
    std::unique_ptr<QApplication> pQtApp;
    if (QCoreApplication::instance() == nullptr) {
        g_previousHandler = qInstallMessageHandler(&KeepQtNotesForTracing);
        pQtApp = std::make_unique<QApplication>(argc, argv);
        InstallJapaneseQtTranslation(*pQtApp);
    }
    afx::RegisterFaceSubstitutes();
    AfxWinInit(argc, argv);
    afx::SetLastPrintResult(afx::PrintResult::None);

    if (!pApp->InitInstance()) {
        // A shell command that ends the program (printing) may have left a
        // hidden main window behind.
        if (pApp->m_pMainWnd != nullptr)
            pApp->m_pMainWnd->DestroyWindow();
        const int nExitCode = pApp->ExitInstance();
        if (nExitCode != 0)
            return nExitCode;
        // Printing from the command line ends start-up on purpose; the run
        // succeeded when the pages went out.
        const bool bPrinted
            = afx::GetLastPrintResult() == afx::PrintResult::Printed;
        return bPrinted ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    return pApp->Run();
}
