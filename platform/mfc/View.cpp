/*
 * Ties a view's lifetime, painting, focus and command routing to its document and frame. Create
 * hands the creation context to OnCreate, which registers the view with the document; the
 * destructor unregisters it. In between, a mouse press makes the view active in its frame, and
 * commands it does not handle go on to the document. Destroying the window first releases the
 * frame's active view and finally deletes the object.
 */
#include "platform/mfc/View.h"

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Document.h"

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::Create(const WCHAR* className, const WCHAR* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
    void* context)
{
    // CreateEx sends WM_CREATE before it returns, so OnCreate finds the context in this member
    // during the call.
    m_pendingContext = static_cast<CCreateContext*>(context);
    const BOOL made = CreateEx(0, className ? className : u"AfxFrameOrView", windowName, style | WS_CHILD, rect, parent, id);
    m_pendingContext = nullptr;
    return made;
}

int CView::OnCreate(LPCREATESTRUCT cs)
{
    // The base runs first; returning -1 makes window creation fail, and the document then never
    // hears of the view.
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    if (m_pendingContext && m_pendingContext->m_pCurrentDoc)
        m_pendingContext->m_pCurrentDoc->AddView(this);
    return 0;
}

CFrameWnd* CView::GetParentFrame() const
{
    for (CWnd* w = GetParent(); w; w = w->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(w))
            return frame;
    return nullptr;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL activate, CView* activateView, CView*)
{
    // Focus already on the view or one of its children stays put, so activating by a click in a
    // child control does not pull the focus away from it.
    if (activate && activateView == this && m_hWnd && !IsChild(GetFocus()) && GetFocus() != this)
        SetFocus();
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CView::PreTranslateMessage(MSG* msg)
{
    if (msg && (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN || msg->message == WM_MBUTTONDOWN))
        if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() != this)
            frame->SetActiveView(this);
    // The press is only observed; FALSE lets it go on to the window that was clicked.
    return FALSE;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnDestroy()
{
    // Done while the parent chain can still be walked, so the frame does not keep a pointer to a
    // view about to be deleted.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

// Requires a view made with new; no member may be touched after this.
void CView::PostNcDestroy() { delete this; }
