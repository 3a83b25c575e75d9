#include "framework/core/Object.h"

#include "framework/core/Diagnostics.h"
#include "framework/core/DumpContext.h"

CRuntimeClass CObject::classCObject = {"CObject",
    static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr, nullptr};

CObject* CRuntimeClass::CreateObject() const
{
    if (m_pfnCreateObject == nullptr) {
        TRACE1("Error: cannot create %s dynamically.\n", m_lpszClassName);
        return nullptr;
    }
    return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    ASSERT(pBaseClass != nullptr);
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::Serialize(CArchive&) { }

// ASSERT_VALID refuses a null object before it calls this; a bare object
// has nothing more to check.
void CObject::AssertValid() const { }

void CObject::Dump(CDumpContext& dc) const
{
    dc << "a " << GetRuntimeClass()->m_lpszClassName << " at "
       << static_cast<const void*>(this) << "\n";
}
