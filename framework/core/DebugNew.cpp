#include "framework/core/DebugNew.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>

#include "framework/core/DumpContext.h"
#include "framework/core/Object.h"

namespace {

struct BlockRecord {
    std::size_t nSize;
    LPCSTR lpszFileName;
    int nLine;
    LONG lRequestNumber;
};

struct Registry {
    std::mutex mutex;
    std::map<const void*, BlockRecord> blocks;
    LONG lNextRequest = 1;
    AFX_ALLOC_HOOK pfnHook = nullptr;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry;  // outlives every static object
    return *registry;
}

void* Allocate(std::size_t nSize, BOOL bObject, LPCSTR lpszFileName, int nLine,
    bool bTrack)
{
    Registry& r = TheRegistry();
    LONG lRequest;
    AFX_ALLOC_HOOK pfnHook;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        lRequest = r.lNextRequest++;
        pfnHook = r.pfnHook;
    }
    if (pfnHook != nullptr && !pfnHook(nSize, bObject, lRequest))
        return nullptr;
    void* p = ::operator new(nSize, std::nothrow);
    if (p != nullptr && bTrack) {
        std::lock_guard<std::mutex> lock(r.mutex);
        r.blocks[p] = BlockRecord{nSize, lpszFileName, nLine, lRequest};
    }
    return p;
}

void Release(void* p)
{
    if (p == nullptr)
        return;
    {
        Registry& r = TheRegistry();
        std::lock_guard<std::mutex> lock(r.mutex);
        r.blocks.erase(p);
    }
    ::operator delete(p);
}

#ifdef _DEBUG
struct LeakReportAtExit {
    ~LeakReportAtExit() { AfxDumpMemoryLeaks(afxDump); }
} g_leakReportAtExit;
#endif

}  // namespace

void* CObject::operator new(std::size_t nSize)
{
    void* p = Allocate(nSize, TRUE, nullptr, 0, true);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void* CObject::operator new(
    std::size_t nSize, LPCSTR lpszFileName, int nLine) noexcept
{
    return Allocate(nSize, TRUE, lpszFileName, nLine, true);
}

void CObject::operator delete(void* p) noexcept
{
    Release(p);
}

void CObject::operator delete(void* p, LPCSTR, int) noexcept
{
    Release(p);
}

void* operator new(std::size_t nSize, LPCSTR lpszFileName, int nLine) noexcept
{
    return Allocate(nSize, FALSE, lpszFileName, nLine, false);
}

void* operator new[](std::size_t nSize, LPCSTR lpszFileName, int nLine) noexcept
{
    return Allocate(nSize, FALSE, lpszFileName, nLine, false);
}

void operator delete(void* p, LPCSTR, int) noexcept
{
    ::operator delete(p);
}

void operator delete[](void* p, LPCSTR, int) noexcept
{
    ::operator delete[](p);
}

AFX_ALLOC_HOOK AfxSetAllocHook(AFX_ALLOC_HOOK pfnAllocHook)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    AFX_ALLOC_HOOK previous = r.pfnHook;
    r.pfnHook = pfnAllocHook;
    return previous;
}

std::vector<CMemoryBlockInfo> AfxGetAllocatedBlocks()
{
    Registry& r = TheRegistry();
    std::vector<CMemoryBlockInfo> result;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        for (const auto& [p, rec] : r.blocks)
            result.push_back(CMemoryBlockInfo{p, rec.nSize,
                CString(rec.lpszFileName), rec.nLine, rec.lRequestNumber});
    }
    std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) {
        return a.lRequestNumber < b.lRequestNumber;
    });
    return result;
}

BOOL AfxDumpMemoryLeaks(CDumpContext& dc)
{
    const std::vector<CMemoryBlockInfo> blocks = AfxGetAllocatedBlocks();
    if (blocks.empty())
        return FALSE;
    dc << "Detected memory leaks!\n";
    for (const CMemoryBlockInfo& block : blocks) {
        CString line;
        line.Format("%s(%d) : {%ld} block of %zu bytes at %p\n",
            block.strFileName.IsEmpty()
                ? "(unknown)"
                : static_cast<LPCTSTR>(block.strFileName),
            block.nLine, static_cast<long>(block.lRequestNumber), block.nSize,
            block.pBlock);
        dc << line;
    }
    return TRUE;
}
