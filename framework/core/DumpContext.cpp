#include "framework/core/DumpContext.h"

#include <cstdio>

#include "framework/core/Object.h"

CDumpContext afxDump;

void CDumpContext::Write(LPCTSTR lpsz)
{
    if (lpsz == nullptr)
        return;
    if (m_pTarget != nullptr)
        *m_pTarget += lpsz;
    else
        std::fputs(lpsz, stderr);
}

CDumpContext& CDumpContext::operator<<(LPCTSTR lpsz)
{
    Write(lpsz ? lpsz : "(NULL)");
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CString& str)
{
    Write(str);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const void* lp)
{
    CString s;
    s.Format("$%p", lp);
    Write(s);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject* pOb)
{
    if (pOb == nullptr)
        Write("NULL");
    else
        pOb->Dump(*this);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject& ob)
{
    return *this << &ob;
}

CDumpContext& CDumpContext::operator<<(int n)
{
    CString s;
    s.Format("%d", n);
    Write(s);
    return *this;
}

CDumpContext& CDumpContext::operator<<(UINT u)
{
    CString s;
    s.Format("%u", u);
    Write(s);
    return *this;
}

CDumpContext& CDumpContext::operator<<(double d)
{
    CString s;
    s.Format("%g", d);
    Write(s);
    return *this;
}

void CDumpContext::Flush()
{
    if (m_pTarget == nullptr)
        std::fflush(stderr);
}
