#include <gtest/gtest.h>

#include <vector>

#include "framework/core/CmdTarget.h"
#include "framework/core/CmdUI.h"

namespace {

std::vector<const char*> g_calls;

class CBase : public CCmdTarget {
public:
    void OnShared() { g_calls.push_back("base shared"); }
    void OnBaseOnly() { g_calls.push_back("base only"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBase, CCmdTarget)
ON_COMMAND(10, &CBase::OnShared)
ON_COMMAND(11, &CBase::OnBaseOnly)
END_MESSAGE_MAP()

class CDerived : public CBase {
public:
    void OnShared2() { g_calls.push_back("derived shared"); }
    void OnFirst() { g_calls.push_back("derived first"); }
    void OnSecond() { g_calls.push_back("derived second"); }
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    int OnCreate(LPCREATESTRUCT) { return 42; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerived, CBase)
ON_COMMAND(10, &CDerived::OnShared2)
ON_COMMAND(20, &CDerived::OnFirst)
ON_COMMAND(20, &CDerived::OnSecond)
ON_UPDATE_COMMAND_UI(30, &CDerived::OnUpdateChecked)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(MessageMap, DerivedEntriesComeFirstThenTheBaseTable)
{
    CDerived target;
    g_calls.clear();
    EXPECT_TRUE(target.OnCmdMsg(10, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(target.OnCmdMsg(11, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(12, CN_COMMAND, nullptr, nullptr));
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_STREQ(g_calls[0], "derived shared");
    EXPECT_STREQ(g_calls[1], "base only");
}

TEST(MessageMap, TheFirstEntryInTableOrderWins)
{
    CDerived target;
    g_calls.clear();
    target.OnCmdMsg(20, CN_COMMAND, nullptr, nullptr);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_STREQ(g_calls[0], "derived first");
}

TEST(MessageMap, HandlerInfoReportsWithoutCalling)
{
    CDerived target;
    g_calls.clear();
    AFX_CMDHANDLERINFO info;
    EXPECT_TRUE(target.OnCmdMsg(11, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &target);
    ASSERT_NE(info.pEntry, nullptr);
    EXPECT_EQ(info.pEntry->nID, 11u);
    EXPECT_TRUE(g_calls.empty());
}

TEST(MessageMap, AutomaticEnablingDisablesCommandsWithoutHandlers)
{
    CDerived target;
    CCmdUI handled;
    handled.m_nID = 11;
    handled.DoUpdate(&target, TRUE);
    EXPECT_TRUE(handled.m_bEnabled);
    CCmdUI unhandled;
    unhandled.m_nID = 99;
    unhandled.DoUpdate(&target, TRUE);
    EXPECT_FALSE(unhandled.m_bEnabled);
    CCmdUI checked;
    checked.m_nID = 30;
    checked.DoUpdate(&target, TRUE);
    EXPECT_EQ(checked.m_nCheck, 1);
}

TEST(MessageMap, WindowMessageEntriesAreFoundThroughTheChain)
{
    CDerived target;
    const AFX_MSGMAP_ENTRY* pEntry = target.FindMessageEntry(WM_CREATE);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->nSig, static_cast<UINT>(AfxSig_is));
    CREATESTRUCT cs;
    EXPECT_EQ((target.*pEntry->pfn.pfn_i_create)(&cs), 42);
    CBase base;
    EXPECT_EQ(base.FindMessageEntry(WM_CREATE), nullptr);
}

}  // namespace
