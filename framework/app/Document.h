// CDocument: the data a view shows, with its title and file name.
#ifndef KELPA_FRAMEWORK_APP_DOCUMENT_H
#define KELPA_FRAMEWORK_APP_DOCUMENT_H

#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"

class CArchive;
class CDumpContext;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }

    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // Called when the document is set up empty, at start-up and on New.
    virtual BOOL OnNewDocument();

    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

protected:
    CDocument();

    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;

    DECLARE_MESSAGE_MAP()
};

#endif
