// CCreateContext: what a frame needs to build its view and connect it to a
// document, passed down from the document template.
#ifndef KELPA_FRAMEWORK_WINDOWS_CREATECONTEXT_H
#define KELPA_FRAMEWORK_WINDOWS_CREATECONTEXT_H

struct CRuntimeClass;
class CDocument;
class CDocTemplate;
class CView;
class CFrameWnd;

struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;  // the view to create
    CDocument* m_pCurrentDoc = nullptr;        // the document it shows
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

#endif
