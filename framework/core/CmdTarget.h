// CCmdTarget and message maps: static tables that bind command ids and window
// messages to member functions, each table chained to its base class's.
#ifndef KELPA_FRAMEWORK_CORE_CMDTARGET_H
#define KELPA_FRAMEWORK_CORE_CMDTARGET_H

#include "framework/core/Object.h"
#include "framework/core/Types.h"

class CCmdTarget;
class CCmdUI;
class CPoint;
class CWnd;

// The handler signatures a table entry can hold, chosen by its nSig.
enum AfxSig : UINT {
    AfxSig_end = 0,
    AfxSigCmd_v,   // void (), a command handler
    AfxSigCmd_b,   // BOOL (UINT), a command handler that may decline
    AfxSigCmd_UI,  // void (CCmdUI*), a command's update handler
    AfxSig_is,     // int (LPCREATESTRUCT), WM_CREATE
    AfxSig_vv,     // void (), a window message without arguments
    AfxSig_vwp,    // void (UINT, CPoint), WM_MOUSEMOVE
    AfxSig_vWp,    // void (CWnd*, CPoint), WM_CONTEXTMENU
    AfxSig_vwww,   // void (UINT, UINT, UINT), WM_KEYDOWN and WM_KEYUP
    AfxSig_vW,     // void (CWnd*), WM_SETFOCUS and WM_KILLFOCUS
    AfxSig_vbw,    // void (BOOL, UINT), WM_SHOWWINDOW
    AfxSig_bwsp,   // BOOL (UINT, short, CPoint), WM_MOUSEWHEEL
};

union AFX_PMSG {
    void (CCmdTarget::*pfn_v)();
    BOOL (CCmdTarget::*pfn_b_u)(UINT);
    void (CCmdTarget::*pfn_v_ui)(CCmdUI*);
    int (CCmdTarget::*pfn_i_create)(LPCREATESTRUCT);
    void (CCmdTarget::*pfn_v_u_p)(UINT, CPoint);
    void (CCmdTarget::*pfn_v_W_p)(CWnd*, CPoint);
    void (CCmdTarget::*pfn_v_u_u_u)(UINT, UINT, UINT);
    void (CCmdTarget::*pfn_v_W)(CWnd*);
    void (CCmdTarget::*pfn_v_b_u)(BOOL, UINT);
    BOOL (CCmdTarget::*pfn_b_u_s_p)(UINT, short, CPoint);
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_COMMAND for commands
    UINT nCode;     // CN_COMMAND, CN_UPDATE_COMMAND_UI, or 0
    UINT nID;       // first command id
    UINT nLastID;   // last command id, for ranges
    UINT nSig;      // an AfxSig
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled by OnCmdMsg when the caller only asks whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
    const AFX_MSGMAP_ENTRY* pEntry = nullptr;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Looks nID up in this object's table and then its bases'. With
    // pHandlerInfo set, only reports whether a handler exists; otherwise
    // calls it. nCode CN_UPDATE_COMMAND_UI passes a CCmdUI* in pExtra.
    // Returns TRUE when a handler was found (and, for ON_COMMAND_EX, took
    // the command).
    virtual BOOL OnCmdMsg(
        UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry for a window message in this object's table chain.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage) const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
};

namespace afx {
// The id of the command whose handler OnCmdMsg is running (the innermost one
// when handlers nest), or 0 outside any handler. Lets one handler serve
// several ids, as the print command serves ID_FILE_PRINT and
// ID_FILE_PRINT_DIRECT.
UINT GetCurrentCommandID();
}  // namespace afx

#define DECLARE_MESSAGE_MAP()                                                  \
protected:                                                                     \
    static const AFX_MSGMAP* GetThisMessageMap();                              \
    const AFX_MSGMAP* GetMessageMap() const override;                          \
                                                                               \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                 \
    const AFX_MSGMAP* theClass::GetMessageMap() const                          \
    {                                                                          \
        return GetThisMessageMap();                                            \
    }                                                                          \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                            \
    {                                                                          \
        using ThisClass [[maybe_unused]] = theClass;                           \
        using TheBaseClass = baseClass;                                        \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                      \
    {                                                                          \
        0, 0, 0, 0, AfxSig_end,                                                \
        {                                                                      \
            .pfn_v = nullptr                                                   \
        }                                                                      \
    }                                                                          \
    }                                                                          \
    ;                                                                          \
    static const AFX_MSGMAP messageMap                                         \
        = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};             \
    return &messageMap;                                                        \
    }

// Handlers are named as pointers to members: ON_COMMAND(ID_X, &CMyView::OnX).
#define ON_COMMAND(id, memberFxn)                                              \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSigCmd_v,              \
        {.pfn_v = static_cast<void (CCmdTarget::*)()>(memberFxn)}},

#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxSigCmd_b,          \
        {.pfn_b_u = static_cast<BOOL (CCmdTarget::*)(UINT)>(memberFxn)}},

#define ON_COMMAND_EX(id, memberFxn)                                           \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSigCmd_b,              \
        {.pfn_b_u = static_cast<BOOL (CCmdTarget::*)(UINT)>(memberFxn)}},

#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                    \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), AfxSigCmd_UI,   \
        {.pfn_v_ui = static_cast<void (CCmdTarget::*)(CCmdUI*)>(memberFxn)}},

#define ON_WM_CREATE()                                                         \
    {WM_CREATE, 0, 0, 0, AfxSig_is,                                            \
        {.pfn_i_create = static_cast<int (CCmdTarget::*)(LPCREATESTRUCT)>(     \
             &ThisClass::OnCreate)}},

#define ON_WM_CLOSE()                                                          \
    {WM_CLOSE, 0, 0, 0, AfxSig_vv,                                             \
        {.pfn_v = static_cast<void (CCmdTarget::*)()>(&ThisClass::OnClose)}},

#define ON_WM_PAINT()                                                          \
    {WM_PAINT, 0, 0, 0, AfxSig_vv,                                             \
        {.pfn_v = static_cast<void (CCmdTarget::*)()>(&ThisClass::OnPaint)}},

#define ON_WM_MOUSEMOVE()                                                      \
    {WM_MOUSEMOVE, 0, 0, 0, AfxSig_vwp,                                        \
        {.pfn_v_u_p = static_cast<void (CCmdTarget::*)(UINT, CPoint)>(         \
             &ThisClass::OnMouseMove)}},

#define ON_WM_MOUSELEAVE()                                                     \
    {WM_MOUSELEAVE, 0, 0, 0, AfxSig_vv,                                        \
        {.pfn_v                                                                \
            = static_cast<void (CCmdTarget::*)()>(&ThisClass::OnMouseLeave)}},

// The pointer comes in screen coordinates, as the system gives it.
#define ON_WM_MOUSEWHEEL()                                                     \
    {WM_MOUSEWHEEL, 0, 0, 0, AfxSig_bwsp,                                      \
        {.pfn_b_u_s_p                                                          \
            = static_cast<BOOL (CCmdTarget::*)(UINT, short, CPoint)>(          \
                &ThisClass::OnMouseWheel)}},

#define ON_WM_CONTEXTMENU()                                                    \
    {WM_CONTEXTMENU, 0, 0, 0, AfxSig_vWp,                                      \
        {.pfn_v_W_p = static_cast<void (CCmdTarget::*)(CWnd*, CPoint)>(        \
             &ThisClass::OnContextMenu)}},

#define ON_WM_KEYDOWN()                                                        \
    {WM_KEYDOWN, 0, 0, 0, AfxSig_vwww,                                         \
        {.pfn_v_u_u_u = static_cast<void (CCmdTarget::*)(UINT, UINT, UINT)>(   \
             &ThisClass::OnKeyDown)}},

#define ON_WM_SHOWWINDOW()                                                     \
    {WM_SHOWWINDOW, 0, 0, 0, AfxSig_vbw,                                       \
        {.pfn_v_b_u = static_cast<void (CCmdTarget::*)(BOOL, UINT)>(           \
             &ThisClass::OnShowWindow)}},

#define ON_WM_SETFOCUS()                                                       \
    {WM_SETFOCUS, 0, 0, 0, AfxSig_vW,                                          \
        {.pfn_v_W = static_cast<void (CCmdTarget::*)(CWnd*)>(                  \
             &ThisClass::OnSetFocus)}},

#define ON_WM_KILLFOCUS()                                                      \
    {WM_KILLFOCUS, 0, 0, 0, AfxSig_vW,                                         \
        {.pfn_v_W = static_cast<void (CCmdTarget::*)(CWnd*)>(                  \
             &ThisClass::OnKillFocus)}},

#endif
