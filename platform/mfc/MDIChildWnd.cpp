/*
 * Creates a child window inside the main frame's client window and keeps the client's list in step
 * with the child's life. Create enters the child with Add and OnDestroy takes it out with Remove;
 * in between, requests to activate, maximise or restore travel up to the CMDIFrameWnd, which
 * messages the client. The client is looked up each time as the window's parent and never stored,
 * so these requests do nothing before the window exists.
 */
#include "platform/mfc/MDIChildWnd.h"

#include "platform/mfc/Dialog.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/Resource.h"
#include "platform/mfc/StringTable.h"
#include "platform/mfc/View.h"
#include "platform/mfc/impl/MdiClient.h"

using wq::mfc::detail::MdiClient;

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_MDIACTIVATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
MdiClient* ClientOf(const CWnd* child) { return child->m_hWnd ? MdiClient::Of(::GetParent(child->m_hWnd)) : nullptr; }
} // namespace

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd() = default;

BOOL CMDIChildWnd::Create(const WCHAR* className, const WCHAR* title, DWORD style, const RECT& rect,
    CMDIFrameWnd* parent, CCreateContext* context)
{
    // A main window of another type casts to null, and Create then fails before any window is
    // made.
    if (!parent)
        parent = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    MdiClient* client = parent ? MdiClient::Of(parent->m_hWndMDIClient) : nullptr;
    if (!client)
        return FALSE;
    // made hidden: shown once it has its place among the others
    const bool visible = (style & WS_VISIBLE) != 0;
    style = (style | WS_CHILD | WS_CLIPSIBLINGS) & ~(WS_POPUP | WS_VISIBLE);
    if (!CFrameWnd::Create(className, title, style, rect, client, nullptr, 0, context))
        return FALSE;
    // A rectangle without area counts as no position: left 10 and right 10 give width 0, so
    // PlaceNew chooses the spot unless the child is to be maximised.
    const bool placed = rect.right > rect.left && rect.bottom > rect.top;
    const bool maximize = (GetStyle() & WS_MAXIMIZE) != 0;
    if (!placed && !maximize)
        client->PlaceNew(m_hWnd);
    client->Add(m_hWnd, maximize);
    if (visible) {
        ShowWindow(SW_SHOW);
        MDIActivate();
    }
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    // a child's first title is the document name of its template's string
    WCHAR text[1024] = {};
    LoadStringW(AfxGetResourceHandle(), resourceId, text, 1024);
    CString title;
    const CString full(text);
    // For "\nSheet\nSheet Files" the breaks are at 0 and 6, so Mid(1, 5) takes "Sheet". Without a
    // second break the rest of the string is taken; without any, the title stays empty.
    if (const int first = full.Find(u'\n'); first >= 0) {
        const int second = full.Find(u'\n', first + 1);
        title = second < 0 ? full.Mid(first + 1) : full.Mid(first + 1, second - first - 1);
    }
    if (!m_hAccelTable)
        LoadAccelTable(MAKEINTRESOURCEW(resourceId));
    return Create(nullptr, title, style, rectDefault, dynamic_cast<CMDIFrameWnd*>(parent), context);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    const HWND client = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    return client ? dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(client))) : nullptr;
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIActivate(this);
}

// The client destroys the window in answer and the object deletes itself with it, so touch no
// member after this call.
void CMDIChildWnd::MDIDestroy()
{
    if (MdiClient* client = ClientOf(this))
        client->SendMessage(WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd));
}

void CMDIChildWnd::MDIMaximize()
{
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIMaximize(this);
}

void CMDIChildWnd::MDIRestore()
{
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIRestore(this);
}

void CMDIChildWnd::ActivateFrame(int cmdShow)
{
    if (cmdShow == SW_HIDE) {
        ShowWindow(SW_HIDE);
        return;
    }
    ShowWindow(SW_SHOW);
    if (cmdShow == SW_SHOWMAXIMIZED)
        MDIMaximize();
    MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!m_hWnd)
        return;
    CString text = m_strTitle;
    if (CDocument* doc = addToTitle ? GetActiveDocument() : nullptr; doc && !doc->GetTitle().IsEmpty())
        text = doc->GetTitle();
    CString now;
    GetWindowText(now);
    // An unchanged title ends here, so the client hears Changed only when the text differs.
    if (now == text)
        return;
    SetWindowText(text);
    if (MdiClient* client = ClientOf(this))
        client->Changed();
}

BOOL CMDIChildWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // the main frame asks the application after itself
    if (CView* view = GetActiveView(); view && view->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    // CFrameWnd's version would go on to the application, which the main frame would then ask a
    // second time.
    return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* msg)
{
    if (msg && (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN || msg->message == WM_MBUTTONDOWN)) {
        // This runs before the click is dispatched, so the child is made active before its view
        // handles the button; the message itself still goes on.
        if (MdiClient* client = ClientOf(this); client && client->Active() != m_hWnd)
            MDIActivate();
    }
    return CFrameWnd::PreTranslateMessage(msg);
}

void CMDIChildWnd::OnMDIActivate(BOOL, CWnd*, CWnd*)
{
    // nothing of the base's own: the client gives the focus to the child (its view) and tells
    // the main frame, which takes the child's document into its title
}

void CMDIChildWnd::OnClose()
{
    // the last frame of a document with changes asks first
    if (CDocument* doc = GetActiveDocument()) {
        int frames = 0;
        POSITION pos = doc->GetFirstViewPosition();
        // `frames` counts views that sit in other frames. Two splitter panes in this child give 0,
        // so the question is asked; a second window on the document gives 1 and the close goes
        // ahead without asking.
        while (CView* view = doc->GetNextView(pos))
            if (view->GetParentFrame() != this)
                ++frames;
        if (frames == 0 && !doc->SaveModified())
            return;
    }
    MDIDestroy();
}

void CMDIChildWnd::OnDestroy()
{
    // Done while the window still has its parent, through which ClientOf finds the client.
    if (MdiClient* client = ClientOf(this))
        client->Remove(m_hWnd);
    CFrameWnd::OnDestroy();
}
