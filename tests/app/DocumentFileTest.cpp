// New, Open and Save through the single-document template, on real files.
#include <QFile>
#include <gtest/gtest.h>

#include "framework/app/FilePath.h"
#include "framework/app/RecentFileList.h"
#include "tests/app/SmallProgram.h"

namespace apptest {
namespace {

// Drives a small document program through New, Open, Save, Save As and closing its window, then
// checks the files on disk, the frame title and the recorded message boxes. The usual path is to
// prepare a file in the test's folder, set the file dialog's answer, send the command and read the
// results straight after it returns. The two failure suites build on the same fixture and run one
// body over a table of bad places, looking for the path and a piece of the reason in the single
// message.
class DocumentFileTest : public AppFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use Doc()
        // at the start without checking it for null.
        ASSERT_TRUE(Start());
        ASSERT_NE(Doc(), nullptr);
    }

    // Opens a file through the Open command; TRUE when no box complained.
    void OpenThroughCommand(const std::string& strPath)
    {
        // The answer has to be in place first, because the dialog asks for it while the command is
        // still being handled.
        m_fileDialog.Answer(strPath);
        SendCommand(ID_FILE_OPEN);
    }

    void SaveAsThroughCommand(const std::string& strPath)
    {
        m_fileDialog.Answer(strPath);
        SendCommand(ID_FILE_SAVE_AS);
    }

    // Gives an empty string both for no list and for an empty one, so a comparison with a real
    // path fails as a normal expectation instead of crashing on entry 0.
    std::string TopRecentFile() const
    {
        CRecentFileList* pList = TestApp().GetRecentFileList();
        return pList != nullptr && pList->GetSize() > 0 ? (*pList)[0].Str()
                                                        : "";
    }
};

TEST_F(DocumentFileTest, StartsWithAnUntitledDocumentInAShownFrame)
{
    EXPECT_EQ(Doc()->GetTitle().Str(), "無題");
    EXPECT_TRUE(Doc()->GetPathName().IsEmpty());
    EXPECT_EQ(FrameTitle(), "無題 - Sample");
    EXPECT_TRUE(Frame()->IsWindowVisible());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(DocumentFileTest, NewAndOpenKeepTheViewAndChangeOnlyTheTitle)
{
    // The pointers are kept from before the commands, so that a frame, view or document that was
    // replaced shows as a different address. The value 20 on the view checks the same for its
    // state.
    CFrameWnd* pFrame = Frame();
    CSmallProgramView* pView = View();
    CSmallProgramDoc* pDoc = Doc();
    pView->m_nSetting = 20;
    const std::string strPath = m_folder.Write("plot data.bin", "anything");

    OpenThroughCommand(strPath);
    EXPECT_EQ(m_fileDialog.OpenDialogs(), 1);
    EXPECT_EQ(Frame(), pFrame);
    EXPECT_EQ(View(), pView);
    EXPECT_EQ(Doc(), pDoc);
    EXPECT_EQ(pView->m_nSetting, 20);
    EXPECT_EQ(pDoc->GetPathName().Str(), strPath);
    EXPECT_EQ(FrameTitle(), "plot data.bin - Sample");
    // One load ran, yet none of the file's text arrived in the document: opening takes on the name
    // without needing the contents.
    EXPECT_EQ(pDoc->m_nLoads, 1);
    EXPECT_TRUE(pDoc->m_strRead.empty());

    SendCommand(ID_FILE_NEW);
    EXPECT_EQ(Frame(), pFrame);
    EXPECT_EQ(View(), pView);
    EXPECT_EQ(Doc(), pDoc);
    EXPECT_EQ(pView->m_nSetting, 20);
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    EXPECT_EQ(FrameTitle(), "無題 - Sample");

    // Nothing was modified, so nothing asked about saving.
    EXPECT_TRUE(m_messages.Texts().empty());
    EXPECT_EQ(CSmallProgramDoc::s_nAlive, 1);
}

TEST_F(DocumentFileTest, CancelledOpenChangesNothing)
{
    m_fileDialog.Cancel();
    SendCommand(ID_FILE_OPEN);
    // Shows that the dialog really came up, so the unchanged title is the result of the cancel and
    // not of a command that did nothing.
    EXPECT_EQ(m_fileDialog.OpenDialogs(), 1);
    EXPECT_EQ(FrameTitle(), "無題 - Sample");
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(DocumentFileTest, AHugeFileOpensWithoutBeingRead)
{
    const std::string strPath = m_folder.File("huge.bin");
    {
        // The inner block ends the QFile's life, and so closes the file, before the program opens
        // it. The qint64 cast is needed for the size: 8 * 2^30 is 8589934592, more than a 32-bit
        // int holds.
        QFile file(QString::fromStdString(strPath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Sparse: eight gigabytes on paper, nothing on the disk.
        ASSERT_TRUE(file.resize(qint64(8) << 30));
    }
    OpenThroughCommand(strPath);
    EXPECT_TRUE(m_messages.Texts().empty());
    EXPECT_EQ(FrameTitle(), "huge.bin - Sample");
}

TEST_F(DocumentFileTest, SavingUnderANewNameCreatesAnEmptyFile)
{
    const std::string strPath = m_folder.File("new plot.kel");
    m_fileDialog.Answer(strPath);
    // Save on an untitled document asks for a name first.
    SendCommand(ID_FILE_SAVE);
    EXPECT_EQ(m_fileDialog.SaveDialogs(), 1);
    // Existence is asserted first, so that the empty contents below stand for an empty file and
    // not for an absent one.
    ASSERT_TRUE(Exists(strPath));
    EXPECT_EQ(ReadAll(strPath), "");
    EXPECT_EQ(Doc()->GetPathName().Str(), strPath);
    EXPECT_EQ(FrameTitle(), "new plot.kel - Sample");
    EXPECT_EQ(TopRecentFile(), strPath);
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(DocumentFileTest, SavingOverAnOpenedFileLeavesItsBytes)
{
    const std::string bytes = PatternBytes(100000);
    const std::string strPath = m_folder.Write("measured.dat", bytes);
    OpenThroughCommand(strPath);
    ASSERT_EQ(Doc()->GetPathName().Str(), strPath);

    SendCommand(ID_FILE_SAVE);
    EXPECT_EQ(m_fileDialog.SaveDialogs(), 0);  // it has a name already
    // Proves that the save reached the document; without it, unchanged bytes could also mean that
    // the command was never carried out.
    EXPECT_EQ(Doc()->m_nStores, 1);
    EXPECT_EQ(ReadAll(strPath), bytes);
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(DocumentFileTest, SaveAsOntoAnotherExistingFileLeavesItsBytes)
{
    const std::string strOpened = m_folder.Write("first.dat", "first");
    const std::string bytes = PatternBytes(4096);
    const std::string strOther = m_folder.Write("other.dat", bytes);
    OpenThroughCommand(strOpened);

    SaveAsThroughCommand(strOther);
    // Both files are compared: the target must not be cut to nothing by a document that writes
    // nothing, and the file opened first must stay as it was while path and title move on.
    EXPECT_EQ(ReadAll(strOther), bytes);
    EXPECT_EQ(ReadAll(strOpened), "first");
    EXPECT_EQ(Doc()->GetPathName().Str(), strOther);
    EXPECT_EQ(FrameTitle(), "other.dat - Sample");
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(DocumentFileTest, ADocumentThatWritesReplacesTheFileWhole)
{
    // The old contents are much longer than the new on purpose. Writing the 5 bytes of "short"
    // over the start of 3000 would leave 2995 old ones behind, and the exact comparison would
    // fail.
    const std::string strPath = m_folder.Write("doc.dat", PatternBytes(3000));
    OpenThroughCommand(strPath);
    CSmallProgramDoc::s_strToWrite = "short";
    SendCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadAll(strPath), "short");
    EXPECT_TRUE(m_messages.Texts().empty());
}

// The case selects the path in the test body and also names the test; the reason is a piece of
// text that the message has to contain.
struct BadSave {
    const char* pszCase;
    const char* pszReason;
};

class SaveFailure : public DocumentFileTest,
                    public ::testing::WithParamInterface<BadSave> { };

TEST_P(SaveFailure, GivesOneMessageAndKeepsTheDocument)
{
    const std::string strCase = GetParam().pszCase;
    // A new row in the table needs its own branch here, since a case that matches none leaves the
    // path empty. The last branch uses a plain file as if it were a folder, so the path cannot be
    // resolved.
    std::string strPath;
    if (strCase == "missing folder")
        strPath = m_folder.File("no folder/plot.kel");
    else if (strCase == "folder")
        strPath = m_folder.MakeFolder("plots");
    else if (strCase == "under a file")
        strPath = m_folder.Write("plain.txt", "keep") + "/plot.kel";

    SaveAsThroughCommand(strPath);
    // Asserted rather than expected, because the next line reads entry 0. A count of exactly 1
    // also catches a failure that is reported twice.
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    const std::string& strText = m_messages.Texts()[0];
    EXPECT_NE(strText.find(strPath), std::string::npos) << strText;
    EXPECT_NE(strText.find(GetParam().pszReason), std::string::npos) << strText;
    EXPECT_TRUE(Doc()->GetPathName().IsEmpty());
    EXPECT_EQ(FrameTitle(), "無題 - Sample");
    // The failed save must leave nothing behind either: the file in the way keeps its text, and
    // the missing folder is not created for the occasion.
    if (strCase == "under a file") {
        EXPECT_EQ(ReadAll(m_folder.File("plain.txt")), "keep");
    } else if (strCase == "missing folder") {
        EXPECT_FALSE(Exists(m_folder.File("no folder")));
    }
}

// The reasons are searched for inside the message, so a change of the program's wording has to be
// followed here. Case names contain spaces, which googletest does not allow in test names, hence
// the conversion.
INSTANTIATE_TEST_SUITE_P(Places, SaveFailure,
    ::testing::Values(BadSave{"missing folder", "見つかりません"},
        BadSave{"folder", "ﾌｫﾙﾀﾞｰ"},
        BadSave{"under a file", "ﾌｫﾙﾀﾞｰではありません"}),
    [](const auto& info) { return CaseName(info.param.pszCase); });

struct BadOpen {
    const char* pszCase;
    const char* pszReason;
};

class OpenFailure : public DocumentFileTest,
                    public ::testing::WithParamInterface<BadOpen> {
protected:
    // Returns the path to open, or an empty string when such an entry cannot be made, which the
    // test turns into a skip. "missing" only names a file and creates none; whatever matches no
    // branch gets the unreadable file.
    std::string MakeBadFile(const std::string& strCase)
    {
        if (strCase == "missing")
            return m_folder.File("gone.dat");
        if (strCase == "folder")
            return m_folder.MakeFolder("a folder");
        if (strCase == "pipe")
            return m_folder.MakePipe("pipe");
        return m_folder.MakeUnreadable("locked.dat");
    }
};

TEST_P(OpenFailure, GivesOneMessageAndKeepsTheCurrentDocument)
{
    // A good file is opened first so that there is a path, a title, a view setting and a recent
    // entry for the failed open to disturb.
    const std::string strGood = m_folder.Write("good.dat", "good");
    OpenThroughCommand(strGood);
    ASSERT_EQ(FrameTitle(), "good.dat - Sample");
    View()->m_nSetting = 7;
    CSmallProgramDoc* pDoc = Doc();

    const std::string strBad = MakeBadFile(GetParam().pszCase);
    // GTEST_SKIP returns from the test body, so the command is not sent with an empty path.
    if (strBad.empty())
        GTEST_SKIP() << "cannot make a file that is " << GetParam().pszCase;
    OpenThroughCommand(strBad);

    ASSERT_EQ(m_messages.Texts().size(), 1u);
    const std::string& strText = m_messages.Texts()[0];
    EXPECT_NE(strText.find(strBad), std::string::npos) << strText;
    EXPECT_NE(strText.find(GetParam().pszReason), std::string::npos) << strText;
    EXPECT_EQ(Doc(), pDoc);
    EXPECT_EQ(pDoc->GetPathName().Str(), strGood);
    EXPECT_EQ(FrameTitle(), "good.dat - Sample");
    EXPECT_EQ(View()->m_nSetting, 7);
    // The path that failed must not enter the recent files, so the good one is still on top.
    EXPECT_EQ(TopRecentFile(), strGood);
}

INSTANTIATE_TEST_SUITE_P(Files, OpenFailure,
    ::testing::Values(BadOpen{"missing", "見つかりません"},
        BadOpen{"folder", "ﾌｫﾙﾀﾞｰ"},
        BadOpen{"pipe", "通常のﾌｧｲﾙではありません"},
        BadOpen{"unreadable", "権限"}),
    [](const auto& info) { return CaseName(info.param.pszCase); });

// A name's control characters are shown escaped in the message, which they
// could otherwise break into lines of the name's choosing.
TEST_F(DocumentFileTest, ANameInAMessageShowsItsControlCharactersEscaped)
{
    // The name holds a real line feed and a real escape byte. The hex escape ends at the bracket,
    // which is no hex digit.
    const std::string strGone = m_folder.File("two\nlines\x1b[31m.dat");
    OpenThroughCommand(strGone);
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    const std::string& strText = m_messages.Texts()[0];
    // The doubled backslashes look for the visible characters, a backslash followed by n or x1b.
    // The last check then rules out the raw path, line feed included.
    EXPECT_NE(strText.find("two\\nlines\\x1b[31m.dat"), std::string::npos)
        << strText;
    EXPECT_EQ(strText.find('\x1b'), std::string::npos) << strText;
    EXPECT_EQ(strText.find(strGone), std::string::npos) << strText;
}

TEST_F(DocumentFileTest, AModifiedDocumentAsksBeforeNewAndCancelKeepsIt)
{
    const std::string strPath = m_folder.Write("edited.dat", "x");
    OpenThroughCommand(strPath);
    Doc()->SetModifiedFlag();
    // This answer stays in force for the boxes that follow, until the next SetAnswer.
    m_messages.SetAnswer(IDCANCEL);
    SendCommand(ID_FILE_NEW);
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    EXPECT_NE(m_messages.Texts()[0].find("edited.dat"), std::string::npos);
    EXPECT_EQ(FrameTitle(), "edited.dat - Sample");

    // No drops the change and lets New go ahead; the file still holding "x" shows that nothing was
    // saved on the way.
    m_messages.SetAnswer(IDNO);
    SendCommand(ID_FILE_NEW);
    EXPECT_EQ(FrameTitle(), "無題 - Sample");
    EXPECT_EQ(ReadAll(strPath), "x");
}

TEST_F(DocumentFileTest,
    AModifiedDocumentAsksBeforeItsWindowClosesAndCancelKeepsIt)
{
    const std::string strPath = m_folder.Write("edited.dat", "x");
    OpenThroughCommand(strPath);
    Doc()->SetModifiedFlag();
    m_messages.SetAnswer(IDCANCEL);
    Frame()->SendMessage(WM_CLOSE);
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    EXPECT_NE(m_messages.Texts()[0].find("edited.dat"), std::string::npos);
    // Asserted because the next line goes through the pointer, which would be null had the window
    // closed despite the cancel.
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->IsWindowVisible());

    m_messages.SetAnswer(IDNO);
    Frame()->SendMessage(WM_CLOSE);
    // A second question shows that the cancelled close left the document marked as modified. Only
    // after the No is the frame gone.
    EXPECT_EQ(m_messages.Texts().size(), 2u);
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_EQ(ReadAll(strPath), "x");
}

}  // namespace
}  // namespace apptest
