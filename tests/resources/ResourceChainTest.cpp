// The resource module chain: the program's module first, extensions in the
// order they joined, the framework's module last, whatever order the modules
// were added in.
#include <gtest/gtest.h>

#include "framework/resources/MenuTemplate.h"
#include "framework/resources/ResourceFile.h"
#include "framework/resources/ResourceModule.h"
#include "framework/resources/StringTable.h"

extern "C" const unsigned char g_testExtensionA[];
extern "C" const std::size_t g_testExtensionASize;
extern "C" const unsigned char g_testExtensionB[];
extern "C" const std::size_t g_testExtensionBSize;
extern "C" const unsigned char g_testFrameworkModule[];
extern "C" const std::size_t g_testFrameworkModuleSize;

namespace {

using namespace afx;

// The modules join once for the whole run, as a program's would: a second
// module of the framework's rank before extension B.
class ResourceChainTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The program's module and the framework's own are there from the
        // start.
        const std::vector<const ResourceFile*> initial = ResourceModules();
        ASSERT_EQ(initial.size(), 2u);
        ASSERT_EQ(initial[0], &ModuleResources());
        s_pFrameworkModule = initial[1];
        ASSERT_TRUE(
            AfxAddResourceModule(g_testExtensionA, g_testExtensionASize));
        ASSERT_TRUE(
            AddResourceModule(std::span<const BYTE>(g_testFrameworkModule,
                                  g_testFrameworkModuleSize),
                ResourceModuleRank::Framework));
        ASSERT_TRUE(
            AfxAddResourceModule(g_testExtensionB, g_testExtensionBSize));
    }

    static inline const ResourceFile* s_pFrameworkModule = nullptr;
};

TEST_F(ResourceChainTest, ModulesAreSearchedByRankThenInTheOrderAdded)
{
    // The program's, extensions A and B, then the framework's rank: its own
    // module, then the one added later.
    const std::vector<const ResourceFile*> chain = ResourceModules();
    ASSERT_EQ(chain.size(), 5u);
    EXPECT_EQ(chain[0], &ModuleResources());
    EXPECT_NE(chain[1]->Find(RT_MENU, 128), nullptr);  // only A has one
    EXPECT_NE(chain[2]->Find(RT_MENU, 300), nullptr);  // B's
    EXPECT_EQ(chain[2]->Find(RT_MENU, 128), nullptr);
    EXPECT_EQ(chain[3], s_pFrameworkModule);

    struct Case {
        UINT nID;
        const char* pszText;
    };
    const Case cases[] = {
        // The program's own string wins over the extension's of the same id.
        {128, "Sample\n\nSample\n\n\nSample.Document\nSample Document"},
        // The program has a block for 128..143 without 130: the lookup goes
        // on to the module that has the string itself.
        {130, "A, beside the program's string 128"},
        {300, "A's 300"},
        {301, "A's 301"},
        // An extension added after the framework's module still comes
        // before it.
        {302, "B's 302"},
        {303, "the framework's 303"},
        // The program's strings stay as they were.
        {57344, "Sample"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfxLoadString(c.nID), c.pszText) << c.nID;
    EXPECT_EQ(AfxLoadString(304), "");
    CString text;
    EXPECT_FALSE(LoadStringResource(131, text));
}

TEST_F(ResourceChainTest, OtherResourcesComeFromTheFirstModuleThatHasThem)
{
    MenuTemplate menu;
    ASSERT_TRUE(LoadMenuTemplate(128, menu));
    ASSERT_EQ(menu.items.size(), 5u);  // the test program's menu bar
    EXPECT_EQ(menu.items[0].strText, "試験(&T)");

    ASSERT_TRUE(LoadMenuTemplate(300, menu));
    ASSERT_EQ(menu.items.size(), 1u);
    EXPECT_EQ(menu.items[0].strText, "A");  // A's, not B's
    EXPECT_TRUE(FindModuleResource(RT_MENU, 301).empty());
}

TEST_F(ResourceChainTest, FormattedStringsTakeOnlyTheArgumentsGiven)
{
    CString text;
    AfxFormatString2(text, 305, "one", "two");
    EXPECT_EQ(text, "two before one, 100%, %3 and %9");
    const LPCTSTR args[] = {"a", "b", "c"};
    AfxFormatStrings(text, 305, args, 3);
    EXPECT_EQ(text, "b before a, 100%, c and %9");
    AfxFormatString1(text, 304, "none");  // no such string
    EXPECT_EQ(text, "");
}

TEST_F(ResourceChainTest, BytesThatAreNoResourceFileAreRefused)
{
    const BYTE garbage[] = {0xFF, 0xFF, 0xFF, 0x7F, 0x20, 0, 0, 0, 0xFF};
    std::string strError;
    EXPECT_FALSE(
        AddResourceModule(garbage, ResourceModuleRank::Extension, &strError));
    EXPECT_FALSE(strError.empty());
    EXPECT_FALSE(AfxAddResourceModule(nullptr, 0));
    EXPECT_EQ(ResourceModules().size(), 5u);
}

}  // namespace
