// KelpaDoc.cpp : implementation of the CKelpaDoc class
#include "document/KelpaDoc.h"

#include "framework/app/Archive.h"

IMPLEMENT_DYNCREATE(CKelpaDoc, CDocument)

BEGIN_MESSAGE_MAP(CKelpaDoc, CDocument)
END_MESSAGE_MAP()

CKelpaDoc::CKelpaDoc() { }

CKelpaDoc::~CKelpaDoc() { }

BOOL CKelpaDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    return TRUE;
}

void CKelpaDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Nothing is stored: the view's settings are not part of a file.
    } else {
        // Nothing is read back either.
    }
}

void CKelpaDoc::AssertValid() const
{
    CDocument::AssertValid();
}

void CKelpaDoc::Dump(CDumpContext& dc) const
{
    CDocument::Dump(dc);
}
