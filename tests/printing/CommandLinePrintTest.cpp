// Printing asked for on the command line: /p FILE on the current printer,
// /pt FILE PRINTER DRIVER PORT on the printer named.
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include "framework/app/CommandLineInfo.h"
#include "framework/app/WinApp.h"
#include "framework/printing/CommandLinePrint_p.h"
#include "framework/printing/PrintResult.h"
#include "framework/windows/FrameWnd.h"
#include "tests/printing/KelpaPrintTestSupport.h"
#include "view/KelpaView.h"

namespace printtest {
namespace {

class CommandLinePrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_NE(MainFrame(), nullptr);
        afx::SharedPrinter().setOutputFormat(QPrinter::PdfFormat);
        afx::SharedPrinter().setOutputFileName(m_dir.filePath("default.pdf"));
    }

    void TearDown() override
    {
        afx::SharedPrinter().setOutputFileName(QString());
        afx::SetCommandLinePrint(afx::CommandLinePrint::None);
    }

    // Sends the command the command line's print sends, with the print
    // machinery told what the application tells it while it carries out
    // the command line.
    void PrintAsFromCommandLine(const CCommandLineInfo& cmdInfo)
    {
        afx::SetCommandLinePrint(
            cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo
                ? afx::CommandLinePrint::NamedPrinter
                : afx::CommandLinePrint::CurrentPrinter,
            cmdInfo.m_strPrinterName);
        MainFrame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        afx::SetCommandLinePrint(afx::CommandLinePrint::None);
    }

    QTemporaryDir m_dir;
    PrintHooks m_hooks;
};

TEST_F(CommandLinePrintTest, PrintGoesToTheCurrentPrinterWithoutADialog)
{
    CCommandLineInfo cmdInfo;
    cmdInfo.m_nShellCommand = CCommandLineInfo::FilePrint;
    PrintAsFromCommandLine(cmdInfo);
    EXPECT_TRUE(m_hooks.m_dialogs.empty());
    EXPECT_EQ(m_hooks.m_pages.size(), 1u);
    EXPECT_TRUE(MessageBoxLog().empty());
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Printed);
}

TEST_F(CommandLinePrintTest, PrintToAMissingPrinterSaysSoAndPrintsNothing)
{
    CCommandLineInfo cmdInfo;
    cmdInfo.m_nShellCommand = CCommandLineInfo::FilePrintTo;
    cmdInfo.m_strPrinterName = "No Such Printer 42";
    cmdInfo.m_strDriverName = "winspool";
    cmdInfo.m_strPortName = "LPT1:";
    testing::internal::CaptureStderr();
    PrintAsFromCommandLine(cmdInfo);
    const std::string strStderr = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(m_hooks.m_dialogs.empty());
    EXPECT_EQ(m_hooks.m_nTargets, 0);
    EXPECT_TRUE(m_hooks.m_pages.empty());
    // On standard error only: no one may be there to answer a box.
    EXPECT_TRUE(MessageBoxLog().empty());
    EXPECT_EQ(
        strStderr, "Kelpa: ﾌﾟﾘﾝﾀ \"No Such Printer 42\" が見つかりません。\n");
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Failed);
}

// Every way a print from the command line can fail is told in one line on
// standard error and in no box.
TEST_F(CommandLinePrintTest, FailuresAreToldOnStandardErrorOnly)
{
    const struct {
        const char* pszCase;
        QString strOutput;  // the current printer's file
        const char* pszSaid;
    } cases[] = {
        {"nowhere to print", QString(), "印刷できません。"},
        {"the job cannot start", m_dir.filePath("no-such-folder/out.pdf"),
            "印刷を開始できませんでした。"},
    };
    afx::SetPrintTargetHook(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        afx::SharedPrinter().setOutputFileName(c.strOutput);
        // Without a file the printer would be the system's default one, if
        // it had one; no printer at all is nowhere to print, on any system.
        if (c.strOutput.isEmpty())
            afx::SharedPrinter().setPrinterName(QString());
        CCommandLineInfo cmdInfo;
        cmdInfo.m_nShellCommand = CCommandLineInfo::FilePrint;
        testing::internal::CaptureStderr();
        PrintAsFromCommandLine(cmdInfo);
        const std::string strStderr = testing::internal::GetCapturedStderr();

        EXPECT_TRUE(MessageBoxLog().empty());
        EXPECT_EQ(strStderr.rfind("Kelpa: ", 0), 0u) << strStderr;
        EXPECT_NE(strStderr.find(c.pszSaid), std::string::npos) << strStderr;
        EXPECT_EQ(strStderr.find('\n'), strStderr.size() - 1) << strStderr;
        EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Failed);
    }
}

TEST_F(CommandLinePrintTest, ShellCommandPrintsTheFileAndEndsTheProgram)
{
    const QString strFile = m_dir.filePath("any.kelpa");
    {
        QFile file(strFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("anything at all");
    }
    CCommandLineInfo cmdInfo;
    cmdInfo.m_nShellCommand = CCommandLineInfo::FilePrint;
    cmdInfo.m_strFileName = strFile.toUtf8().constData();
    EXPECT_FALSE(AfxGetApp()->ProcessShellCommand(cmdInfo));
    EXPECT_TRUE(m_hooks.m_dialogs.empty());
    EXPECT_EQ(m_hooks.m_pages.size(), 1u);
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Printed);
    EXPECT_EQ(AfxGetApp()->m_pCmdInfo, nullptr);
    ASSERT_NE(MainView(), nullptr);
}

}  // namespace
}  // namespace printtest
