// The framework's own texts live in a module of their own, apart from the
// program's, and every lookup finds them without anyone adding the module.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "framework/res/FrameworkRes.h"
#include "framework/resources/ResourceFile.h"
#include "framework/resources/ResourceModule.h"
#include "framework/resources/StringTable.h"

namespace {

using namespace afx;

// The ids of the strings a module holds.
std::vector<UINT> StringIds(const ResourceFile& module)
{
    std::vector<UINT> ids;
    for (const ResourceEntry& entry : module.Entries()) {
        std::array<std::u16string, 16> block;
        if (!entry.type.Is(RT_STRING) || !ParseStringBlock(entry.data, block))
            continue;
        for (UINT i = 0; i < 16; ++i) {
            if (!block[i].empty())
                ids.push_back((entry.name.nId - 1u) * 16 + i);
        }
    }
    return ids;
}

TEST(FrameworkModule, TextsComeFromTheFrameworksOwnModule)
{
    const struct {
        UINT nID;
        const char* pszText;
    } cases[] = {
        {AFX_IDS_UNTITLED, "無題"},
        {AFX_IDP_FAILED_TO_OPEN_DOC, "ﾌｧｲﾙ「%1」を開けませんでした。\n%2"},
        {AFX_IDP_PRINTER_NOT_FOUND, "ﾌﾟﾘﾝﾀ \"%1\" が見つかりません。"},
    };
    for (const auto& c : cases) {
        CString text;
        ASSERT_TRUE(text.LoadString(c.nID)) << c.nID;
        EXPECT_EQ(text, c.pszText) << c.nID;
    }

    // The framework's module stands last in the chain, and holds nothing
    // outside its own range that could hide another module's string.
    const std::vector<const ResourceFile*> chain = ResourceModules();
    ASSERT_GE(chain.size(), 2u);
    const std::vector<UINT> frameworkIds = StringIds(*chain.back());
    EXPECT_GE(frameworkIds.size(), 40u);
    for (UINT nID : frameworkIds) {
        EXPECT_GE(nID, UINT{AFX_IDS_FRAMEWORK_FIRST}) << nID;
        EXPECT_LE(nID, UINT{AFX_IDS_FRAMEWORK_LAST}) << nID;
    }
    for (UINT nID : StringIds(ModuleResources())) {
        EXPECT_FALSE(
            nID >= AFX_IDS_FRAMEWORK_FIRST && nID <= AFX_IDS_FRAMEWORK_LAST)
            << nID;
    }
}

}  // namespace
