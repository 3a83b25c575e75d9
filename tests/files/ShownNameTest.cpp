// Names in messages: control characters escaped, everything else as given.
#include <gtest/gtest.h>

#include "files/ShownName.h"

namespace {

TEST(ShownNameTest, EscapesWhatCouldBreakTheLineOrDriveATerminal)
{
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"out.csv", "out.csv"},
        {"two\nlines.csv", "two\\nlines.csv"},
        {"a\rb\tc\ad\be\vf\fg", "a\\rb\\tc\\ad\\be\\vf\\fg"},
        {"\x1b[2J.png", "\\x1b[2J.png"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"del\x7f", "del\\x7f"},
        {"back\\slash", "back\\\\slash"},
        // C1 codes as UTF-8 writes them, and as the lone bytes that a
        // terminal reading Latin-1 takes for them (0x9B is CSI); the bytes
        // 0x80-0x9F inside well-formed UTF-8 (移動, U+0800, U+10FFFF), other
        // text and other bytes that are not UTF-8 stay.
        {"csi\xc2\x9b"
         "2J",
            "csi\\u009b2J"},
        {"csi\x9b"
         "2J",
            "csi\\x9b2J"},
        {"\xe7\xa7\xbb\xe5\x8b\x95\xc2\xa0\xe0\xa0\x80\xf4\x8f\xbf\xbf.kel",
            "\xe7\xa7\xbb\xe5\x8b\x95\xc2\xa0\xe0\xa0\x80\xf4\x8f\xbf\xbf.kel"},
        // Shift_JIS: its lead bytes 0x81-0x9F are lone bytes in that range.
        {"\x83\x5e\x83\x76.kel", "\\x83^\\x83v.kel"},
        {"\xe9t\xe9.kel", "\xe9t\xe9.kel"},
        // Not well-formed: a cut sequence, an overlong form of U+009B, a
        // surrogate, a continuation byte on its own.
        {"end\xc2", "end\xc2"},
        {"cut\xe5\x8b", "cut\xe5\\x8b"},
        {"long\xc1\x9b", "long\xc1\\x9b"},
        {"sur\xed\xa0\x80", "sur\xed\xa0\\x80"},
        {"\x9d"
         "8;;http://x\x9c",
            "\\x9d8;;http://x\\x9c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(afx::ShownName(c.name), c.shown) << c.shown;
}

}  // namespace
