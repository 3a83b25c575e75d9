// The view's settings commands, sent as menu commands to a view with a
// window and answered in the real dialogs.
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "framework/windows/Invalidation_p.h"
#include "framework/windows/WndHandle_p.h"
#include "res/resource.h"
#include "tests/support/DialogTestSupport.h"
#include "tests/support/KelpaViewHolder.h"
#include "view/KelpaGraph.h"

namespace {

using namespace kelpa_test;

class SettingsCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        const RECT rect = {0, 0, 640, 480};
        ASSERT_TRUE(View().Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect,
            nullptr, AFX_IDW_PANE_FIRST));
        // Whatever the showing of the window asked for is painted.
        View().UpdateWindow();
        m_nInvalidations = afx::InvalidationCount(&View());
    }

    CTestKelpaView& View() { return m_holder.view; }

    // Sends the command as its menu item does; the driver answers the
    // dialog that it opens.
    ModalRun Command(UINT nID, const std::function<void(QDialog&)>& driver)
    {
        return DriveModal(
            [&] {
                View().SendMessage(WM_COMMAND, nID);
                return INT_PTR{0};
            },
            driver);
    }

    int NewInvalidations() const
    {
        return afx::InvalidationCount(&m_holder.view) - m_nInvalidations;
    }

    QImage Picture() { return afx::WidgetOf(&View())->grab().toImage(); }

    KelpaViewHolder m_holder;
    int m_nInvalidations = 0;
};

TEST_F(SettingsCommandsTest, DialogsOpenWithTheViewsValues)
{
    const struct {
        UINT nCommand;
        std::vector<std::pair<int, const char*>> shown;
    } cases[] = {
        {ID_TAPN, {{IDC_TAPN, "10"}}},
        {ID_SCALE, {{IDC_AMPRANGE, "100"}, {IDC_FREQRANGE, "22050"}}},
        {ID_FS, {{IDC_FS, "44100"}}},
    };
    for (const auto& c : cases) {
        const ModalRun run = Command(c.nCommand, [&](QDialog& d) {
            for (const auto& [nID, pszText] : c.shown)
                EXPECT_EQ(Edit(d, nID)->text(), pszText) << nID;
            PressKey(d, Qt::Key_Escape);
        });
        EXPECT_TRUE(run.bDriven) << c.nCommand;
        EXPECT_FALSE(run.bLeftOpen) << c.nCommand;
    }
}

// A dialog confirmed as it opened gives every value back as it was.
TEST_F(SettingsCommandsTest, ConfirmingWhatADialogShowsChangesNoValue)
{
    CKelpaGraph(View()).SetScale(1000000.0, 0.1 + 0.2);
    QString strAmp, strFreq;
    Command(ID_SCALE, [&](QDialog& d) {
        strAmp = Edit(d, IDC_AMPRANGE)->text();
        strFreq = Edit(d, IDC_FREQRANGE)->text();
        PressKey(d, Qt::Key_Return);
    });
    EXPECT_EQ(strAmp, "1000000");
    EXPECT_EQ(strFreq, "0.30000000000000004");
    EXPECT_EQ(CKelpaGraph(View()).GetAmpRange(), 1000000.0);
    EXPECT_EQ(CKelpaGraph(View()).GetFreqRange(), 0.1 + 0.2);

    CKelpaGraph(View()).SetFs(200000.0);
    QString strFs;
    Command(ID_FS, [&](QDialog& d) {
        strFs = Edit(d, IDC_FS)->text();
        PressKey(d, Qt::Key_Return);
    });
    EXPECT_EQ(strFs, "200000");
    EXPECT_EQ(CKelpaGraph(View()).GetFs(), 200000.0);
}

// Cancel, Esc and the close box change nothing and ask for no repaint.
TEST_F(SettingsCommandsTest, CancelledCommandsChangeNothing)
{
    MessageBoxRecorder boxes;
    const QImage before = Picture();
    const UINT commands[] = {ID_TAPN, ID_SCALE, ID_FS};
    int nWay = 0;
    for (UINT nCommand : commands) {
        for (int i = 0; i < 3; ++i, ++nWay) {
            const ModalRun run = Command(nCommand, [&](QDialog& d) {
                for (QLineEdit* pEdit : d.findChildren<QLineEdit*>())
                    TypeInto(pEdit, "7");
                if (nWay % 3 == 0)
                    PressKey(d, Qt::Key_Escape);
                else if (nWay % 3 == 1)
                    d.close();
                else
                    QTest::mouseClick(Button(d, IDCANCEL), Qt::LeftButton);
            });
            EXPECT_TRUE(run.bDriven);
            EXPECT_FALSE(run.bLeftOpen);
        }
    }
    EXPECT_EQ(NewInvalidations(), 0);
    EXPECT_EQ(CKelpaGraph(View()).IsReady(), 0);
    EXPECT_EQ(CKelpaGraph(View()).GetTapCount(), 10);
    EXPECT_EQ(CKelpaGraph(View()).GetAmpRange(), 100.0);
    EXPECT_EQ(CKelpaGraph(View()).GetFreqRange(), 22050.0);
    EXPECT_EQ(CKelpaGraph(View()).GetFs(), 44100.0);
    EXPECT_EQ(Picture(), before);  // still the introductory text
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(SettingsCommandsTest, OkOnTheTapCountSwitchesToTheGraph)
{
    const QImage introduction = Picture();
    const ModalRun run
        = Command(ID_TAPN, [](QDialog& d) { PressKey(d, Qt::Key_Return); });
    EXPECT_FALSE(run.bLeftOpen);
    EXPECT_EQ(CKelpaGraph(View()).IsReady(), 1);
    EXPECT_EQ(CKelpaGraph(View()).GetTapCount(), 10);
    EXPECT_EQ(NewInvalidations(), 1);

    // The repaint that follows draws the graph of 10 taps.
    const QImage graph = Picture();
    EXPECT_NE(graph, introduction);
    KelpaViewHolder reference;
    CKelpaGraph(reference.view).ConfirmTapCount();
    const RECT rect = {0, 0, 640, 480};
    ASSERT_TRUE(reference.view.Create(
        nullptr, nullptr, WS_CHILD, rect, nullptr, AFX_IDW_PANE_FIRST));
    EXPECT_EQ(graph, afx::WidgetOf(&reference.view)->grab().toImage());
}

TEST_F(SettingsCommandsTest, ARefusedTapCountNeverReachesTheView)
{
    MessageBoxRecorder boxes;
    const ModalRun run = Command(ID_TAPN, [](QDialog& d) {
        TypeInto(Edit(d, IDC_TAPN), "101");
        PressKey(d, Qt::Key_Return);
        ASSERT_TRUE(d.isVisible());
        QTest::mouseClick(Button(d, IDCANCEL), Qt::LeftButton);
    });
    EXPECT_FALSE(run.bLeftOpen);
    EXPECT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(CKelpaGraph(View()).GetTapCount(), 10);
    EXPECT_EQ(CKelpaGraph(View()).IsReady(), 0);
    EXPECT_EQ(NewInvalidations(), 0);
}

TEST_F(SettingsCommandsTest, ANewTapCountIsStored)
{
    Command(ID_TAPN, [](QDialog& d) {
        TypeInto(Edit(d, IDC_TAPN), "20");
        PressKey(d, Qt::Key_Return);
    });
    EXPECT_EQ(CKelpaGraph(View()).GetTapCount(), 20);
    EXPECT_EQ(CKelpaGraph(View()).IsReady(), 1);
    EXPECT_EQ(NewInvalidations(), 1);
}

TEST_F(SettingsCommandsTest, RangesChangeOnlyTheRanges)
{
    Command(ID_SCALE, [](QDialog& d) {
        TypeInto(Edit(d, IDC_AMPRANGE), "60");
        TypeInto(Edit(d, IDC_FREQRANGE), "5000.5");
        PressKey(d, Qt::Key_Return);
    });
    EXPECT_EQ(CKelpaGraph(View()).GetAmpRange(), 60.0);
    EXPECT_EQ(CKelpaGraph(View()).GetFreqRange(), 5000.5);
    EXPECT_EQ(CKelpaGraph(View()).GetFs(), 44100.0);
    EXPECT_EQ(CKelpaGraph(View()).GetTapCount(), 10);
    EXPECT_EQ(CKelpaGraph(View()).IsReady(), 0);
    EXPECT_EQ(NewInvalidations(), 1);
}

TEST_F(SettingsCommandsTest, SamplingFrequencySetsTheFrequencyRangeToItsHalf)
{
    const struct {
        const char* pszTyped;
        double fs;
    } cases[] = {
        {"48000", 48000.0},
        {"44100", 44100.0},  // unchanged: still resets the range
        {"0", 0.0},
        {"2.205", 2.205},
    };
    int nExpected = 0;
    for (const auto& c : cases) {
        // A range set through the range dialog, which OnFs overrides.
        Command(ID_SCALE, [](QDialog& d) {
            TypeInto(Edit(d, IDC_FREQRANGE), "1234");
            PressKey(d, Qt::Key_Return);
        });
        ASSERT_EQ(CKelpaGraph(View()).GetFreqRange(), 1234.0);
        Command(ID_FS, [&](QDialog& d) {
            TypeInto(Edit(d, IDC_FS), c.pszTyped);
            PressKey(d, Qt::Key_Return);
        });
        nExpected += 2;
        EXPECT_EQ(CKelpaGraph(View()).GetFs(), c.fs) << c.pszTyped;
        EXPECT_EQ(CKelpaGraph(View()).GetFreqRange(), c.fs / 2.0) << c.pszTyped;
        EXPECT_EQ(CKelpaGraph(View()).GetAmpRange(), 100.0);
        EXPECT_EQ(CKelpaGraph(View()).IsReady(), 0);
        EXPECT_EQ(NewInvalidations(), nExpected);
    }

    // The range dialog then shows the halved value.
    Command(ID_FS, [](QDialog& d) {
        TypeInto(Edit(d, IDC_FS), "48000");
        PressKey(d, Qt::Key_Return);
    });
    QString shown;
    Command(ID_SCALE, [&](QDialog& d) {
        shown = Edit(d, IDC_FREQRANGE)->text();
        PressKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(shown, "24000");
}

// What the graph's changes do is what the commands do: a view changed
// through CKelpaGraph ends with the settings of one whose dialog was
// confirmed with the same value.
TEST_F(SettingsCommandsTest, GraphChangesApplyTheCommandsRules)
{
    struct Settings {
        BOOL bReady;
        int nTaps;
        double fs, ampRange, freqRange;
        bool operator==(const Settings&) const = default;
    };
    auto settingsOf = [](const CKelpaGraph& graph) {
        return Settings{graph.IsReady(), graph.GetTapCount(), graph.GetFs(),
            graph.GetAmpRange(), graph.GetFreqRange()};
    };
    // Each starts from a range of its own, so that the frequency range
    // following a new sampling frequency shows.
    const struct {
        UINT nCommand;
        std::vector<std::pair<int, const char*>> typed;
        std::function<void(CKelpaGraph&)> change;
        Settings expected;
    } cases[] = {
        {ID_TAPN, {{IDC_TAPN, "37"}},
            [](CKelpaGraph& graph) { graph.ConfirmTapCount(37); },
            {1, 37, 44100.0, 80.0, 3000.0}},
        {ID_FS, {{IDC_FS, "1000"}},
            [](CKelpaGraph& graph) { graph.SetFs(1000.0); },
            {0, 10, 1000.0, 80.0, 500.0}},
        {ID_SCALE, {{IDC_AMPRANGE, "40"}, {IDC_FREQRANGE, "7000"}},
            [](CKelpaGraph& graph) { graph.SetScale(40.0, 7000.0); },
            {0, 10, 44100.0, 40.0, 7000.0}},
    };
    for (const auto& c : cases) {
        KelpaViewHolder byCommand;
        const RECT rect = {0, 0, 640, 480};
        ASSERT_TRUE(byCommand.view.Create(nullptr, nullptr,
            WS_CHILD | WS_VISIBLE, rect, nullptr, AFX_IDW_PANE_FIRST));
        CKelpaGraph(byCommand.view).SetScale(80.0, 3000.0);
        DriveModal(
            [&] {
                byCommand.view.SendMessage(WM_COMMAND, c.nCommand);
                return INT_PTR{0};
            },
            [&](QDialog& d) {
                for (const auto& [nID, pszText] : c.typed)
                    TypeInto(Edit(d, nID), pszText);
                PressKey(d, Qt::Key_Return);
            });

        KelpaViewHolder byGraph;
        CKelpaGraph graph(byGraph.view);
        graph.SetScale(80.0, 3000.0);
        c.change(graph);

        EXPECT_TRUE(settingsOf(CKelpaGraph(byCommand.view)) == c.expected)
            << c.nCommand;
        EXPECT_TRUE(settingsOf(graph) == c.expected) << c.nCommand;
    }
}

// A follower of the graph, keeping what it was told.
class CRecordingFollower : public CGraphFollower {
public:
    void OnGraphChanged(CKelpaGraph graph) override
    {
        told.push_back(graph.GetSettings());
        if (bLeaveWhenTold)
            graph.RemoveFollower(this);
    }
    void OnGraphClosing(CKelpaGraph) override { nClosings++; }

    std::vector<CKelpaGraph::Settings> told;
    bool bLeaveWhenTold = false;
    int nClosings = 0;
};

// Followers hear of what the view's own commands change, and of what
// changes through the graph, once each, and nothing of what changes
// nothing.
TEST_F(SettingsCommandsTest, FollowersAreToldOfEachChange)
{
    CRecordingFollower follower;
    CKelpaGraph graph(View());
    ASSERT_TRUE(graph.AddFollower(&follower));

    Command(ID_TAPN, [](QDialog& d) {
        TypeInto(Edit(d, IDC_TAPN), "12");
        PressKey(d, Qt::Key_Return);
    });
    Command(ID_FS, [](QDialog& d) { PressKey(d, Qt::Key_Escape); });
    Command(ID_SCALE, [](QDialog& d) { PressKey(d, Qt::Key_Return); });
    graph.ConfirmTapCount(12);  // already so
    graph.SetFs(8000.0);
    Command(ID_FS, [](QDialog& d) {
        TypeInto(Edit(d, IDC_FS), "1000");
        PressKey(d, Qt::Key_Return);
    });

    using Settings = CKelpaGraph::Settings;
    const std::vector<Settings> expected = {
        {1, 12, 44100.0, 100.0, 22050.0},
        {1, 12, 8000.0, 100.0, 4000.0},
        {1, 12, 1000.0, 100.0, 500.0},
    };
    EXPECT_TRUE(follower.told == expected) << follower.told.size();
    // Each confirmed dialog's handler ran once, as without followers.
    EXPECT_EQ(NewInvalidations(), 3);
    graph.RemoveFollower(&follower);
    graph.SetFs(2000.0);
    EXPECT_EQ(follower.told.size(), 3u);
}

TEST_F(SettingsCommandsTest, FollowersMayLeaveAndAreLetGoWithTheWindow)
{
    CRecordingFollower leaving;
    leaving.bLeaveWhenTold = true;
    CRecordingFollower staying;
    CKelpaGraph graph(View());
    ASSERT_TRUE(graph.AddFollower(&leaving));
    ASSERT_TRUE(graph.AddFollower(&staying));
    graph.ConfirmTapCount(3);
    graph.ConfirmTapCount(4);
    EXPECT_EQ(leaving.told.size(), 1u);
    EXPECT_EQ(staying.told.size(), 2u);

    // A view of its own, which its window deletes as it goes.
    std::unique_ptr<CDocument> pDocument(
        static_cast<CDocument*>(RUNTIME_CLASS(CKelpaDoc)->CreateObject()));
    pDocument->m_bAutoDelete = FALSE;
    auto* pView = new CTestKelpaView;
    pDocument->AddView(pView);
    const RECT rect = {0, 0, 640, 480};
    ASSERT_TRUE(pView->Create(
        nullptr, nullptr, WS_CHILD, rect, nullptr, AFX_IDW_PANE_FIRST));
    CRecordingFollower closing;
    ASSERT_TRUE(CKelpaGraph(*pView).AddFollower(&closing));
    pView->DestroyWindow();
    EXPECT_EQ(closing.nClosings, 1);
    EXPECT_EQ(staying.nClosings, 0);

    // Without a window there is nothing to follow.
    KelpaViewHolder windowless;
    EXPECT_FALSE(CKelpaGraph(windowless.view).AddFollower(&closing));
    // The fixture's window outlives this test's followers.
    graph.RemoveFollower(&staying);
}

}  // namespace
