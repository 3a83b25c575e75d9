// CObject, the root of the class library's class tree, and the runtime-class
// records that let the library name, test and create classes at run time.
#ifndef KELPA_FRAMEWORK_CORE_OBJECT_H
#define KELPA_FRAMEWORK_CORE_OBJECT_H

#include <cstddef>

#include "framework/core/Types.h"

class CObject;
class CArchive;
class CDumpContext;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;  // 0xFFFF for classes that are never serialised
    CObject* (*m_pfnCreateObject)();  // null for classes that are not creatable
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass;

    // Returns a new object of the class, or null when the class is not
    // dynamically creatable or the allocation failed.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    // Objects of the library are allocated through these, so that the
    // diagnostic allocator can tell where each one came from.
    static void* operator new(std::size_t nSize);
    static void* operator new(
        std::size_t nSize, LPCSTR lpszFileName, int nLine) noexcept;
    static void operator delete(void* p) noexcept;
    static void operator delete(
        void* p, LPCSTR lpszFileName, int nLine) noexcept;
    static void* operator new(std::size_t, void* pPlace) noexcept
    {
        return pPlace;
    }
    static void operator delete(void*, void*) noexcept { }

    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    // Reads or writes the object's data; the base class has none.
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

    static CRuntimeClass classCObject;

protected:
    CObject() = default;

private:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                            \
public:                                                                        \
    static CRuntimeClass class##class_name;                                    \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                          \
    DECLARE_DYNAMIC(class_name)                                                \
    static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)   \
    CRuntimeClass class_name::class##class_name                                \
        = {#class_name, static_cast<int>(sizeof(class class_name)), wSchema,   \
            pfnNew, RUNTIME_CLASS(base_class_name), nullptr};                  \
    CRuntimeClass* class_name::GetRuntimeClass() const                         \
    {                                                                          \
        return RUNTIME_CLASS(class_name);                                      \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                         \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

// Dynamic creation goes through the diagnostic allocator, tagged with the
// file that implements the class.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                       \
    CObject* class_name::CreateObject()                                        \
    {                                                                          \
        return new (__FILE__, __LINE__) class_name;                            \
    }                                                                          \
    IMPLEMENT_RUNTIMECLASS(                                                    \
        class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#endif
