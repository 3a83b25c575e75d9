// CDocument: the data a view shows, with its title and file name.
#ifndef KELPA_FRAMEWORK_APP_DOCUMENT_H
#define KELPA_FRAMEWORK_APP_DOCUMENT_H

#include <vector>

#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"

class CArchive;
class CDocTemplate;
class CDumpContext;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    // Sets the title and updates the titles of the frames that show it.
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Keeps the path, which is absolute (afx::FullPath), takes the file name
    // as the title and, with bAddToMRU, puts the file on the recent-file
    // list.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // The views that show the document. The frame that creates a view adds
    // it; the view removes itself when it is destroyed.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    int GetViewCount() const { return static_cast<int>(m_viewList.size()); }
    CView* GetView(int nIndex) const;
    // Tells every view but pSender that the document changed.
    void UpdateAllViews(
        CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    // Called when the document is set up empty, at start-up and on New.
    virtual BOOL OnNewDocument();
    // Reads the document from a file. FALSE, after telling the user why,
    // when the file cannot be read; the document then keeps what it had.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Writes the document to a file through Serialize. FALSE, after telling
    // the user why, when it could not be written. An existing file is never
    // damaged by a failure (see CArchive).
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Destroys the frames of the document's views and, if m_bAutoDelete is
    // set, the document itself.
    virtual void OnCloseDocument();
    // Empties the document's data; called before new contents come in.
    virtual void DeleteContents();
    // If the document is modified, asks whether to save it. FALSE when the
    // user cancelled or the save failed.
    virtual BOOL SaveModified();

    // Saves under lpszPathName, or, when it is null, under a name the user
    // picks. With bReplace the document takes the new name. FALSE when the
    // user cancelled or the save failed.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    // Save: under the document's own name, or Save As when it has none or
    // its file is read-only.
    virtual BOOL DoFileSave();

    // Own table first, then the document template's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra,
        AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Bound to ID_FILE_SAVE and ID_FILE_SAVE_AS.
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();

    // Delete the document when its last view goes away.
    BOOL m_bAutoDelete = TRUE;

    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

protected:
    CDocument();

    // Called when a view was added or removed; with no view left and
    // m_bAutoDelete set, closes the document.
    virtual void OnChangedViewList();
    // Sends the title to the frames of the views.
    void UpdateFrameCounts();

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_viewList;
    BOOL m_bModified = FALSE;

    friend class CDocTemplate;

    DECLARE_MESSAGE_MAP()
};

#endif
