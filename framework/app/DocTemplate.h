// CDocTemplate: binds a resource id to a document, frame and view class,
// and creates them when the user asks for a new or an existing document.
#ifndef KELPA_FRAMEWORK_APP_DOCTEMPLATE_H
#define KELPA_FRAMEWORK_APP_DOCTEMPLATE_H

#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    ~CDocTemplate() override;

    // The fields of the document string (string nIDResource), separated by
    // newlines, in this order.
    enum DocStringIndex {
        windowTitle,  // title of the main window
        docName,  // default name of a new document (empty: AFX_IDS_UNTITLED)
        fileNewName,      // name of the document type for New
        filterName,       // file-type filter of the open and save dialogs
        filterExt,        // file extension, such as ".txt"
        regFileTypeId,    // file-type id for the system's registry
        regFileTypeName,  // file-type name for the system's registry
    };
    // FALSE when the field does not exist.
    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;

    // How well a file fits this template, from worst to best.
    enum Confidence {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen,
    };
    // yesAlreadyOpen, with rpDocMatch set, when a document of this template
    // already has the file open. lpszPathName is the absolute form of the
    // path (afx::FullPath).
    virtual Confidence MatchDocType(
        LPCTSTR lpszPathName, CDocument*& rpDocMatch);

    UINT GetResourceID() const { return m_nIDResource; }

    virtual int GetDocumentCount() const = 0;
    virtual CDocument* GetDocument(int nIndex) const = 0;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);

    // A new document through its runtime class, added to this template;
    // null when it could not be made.
    virtual CDocument* CreateNewDocument();
    // A new frame through its runtime class, loaded from the resources with
    // a view of the view class on pDoc. Null when the frame could not be
    // created; the frame has then destroyed itself.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(
        CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);

    // Gives a new document the default title.
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    // Opens lpszPathName, the absolute form of the path, or sets up a new
    // document when it is null. Null when that failed; the user has been
    // told why.
    virtual CDocument* OpenDocumentFile(
        LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE)
        = 0;

    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);

    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
        CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;

    DECLARE_MESSAGE_MAP()
};

#endif
