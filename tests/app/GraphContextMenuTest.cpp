// The graph's context menu in the running program, through the real menu:
// its texts, its items enabled only with the graph shown, and what its items
// put on the clipboard and into files, against what kelpa-export makes of
// the same settings.
#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "files/FileWriteCalls_p.h"
#include "framework/app/FileDialog.h"
#include "framework/windows/StatusBar.h"
#include "res/KelpaExtra.h"
#include "tests/app/GraphTestSupport.h"
#include "tests/support/PrintToImages.h"
#include "view/KelpaGraph.h"

namespace apptest {
namespace {

const std::vector<std::string> kItems = {"ｸﾞﾗﾌをｺﾋﾟｰ(&C)",
    "ﾃﾞｰﾀを CSV でｺﾋﾟｰ(&D)", "", "ｸﾞﾗﾌを PNG で保存(&P)...",
    "ｸﾞﾗﾌを SVG で保存(&S)...", "ﾃﾞｰﾀを CSV で保存(&V)...", "",
    "真の位相で描画(&T)", "この曲線を残す(&K)", "残した曲線を消す(&E)",
    "周波数を対数目盛で描画(&L)", "ｹﾞｲﾝを線形目盛で描画(&M)", "",
    "ｲﾝﾊﾟﾙｽ応答を表示(&I)", "ｽﾃｯﾌﾟ応答を表示(&U)", "零点と極を表示(&Z)",
    "群遅延と位相を表示(&G)"};
const UINT kCommands[] = {ID_GRAPH_COPY_PICTURE, ID_GRAPH_COPY_POINTS,
    ID_GRAPH_SAVE_PNG, ID_GRAPH_SAVE_SVG, ID_GRAPH_SAVE_POINTS,
    ID_GRAPH_TRUE_PHASE, ID_GRAPH_KEEP_CURVE, ID_GRAPH_CLEAR_KEPT,
    ID_GRAPH_LOG_FREQUENCY, ID_GRAPH_LINEAR_GAIN, ID_GRAPH_SHOW_IMPULSE,
    ID_GRAPH_SHOW_STEP, ID_GRAPH_SHOW_ZEROS, ID_GRAPH_SHOW_DELAY};

// What the menu showed.
struct Shown {
    bool bOpened = false;
    QPoint at;
    std::vector<std::string> texts;
    // Of the twelve commands, in menu order.
    std::vector<bool> enabled;
    std::vector<bool> checked;
};

class GraphContextMenuTest : public GraphTest {
protected:
    // Opens the menu by the right button; while it is open, the driver gets
    // it, then it is closed unless the driver chose an item.
    Shown OpenMenu(const std::function<void(QMenu&)>& driver = {},
        const std::function<void()>& open = {})
    {
        Shown shown;
        QTimer::singleShot(0, [&] {
            auto* pMenu
                = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (pMenu == nullptr)
                return;
            shown.bOpened = true;
            shown.at = pMenu->pos();
            for (QAction* pAction : pMenu->actions()) {
                shown.texts.push_back(pAction->text().toStdString());
                if (!pAction->isSeparator()) {
                    shown.enabled.push_back(pAction->isEnabled());
                    shown.checked.push_back(pAction->isChecked());
                }
            }
            if (driver)
                driver(*pMenu);
            if (pMenu->isVisible())
                pMenu->close();
        });
        if (open) {
            open();
        } else {
            const QPoint at(200, 150);
            QContextMenuEvent event(
                QContextMenuEvent::Mouse, at, m_pWidget->mapToGlobal(at));
            QApplication::sendEvent(m_pWidget, &event);
        }
        return shown;
    }

    // Chooses command nID in the open menu with the mouse.
    static void Choose(QMenu& menu, UINT nID)
    {
        if (QAction* pAction = MenuItem(menu, nID))
            ClickMenuItem(menu, pAction);
        else
            ADD_FAILURE() << "no item " << nID;
    }

    void Choose(UINT nID)
    {
        const Shown shown = OpenMenu([nID](QMenu& menu) { Choose(menu, nID); });
        ASSERT_TRUE(shown.bOpened);
    }

    // The menu's copy of the picture against kelpa-export's picture of the
    // settings with these options: as an image pixel for pixel, as SVG byte
    // for byte. The exporter's image, in the format the copy is compared in.
    QImage ExpectCopiedAsExported(const QStringList& options = {})
    {
        QImage exported;
        EXPECT_TRUE(exported.loadFromData(
            Exported(m_exportSettings + options
                << QString::fromStdString(m_folder.File("exported.png"))),
            "PNG"));
        exported = exported.convertToFormat(QImage::Format_RGB32);

        QGuiApplication::clipboard()->clear();
        Choose(ID_GRAPH_COPY_PICTURE);
        const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
        EXPECT_TRUE(pData != nullptr && pData->hasImage());
        if (pData == nullptr || !pData->hasImage())
            return exported;
        const QImage copied = qvariant_cast<QImage>(pData->imageData())
                                  .convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(copied.size(), exported.size());
        EXPECT_EQ(copied, exported);
        EXPECT_TRUE(pData->hasFormat("image/svg+xml"));
        EXPECT_EQ(pData->data("image/svg+xml"),
            Exported(m_exportSettings + options
                << QString::fromStdString(m_folder.File("exported.svg"))));
        return exported;
    }

    // Settings away from the defaults, and the exporter's words for them.
    void UseSettings()
    {
        CKelpaGraph(*m_pView).ConfirmTapCount(20);
        CKelpaGraph(*m_pView).SetScale(
            CKelpaGraph(*m_pView).GetAmpRange(), 20000.0);
        ShowGraph();
    }
    const QStringList m_exportSettings
        = {"--taps", "20", "--freq-range", "20000"};

    FileDialogAnswer m_fileDialog;
    TempFolder m_folder;
};

TEST_F(GraphContextMenuTest, OffersItsItemsOnlyWithTheGraphShown)
{
    const Shown before = OpenMenu();
    ASSERT_TRUE(before.bOpened);
    EXPECT_EQ(before.texts, kItems);
    EXPECT_EQ(before.enabled, std::vector<bool>(14, false));
    EXPECT_EQ(before.checked, std::vector<bool>(14, false));

    ShowGraph();
    const Shown after = OpenMenu();
    EXPECT_EQ(after.texts, kItems);
    // Nothing is kept yet to clear.
    EXPECT_EQ(after.enabled,
        (std::vector<bool>{true, true, true, true, true, true, true, false,
            true, true, true, true, true, true}));
    EXPECT_EQ(after.checked, std::vector<bool>(14, false));
}

// The true phase's item is checked while the window draws it: on the
// screen, as the exporter draws it with --true-phase, until chosen again.
TEST_F(GraphContextMenuTest, TruePhaseIsDrawnWhileItsItemIsChecked)
{
    UseSettings();
    const QImage folded = Screen();
    Choose(ID_GRAPH_TRUE_PHASE);
    EXPECT_TRUE(Options().m_bTruePhase);
    EXPECT_EQ(OpenMenu().checked.at(5), true);
    m_pView->UpdateWindow();
    const QImage shown = Screen();
    EXPECT_NE(shown, folded);

    QStringList png = m_exportSettings;
    png << "--true-phase" << QString::fromStdString(m_folder.File("tp.png"));
    QImage exported;
    ASSERT_TRUE(exported.loadFromData(Exported(png), "PNG"));
    EXPECT_EQ(shown.copy(QRect(QPoint(0, 0), exported.size()))
                  .convertToFormat(QImage::Format_RGB32),
        exported.convertToFormat(QImage::Format_RGB32));

    Choose(ID_GRAPH_TRUE_PHASE);
    EXPECT_FALSE(Options().m_bTruePhase);
    EXPECT_EQ(OpenMenu().checked.at(5), false);
    m_pView->UpdateWindow();
    EXPECT_EQ(Screen(), folded);
}

// A curve stays once for each tap count, eight at most, until cleared.
TEST_F(GraphContextMenuTest, KeepsCurvesUntilTheyAreCleared)
{
    CKelpaGraph(*m_pView).ConfirmTapCount(4);
    ShowGraph();
    Choose(ID_GRAPH_KEEP_CURVE);
    EXPECT_EQ(Options().GetKept(), std::vector<int>{4});
    // Kept already: the item waits for another count; clearing is there.
    Shown shown = OpenMenu();
    EXPECT_FALSE(shown.enabled.at(6));
    EXPECT_TRUE(shown.enabled.at(7));
    for (int n = 5; n <= 11; n++) {
        CKelpaGraph(*m_pView).ConfirmTapCount(n);
        EXPECT_TRUE(OpenMenu().enabled.at(6)) << n;
        Choose(ID_GRAPH_KEEP_CURVE);
    }
    EXPECT_EQ(Options().GetKept().size(), 8u);
    CKelpaGraph(*m_pView).ConfirmTapCount(20);
    EXPECT_FALSE(OpenMenu().enabled.at(6));

    Choose(ID_GRAPH_CLEAR_KEPT);
    EXPECT_TRUE(Options().GetKept().empty());
    shown = OpenMenu();
    EXPECT_TRUE(shown.enabled.at(6));
    EXPECT_FALSE(shown.enabled.at(7));
}

// What the window copies with its options is what the exporter draws with
// the same ones, pixel for pixel; the copy has no marker, printing none of
// them.
TEST_F(GraphContextMenuTest, CopiesTheOptionsAsTheExporterDrawsThem)
{
    for (int n : {4, 8}) {
        CKelpaGraph(*m_pView).ConfirmTapCount(n);
        ShowGraph();
        Choose(ID_GRAPH_KEEP_CURVE);
    }
    UseSettings();
    Choose(ID_GRAPH_TRUE_PHASE);
    MovePointer(190, 120);  // a marker on the screen
    ExpectCopiedAsExported({"--true-phase", "--keep", "4,8"});
    // The points of the live count and the kept ones, in one table.
    Choose(ID_GRAPH_COPY_POINTS);
    const QByteArray csv = QGuiApplication::clipboard()->text().toUtf8();
    EXPECT_TRUE(csv.startsWith("taps,index,"));
    EXPECT_EQ(
        csv, Exported(m_exportSettings + QStringList{"--keep", "4,8", "-"}));
    EXPECT_TRUE(m_messages.Texts().empty());
}

// Each scale's item is checked while the window draws it, off at the start,
// and the copies are the exporter's with the scale's option, pixel for
// pixel and byte for byte, alone and together with the other options.
TEST_F(GraphContextMenuTest, CopiesTheScalesAsTheExporterDrawsThem)
{
    UseSettings();
    const Shown start = OpenMenu();
    EXPECT_FALSE(start.checked.at(8));
    EXPECT_FALSE(start.checked.at(9));
    const QImage plain = Screen();
    struct Case {
        UINT nID;
        std::size_t nItem;
        const char* pszOption;
    };
    for (const Case& c : {Case{ID_GRAPH_LOG_FREQUENCY, 8, "--log-freq"},
             Case{ID_GRAPH_LINEAR_GAIN, 9, "--linear-gain"}}) {
        Choose(c.nID);
        EXPECT_TRUE(OpenMenu().checked.at(c.nItem)) << c.pszOption;
        m_pView->UpdateWindow();
        EXPECT_NE(Screen(), plain) << c.pszOption;
        ExpectCopiedAsExported({c.pszOption});
        Choose(c.nID);
        EXPECT_FALSE(OpenMenu().checked.at(c.nItem)) << c.pszOption;
    }
    m_pView->UpdateWindow();
    EXPECT_EQ(Screen(), plain);

    Choose(ID_GRAPH_KEEP_CURVE);
    CKelpaGraph(*m_pView).ConfirmTapCount(5);
    for (UINT nID :
        {ID_GRAPH_TRUE_PHASE, ID_GRAPH_LOG_FREQUENCY, ID_GRAPH_LINEAR_GAIN})
        Choose(nID);
    ExpectCopiedAsExported({"--taps", "5", "--keep", "20", "--true-phase",
        "--log-freq", "--linear-gain"});
    EXPECT_TRUE(m_messages.Texts().empty());
}

QImage Decoded(const std::string& png)
{
    QImage image;
    EXPECT_TRUE(image.loadFromData(QByteArray::fromStdString(png), "PNG"));
    return image;
}

// Printing and the preview draw the graph as it always was, whatever the
// menu chose for the window, which shows it.
TEST_F(GraphContextMenuTest, PrintingAndThePreviewLeaveTheOptionsOut)
{
    CKelpaGraph(*m_pView).ConfirmTapCount(16);
    ShowGraph();
    const QImage plainScreen = Screen();
    std::vector<std::string> plain;
    ASSERT_EQ(PrintToImages(*m_pView, afx::PaperSize::A4, 300, &plain), 1);
    std::string plainPreview;
    ASSERT_TRUE(PreviewToImage(
        *m_pView, afx::PaperSize::A4, 300, 640, 800, &plainPreview));

    for (int n : {4, 8}) {
        CKelpaGraph(*m_pView).ConfirmTapCount(n);
        Choose(ID_GRAPH_KEEP_CURVE);
    }
    CKelpaGraph(*m_pView).ConfirmTapCount(16);
    for (UINT nID :
        {ID_GRAPH_TRUE_PHASE, ID_GRAPH_LOG_FREQUENCY, ID_GRAPH_LINEAR_GAIN})
        Choose(nID);
    m_pView->UpdateWindow();
    EXPECT_NE(Screen(), plainScreen);
    std::vector<std::string> chosen;
    ASSERT_EQ(PrintToImages(*m_pView, afx::PaperSize::A4, 300, &chosen), 1);
    std::string chosenPreview;
    ASSERT_TRUE(PreviewToImage(
        *m_pView, afx::PaperSize::A4, 300, 640, 800, &chosenPreview));
    EXPECT_TRUE(Decoded(chosen[0]) == Decoded(plain[0]));
    EXPECT_TRUE(Decoded(chosenPreview) == Decoded(plainPreview));
}

TEST_F(GraphContextMenuTest, OpensFromTheKeyboardToo)
{
    ShowGraph();
    const Shown byShiftF10 = OpenMenu({},
        [&] { QTest::keyClick(m_pWidget, Qt::Key_F10, Qt::ShiftModifier); });
    EXPECT_TRUE(byShiftF10.bOpened);
    // From the keyboard the menu opens at the plot area's corner.
    EXPECT_EQ(byShiftF10.at, m_pWidget->mapToGlobal(QPoint(100, 60)));
    // The menu key reaches a window as the platform's request for the
    // menu, which the offscreen platform leaves to the test.
    const Shown byMenuKey = OpenMenu({}, [&] {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0),
            m_pWidget->mapToGlobal(QPoint(0, 0)));
        QApplication::sendEvent(m_pWidget, &event);
    });
    EXPECT_TRUE(byMenuKey.bOpened);
    EXPECT_EQ(byMenuKey.texts, kItems);
}

TEST_F(GraphContextMenuTest, ItsItemsPromptInTheStatusBarAndTheTipGoes)
{
    ShowGraph();
    MovePointer(190, 120);
    ASSERT_TRUE(TipShown());
    bool bTipWhileOpen = true;
    CString strPrompt;
    OpenMenu([&](QMenu& menu) {
        bTipWhileOpen = TipShown();
        menu.setActiveAction(menu.actions().at(1));
        auto* pBar = dynamic_cast<CStatusBar*>(
            Frame()->GetControlBar(AFX_IDW_STATUS_BAR));
        if (pBar != nullptr)
            strPrompt = pBar->GetPaneText(0);
    });
    EXPECT_FALSE(bTipWhileOpen);
    EXPECT_EQ(strPrompt,
        "360 点の周波数、ｹﾞｲﾝ、位相、群遅延を CSV 形式でｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ");
}

TEST_F(GraphContextMenuTest, CopiesThePictureAsTheExporterDrawsIt)
{
    UseSettings();
    ExpectCopiedAsExported();
    EXPECT_TRUE(m_messages.Texts().empty());
}

// The accelerator table's Ctrl+C and Ctrl+Insert copy the picture as the
// menu's item does, and do nothing while the introductory text shows.
TEST_F(GraphContextMenuTest, CtrlCCopiesThePictureAsTheMenuDoes)
{
    QGuiApplication::clipboard()->setText("kept");
    QTest::keyClick(m_pWidget, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasImage());

    UseSettings();
    Choose(ID_GRAPH_COPY_PICTURE);
    const QMimeData* pByMenu = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(pByMenu->hasImage());
    const QImage byMenu = qvariant_cast<QImage>(pByMenu->imageData());
    const QByteArray svgByMenu = pByMenu->data("image/svg+xml");
    // The menu has closed; the keys go to the main window again.
    QApplication::setActiveWindow(afx::WidgetOf(Frame()));
    for (const QKeyCombination keys : {Qt::ControlModifier | Qt::Key_C,
             Qt::ControlModifier | Qt::Key_Insert}) {
        QGuiApplication::clipboard()->setText("replaced");
        QTest::keyClick(m_pWidget, keys.key(), keys.keyboardModifiers());
        const QMimeData* pByKey = QGuiApplication::clipboard()->mimeData();
        ASSERT_TRUE(pByKey->hasImage());
        EXPECT_EQ(qvariant_cast<QImage>(pByKey->imageData()), byMenu);
        EXPECT_EQ(pByKey->data("image/svg+xml"), svgByMenu);
    }
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(GraphContextMenuTest, CopiesThePointsAsTheExportersCsv)
{
    UseSettings();
    Choose(ID_GRAPH_COPY_POINTS);
    QStringList csv = m_exportSettings;
    csv << "-";
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), Exported(csv));
}

// Where the sampling frequency gives the points no frequencies, the window
// copies and saves no CSV and says why, as the exporter refuses it; its
// pictures are still the exporter's. At the largest sampling frequency that
// gives them, both write the same CSV.
TEST_F(GraphContextMenuTest, RefusesTheCsvWhereTheExporterDoes)
{
    UseSettings();
    struct Case {
        const char* pszFs;
        double fs;
        const char* pszMessage;  // empty where the CSV is given
    };
    const Case cases[] = {
        {"0", 0.0,
            "サンプリング周波数 0 Hz では周波数が定まらないため、ﾃﾞｰﾀを CSV "
            "にできません。\n「サンプリング周波数」で 0 より大きい値を設定し"
            "てください。"},
        {"-48000", -48000.0,
            "サンプリング周波数 -48000 Hz では周波数が定まらないため、ﾃﾞｰﾀを "
            "CSV にできません。\n「サンプリング周波数」で 0 "
            "より大きい値を設定してください。"},
        {"1.7e308", 1.7e308,
            "サンプリング周波数 1.7e+308 Hz では周波数が大きすぎて数にならない"
            "ため、ﾃﾞｰﾀを CSV にできません。\n「サンプリング周波数」で "
            "2.868631766704584e+307 以下の値を設定してください。"},
        {"2.868631766704584e+307", 2.868631766704584e+307, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFs);
        // As --fs with --freq-range: the range stays the settings' own.
        CKelpaGraph graph(*m_pView);
        graph.SetFs(c.fs);
        graph.SetScale(graph.GetAmpRange(), 20000.0);
        m_pView->Invalidate();
        m_pView->UpdateWindow();
        m_messages.Clear();
        const QStringList settings
            = m_exportSettings + QStringList{"--fs", c.pszFs};
        const std::string strSaved = m_folder.File("saved.csv");
        m_fileDialog.Answer(strSaved);
        const int nDialogs = m_fileDialog.SaveDialogs();
        QGuiApplication::clipboard()->setText("kept");
        Choose(ID_GRAPH_COPY_POINTS);
        Choose(ID_GRAPH_SAVE_POINTS);
        if (*c.pszMessage == '\0') {
            const QByteArray exported = Exported(settings + QStringList{"-"});
            EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), exported);
            EXPECT_EQ(QByteArray::fromStdString(ReadAll(strSaved)), exported);
            EXPECT_TRUE(m_messages.Texts().empty());
            continue;
        }
        QProcess exporter;
        exporter.start(KELPA_EXPORT_PATH, settings + QStringList{"-"});
        ASSERT_TRUE(exporter.waitForFinished(60000));
        EXPECT_EQ(exporter.exitCode(), 2);
        EXPECT_TRUE(exporter.readAllStandardOutput().isEmpty());

        EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
        // Refused before a name is asked for.
        EXPECT_EQ(m_fileDialog.SaveDialogs(), nDialogs);
        EXPECT_FALSE(Exists(strSaved));
        EXPECT_EQ(
            m_messages.Texts(), std::vector<std::string>(2, c.pszMessage));
        ExpectCopiedAsExported({"--fs", c.pszFs});
    }
}

TEST_F(GraphContextMenuTest, SavesThroughTheFileDialogAndTheWritePath)
{
    UseSettings();
    struct Case {
        UINT nID;
        const char* pszName;
    };
    for (const Case& c : {Case{ID_GRAPH_SAVE_PNG, "graph.png"},
             Case{ID_GRAPH_SAVE_SVG, "graph.svg"},
             Case{ID_GRAPH_SAVE_POINTS, "points.csv"}}) {
        const std::string strPath = m_folder.File(c.pszName);
        m_fileDialog.Answer(strPath);
        Choose(c.nID);
        QStringList arguments = m_exportSettings;
        arguments << QString::fromStdString(
            m_folder.File(std::string("exported-") + c.pszName));
        EXPECT_EQ(
            QByteArray::fromStdString(ReadAll(strPath)), Exported(arguments))
            << c.pszName;
    }
    EXPECT_EQ(m_fileDialog.SaveDialogs(), 3);
    EXPECT_TRUE(m_messages.Texts().empty());

    // Cancelled: nothing is written.
    m_fileDialog.Cancel();
    Choose(ID_GRAPH_SAVE_PNG);
    EXPECT_FALSE(Exists(m_folder.File("Kelpa.png")));
}

// A disk that is full from the first byte.
ssize_t FullDiskWrite(int, const void*, std::size_t)
{
    errno = ENOSPC;
    return -1;
}

TEST_F(GraphContextMenuTest, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
    ShowGraph();
    const std::string strPath = m_folder.Write("old.csv", "old bytes");
    m_fileDialog.Answer(strPath);
    afx::FileWriteCalls calls = afx::RealFileWriteCalls();
    calls.pfnWrite = &FullDiskWrite;
    const afx::FileWriteCalls previous = afx::SetFileWriteCalls(calls);
    Choose(ID_GRAPH_SAVE_POINTS);
    afx::SetFileWriteCalls(previous);

    EXPECT_EQ(ReadAll(strPath), "old bytes");
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    const std::string& strText = m_messages.Texts()[0];
    EXPECT_EQ(
        strText.rfind("ﾌｧｲﾙ「" + strPath + "」に保存できませんでした。\n", 0),
        0u)
        << strText;
    EXPECT_NE(strText.find(std::strerror(ENOSPC)), std::string::npos)
        << strText;
}

TEST_F(GraphContextMenuTest, ItemsDoNothingBeforeTheGraphShows)
{
    QGuiApplication::clipboard()->setText("kept");
    m_fileDialog.Answer(m_folder.File("never.png"));
    for (UINT nID : kCommands)
        theApp.m_pMainWnd->SendMessage(WM_COMMAND, nID);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_EQ(m_fileDialog.SaveDialogs(), 0);
    EXPECT_FALSE(Options().m_bTruePhase);
    EXPECT_TRUE(Options().GetKept().empty());
}

// What each save offers: its own type first, then every file; and a name
// typed without an extension gets the type's, in the real dialog and in a
// test's answer alike.
struct SaveCase {
    UINT nID;
    const char* pszExtension;
    const char* pszFilter;
    const char* pszTitle;
};

const SaveCase kSaves[] = {
    {ID_GRAPH_SAVE_PNG, "png", "PNG ﾌｧｲﾙ (*.png)", "ｸﾞﾗﾌを PNG で保存"},
    {ID_GRAPH_SAVE_SVG, "svg", "SVG ﾌｧｲﾙ (*.svg)", "ｸﾞﾗﾌを SVG で保存"},
    {ID_GRAPH_SAVE_POINTS, "csv", "CSV ﾌｧｲﾙ (*.csv)", "ﾃﾞｰﾀを CSV で保存"},
};

// Checks the dialog as it opens and types strStem as the name.
void ExpectSaveDialog(
    QFileDialog& dialog, const SaveCase& c, const std::string& strStem)
{
    EXPECT_EQ(dialog.windowTitle().toStdString(), c.pszTitle);
    EXPECT_EQ(
        dialog.nameFilters(), QStringList({c.pszFilter, "すべてのﾌｧｲﾙ (*)"}));
    EXPECT_EQ(dialog.selectedNameFilter().toStdString(), c.pszFilter);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    auto* pName = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(
        pName->text().toStdString(), std::string("Kelpa.") + c.pszExtension);
    pName->setText(QString::fromStdString(strStem));
    QTest::keyClick(pName, Qt::Key_Return);
}

TEST_F(GraphContextMenuTest, ASaveDialogOffersItsTypeAndAddsItsExtension)
{
    UseSettings();
    // No hook: the dialog the user sees, answered by typing a name.
    const afx::FileDialogHook hook = afx::SetFileDialogHook({});
    for (const SaveCase& c : kSaves) {
        SCOPED_TRACE(c.pszExtension);
        const std::string strStem
            = m_folder.File(std::string("typed-") + c.pszExtension);
        bool bSeen = false;
        // The dialog opens from the menu's own loop: wait for it.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* pDialog
                = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (pDialog == nullptr)
                return;
            poll.stop();
            bSeen = true;
            const QPointer<QFileDialog> pAlive(pDialog);
            ExpectSaveDialog(*pDialog, c, strStem);
            if (pAlive && pDialog->isVisible())
                pDialog->reject();
        });
        poll.start();
        Choose(c.nID);
        EXPECT_TRUE(bSeen);
        EXPECT_FALSE(Exists(strStem));
        const std::string strSaved = strStem + "." + c.pszExtension;
        QStringList arguments = m_exportSettings;
        arguments << QString::fromStdString(
            strSaved + ".exported." + c.pszExtension);
        EXPECT_EQ(
            QByteArray::fromStdString(ReadAll(strSaved)), Exported(arguments));
    }
    afx::SetFileDialogHook(hook);

    // An answer in place of the dialog is a typed name too; a name with an
    // extension of its own keeps it.
    for (const SaveCase& c : kSaves) {
        const std::string strStem
            = m_folder.File(std::string("ctx-noext-") + c.pszExtension);
        m_fileDialog.Answer(strStem);
        Choose(c.nID);
        EXPECT_TRUE(Exists(strStem + "." + c.pszExtension)) << strStem;
        EXPECT_FALSE(Exists(strStem)) << strStem;
    }
    m_fileDialog.Answer(m_folder.File("graph.v2"));
    Choose(ID_GRAPH_SAVE_SVG);
    EXPECT_TRUE(Exists(m_folder.File("graph.v2")));
    EXPECT_TRUE(m_messages.Texts().empty());
}

// Run by its own test entry with QT_SCALE_FACTOR=1.5: the copied and the
// saved picture are still the exporter's, pixel for pixel, though Qt draws
// text otherwise at a fractional scale.
TEST_F(GraphContextMenuTest, CopiesAndSavesAsTheExporterAtAFractionalScale)
{
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        GTEST_SKIP() << "runs with QT_SCALE_FACTOR set (its own test entry)";
    ASSERT_EQ(m_pWidget->devicePixelRatioF(),
        qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    UseSettings();
    const QImage exported = ExpectCopiedAsExported();

    m_fileDialog.Answer(m_folder.File("saved.png"));
    Choose(ID_GRAPH_SAVE_PNG);
    QImage saved;
    ASSERT_TRUE(saved.load(QString::fromStdString(m_folder.File("saved.png"))));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), exported);
}

}  // namespace
}  // namespace apptest
