#include "framework/gdi/GdiObject.h"

#include <cstring>

#include "framework/core/Diagnostics.h"
#include "framework/core/DumpContext.h"
#include "framework/gdi/DC.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)

namespace {

std::uintptr_t g_nLastHandle = 0;
int g_nLiveObjects = 0;

}  // namespace

namespace afx {

int GetLiveGdiObjectCount()
{
    return g_nLiveObjects;
}

}  // namespace afx

CGdiObject::~CGdiObject()
{
    if (m_hObject != nullptr)
        --g_nLiveObjects;
    CDC::ForgetObject(this);
}

void CGdiObject::AttachNewHandle()
{
    if (m_hObject == nullptr)
        ++g_nLiveObjects;
    m_hObject = reinterpret_cast<HGDIOBJ>(++g_nLastHandle);
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    m_hObject = nullptr;
    --g_nLiveObjects;
    return TRUE;
}

int CGdiObject::GetObject(int nCount, void* lpObject) const
{
    if (m_hObject == nullptr)
        return 0;
    int nSize = 0;
    const void* pRecord = GetRecord(&nSize);
    if (lpObject == nullptr)
        return nSize;
    if (nCount <= 0)
        return 0;
    const int nCopied = nCount < nSize ? nCount : nSize;
    std::memcpy(lpObject, pRecord, static_cast<std::size_t>(nCopied));
    return nCopied;
}

UINT CGdiObject::GetObjectType() const
{
    return m_hObject == nullptr ? 0 : GetRecordType();
}

void CGdiObject::AssertValid() const
{
    CObject::AssertValid();
}

void CGdiObject::Dump(CDumpContext& dc) const
{
    CObject::Dump(dc);
    dc << "m_hObject = " << static_cast<const void*>(m_hObject) << "\n";
}
