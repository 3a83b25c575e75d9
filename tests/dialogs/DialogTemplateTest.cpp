// The dialog-template parser against the compiled resource script, and
// against truncated and corrupted templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/resources/DialogTemplate.h"
#include "framework/resources/ResourceFile.h"
#include "res/resource.h"

namespace {

using namespace afx;
using Bytes = std::vector<BYTE>;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kOkStyle = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kCancelStyle = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kLabelStyle = kChild | WS_GROUP | SS_LEFT;
constexpr DWORD kEditStyle
    = kChild | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;

struct ExpectedItem {
    WORD wClass;
    int nId;
    DWORD style;
    short x, y, cx, cy;
    const char* pszText;  // null: the title is ordinal nTitleId
    WORD nTitleId = 0;
};

struct ExpectedDialog {
    UINT nID;
    const char* pszCaption;
    short cx, cy;
    std::vector<ExpectedItem> items;
};

const std::vector<ExpectedDialog>& Expected()
{
    static const std::vector<ExpectedDialog> dialogs = {
        {IDD_ABOUTBOX, "Kelpaのﾊﾞｰｼﾞｮﾝ情報", 235, 55,
            {
                {kClassStatic, -1, kChild | SS_ICON, 11, 17, 20, 20, nullptr,
                    IDR_MAINFRAME},
                {kClassStatic, -1, kLabelStyle | SS_NOPREFIX, 40, 10, 119, 8,
                    "Kelpa Version 1.0"},
                {kClassStatic, -1, kLabelStyle, 40, 25, 119, 8,
                    "Copyright (C) 2026 Kelpa authors"},
                {kClassButton, IDOK, kOkStyle | WS_GROUP, 178, 7, 50, 14, "OK"},
            }},
        {IDD_DLGTAPN, "タップ数", 187, 84,
            {
                {kClassButton, IDOK, kOkStyle, 32, 51, 50, 14, "OK"},
                {kClassButton, IDCANCEL, kCancelStyle, 105, 51, 50, 14,
                    "ｷｬﾝｾﾙ"},
                {kClassStatic, -1, kLabelStyle, 33, 21, 75, 15,
                    "タップ数（フィルタ長） ="},
                {kClassEdit, IDC_TAPN, kEditStyle, 115, 20, 30, 13, ""},
            }},
        {IDD_DLGSCALE, "レンジ", 187, 89,
            {
                {kClassButton, IDOK, kOkStyle, 130, 18, 50, 14, "OK"},
                {kClassButton, IDCANCEL, kCancelStyle, 130, 50, 50, 14,
                    "ｷｬﾝｾﾙ"},
                {kClassStatic, -1, kLabelStyle, 16, 20, 58, 13,
                    "振り幅のレンジ ="},
                {kClassEdit, IDC_AMPRANGE, kEditStyle, 81, 17, 31, 13, ""},
                {kClassStatic, -1, kLabelStyle, 16, 53, 58, 13,
                    "周波数のレンジ ="},
                {kClassEdit, IDC_FREQRANGE, kEditStyle, 81, 50, 31, 13, ""},
            }},
        {IDD_DLGFS, "サンプリング周波数", 187, 83,
            {
                {kClassButton, IDOK, kOkStyle, 30, 52, 50, 14, "OK"},
                {kClassButton, IDCANCEL, kCancelStyle, 106, 52, 50, 14,
                    "ｷｬﾝｾﾙ"},
                {kClassStatic, -1, kLabelStyle, 27, 23, 77, 13,
                    "サンプリング周波数 ="},
                {kClassEdit, IDC_FS, kEditStyle, 107, 21, 34, 13, ""},
                {kClassStatic, -1, kLabelStyle, 147, 24, 20, 12, "[Hz]"},
            }},
    };
    return dialogs;
}

Bytes ModuleDialog(UINT nID)
{
    const std::span<const BYTE> data
        = FindModuleResource(RT_DIALOG, static_cast<WORD>(nID));
    return Bytes(data.begin(), data.end());
}

// Parses a copy of exactly these bytes, so that the sanitizer build
// catches a read past the end.
bool ParseExact(const Bytes& bytes, DialogTemplate& dialog, std::string* pError)
{
    const Bytes copy(bytes);
    return ParseDialogTemplate(
        std::span<const BYTE>(copy.data(), copy.size()), dialog, pError);
}

class CompiledTemplate : public testing::TestWithParam<ExpectedDialog> { };

TEST_P(CompiledTemplate, MatchesTheResourceScript)
{
    const ExpectedDialog& want = GetParam();
    DialogTemplate dialog;
    std::string error;
    ASSERT_TRUE(ParseExact(ModuleDialog(want.nID), dialog, &error)) << error;

    EXPECT_EQ(dialog.style, 0x80C800C0u);
    EXPECT_EQ(dialog.style,
        static_cast<DWORD>(
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    EXPECT_EQ(dialog.dwExtendedStyle, 0u);
    EXPECT_EQ(dialog.x, 0);
    EXPECT_EQ(dialog.y, 0);
    EXPECT_EQ(dialog.cx, want.cx);
    EXPECT_EQ(dialog.cy, want.cy);
    EXPECT_TRUE(dialog.menu.Is(0));
    EXPECT_TRUE(dialog.windowClass.Is(0));
    EXPECT_EQ(dialog.strCaption, want.pszCaption);
    EXPECT_EQ(dialog.wPointSize, 9);
    EXPECT_EQ(dialog.strFaceName, "ＭＳ Ｐゴシック");

    ASSERT_EQ(dialog.items.size(), want.items.size());
    for (std::size_t i = 0; i < want.items.size(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i + 1));
        const DialogItemTemplate& item = dialog.items[i];
        const ExpectedItem& w = want.items[i];
        EXPECT_TRUE(item.windowClass.Is(w.wClass));
        EXPECT_EQ(item.nId, w.nId);
        EXPECT_EQ(item.style, w.style);
        EXPECT_EQ(item.dwExtendedStyle, 0u);
        EXPECT_EQ(item.x, w.x);
        EXPECT_EQ(item.y, w.y);
        EXPECT_EQ(item.cx, w.cx);
        EXPECT_EQ(item.cy, w.cy);
        if (w.pszText != nullptr) {
            EXPECT_FALSE(item.title.bNumeric);
            EXPECT_EQ(item.TitleText(), w.pszText);
        } else {
            EXPECT_TRUE(item.title.Is(w.nTitleId));
            EXPECT_TRUE(item.TitleText().IsEmpty());
        }
        EXPECT_TRUE(item.creationData.empty());
    }
}

TEST_P(CompiledTemplate, EveryTruncationIsRefused)
{
    const Bytes full = ModuleDialog(GetParam().nID);
    ASSERT_FALSE(full.empty());
    for (std::size_t n = 0; n < full.size(); ++n) {
        const Bytes prefix(full.begin(), full.begin() + n);
        DialogTemplate dialog;
        std::string error;
        EXPECT_FALSE(ParseExact(prefix, dialog, &error))
            << "accepted the first " << n << " of " << full.size() << " bytes";
        EXPECT_FALSE(error.empty()) << "no reason for " << n << " bytes";
        EXPECT_TRUE(dialog.items.empty());
    }
}

TEST_P(CompiledTemplate, LoadsByIdFromTheModule)
{
    DialogTemplate dialog;
    ASSERT_TRUE(LoadDialogTemplate(GetParam().nID, dialog));
    EXPECT_EQ(dialog.strCaption, GetParam().pszCaption);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, CompiledTemplate,
    testing::ValuesIn(Expected()),
    [](const auto& info) { return "IDD_" + std::to_string(info.param.nID); });

TEST(DialogTemplate, UnknownIdIsNotLoaded)
{
    DialogTemplate dialog;
    EXPECT_FALSE(LoadDialogTemplate(999, dialog));
    EXPECT_FALSE(LoadDialogTemplate(0x10000 + IDD_DLGTAPN, dialog));
}

// Little-endian template writer for hand-made templates.
class Writer {
public:
    Writer& Word(WORD w)
    {
        m_bytes.push_back(static_cast<BYTE>(w));
        m_bytes.push_back(static_cast<BYTE>(w >> 8));
        return *this;
    }
    Writer& Dword(DWORD d) { return Word(LOWORD(d)).Word(HIWORD(d)); }
    Writer& Text(const std::u16string& s)
    {
        for (char16_t c : s)
            Word(static_cast<WORD>(c));
        return Word(0);
    }
    Writer& Ordinal(WORD w) { return Word(0xFFFF).Word(w); }
    Writer& Align()
    {
        while (m_bytes.size() % 4 != 0)
            m_bytes.push_back(0);
        return *this;
    }
    Writer& Header(DWORD style, WORD cItems)
    {
        return Dword(style).Dword(0).Word(cItems).Word(1).Word(2).Word(30).Word(
            40);
    }
    Writer& ItemHeader(DWORD style, WORD wId)
    {
        return Align()
            .Dword(style)
            .Dword(7)
            .Word(1)
            .Word(2)
            .Word(3)
            .Word(4)
            .Word(wId);
    }
    const Bytes& Data() const { return m_bytes; }
    Bytes& Data() { return m_bytes; }

private:
    Bytes m_bytes;
};

TEST(DialogTemplate, ReadsNamesOrdinalsAndCreationData)
{
    Writer w;
    w.Header(WS_POPUP, 2).Ordinal(5).Text(u"MyClass").Text(u"Title");
    // No DS_SETFONT: no font follows the caption.
    w.ItemHeader(WS_CHILD, 42).Text(u"CustomCtl").Ordinal(77).Word(3);
    w.Data().insert(w.Data().end(), {0xAA, 0xBB, 0xCC});
    w.ItemHeader(WS_CHILD, 0xFFFF).Ordinal(kClassStatic).Text(u"&Name").Word(0);

    DialogTemplate dialog;
    std::string error;
    ASSERT_TRUE(ParseExact(w.Data(), dialog, &error)) << error;
    EXPECT_TRUE(dialog.menu.Is(5));
    EXPECT_FALSE(dialog.windowClass.bNumeric);
    EXPECT_EQ(dialog.windowClass.strName, u"MyClass");
    EXPECT_EQ(dialog.strCaption, "Title");
    EXPECT_EQ(dialog.wPointSize, 0);
    EXPECT_TRUE(dialog.strFaceName.IsEmpty());
    EXPECT_EQ(dialog.x, 1);
    EXPECT_EQ(dialog.cy, 40);
    ASSERT_EQ(dialog.items.size(), 2u);

    const DialogItemTemplate& custom = dialog.items[0];
    EXPECT_EQ(custom.nId, 42);
    EXPECT_EQ(custom.dwExtendedStyle, 7u);
    EXPECT_EQ(custom.windowClass.strName, u"CustomCtl");
    EXPECT_TRUE(custom.title.Is(77));
    EXPECT_EQ(custom.creationData, (Bytes{0xAA, 0xBB, 0xCC}));

    // The second control starts on the next four-byte boundary after the
    // odd-sized creation data.
    const DialogItemTemplate& label = dialog.items[1];
    EXPECT_EQ(label.nId, -1);
    EXPECT_TRUE(label.windowClass.Is(kClassStatic));
    EXPECT_EQ(label.TitleText(), "&Name");
    EXPECT_EQ(label.cy, 4);
}

TEST(DialogTemplate, RefusesCorruptedTemplates)
{
    struct Case {
        const char* pszName;
        Bytes bytes;
    };
    std::vector<Case> cases;

    {
        Writer w;  // claims more controls than it holds
        w.Header(DS_SETFONT, 0xFFFF)
            .Word(0)
            .Word(0)
            .Text(u"x")
            .Word(9)
            .Text(u"F");
        cases.push_back({"huge control count", w.Data()});
    }
    {
        Writer w;  // creation data longer than what remains
        w.Header(0, 1).Word(0).Word(0).Word(0);
        w.ItemHeader(WS_CHILD, 1).Ordinal(kClassButton).Text(u"OK").Word(200);
        w.Data().insert(w.Data().end(), 10, 0);
        cases.push_back({"creation data past the end", w.Data()});
    }
    {
        Writer w;  // the caption never ends
        w.Header(0, 0).Word(0).Word(0).Word('a').Word('b');
        cases.push_back({"unterminated caption", w.Data()});
    }
    {
        Writer w;  // an ordinal cut after its marker
        w.Header(0, 0).Word(0xFFFF);
        cases.push_back({"menu ordinal cut short", w.Data()});
    }
    {
        Writer w;  // the face name never ends
        w.Header(DS_SETFONT, 0).Word(0).Word(0).Word(0).Word(9).Word('M');
        cases.push_back({"unterminated face name", w.Data()});
    }
    {
        Writer w;  // an extended template, which the framework does not read
        w.Word(1).Word(0xFFFF).Dword(0).Dword(0).Dword(WS_POPUP).Word(0);
        w.Word(0).Word(0).Word(10).Word(10).Word(0).Word(0).Word(0);
        cases.push_back({"extended template", w.Data()});
    }
    {
        Writer w;  // a control whose class string never ends
        w.Header(0, 1).Word(0).Word(0).Word(0);
        w.ItemHeader(WS_CHILD, 1).Word('E').Word('d');
        cases.push_back({"unterminated class", w.Data()});
    }

    for (const Case& c : cases) {
        DialogTemplate dialog;
        std::string error;
        EXPECT_FALSE(ParseExact(c.bytes, dialog, &error)) << c.pszName;
        EXPECT_FALSE(error.empty()) << c.pszName;
        EXPECT_TRUE(dialog.items.empty()) << c.pszName;
    }
}

TEST(DialogTemplate, RefusalLeavesAnEmptyTemplate)
{
    DialogTemplate dialog;
    ASSERT_TRUE(LoadDialogTemplate(IDD_DLGSCALE, dialog));
    const Bytes full = ModuleDialog(IDD_DLGSCALE);
    const Bytes cut(full.begin(), full.end() - 1);
    EXPECT_FALSE(ParseExact(cut, dialog, nullptr));
    EXPECT_TRUE(dialog.items.empty());
    EXPECT_TRUE(dialog.strCaption.IsEmpty());
}

}  // namespace
