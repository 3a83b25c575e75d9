// CDumpContext: where objects write their diagnostic dumps.
#ifndef KELPA_FRAMEWORK_CORE_DUMPCONTEXT_H
#define KELPA_FRAMEWORK_CORE_DUMPCONTEXT_H

#include "framework/core/String.h"
#include "framework/core/Types.h"

class CObject;

class CDumpContext {
public:
    // Writes to standard error.
    CDumpContext() = default;
    // Appends to the given string instead; for tests and tools.
    explicit CDumpContext(CString* pTarget)
        : m_pTarget(pTarget)
    {
    }

    int GetDepth() const { return m_nDepth; }
    void SetDepth(int nNewDepth) { m_nDepth = nNewDepth; }

    CDumpContext& operator<<(LPCTSTR lpsz);
    CDumpContext& operator<<(const CString& str);
    CDumpContext& operator<<(const void* lp);
    CDumpContext& operator<<(const CObject* pOb);
    CDumpContext& operator<<(const CObject& ob);
    CDumpContext& operator<<(int n);
    CDumpContext& operator<<(UINT u);
    CDumpContext& operator<<(double d);

    void Flush();

private:
    void Write(LPCTSTR lpsz);

    CString* m_pTarget = nullptr;
    int m_nDepth = 0;
};

// The library's dump context on standard error.
extern CDumpContext afxDump;

#endif
