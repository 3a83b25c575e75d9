// Printing asked for on the command line: /p FILE on the current printer,
// /pt FILE PRINTER DRIVER PORT on the printer named.
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include "framework/app/CommandLineInfo.h"
#include "framework/app/WinApp.h"
#include "framework/printing/PrintResult.h"
#include "framework/windows/FrameWnd.h"
#include "tests/printing/PrintTestSupport.h"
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
        AfxGetApp()->m_pCmdInfo = nullptr;
    }

    // Sends the command the command line's print sends, while the command
    // line is being carried out.
    void PrintAsFromCommandLine(CCommandLineInfo& cmdInfo)
    {
        AfxGetApp()->m_pCmdInfo = &cmdInfo;
        MainFrame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        AfxGetApp()->m_pCmdInfo = nullptr;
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
    PrintAsFromCommandLine(cmdInfo);

    EXPECT_TRUE(m_hooks.m_dialogs.empty());
    EXPECT_EQ(m_hooks.m_nTargets, 0);
    EXPECT_TRUE(m_hooks.m_pages.empty());
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_EQ(
        MessageBoxLog()[0], "ﾌﾟﾘﾝﾀ \"No Such Printer 42\" が見つかりません。");
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Failed);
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
