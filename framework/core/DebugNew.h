// The diagnostic allocator: `new` that records the source file and line of
// each allocation, answers null instead of throwing when memory is refused,
// and can list the blocks still allocated.
//
// Write `DEBUG_NEW` where the class library's users write it:
//     CObject* p = DEBUG_NEW CKelpaView;
// Blocks of classes derived from CObject are tracked until they are deleted.
#ifndef KELPA_FRAMEWORK_CORE_DEBUGNEW_H
#define KELPA_FRAMEWORK_CORE_DEBUGNEW_H

#include <cstddef>
#include <vector>

#include "framework/core/String.h"
#include "framework/core/Types.h"

class CDumpContext;

#define DEBUG_NEW new (__FILE__, __LINE__)

// Non-CObject types allocated with DEBUG_NEW get the same null-on-failure
// contract; they are not tracked.
void* operator new(std::size_t nSize, LPCSTR lpszFileName, int nLine) noexcept;
void* operator new[](
    std::size_t nSize, LPCSTR lpszFileName, int nLine) noexcept;
void operator delete(void* p, LPCSTR lpszFileName, int nLine) noexcept;
void operator delete[](void* p, LPCSTR lpszFileName, int nLine) noexcept;

// Called before every diagnostic allocation; returning FALSE refuses it.
// Returns the previous hook. The arguments are the size, whether the block
// is a CObject, and the allocation's sequence number.
typedef BOOL (*AFX_ALLOC_HOOK)(
    std::size_t nSize, BOOL bObject, LONG lRequestNumber);
AFX_ALLOC_HOOK AfxSetAllocHook(AFX_ALLOC_HOOK pfnAllocHook);

struct CMemoryBlockInfo {
    const void* pBlock;
    std::size_t nSize;
    CString strFileName;  // empty when the allocation carried no file
    int nLine;
    LONG lRequestNumber;
};

// The tracked blocks still allocated, oldest first.
std::vector<CMemoryBlockInfo> AfxGetAllocatedBlocks();

// Writes one line per tracked block ("file(line) : {n} block of m bytes") and
// returns TRUE when there was any. Debug builds call it at exit.
BOOL AfxDumpMemoryLeaks(CDumpContext& dc);

#endif
