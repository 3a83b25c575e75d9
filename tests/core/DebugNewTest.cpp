#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "framework/core/DebugNew.h"
#include "framework/core/DumpContext.h"
#include "framework/core/Object.h"

namespace {

class CThing : public CObject {
public:
    int m_n = 7;
};

BOOL RefuseAll(std::size_t, BOOL, LONG)
{
    return FALSE;
}

// The block is named by its address as a number, so that a block already
// freed can be looked for without using the freed pointer.
const CMemoryBlockInfo* FindBlock(
    const std::vector<CMemoryBlockInfo>& blocks, std::uintptr_t nAddress)
{
    auto it
        = std::find_if(blocks.begin(), blocks.end(), [nAddress](const auto& b) {
              return reinterpret_cast<std::uintptr_t>(b.pBlock) == nAddress;
          });
    return it == blocks.end() ? nullptr : &*it;
}

TEST(DebugNew, RecordsFileAndLineUntilDeleted)
{
    const int nLine = __LINE__ + 1;
    CThing* p = DEBUG_NEW CThing;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_n, 7);
    auto blocks = AfxGetAllocatedBlocks();
    const auto nAddress = reinterpret_cast<std::uintptr_t>(p);
    const CMemoryBlockInfo* pInfo = FindBlock(blocks, nAddress);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_NE(pInfo->strFileName.Find("DebugNewTest.cpp"), -1);
    EXPECT_EQ(pInfo->nLine, nLine);
    EXPECT_EQ(pInfo->nSize, sizeof(CThing));

    CString report;
    CDumpContext dc(&report);
    EXPECT_TRUE(AfxDumpMemoryLeaks(dc));
    CString expected;
    expected.Format("DebugNewTest.cpp(%d)", nLine);
    EXPECT_NE(report.Find(expected), -1) << static_cast<LPCTSTR>(report);

    delete p;
    blocks = AfxGetAllocatedBlocks();
    EXPECT_EQ(FindBlock(blocks, nAddress), nullptr);
}

TEST(DebugNew, RefusedAllocationGivesNullAndNoConstruction)
{
    AFX_ALLOC_HOOK previous = AfxSetAllocHook(RefuseAll);
    CThing* pThing = DEBUG_NEW CThing;
    int* pInts = DEBUG_NEW int[4];
    AfxSetAllocHook(previous);
    EXPECT_EQ(pThing, nullptr);
    EXPECT_EQ(pInts, nullptr);
}

}  // namespace
