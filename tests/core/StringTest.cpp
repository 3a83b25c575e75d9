#include <gtest/gtest.h>

#include "framework/core/String.h"

namespace {

TEST(CString, FormatProducesWholeTextWhateverItsLength)
{
    CString s;
    s.Format("%5.1f", 20.0);
    EXPECT_EQ(s, " 20.0");
    s.Format("-%5.1f", 50.0);
    EXPECT_EQ(s, "- 50.0");
    s.Format("%10.3f", 11025.0);
    EXPECT_EQ(s, " 11025.000");
    s.Format("%s|%d", CString('x', 300).operator LPCTSTR(), 42);
    EXPECT_EQ(s.GetLength(), 303);
    EXPECT_EQ(s.Right(3), "|42");
}

TEST(CString, Utf16RoundTripKeepsJapaneseAndHalfWidthKana)
{
    const char* texts[] = {"", "Kelpa", "ﾚﾃﾞｨ", "移動平均(&I)",
        "印刷(&P)...\tCtrl+P", "𝄞 outside the BMP"};
    for (const char* text : texts) {
        const CString s(text);
        EXPECT_EQ(CString::FromUtf16(s.ToUtf16()), s) << text;
    }
    EXPECT_EQ(CString("ﾚﾃﾞｨ").ToUtf16(), std::u16string(u"ﾚﾃﾞｨ"));
    EXPECT_EQ(CString("𝄞").ToUtf16().size(), 2u);
}

TEST(CString, BadUtf8BecomesReplacementCharacters)
{
    const char bad[]
        = {'a', static_cast<char>(0xE3), static_cast<char>(0x81), '\0'};
    EXPECT_EQ(CString(bad).ToUtf16(), std::u16string(u"a\uFFFD\uFFFD"));
    EXPECT_EQ(CString(bad).ToUtf32(), std::u32string(U"a\uFFFD\uFFFD"));
    EXPECT_EQ(CString("𝄞b").ToUtf32(), std::u32string(U"𝄞b"));
}

TEST(CString, IsUtf8AcceptsOnlyWellFormedText)
{
    const struct {
        const char* text;
        bool bWellFormed;
    } cases[] = {
        {"", true}, {"ＭＳ Ｐゴシック", true},
        {"\xef\xbf\xbd", true},                // U+FFFD itself
        {"\xf4\x8f\xbf\xbf", true},            // U+10FFFF
        {"\xff", false}, {"\xc0\xaf", false},  // overlong "/"
        {"\xe0\x80\x80", false},               // overlong NUL
        {"\xed\xa0\x80", false},               // a surrogate
        {"\xf4\x90\x80\x80", false},           // beyond U+10FFFF
        {"a\xe3\x81", false},                  // cut short
        {"\x81", false},                       // a lone continuation
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString::IsUtf8(c.text), c.bWellFormed) << c.text;
}

TEST(CString, ComparisonSlicingAndSearch)
{
    const CString s("Kelpa\n\nKelpa\n");
    EXPECT_EQ(s.Find('\n'), 5);
    EXPECT_EQ(s.Find('\n', 6), 6);
    EXPECT_EQ(s.Find("pa", 4), 10);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.Left(5), "Kelpa");
    EXPECT_EQ(s.Mid(7, 5), "Kelpa");
    EXPECT_EQ(s.Mid(100), "");
    EXPECT_EQ(s.Left(-3), "");
    EXPECT_LT(CString("a").Compare("b"), 0);
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    CString t("  5 ");
    t.TrimLeft();
    t.TrimRight();
    EXPECT_EQ(t, "5");
}

}  // namespace
