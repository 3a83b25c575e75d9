#include "framework/app/Document.h"

#include "framework/core/DumpContext.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument() = default;

void CDocument::SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

BOOL CDocument::OnNewDocument()
{
    m_strPathName.Empty();
    m_bModified = FALSE;
    return TRUE;
}

void CDocument::AssertValid() const { CCmdTarget::AssertValid(); }

void CDocument::Dump(CDumpContext& dc) const
{
    CCmdTarget::Dump(dc);
    dc << "m_strTitle = " << m_strTitle << "\n";
    dc << "m_strPathName = " << m_strPathName << "\n";
}
