// Truncated and corrupted resource data is refused with a reason, never read
// past its end. Each case copies its bytes into a buffer of exactly their
// size, so the sanitizer build catches any overread.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "framework/resources/AcceleratorTable.h"
#include "framework/resources/DialogTemplate.h"
#include "framework/resources/DibImage.h"
#include "framework/resources/IconGroup.h"
#include "framework/resources/MenuTemplate.h"
#include "framework/resources/ResourceFile.h"
#include "framework/resources/StringTable.h"
#include "framework/resources/ToolBarResource.h"
#include "framework/resources/VersionInfo.h"
#include "tests/resources/DibTestData.h"

extern "C" const unsigned char g_testResources[];
extern "C" const std::size_t g_testResourcesSize;

namespace {

using namespace afx;
using Bytes = std::vector<BYTE>;
using Parser = std::function<bool(std::span<const BYTE>, std::string*)>;

bool ParseMenu(std::span<const BYTE> data, std::string* pError)
{
    MenuTemplate menu;
    return ParseMenuTemplate(data, menu, pError);
}

bool ParseAccelerators(std::span<const BYTE> data, std::string* pError)
{
    std::vector<AcceleratorEntry> entries;
    return ParseAcceleratorTable(data, entries, pError);
}

bool ParseStrings(std::span<const BYTE> data, std::string* pError)
{
    std::array<std::u16string, 16> strings;
    return ParseStringBlock(data, strings, pError);
}

bool ParseGroup(std::span<const BYTE> data, std::string* pError)
{
    IconGroup group;
    return ParseIconGroup(data, group, pError);
}

bool ParseIcon(std::span<const BYTE> data, std::string* pError)
{
    DibImage image;
    return ParseIconImage(data, image, pError);
}

bool ParseDialog(std::span<const BYTE> data, std::string* pError)
{
    DialogTemplate dialog;
    return ParseDialogTemplate(data, dialog, pError);
}

bool ParseBmp(std::span<const BYTE> data, std::string* pError)
{
    DibImage image;
    return ParseBitmap(data, image, pError);
}

bool ParseToolBar(std::span<const BYTE> data, std::string* pError)
{
    ToolBarResource toolBar;
    return ParseToolBarResource(data, toolBar, pError);
}

bool ParseVersion(std::span<const BYTE> data, std::string* pError)
{
    VersionInfo info;
    return ParseVersionInfo(data, info, pError);
}

Bytes Words(std::initializer_list<WORD> words)
{
    Bytes out;
    for (WORD w : words) {
        out.push_back(static_cast<BYTE>(w));
        out.push_back(static_cast<BYTE>(w >> 8));
    }
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes ModuleData(WORD nType, WORD nId)
{
    const std::span<const BYTE> data = FindModuleResource(nType, nId);
    return Bytes(data.begin(), data.end());
}

// Runs the parser on a copy of exactly the given bytes.
bool ParseExact(const Parser& parse, const Bytes& bytes, std::string* pError)
{
    const Bytes copy(bytes);
    return parse(std::span<const BYTE>(copy.data(), copy.size()), pError);
}

struct TruncationCase {
    const char* pszName;
    Parser parse;
    WORD nType;
    WORD nId;
    std::set<std::size_t> accepted;  // prefix lengths that are complete
};

const TruncationCase kTruncations[] = {
    // The menu's bare header is a complete, empty menu.
    {"menu", ParseMenu, RT_MENU, 128, {4}},
    {"accelerators", ParseAccelerators, RT_ACCELERATOR, 128, {}},
    {"dialog", ParseDialog, RT_DIALOG, 100, {}},
    {"string block", ParseStrings, RT_STRING, 128 / 16 + 1, {}},
    {"icon group", ParseGroup, RT_GROUP_ICON, 128, {}},
    {"icon image", ParseIcon, RT_ICON, 1, {}},
    {"bitmap", ParseBmp, RT_BITMAP, 128, {}},
    {"tool bar", ParseToolBar, RT_TOOLBAR, 128, {}},
    {"version", ParseVersion, RT_VERSION, 1, {}},
};

TEST(MalformedResources, EveryPrefixOfARealResourceIsRefused)
{
    for (const TruncationCase& c : kTruncations) {
        const Bytes full = ModuleData(c.nType, c.nId);
        ASSERT_FALSE(full.empty()) << c.pszName;
        std::string error;
        ASSERT_TRUE(ParseExact(c.parse, full, &error)) << c.pszName << error;
        for (std::size_t n = 0; n < full.size(); ++n) {
            const Bytes prefix(full.begin(), full.begin() + n);
            error.clear();
            const bool bOk = ParseExact(c.parse, prefix, &error);
            if (c.accepted.count(n)) {
                EXPECT_TRUE(bOk) << c.pszName << " prefix " << n;
            } else {
                EXPECT_FALSE(bOk) << c.pszName << " prefix " << n;
                EXPECT_FALSE(error.empty()) << c.pszName << " prefix " << n;
            }
        }
    }
}

Bytes NestedPopups(int nDepth)
{
    Bytes out = Words({0, 0});
    for (int i = 0; i < nDepth; ++i)
        out = Concat({out, Words({MF_POPUP | MF_END, 'p', 0})});
    return Concat({out, Words({MF_END, 1, 'x', 0})});
}

struct CorruptCase {
    const char* pszName;
    Parser parse;
    Bytes bytes;
};

const CorruptCase kCorruptions[] = {
    {"menu of an unknown version", ParseMenu, Words({1, 0, MF_END, 1, 'x', 0})},
    {"menu header offset past the end", ParseMenu,
        Words({0, 200, MF_END, 1, 'x', 0})},
    {"menu text without its terminator", ParseMenu,
        Words({0, 0, MF_END, 1, 'x', 'y'})},
    {"menu popup whose items never end", ParseMenu,
        Words({0, 0, MF_POPUP | MF_END, 'p', 0, 0, 1, 'x', 0})},
    {"menu nested beyond any real menu", ParseMenu, NestedPopups(1000)},
    {"empty accelerator table", ParseAccelerators, {}},
    {"accelerator entry cut short", ParseAccelerators,
        Words({0x09, 'N', 1, 0, 0x81, 'O'})},
    {"accelerator table without its last entry", ParseAccelerators,
        Words({0x09, 'N', 1, 0, 0x09, 'O', 2, 0})},
    {"string longer than its block", ParseStrings, Words({40, 'a', 'b'})},
    {"string block with fewer than 16 strings", ParseStrings,
        Words({1, 'a', 0, 0, 0})},
    {"icon group with a reserved word set", ParseGroup,
        Concat({Words({1, 1, 1}), Bytes(14)})},
    {"cursor group", ParseGroup, Concat({Words({0, 2, 1}), Bytes(14)})},
    {"icon group without images", ParseGroup, Words({0, 1, 0})},
    {"icon group claiming more images than present", ParseGroup,
        Concat({Words({0, 1, 0xFFFF}), Bytes(14)})},
    {"tool bar of an unknown version", ParseToolBar,
        Words({2, 16, 15, 1, 57600})},
    {"tool bar without a button size", ParseToolBar,
        Words({1, 0, 15, 1, 57600})},
    {"tool bar claiming more items than present", ParseToolBar,
        Words({1, 16, 15, 3, 57600, 0})},
};

TEST(MalformedResources, CorruptDataIsRefusedWithAReason)
{
    for (const CorruptCase& c : kCorruptions) {
        std::string error;
        EXPECT_FALSE(ParseExact(c.parse, c.bytes, &error)) << c.pszName;
        EXPECT_FALSE(error.empty()) << c.pszName;
    }
}

using dibtest::DibSpec;
using dibtest::MakeDib;
using dibtest::Palette16;

const CorruptCase kCorruptImages[] = {
    {"core header instead of BITMAPINFOHEADER", ParseBmp,
        MakeDib({1, 1, 4, Palette16(), {0, 0, 0, 0}, 0, 0, 1, 12})},
    {"header size past the end", ParseBmp,
        MakeDib({1, 1, 4, Palette16(), {0, 0, 0, 0}, 0, 0, 1, 0x7FFFFFFF})},
    {"two planes", ParseBmp,
        MakeDib({1, 1, 4, Palette16(), {0, 0, 0, 0}, 0, 0, 2})},
    {"16 bits per pixel", ParseBmp, MakeDib({1, 1, 16, {}, {0, 0, 0, 0}})},
    {"run-length compressed", ParseBmp,
        MakeDib({1, 1, 4, Palette16(), {0, 0, 0, 0}, 0, 2})},
    {"zero width", ParseBmp, MakeDib({0, 1, 4, Palette16(), {0, 0, 0, 0}})},
    {"negative width", ParseBmp,
        MakeDib({-1, 1, 4, Palette16(), {0, 0, 0, 0}})},
    {"zero height", ParseBmp, MakeDib({1, 0, 4, Palette16(), {0, 0, 0, 0}})},
    {"most negative height", ParseBmp,
        MakeDib({1, INT32_MIN, 4, Palette16(), {0, 0, 0, 0}})},
    {"colour table larger than the bit depth", ParseBmp,
        MakeDib({1, 1, 1, {0, 0, 0}, {0, 0, 0, 0}, 3})},
    {"colour table past the end", ParseBmp,
        MakeDib({1, 1, 8, {0, 0}, {0, 0, 0, 0}})},
    {"huge image claimed by a small one", ParseBmp,
        MakeDib({0x7FFFFFFF, 0x7FFFFFFF, 32, {}, {0, 0, 0, 0}})},
    {"tall image claimed by a small one", ParseBmp,
        MakeDib({1, 0x7FFFFFFF, 1, {0, 0}, {0, 0, 0, 0}})},
    {"true-colour table past the end", ParseBmp,
        MakeDib({1, 1, 24, {}, {0, 0, 0, 0}, 0xFFFFFFFF})},
    {"icon height not doubled", ParseIcon,
        MakeDib({1, 3, 4, Palette16(), Bytes(12)})},
    {"icon stored top-down", ParseIcon,
        MakeDib({1, -2, 4, Palette16(), Bytes(8)})},
    {"icon without its mask", ParseIcon,
        MakeDib({1, 2, 4, Palette16(), {0, 0, 0, 0}})},
    {"icon stored as PNG", ParseIcon,
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0}},
};

TEST(MalformedResources, CorruptImagesAreRefusedWithAReason)
{
    for (const CorruptCase& c : kCorruptImages) {
        std::string error;
        EXPECT_FALSE(ParseExact(c.parse, c.bytes, &error)) << c.pszName;
        EXPECT_FALSE(error.empty()) << c.pszName;
    }
}

// The offset of the block whose key is strKey in a version resource.
std::size_t BlockWithKey(const Bytes& bytes, std::u16string_view strKey)
{
    Bytes key;
    for (char16_t c : strKey) {
        key.push_back(static_cast<BYTE>(c));
        key.push_back(static_cast<BYTE>(c >> 8));
    }
    const auto it
        = std::search(bytes.begin(), bytes.end(), key.begin(), key.end());
    EXPECT_NE(it, bytes.end());
    return static_cast<std::size_t>(it - bytes.begin()) - 6;
}

void SetWord(Bytes& bytes, std::size_t nPos, WORD w)
{
    bytes.at(nPos) = static_cast<BYTE>(w);
    bytes.at(nPos + 1) = static_cast<BYTE>(w >> 8);
}

struct VersionMutation {
    const char* pszName;
    std::function<void(Bytes&)> mutate;
};

// The fixed information follows the 6-byte header and the 32-byte key
// "VS_VERSION_INFO", at offset 40.
const VersionMutation kVersionMutations[] = {
    {"other root key", [](Bytes& b) { b.at(6) = 'X'; }},
    {"root longer than the data",
        [](Bytes& b) { SetWord(b, 0, static_cast<WORD>(b.size() + 4)); }},
    {"root shorter than its own header", [](Bytes& b) { SetWord(b, 0, 4); }},
    {"no fixed information", [](Bytes& b) { SetWord(b, 2, 0); }},
    {"fixed information of text type", [](Bytes& b) { SetWord(b, 4, 1); }},
    {"fixed information past the end",
        [](Bytes& b) {
            b.resize(40 + 52);
            SetWord(b, 0, 40 + 52);
            SetWord(b, 2, 60);
        }},
    {"bad signature", [](Bytes& b) { b.at(40) ^= 1; }},
    {"child of zero length",
        [](Bytes& b) { SetWord(b, BlockWithKey(b, u"StringFileInfo"), 0); }},
    {"child longer than its parent",
        [](Bytes& b) {
            SetWord(b, BlockWithKey(b, u"StringFileInfo"), 0xFFF0);
        }},
    {"string of zero length",
        [](Bytes& b) { SetWord(b, BlockWithKey(b, u"Comments"), 0); }},
    {"string whose key runs past it",
        [](Bytes& b) { SetWord(b, BlockWithKey(b, u"OriginalFilename"), 8); }},
    {"translation value past its block",
        [](Bytes& b) { SetWord(b, BlockWithKey(b, u"Translation") + 2, 200); }},
};

TEST(MalformedResources, CorruptVersionBlocksAreRefused)
{
    const Bytes real = ModuleData(RT_VERSION, 1);
    for (const VersionMutation& m : kVersionMutations) {
        Bytes bytes = real;
        m.mutate(bytes);
        std::string error;
        EXPECT_FALSE(ParseExact(ParseVersion, bytes, &error)) << m.pszName;
        EXPECT_FALSE(error.empty()) << m.pszName;
    }
}

// Text values are not held to their stated length; a translation list
// stored as text must still come only from its own block.
TEST(MalformedResources, TranslationsStoredAsTextStayInsideTheirBlock)
{
    Bytes bytes = ModuleData(RT_VERSION, 1);
    const std::size_t nBlock = BlockWithKey(bytes, u"Translation");
    SetWord(bytes, nBlock + 2, 0xFFFF);
    SetWord(bytes, nBlock + 4, 1);
    VersionInfo info;
    std::string error;
    ASSERT_TRUE(ParseVersionInfo(bytes, info, &error)) << error;
    ASSERT_EQ(info.translations.size(), 1u);
    EXPECT_EQ(info.translations[0].wLanguage, 0x0411);
    EXPECT_EQ(info.translations[0].wCodePage, 0x04B0);
}

TEST(MalformedResources, ModeratelyNestedMenusAreRead)
{
    MenuTemplate menu;
    std::string error;
    ASSERT_TRUE(ParseMenuTemplate(NestedPopups(8), menu, &error)) << error;
    const std::vector<MenuItemTemplate>* level = &menu.items;
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(level->size(), 1u);
        EXPECT_TRUE(level->front().IsPopup());
        level = &level->front().children;
    }
    ASSERT_EQ(level->size(), 1u);
    EXPECT_EQ(level->front().wId, 1);
    EXPECT_EQ(level->front().strText, "x");
}

bool ParseFile(std::span<const BYTE> data, std::string* pError)
{
    ResourceFile file;
    const bool bOk = file.Parse(data, pError);
    if (!bOk) {
        EXPECT_TRUE(file.Entries().empty());
    }
    return bOk;
}

// A .res header: sizes, numeric type and name, then the fixed fields.
Bytes EntryHeader(DWORD dwDataSize, DWORD dwHeaderSize, WORD nType, WORD nId)
{
    return Concat({Words({static_cast<WORD>(dwDataSize),
                       static_cast<WORD>(dwDataSize >> 16),
                       static_cast<WORD>(dwHeaderSize),
                       static_cast<WORD>(dwHeaderSize >> 16), 0xFFFF, nType,
                       0xFFFF, nId}),
        Words({0, 0, 0x30, 0x411, 0, 0, 0, 0})});
}

TEST(MalformedResources, ResourceFileTruncatedAnywhereButAtAnEntryEnd)
{
    const Bytes full(g_testResources, g_testResources + g_testResourcesSize);
    ResourceFile reference;
    ASSERT_TRUE(reference.Parse(full));
    // Offsets where an entry's data ends, up to its padding: cutting there
    // leaves a shorter but complete file.
    std::vector<std::pair<std::size_t, std::size_t>> ends = {{0, 0}, {32, 32}};
    for (const ResourceEntry& entry : reference.Entries()) {
        const std::size_t nEnd
            = static_cast<std::size_t>(entry.data.data() - full.data())
            + entry.data.size();
        ends.push_back({nEnd, (nEnd + 3) & ~std::size_t(3)});
    }
    for (std::size_t n = 0; n < full.size(); ++n) {
        const Bytes prefix(full.begin(), full.begin() + n);
        std::string error;
        const bool bOk = ParseExact(ParseFile, prefix, &error);
        const bool bAtEnd = std::any_of(ends.begin(), ends.end(),
            [&](auto e) { return n >= e.first && n <= e.second; });
        EXPECT_EQ(bOk, bAtEnd) << "prefix " << n << ": " << error;
        if (!bOk) {
            EXPECT_FALSE(error.empty()) << "prefix " << n;
        }
    }
}

const CorruptCase kCorruptFiles[] = {
    {"data size past the end", ParseFile,
        Concat({EntryHeader(100, 32, RT_MENU, 1), Words({0, 0})})},
    {"data size near 4 GiB", ParseFile,
        Concat({EntryHeader(0xFFFFFFF0u, 32, RT_MENU, 1), Words({0, 0})})},
    {"header size smaller than the header", ParseFile,
        Concat({EntryHeader(4, 8, RT_MENU, 1), Words({0, 0})})},
    {"header size past the end", ParseFile,
        Concat({EntryHeader(4, 0xFFFFFF00u, RT_MENU, 1), Words({0, 0})})},
    {"type name without its terminator", ParseFile,
        Words({4, 0, 64, 0, 'M', 'E', 'N', 'U'})},
};

TEST(MalformedResources, CorruptResourceFilesAreRefused)
{
    for (const CorruptCase& c : kCorruptFiles) {
        std::string error;
        EXPECT_FALSE(ParseExact(c.parse, c.bytes, &error)) << c.pszName;
        EXPECT_FALSE(error.empty()) << c.pszName;
    }
    // The same header with a size that fits is read.
    const Bytes good = Concat({EntryHeader(4, 32, RT_MENU, 1), Words({0, 0})});
    ResourceFile file;
    ASSERT_TRUE(file.Parse(good));
    ASSERT_EQ(file.Entries().size(), 1u);
    EXPECT_TRUE(file.Entries()[0].type.Is(RT_MENU));
    EXPECT_EQ(file.Entries()[0].data.size(), 4u);
}

}  // namespace
