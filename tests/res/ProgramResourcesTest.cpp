// Reads the program's compiled resources back through the framework's
// readers and checks them against the texts and values the program's user
// interface is built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "framework/core/String.h"
#include "framework/resources/AcceleratorTable.h"
#include "framework/resources/DibImage.h"
#include "framework/resources/IconGroup.h"
#include "framework/resources/MenuTemplate.h"
#include "framework/resources/ResourceFile.h"
#include "framework/resources/StringTable.h"
#include "framework/resources/ToolBarResource.h"
#include "framework/resources/VersionInfo.h"

namespace {

using namespace afx;

// A Windows language id: primary language 0x11 in the low ten bits, sublanguage 1 above them.
constexpr WORD kJapanese = 0x0411;

TEST(ModuleResources, EveryEntryIsJapanese)
{
    const auto& entries = ModuleResources().Entries();
    // Without entries the loop below would pass having checked nothing.
    ASSERT_FALSE(entries.empty());
    for (const ResourceEntry& entry : entries)
        EXPECT_EQ(entry.wLanguage, kJapanese)
            << "type " << entry.type.nId << " name " << entry.name.nId;
}

// A menu as a tree: a popup lists its items in children, and a command has an empty list, which
// ends the recursion in ExpectItems.
struct ExpectedItem {
    const char* pszText;
    WORD wId;
    WORD wFlags;
    std::vector<ExpectedItem> children;
};

// Compares one level and calls itself for the next, building a path such as "menu/描画(&B)" to tell
// where a difference lies. The assertion on the size leaves just the current call, so after a
// mismatch in one popup the caller still goes on to its neighbours.
void ExpectItems(const std::vector<MenuItemTemplate>& actual,
    const std::vector<ExpectedItem>& expected, const std::string& where)
{
    ASSERT_EQ(actual.size(), expected.size()) << where;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string at = where + "/" + expected[i].pszText;
        EXPECT_EQ(actual[i].strText, expected[i].pszText) << at;
        EXPECT_EQ(actual[i].wId, expected[i].wId) << at;
        EXPECT_EQ(actual[i].wFlags, expected[i].wFlags) << at;
        ExpectItems(actual[i].children, expected[i].children, at);
    }
}

TEST(ModuleResources, MenuBarHasFivePopupsWithTheirItems)
{
    // MF_END marks the last item of each level, so the last popup carries both flags. Popups have
    // id 0 here, and the separator is the item with no text, id 0 and no flags.
    const WORD P = MF_POPUP, E = MF_END;
    const std::vector<ExpectedItem> expected = {
        {"移動平均(&I)", 0, P,
            {{"タップ数(&T)", 32771, 0, {}},
                {"サンプリング周波数(&F)", 32773, E, {}}}},
        {"描画(&B)", 0, P, {{"レンジ(&R)", 32772, E, {}}}},
        {"印刷(&P)", 0, P,
            {{"印刷(&P)...\tCtrl+P", 57607, 0, {}},
                {"印刷ﾌﾟﾚﾋﾞｭｰ(&V)", 57609, 0, {}},
                {"ﾌﾟﾘﾝﾀの設定(&R)...", 57606, 0, {}}, {"", 0, 0, {}},
                {"ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", 57665, E, {}}}},
        {"表示(&V)", 0, P,
            {{"ﾂｰﾙ ﾊﾞｰ(&T)", 59392, 0, {}}, {"ｽﾃｰﾀｽ ﾊﾞｰ(&S)", 59393, E, {}}}},
        {"ﾍﾙﾌﾟ(&H)", 0, P | E, {{"Kelpa のﾊﾞｰｼﾞｮﾝ情報(&A)...", 57664, E, {}}}},
    };
    MenuTemplate menu;
    ASSERT_TRUE(LoadMenuTemplate(128, menu));
    ExpectItems(menu.items, expected, "menu");
    // Checked again although ExpectItems did so: its assertion does not end this test, and the
    // lines below index into the list.
    ASSERT_EQ(menu.items.size(), 5u);
    EXPECT_TRUE(menu.items[2].children[3].IsSeparator());
    EXPECT_FALSE(menu.items[2].children[2].IsSeparator());
}

TEST(ModuleResources, AcceleratorTableInOrderWithStoredFlags)
{
    // The flags add up from 0x01 for a virtual key, 0x04 for Shift, 0x08 for Control and 0x10 for
    // Alt. So 0x09 with 0x4E is Ctrl+N, and 0x11 with 0x08 is Alt+Backspace. In the last row 0x85
    // is Shift and a virtual key under 0x80, the mark that ends the table.
    const std::vector<AcceleratorEntry> expected = {
        {0x09, 0x4E, 57600},
        {0x09, 0x4F, 57601},
        {0x09, 0x53, 57603},
        {0x09, 0x50, 57607},
        {0x09, 0x5A, 57643},
        {0x09, 0x58, 57635},
        {0x09, 0x43, 57634},
        {0x09, 0x56, 57637},
        {0x11, 0x08, 57643},
        {0x05, 0x2E, 57635},
        {0x09, 0x2D, 57634},
        {0x05, 0x2D, 57637},
        {0x01, 0x75, 57680},
        {0x85, 0x75, 57681},
    };
    std::vector<AcceleratorEntry> entries;
    ASSERT_TRUE(LoadAcceleratorTable(128, entries));
    ASSERT_EQ(entries.size(), expected.size());
    // Compared by position, since a command may have two keys: 57643 is reached by both Ctrl+Z and
    // Alt+Backspace.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].fFlags, expected[i].fFlags) << "entry " << i;
        EXPECT_EQ(entries[i].wKey, expected[i].wKey) << "entry " << i;
        EXPECT_EQ(entries[i].wCmd, expected[i].wCmd) << "entry " << i;
    }
}

struct ExpectedString {
    UINT nID;
    const char* pszText;  // null where any non-empty text will do
};

// In the command texts the part before the newline is the status bar prompt and the part after it
// the tool tip. String 128 is a document template's instead: seven fields parted by six newlines,
// some of them empty.
const ExpectedString kStrings[] = {
    {128, "Kelpa\n\nKelpa\n\n\nKelpa.Document\nKelpa Document"},
    {57344, "Kelpa"},
    {57345, "ﾚﾃﾞｨ"},
    {57600, "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ"},
    {57601, "既存のﾌｧｲﾙを開く\n開く"},
    {57603, "作業中のﾌｧｲﾙを上書きして保存\n保存"},
    {57606, "ﾌﾟﾘﾝﾀ/印刷ｵﾌﾟｼｮﾝの変更\n印刷設定"},
    {57607, "作業中のﾌｧｲﾙを印刷\n印刷"},
    {57609, "印刷ｲﾒｰｼﾞを表示\n印刷ﾌﾟﾚﾋﾞｭｰ"},
    {57634, "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\nｺﾋﾟｰ"},
    {57635, "選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\n切り取り"},
    {57637, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け\n貼り付け"},
    {57643, "直前に行った動作を元に戻す\n元に戻す"},
    {57664, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報"},
    {57665, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了"},
    {57680, "次のｳｨﾝﾄﾞｳに切り替える\n次のﾍﾟｲﾝ"},
    {57681, "前のｳｨﾝﾄﾞｳに切り替える\n前のﾍﾟｲﾝ"},
    {59136, "EXT"},
    {59137, "CAP"},
    {59138, "NUM"},
    {59139, "SCRL"},
    {59140, "上書"},
    {59141, "記録"},
    {59142, "ｶﾅ"},
    {59392, "ﾂｰﾙ ﾊﾞｰの 表示/非表示\nﾂｰﾙ ﾊﾞｰの表示切り替え"},
    {59393, "ｽﾃｰﾀｽ ﾊﾞｰの 表示/非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示切り替え"},
    {61184, "ｳｨﾝﾄﾞｳのｻｲｽﾞを変更"},
    {61185, "ｳｨﾝﾄﾞｳの位置を変更"},
    {61186, "ｳｨﾝﾄﾞｳを最小化する"},
    {61187, "ｳｨﾝﾄﾞｳを最大化する"},
    {61188, "次のｳｨﾝﾄﾞｳに切り替える"},
    {61189, "前のｳｨﾝﾄﾞｳに切り替える"},
    {61190, "作業中のｳｨﾝﾄﾞｳを閉じ、変更したﾌｧｲﾙの保存を指示"},
    {61202, "ｳｨﾝﾄﾞｳを通常のｻｲｽﾞに戻す"},
    {61203, "ｱﾌﾟﾘｹｰｼｮﾝの切り替え"},
    {61445, "印刷ﾌﾟﾚﾋﾞｭｰ ﾓｰﾄﾞの終わり\nﾌﾟﾚﾋﾞｭｰのｷｬﾝｾﾙ"},
    // Prompts of commands the program does not offer.
    {57602, nullptr},
    {57604, nullptr},
    {57605, nullptr},
    {57632, nullptr},
    {57633, nullptr},
    {57636, nullptr},
    {57640, nullptr},
    {57641, nullptr},
    {57642, nullptr},
    {57644, nullptr},
    {57653, nullptr},
};

TEST(ModuleResources, StringTableTexts)
{
    std::vector<ExpectedString> expected(
        std::begin(kStrings), std::end(kStrings));
    // Sixteen ids in a row, one for each entry of the recent file list, share a single text.
    for (UINT nID = 57616; nID <= 57631; ++nID)
        expected.push_back({nID, "指定のﾌｧｲﾙを開く"});

    for (const ExpectedString& s : expected) {
        CString text;
        // The id is printed on failure, which also ends the test, since the comparisons below need
        // a loaded text.
        ASSERT_TRUE(LoadStringResource(s.nID, text)) << s.nID;
        if (s.pszText)
            EXPECT_EQ(text.Str(), s.pszText) << s.nID;
        else
            EXPECT_FALSE(text.IsEmpty()) << s.nID;
        // The three public ways of loading agree.
        CString viaMember;
        EXPECT_TRUE(viaMember.LoadString(s.nID));
        EXPECT_EQ(viaMember, text);
        EXPECT_EQ(AfxLoadString(s.nID), text);
    }

    // The tables hold exactly these strings and no others.
    std::set<UINT> expectedIds;
    // Sets, because the list above is grouped by purpose while the resources are stored by block.
    for (const ExpectedString& s : expected)
        expectedIds.insert(s.nID);
    std::set<UINT> storedIds;
    for (const ResourceEntry& entry : ModuleResources().Entries()) {
        if (!entry.type.Is(RT_STRING))
            continue;
        // The id of a string is computed from its block's number, so a block with a name instead
        // of a number would have no ids.
        ASSERT_TRUE(entry.name.bNumeric);
        std::array<std::u16string, 16> block;
        ASSERT_TRUE(ParseStringBlock(entry.data, block)) << entry.name.nId;
        for (UINT i = 0; i < 16; ++i) {
            if (!block[i].empty())
                storedIds.insert((entry.name.nId - 1u) * 16 + i);
        }
    }
    // The 47 rows of kStrings and the 16 ids added by the loop.
    EXPECT_EQ(storedIds.size(), 63u);
    EXPECT_EQ(storedIds, expectedIds);
}

TEST(ModuleResources, MissingStringsLoadAsNothing)
{
    // The program's own commands have no prompt; 0x10000 has no block id.
    for (UINT nID : {32771u, 32772u, 32773u, 0u, 129u, 0x10000u + 128u}) {
        // Starts with a text, so the test sees whether a failed LoadString empties the string or
        // leaves the old content.
        CString text("stale");
        EXPECT_FALSE(LoadStringResource(nID, text)) << nID;
        EXPECT_FALSE(text.LoadString(nID)) << nID;
        EXPECT_TRUE(text.IsEmpty()) << nID;
        EXPECT_TRUE(AfxLoadString(nID).IsEmpty()) << nID;
    }
}

// The standard 16-colour palette, which every picture of the program uses.
const std::set<DWORD> kStandardColours = {
    0xFF000000,
    0xFF800000,
    0xFF008000,
    0xFF808000,
    0xFF000080,
    0xFF800080,
    0xFF008080,
    0xFFC0C0C0,
    0xFF808080,
    0xFFFF0000,
    0xFF00FF00,
    0xFFFFFF00,
    0xFF0000FF,
    0xFFFF00FF,
    0xFF00FFFF,
    0xFFFFFFFF,
};

// Follows each group entry to the image it names and checks that the directory and the image agree
// on size and depth. The larger image has to come first in both groups.
TEST(ModuleResources, IconGroupsHoldA32And16PixelImageOf16Colours)
{
    for (UINT nGroup : {128u, 129u}) {
        IconGroup group;
        ASSERT_TRUE(LoadIconGroupResource(nGroup, group)) << nGroup;
        ASSERT_EQ(group.entries.size(), 2u) << nGroup;
        const int sizes[] = {32, 16};
        for (std::size_t i = 0; i < 2; ++i) {
            const IconGroupEntry& entry = group.entries[i];
            SCOPED_TRACE("group " + std::to_string(nGroup) + " image "
                + std::to_string(i));
            EXPECT_EQ(entry.Width(), sizes[i]);
            EXPECT_EQ(entry.Height(), sizes[i]);
            EXPECT_EQ(entry.bColorCount, 16);
            EXPECT_EQ(entry.wBitCount, 4);
            // The directory repeats the length of the icon resource it points to; the two have to
            // match.
            EXPECT_EQ(entry.dwBytesInRes,
                FindModuleResource(RT_ICON, entry.nID).size());
            DibImage image;
            std::string error;
            ASSERT_TRUE(ParseIconImage(
                FindModuleResource(RT_ICON, entry.nID), image, &error))
                << error;
            EXPECT_EQ(image.nWidth, sizes[i]);
            EXPECT_EQ(image.nHeight, sizes[i]);
            EXPECT_EQ(image.wBitCount, 4);
            std::set<DWORD> colours;
            for (DWORD px : image.pixels) {
                // The top byte is alpha. Pixels with alpha 0 are see-through and do not count as
                // colours, while the others must match the palette with alpha 0xFF.
                if (px >> 24)
                    colours.insert(px);
            }
            // A picture, not a blank: several colours, all standard ones.
            EXPECT_GE(colours.size(), 3u);
            for (DWORD c : colours)
                EXPECT_TRUE(kStandardColours.count(c)) << std::hex << c;
        }
    }
}

// Checks the toolbar three ways: the stored words, the parsed form, and the bitmap that has to
// supply one image for each button.
TEST(ModuleResources, ToolBarAndItsBitmapAgree)
{
    const std::span<const BYTE> raw = FindModuleResource(RT_TOOLBAR, 128);
    // Four header words, namely version, button width, button height and number of items, then the
    // 11 items. A 0 among the items is a separator.
    const std::vector<WORD> expectedWords = {1, 16, 15, 11, 57600, 57601, 57603,
        0, 57635, 57634, 57637, 0, 57607, 0, 57664};
    ASSERT_EQ(raw.size(), expectedWords.size() * 2);
    for (std::size_t i = 0; i < expectedWords.size(); ++i)
        EXPECT_EQ(raw[2 * i] | (raw[2 * i + 1] << 8), expectedWords[i]) << i;

    ToolBarResource toolBar;
    ASSERT_TRUE(LoadToolBarResource(128, toolBar));
    EXPECT_EQ(toolBar.wVersion, 1);
    EXPECT_EQ(toolBar.wWidth, 16);
    EXPECT_EQ(toolBar.wHeight, 15);
    // The items start after the four header words.
    EXPECT_EQ(toolBar.items,
        std::vector<WORD>(expectedWords.begin() + 4, expectedWords.end()));

    DibImage bitmap;
    ASSERT_TRUE(LoadBitmapImage(128, bitmap));
    EXPECT_EQ(bitmap.nWidth, 128);
    EXPECT_EQ(bitmap.nHeight, 15);
    EXPECT_EQ(bitmap.wBitCount, 4);
    // One button image for each command, each a picture of its own.
    const int nButtons = static_cast<int>(std::count_if(toolBar.items.begin(),
        toolBar.items.end(), [](WORD id) { return id != 0; }));
    // Separators have no picture, so the 11 items less 3 separators make 8 buttons, and 8 * 16 is
    // the width of 128. A button's image is therefore found by its place among the commands, not
    // among the items.
    EXPECT_EQ(bitmap.nWidth, nButtons * toolBar.wWidth);
    EXPECT_EQ(bitmap.nHeight, toolBar.wHeight);
    std::set<std::vector<DWORD>> buttons;
    for (int b = 0; b < nButtons; ++b) {
        std::vector<DWORD> button;
        for (int y = 0; y < bitmap.nHeight; ++y) {
            for (int x = 0; x < toolBar.wWidth; ++x) {
                // The images lie side by side, so button b starts at column b * 16.
                const DWORD px = bitmap.Pixel(b * toolBar.wWidth + x, y);
                EXPECT_TRUE(kStandardColours.count(px)) << std::hex << px;
                button.push_back(px);
            }
        }
        // At least two colours, since a single one would be a blank button.
        EXPECT_GE(std::set<DWORD>(button.begin(), button.end()).size(), 2u)
            << "button " << b;
        buttons.insert(button);
    }
    // Equal images fall together in the set, so it has the full size only if no two buttons look
    // alike.
    EXPECT_EQ(buttons.size(), static_cast<std::size_t>(nButtons));
}

TEST(ModuleResources, VersionBlock)
{
    VersionInfo info;
    std::string error;
    ASSERT_TRUE(
        ParseVersionInfo(FindModuleResource(RT_VERSION, 1), info, &error))
        << error;
    const VS_FIXEDFILEINFO& f = info.fixed;
    EXPECT_EQ(f.dwSignature, 0xFEEF04BDu);
    // Each half packs two 16-bit numbers: 0x00010000 is 1 and 0, and 0x00000001 is 0 and 1.
    // Together they give the "1, 0, 0, 1" of the FileVersion string below.
    EXPECT_EQ(f.dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(f.dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(f.dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(f.dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(f.dwFileFlagsMask, 0x3Fu);
    // A flag counts where its bit is set in the mask above; here it is the debug flag.
    EXPECT_EQ(f.dwFileFlags, 1u);
    EXPECT_EQ(f.dwFileOS, 4u);
    EXPECT_EQ(f.dwFileType, 1u);
    EXPECT_EQ(f.dwFileSubtype, 0u);
    EXPECT_EQ(f.dwFileDateMS, 0u);
    EXPECT_EQ(f.dwFileDateLS, 0u);

    struct Expected {
        const char* pszKey;
        const char* pszValue;  // null for the maker's own texts
    };
    // In the order in which they are stored, because the loop below compares by position.
    const Expected expected[] = {
        {"Comments", ""},
        {"CompanyName", nullptr},
        {"FileDescription", "Kelpa MFC ｱﾌﾟﾘｹｰｼｮﾝ"},
        {"FileVersion", "1, 0, 0, 1"},
        {"InternalName", "Kelpa"},
        {"LegalCopyright", nullptr},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "Kelpa.EXE"},
        {"PrivateBuild", ""},
        {"ProductName", "Kelpa ｱﾌﾟﾘｹｰｼｮﾝ"},
        {"ProductVersion", "1, 0, 0, 1"},
        {"SpecialBuild", ""},
    };
    ASSERT_EQ(info.stringTables.size(), 1u);
    // The key is the language and the code page in hexadecimal: 0411 is Japanese and 04b0 is 1200,
    // UTF-16. The translation entry at the end of the test has to name the same pair.
    EXPECT_EQ(info.stringTables[0].strKey, "041104b0");
    const auto& strings = info.stringTables[0].strings;
    // Ends the test on a difference in length, as the loop indexes both lists with one counter.
    ASSERT_EQ(strings.size(), std::size(expected));
    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(strings[i].strKey, expected[i].pszKey);
        if (expected[i].pszValue) {
            EXPECT_EQ(strings[i].strValue, expected[i].pszValue)
                << expected[i].pszKey;
        } else {
            EXPECT_FALSE(strings[i].strValue.IsEmpty()) << expected[i].pszKey;
            // A null inside the text would mean that the reader had taken in the terminator or
            // what follows it.
            EXPECT_EQ(strings[i].strValue.Str().find('\0'), std::string::npos);
        }
    }
    ASSERT_EQ(info.translations.size(), 1u);
    EXPECT_EQ(info.translations[0].wLanguage, 0x0411);
    EXPECT_EQ(info.translations[0].wCodePage, 1200);
}

}  // namespace
