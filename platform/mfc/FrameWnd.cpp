#include "platform/mfc/FrameWnd.h"

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/Resource.h"
#include "platform/mfc/StringTable.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/impl/InputPump.h"
#include "platform/mfc/impl/Positions.h"

#include <utility>

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

const RECT CFrameWnd::rectDefault{0, 0, 0, 0};

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    if (m_hAccelTable)
        DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::Create(const WCHAR* className, const WCHAR* title, DWORD style, const RECT& rect, CWnd* parent,
    const WCHAR*, DWORD exStyle, CCreateContext* context)
{
    m_strTitle = title ? title : u"";
    RECT place = rect;
    // no size asked for: a frame of a usual size, centred by the caller or the system
    if (place.right <= place.left || place.bottom <= place.top)
        place = RECT{0, 0, 800, 600};
    m_pendingContext = context;
    const BOOL made = CreateEx(exStyle, className ? className : u"AfxFrameOrView", title, style, place, parent, 0);
    m_pendingContext = nullptr;
    return made;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    // the title is the first line of the string resource with the frame's identifier
    WCHAR text[256] = {};
    LoadStringW(AfxGetResourceHandle(), resourceId, text, 256);
    CString title(text);
    if (const int end = title.Find(u'\n'); end >= 0)
        title = title.Left(end);
    if (!m_hAccelTable)
        LoadAccelTable(MAKEINTRESOURCEW(resourceId));
    return Create(nullptr, title, style, rectDefault, parent, nullptr, 0, context);
}

BOOL CFrameWnd::LoadAccelTable(const WCHAR* resourceName)
{
    if (m_hAccelTable)
        return FALSE;
    m_hAccelTable = LoadAcceleratorsW(AfxGetResourceHandle(), resourceName);
    return m_hAccelTable != nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    if (!OnCreateClient(cs, m_pendingContext))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    if (context && context->m_pNewViewClass && !CreateView(context, AFX_IDW_PANE_FIRST))
        return FALSE;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    auto* view = context ? wq::mfc::detail::MakeObject<CWnd>(context->m_pNewViewClass) : nullptr;
    if (!view)
        return nullptr;
    // a view that fails to be made destroys (and deletes) itself when its window existed
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, id, context)) {
        if (!view->m_hWnd)
            delete view;
        return nullptr;
    }
    if (auto* v = dynamic_cast<CView*>(view); v && !m_pViewActive)
        SetActiveView(v, FALSE);
    return view;
}

CRect CFrameWnd::GetPaneArea() const
{
    CRect area;
    GetClientRect(&area);
    return area;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (!m_hWnd)
        return;
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST))
        pane->MoveWindow(GetPaneArea());
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* const old = std::exchange(m_pViewActive, view);
    if (old == view || !notify)
        return;
    if (old)
        old->OnActivateView(FALSE, view, old);
    if (view)
        view->OnActivateView(TRUE, view, old);
}

namespace {
void InitialUpdate(CWnd* wnd, CView** first)
{
    for (CWnd* child = wnd->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        if (auto* view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(child->m_hWnd))) {
            view->OnInitialUpdate();
            if (!*first)
                *first = view;
        }
        InitialUpdate(child, first);
    }
}
} // namespace

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL makeVisible)
{
    if (!m_hWnd)
        return;
    CView* first = nullptr;
    InitialUpdate(this, &first);
    if (!m_pViewActive && first)
        SetActiveView(first);
    OnUpdateFrameTitle(TRUE);
    if (!makeVisible)
        return;
    int cmdShow = -1;
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        cmdShow = app->m_nCmdShow;
        app->m_nCmdShow = -1; // the program's first show only
    }
    ActivateFrame(cmdShow);
}

void CFrameWnd::ActivateFrame(int cmdShow)
{
    ShowWindow(cmdShow == -1 ? SW_SHOW : cmdShow);
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

CFrameWnd* CFrameWnd::GetParentFrame() const
{
    for (CWnd* w = GetParent(); w; w = w->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(w))
            return frame;
    return nullptr;
}

void CFrameWnd::SetTitle(const WCHAR* title)
{
    m_strTitle = title ? title : u"";
    OnUpdateFrameTitle((GetStyle() & FWS_ADDTOTITLE) != 0);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!m_hWnd)
        return;
    CString text = m_strTitle;
    if (CDocument* doc = addToTitle ? GetActiveDocument() : nullptr; doc && !doc->GetTitle().IsEmpty())
        text = doc->GetTitle() + CString(u" - ") + m_strTitle;
    CString now;
    GetWindowText(now);
    if (now != text)
        SetWindowText(text);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // the active view (and through it its document), the frame, the application
    if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, extra, handlerInfo);
}

namespace {

/** Tab or Shift+Tab alone (no Ctrl, no Alt). */
bool IsTabKey(const MSG& msg)
{
    return msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
}

/** A frame whose panes are control parents lets Tab walk their tab stops. */
bool HasControlParentPane(HWND frame)
{
    for (HWND child = ::GetWindow(frame, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)
            return true;
    return false;
}

} // namespace

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (m_hAccelTable && msg && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST &&
        TranslateAcceleratorW(m_hWnd, m_hAccelTable, msg) != 0)
        return TRUE;
    // Tab and Shift+Tab that no window on the way took go from tab stop to tab stop through the
    // frame's panes, in the order the panes and their controls were made, as in a dialog; with
    // Ctrl they turn the pages of the tab control the keys are in; Return presses the focused
    // push button.
    if (msg && HasControlParentPane(m_hWnd)) {
        if (wq::mfc::detail::TakePageKey(*msg))
            return TRUE;
        if (IsTabKey(*msg))
            return IsDialogMessageW(m_hWnd, msg);
        // Return on a bar's button presses it, as Space does (a dialog in a pane has pressed its
        // own buttons before the frame is asked).
        if (wq::mfc::detail::PressFocusedPushButton(*msg))
            return TRUE;
    }
    return FALSE;
}

void CFrameWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* oldWnd)
{
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(oldWnd);
}

void CFrameWnd::OnClose()
{
    // a document with unsaved changes may keep its frame open; the main window asks every one
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        if (!app->SaveAllModified())
            return;
    } else if (CDocument* doc = GetActiveDocument(); doc && !doc->SaveModified()) {
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    m_pViewActive = nullptr;
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    if (AfxGetMainWnd() == this)
        wq::mfc::SetMainWindow(nullptr);
    CWnd::OnDestroy();
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu)
{
    if (sysMenu || !popup)
        return;
    CCmdUI state;
    state.m_pMenu = popup;
    state.m_nIndexMax = popup->GetMenuItemCount();
    for (UINT i = 0; i < state.m_nIndexMax; ++i) {
        state.m_nIndex = i;
        state.m_nID = popup->GetMenuItemID(static_cast<int>(i));
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
            continue; // separators and sub-menus
        state.m_pSubMenu = nullptr;
        state.DoUpdate(this, m_bAutoMenuEnable);
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (GetStyle() & FWS_ADDTOTITLE)
        OnUpdateFrameTitle(TRUE);
    return 0;
}

void CFrameWnd::PostNcDestroy() { delete this; }
