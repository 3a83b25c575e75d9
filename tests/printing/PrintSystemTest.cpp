// Printing to a print system of the test's own (PrivateCups.h): jobs the
// scheduler refuses or queues, a scheduler that never answers, and the
// paper chosen in set-up reaching the job through Qt's print dialog.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>

#include "framework/core/String.h"
#include "framework/printing/CommandLinePrint_p.h"
#include "framework/printing/PreviewWnd_p.h"
#include "framework/printing/PrintResult.h"
#include "framework/printing/Printer_p.h"
#include "framework/res/FrameworkRes.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/FrameWnd.h"
#include "tests/printing/PrintTestSupport.h"
#include "tests/printing/PrivateCups.h"

namespace printtest {
namespace {

const QString kQueue = QStringLiteral("Desk");

std::string Text(UINT nID)
{
    return AfxLoadString(nID).Str();
}

// Calls onShow with the modal dialog of type T once one shows, as a person
// would answer it.
template <typename T> void WhenShown(std::function<void(T&)> onShow)
{
    auto* pTimer = new QTimer;
    QObject::connect(pTimer, &QTimer::timeout, [pTimer, onShow] {
        if (auto* pDialog
            = qobject_cast<T*>(QApplication::activeModalWidget())) {
            pTimer->stop();
            pTimer->deleteLater();
            onShow(*pDialog);
        }
    });
    pTimer->start(20);
}

void SendToFrame(UINT nID)
{
    MainFrame()->SendMessage(WM_COMMAND, nID);
}

// The print of /p: straight to the current printer, told on standard
// error. What it said there.
std::string PrintAsFromCommandLine()
{
    afx::SetCommandLinePrint(afx::CommandLinePrint::CurrentPrinter);
    testing::internal::CaptureStderr();
    SendToFrame(ID_FILE_PRINT_DIRECT);
    afx::SetCommandLinePrint(afx::CommandLinePrint::None);
    return testing::internal::GetCapturedStderr();
}

class PrintSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PRIVATE_CUPS(m_cups);
        ASSERT_EQ(m_cups.AddQueue(kQueue), "");
        ASSERT_NE(MainFrame(), nullptr);
        afx::SetPrintDialogHook(nullptr);
        afx::SetPrintTargetHook(nullptr);
        MessageBoxLog().clear();
        QPrinter& printer = afx::SharedPrinter();
        printer.setOutputFileName(QString());
        printer.setPrinterName(kQueue);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
        ASSERT_EQ(printer.printerName(), kQueue);
    }

    void TearDown() override
    {
        afx::SetPrintDialogHook(nullptr);
        m_cups.Resume();
    }

    // The print dialog answered with OK, as Enter would.
    static void AcceptPrintDialogs()
    {
        afx::SetPrintDialogHook(
            [](QPrinter&, afx::PrintDialogKind) { return IDOK; });
    }

    PrivateCups m_cups;
};

TEST_F(PrintSystemTest, AJobTheQueueRefusesFailsWithTheSchedulersReason)
{
    ASSERT_EQ(m_cups.RunTool("cupsreject", {kQueue}), "");
    const std::string strFailed = Text(AFX_IDP_PRINT_FAILED);

    AcceptPrintDialogs();
    SendToFrame(ID_FILE_PRINT);
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Failed);
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    // What failed, where, and the scheduler's words, which name the queue.
    const std::string& strBox = MessageBoxLog()[0];
    EXPECT_EQ(strBox.rfind(strFailed + "\n出力先: Desk\n", 0), 0u) << strBox;
    EXPECT_NE(strBox.find("Desk", strFailed.size() + 16), std::string::npos)
        << strBox;

    MessageBoxLog().clear();
    const std::string strStderr = PrintAsFromCommandLine();
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Failed);
    EXPECT_TRUE(MessageBoxLog().empty());
    // "<application>: " and the box's lines, one after another.
    EXPECT_NE(
        strStderr.find(": " + strFailed + " 出力先: Desk "), std::string::npos)
        << strStderr;
    EXPECT_EQ(strStderr.find('\n'), strStderr.size() - 1) << strStderr;
    EXPECT_TRUE(m_cups.Jobs(kQueue).empty());
}

TEST_F(PrintSystemTest, AJobForAStoppedPrinterWaitsInItsQueueWithoutAWord)
{
    ASSERT_EQ(m_cups.RunTool("cupsdisable", {kQueue}), "");

    EXPECT_EQ(PrintAsFromCommandLine(), "");
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Printed);
    AcceptPrintDialogs();
    SendToFrame(ID_FILE_PRINT);
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Printed);

    EXPECT_TRUE(MessageBoxLog().empty());
    const std::vector<int> jobs = m_cups.Jobs(kQueue);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(
        m_cups.JobAttribute(jobs[0], "job-state").toStdString(), "pending");
    EXPECT_EQ(
        m_cups.JobAttribute(jobs[0], "document-format-supplied").toStdString(),
        "application/pdf");
}

// Each command that needs the print system says, within a few seconds,
// what it says where there is no printer; the window paints meanwhile.
TEST_F(PrintSystemTest, APrintSystemThatNeverAnswersIsNoPrinterWithinSeconds)
{
    m_cups.Pause();
    const std::string strNoPrinter = Text(AFX_IDP_NO_PRINTER);
    AcceptPrintDialogs();
    const struct {
        const char* pszCommand;
        std::function<std::string()> run;  // what it said on stderr
        bool bBox;
        bool bPrints;
    } cases[] = {
        {"Ctrl+P",
            [] {
                SendToFrame(ID_FILE_PRINT);
                return std::string();
            },
            true, true},
        {"/p", [] { return PrintAsFromCommandLine(); }, false, true},
        {"print set-up",
            [] {
                afx::RunPrintSetup();
                return std::string();
            },
            true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCommand);
        MessageBoxLog().clear();
        afx::SetLastPrintResult(afx::PrintResult::None);
        int nTicks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&nTicks] { ++nTicks; });
        ticker.start(100);
        QElapsedTimer elapsed;
        elapsed.start();
        const std::string strStderr = c.run();
        EXPECT_LT(elapsed.elapsed(), 10000);
        EXPECT_GT(nTicks, 5);
        const std::string strSaid = c.bBox
            ? (MessageBoxLog().empty() ? std::string() : MessageBoxLog()[0])
            : strStderr;
        EXPECT_NE(strSaid.find(strNoPrinter), std::string::npos) << strSaid;
        EXPECT_EQ(MessageBoxLog().size(), c.bBox ? 1u : 0u);
        if (c.bPrints) {
            EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Failed);
        }
    }

    // The preview needs nothing of it once the run has its printer.
    SendToFrame(ID_FILE_PRINT_PREVIEW);
    afx::PreviewWnd* pPreview = afx::PreviewWnd::GetActive();
    ASSERT_NE(pPreview, nullptr);
    pPreview->OnPreviewClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Letter and landscape chosen in print set-up, then Ctrl+P and Enter in
// Qt's print dialog: the job is on Letter, landscape, and set-up and the
// preview still show Letter.
TEST_F(PrintSystemTest, ThePaperChosenInSetUpIsTheOnePrintedAndPreviewed)
{
    ASSERT_EQ(m_cups.RunTool("cupsdisable", {kQueue}), "");
    WhenShown<QDialog>([](QDialog& dialog) {
        auto* pPrinter = dialog.findChild<QComboBox*>("printerName");
        pPrinter->setCurrentIndex(pPrinter->findText(kQueue));
        auto* pPaper = dialog.findChild<QComboBox*>("paperSize");
        for (int i = 0; i < pPaper->count(); ++i) {
            if (pPaper->itemData(i).value<QPageSize>().id()
                == QPageSize::Letter)
                pPaper->setCurrentIndex(i);
        }
        dialog.findChild<QRadioButton*>("landscape")->setChecked(true);
        dialog.accept();
    });
    afx::RunPrintSetup();

    WhenShown<QPrintDialog>(
        [](QPrintDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
    SendToFrame(ID_FILE_PRINT);
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Printed);
    const std::vector<int> jobs = m_cups.Jobs(kQueue);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(m_cups.JobAttribute(jobs[0], "media").toLower().toStdString(),
        "letter");
    // Its page as Qt lays out Letter across, in points.
    const QString strDocument
        = QString::fromLatin1(m_cups.JobDocument(jobs[0]));
    const QRegularExpression letterAcross(
        QStringLiteral(R"(/MediaBox \[0 0 792(\.0*)? 612(\.0*)?\])"));
    EXPECT_TRUE(strDocument.contains(letterAcross))
        << strDocument.mid(strDocument.indexOf("/MediaBox"), 40).toStdString();

    QString strPaperShown;
    bool bLandscapeShown = false;
    WhenShown<QDialog>([&](QDialog& dialog) {
        strPaperShown
            = dialog.findChild<QComboBox*>("paperSize")->currentText();
        bLandscapeShown
            = dialog.findChild<QRadioButton*>("landscape")->isChecked();
        dialog.reject();
    });
    afx::RunPrintSetup();
    EXPECT_EQ(strPaperShown.toStdString(),
        QPageSize::name(QPageSize::Letter).toStdString());
    EXPECT_TRUE(bLandscapeShown);

    SendToFrame(ID_FILE_PRINT_PREVIEW);
    afx::PreviewWnd* pPreview = afx::PreviewWnd::GetActive();
    ASSERT_NE(pPreview, nullptr);
    const afx::PageMetrics metrics = pPreview->GetMetrics();
    pPreview->OnPreviewClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Letter across, at 600 dpi.
    EXPECT_EQ(metrics.paper.width(), 11 * 600);
    EXPECT_EQ(metrics.paper.height(), 8 * 600 + 300);
}

// The paper the user chooses in the print dialog's own properties is the
// one printed, and set-up shows it from then on.
TEST_F(PrintSystemTest, ThePaperChosenInThePrintDialogStands)
{
    ASSERT_EQ(m_cups.RunTool("cupsdisable", {kQueue}), "");
    bool bPropertiesShown = false;
    WhenShown<QPrintDialog>([&bPropertiesShown](QPrintDialog& dialog) {
        WhenShown<QDialog>([&bPropertiesShown, &dialog](QDialog& properties) {
            if (&properties == &dialog)
                return;
            bPropertiesShown = true;
            auto* pPaper = properties.findChild<QComboBox*>("pageSizeCombo");
            for (int i = 0; pPaper != nullptr && i < pPaper->count(); ++i) {
                if (pPaper->itemText(i).contains(QStringLiteral("Letter"))
                    || pPaper->itemText(i).contains(u"レター"))
                    pPaper->setCurrentIndex(i);
            }
            properties.accept();
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        dialog.findChild<QAbstractButton*>("properties")->click();
    });
    SendToFrame(ID_FILE_PRINT);
    ASSERT_TRUE(bPropertiesShown);
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Printed);
    const std::vector<int> jobs = m_cups.Jobs(kQueue);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(m_cups.JobAttribute(jobs[0], "media").toLower().toStdString(),
        "letter");
    EXPECT_TRUE(afx::SharedPrinter().pageLayout().pageSize().isEquivalentTo(
        QPageSize(QPageSize::Letter)));
}

}  // namespace
}  // namespace printtest
