// CGdiObject: the base of the drawing objects (pens, fonts) that a device
// context selects.
#ifndef KELPA_FRAMEWORK_GDI_GDIOBJECT_H
#define KELPA_FRAMEWORK_GDI_GDIOBJECT_H

#include "framework/core/Object.h"
#include "framework/core/Types.h"

// A handle names one creation of a drawing object; it is null until the
// object is created and again after DeleteObject.
struct HGDIOBJ__;
typedef HGDIOBJ__* HGDIOBJ;

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    ~CGdiObject() override;

    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    // Releases the drawing object; the C++ object stays and can be created
    // again. A device context that has it selected keeps drawing with its
    // attributes until something else is selected. FALSE when there was
    // nothing to release.
    BOOL DeleteObject();

    // Copies the object's record (LOGPEN, LOGFONT) into lpObject, at most
    // nCount bytes, and returns the number copied. With lpObject null,
    // returns the record's size. 0 when the object has not been created.
    int GetObject(int nCount, void* lpObject) const;

    // OBJ_PEN, OBJ_FONT, or 0 when not created.
    UINT GetObjectType() const;

    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

protected:
    CGdiObject() = default;

    // Gives the object a fresh handle; the previous one, if any, is released.
    void AttachNewHandle();

    // The record GetObject copies, and its object type.
    virtual const void* GetRecord(int* pnSize) const = 0;
    virtual UINT GetRecordType() const = 0;
};

namespace afx {

// The number of drawing objects created and not yet released, in this
// process; lets tests see that a drawing routine releases what it makes.
int GetLiveGdiObjectCount();

}  // namespace afx

#endif
