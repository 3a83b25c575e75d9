// The framework reads a program's resources whatever program it is: here
// the tests' own script (tests/support/TestResources.rc), compiled and
// embedded as the test program's module.
#include <gtest/gtest.h>

#include "framework/core/String.h"
#include "framework/resources/AcceleratorTable.h"
#include "framework/resources/DialogTemplate.h"
#include "framework/resources/MenuTemplate.h"
#include "framework/resources/ResourceFile.h"
#include "framework/resources/StringTable.h"
#include "tests/support/TestResource.h"

namespace {

using namespace afx;

TEST(TestResources, TheDialogKeepsItsControlsInTemplateOrder)
{
    DialogTemplate dialog;
    ASSERT_TRUE(LoadDialogTemplate(IDD_TESTDIALOG, dialog));
    EXPECT_EQ(dialog.strCaption, "試験の設定");
    EXPECT_EQ(dialog.cx, 180);
    EXPECT_EQ(dialog.cy, 70);
    EXPECT_EQ(dialog.wPointSize, 9);
    EXPECT_EQ(dialog.strFaceName, "ＭＳ Ｐゴシック");
    EXPECT_TRUE(dialog.style & DS_SETFONT);

    const struct {
        WORD wClass;
        int nId;
        const char* pszText;
        short x, y;
    } expected[] = {
        {kClassStatic, -1, "名前(&N):", 10, 12},
        {kClassEdit, IDC_TESTNAME, "", 55, 10},
        {kClassStatic, -1, "回数(&C):", 10, 32},
        {kClassEdit, IDC_TESTCOUNT, "", 55, 30},
        {kClassButton, IDOK, "OK", 130, 10},
        {kClassButton, IDCANCEL, "キャンセル", 130, 30},
    };
    ASSERT_EQ(dialog.items.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("control " + std::to_string(i + 1));
        const DialogItemTemplate& item = dialog.items[i];
        EXPECT_TRUE(item.windowClass.Is(expected[i].wClass));
        EXPECT_EQ(item.nId, expected[i].nId);
        EXPECT_EQ(item.TitleText(), expected[i].pszText);
        EXPECT_EQ(item.x, expected[i].x);
        EXPECT_EQ(item.y, expected[i].y);
        EXPECT_TRUE(item.style & WS_CHILD);
    }
    EXPECT_TRUE(dialog.items[4].style & BS_DEFPUSHBUTTON);
}

TEST(TestResources, MenuAndAcceleratorsShareTheFramesId)
{
    MenuTemplate menu;
    ASSERT_TRUE(LoadMenuTemplate(IDR_MAINFRAME, menu));
    ASSERT_EQ(menu.items.size(), 5u);
    EXPECT_EQ(menu.items[0].strText, "試験(&T)");
    ASSERT_EQ(menu.items[0].children.size(), 2u);
    EXPECT_EQ(menu.items[0].children[1].wId, ID_TEST_DOCUMENT);
    EXPECT_TRUE(menu.items[2].children[3].IsSeparator());

    std::vector<AcceleratorEntry> entries;
    ASSERT_TRUE(LoadAcceleratorTable(IDR_MAINFRAME, entries));
    ASSERT_EQ(entries.size(), 14u);
    EXPECT_EQ(entries[3].wKey, 'P');
    EXPECT_EQ(entries[3].wCmd, ID_FILE_PRINT);
}

TEST(TestResources, StringsLoadTheSameEveryWayAndMissingOnesAsNothing)
{
    for (UINT nID : {UINT{IDR_MAINFRAME}, UINT{AFX_IDS_APP_TITLE},
             UINT{ID_FILE_PRINT}, UINT{ID_INDICATOR_KANA}}) {
        CString text;
        ASSERT_TRUE(LoadStringResource(nID, text)) << nID;
        EXPECT_FALSE(text.IsEmpty()) << nID;
        CString viaMember;
        EXPECT_TRUE(viaMember.LoadString(nID));
        EXPECT_EQ(viaMember, text);
        EXPECT_EQ(AfxLoadString(nID), text);
    }
    EXPECT_EQ(AfxLoadString(AFX_IDS_APP_TITLE), "Sample");

    // The test commands have no prompt; 0x10000 has no block id.
    for (UINT nID : {UINT{ID_TEST_VIEW}, UINT{ID_TEST_NOBODY}, 0u,
             UINT{IDR_TESTDOCTYPE}, 0x10000u + IDR_MAINFRAME}) {
        CString text("stale");
        EXPECT_FALSE(LoadStringResource(nID, text)) << nID;
        EXPECT_FALSE(text.LoadString(nID)) << nID;
        EXPECT_TRUE(text.IsEmpty()) << nID;
        EXPECT_TRUE(AfxLoadString(nID).IsEmpty()) << nID;
    }
}

}  // namespace
