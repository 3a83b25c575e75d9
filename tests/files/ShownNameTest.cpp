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
        // C1 codes as UTF-8 writes them; other text, and bytes that are not
        // UTF-8 at all, stay.
        {"csi\xc2\x9b"
         "2J",
            "csi\\u009b2J"},
        {"\xe7\xa7\xbb\xe5\x8b\x95\xc2\xa0.kel",
            "\xe7\xa7\xbb\xe5\x8b\x95\xc2\xa0.kel"},
        {"\x83\x5e\x83\x76.kel", "\x83\x5e\x83\x76.kel"},
        {"end\xc2", "end\xc2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(afx::ShownName(c.name), c.shown) << c.shown;
}

}  // namespace
