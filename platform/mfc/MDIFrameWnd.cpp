/*
 * Drives the child windows by messages to one client window, of which only the handle is kept. The
 * client decides which child is active and nothing here caches the answer: commands, the focus and
 * the active document each ask afresh through MDIGetActive and fall back to the frame when there
 * is no child. Until CreateClient has run, MDIGetActive reports none. A change among the children
 * arrives in OnMDIChildrenChanged, which brings the title up to date.
 */
#include "platform/mfc/MDIFrameWnd.h"

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/CommandIds.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/impl/MdiClient.h"

using wq::mfc::detail::MdiClient;

// The four layout commands share one handler, which receives the id. The child list covers 255
// ids, from AFX_IDM_FIRST_MDICHILD to 254 above it.
BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_SETFOCUS()
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_COMMAND(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew)
    ON_COMMAND_RANGE(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + 0xFE, &CMDIFrameWnd::OnMDIChildListCmd)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;

CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu*)
{
    auto* client = new MdiClient(this);
    // The empty rectangle is provisional: as AFX_IDW_PANE_FIRST the client gets the area the bars
    // leave when the frame lays itself out.
    if (!client->CreateEx(WS_EX_CLIENTEDGE, u"MDICLIENT", u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
            CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST)) {
        delete client;
        return FALSE;
    }
    m_hWndMDIClient = client->m_hWnd;
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT cs, CCreateContext*)
{
    // the views are the children's; the frame holds only their client
    return CreateClient(cs, nullptr);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const
{
    // Cleared first, so the caller reads FALSE even when there is no client to fill it in.
    if (maximized)
        *maximized = FALSE;
    if (!::IsWindow(m_hWndMDIClient))
        return nullptr;
    const auto active = reinterpret_cast<HWND>(
        ::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(active));
}

void CMDIFrameWnd::MDIActivate(CWnd* child)
{
    if (child && ::IsWindow(m_hWndMDIClient))
        ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
}

// The last argument sets the direction, 0 forward and 1 back; the null child means a step from the
// active one.
void CMDIFrameWnd::MDINext() { ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 0); }

void CMDIFrameWnd::MDIPrev() { ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 1); }

void CMDIFrameWnd::MDIMaximize(CWnd* child)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child ? child->m_hWnd : nullptr), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* child)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child ? child->m_hWnd : nullptr), 0);
}

void CMDIFrameWnd::MDICascade() { ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }

void CMDIFrameWnd::MDITile(int type) { ::SendMessageW(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(type), 0); }

void CMDIFrameWnd::MDIIconArrange() { ::SendMessageW(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetMDIChildren() const
{
    std::vector<CMDIChildWnd*> children;
    // Windows that are not a CMDIChildWnd are left out, so an index counts places in this list and
    // not in the client's. OnMDIChildListCmd relies on the same count.
    if (MdiClient* client = MdiClient::Of(m_hWndMDIClient))
        for (HWND child : client->Children())
            if (auto* frame = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(child)))
                children.push_back(frame);
    return children;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    CMDIChildWnd* child = MDIGetActive();
    // An active child without a document gives null; the frame's own document is asked for only
    // when there is no child.
    return child ? child->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!m_hWnd)
        return;
    CString text = m_strTitle;
    // With m_strTitle "Editor" and a document "notes" the title is "Editor - notes"; a document
    // with an empty title leaves "Editor" alone.
    if (CDocument* doc = addToTitle ? GetActiveDocument() : nullptr; doc && !doc->GetTitle().IsEmpty())
        text = m_strTitle + CString(u" - ") + doc->GetTitle();
    CString now;
    GetWindowText(now);
    if (now != text)
        SetWindowText(text);
}

void CMDIFrameWnd::OnMDIChildrenChanged() { OnUpdateFrameTitle((GetStyle() & FWS_ADDTOTITLE) != 0); }

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // the active child (its view, its document, itself), then the frame and the application
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (msg && msg->message == WM_KEYDOWN && (::GetKeyState(VK_CONTROL) & 0x8000)) {
        if (msg->wParam == VK_F6) {
            if (::GetKeyState(VK_SHIFT) & 0x8000)
                MDIPrev();
            else
                MDINext();
            // Ctrl+F6 is used up even with no child to step to, while Ctrl+F4 without an active
            // child goes on to the base.
            return TRUE;
        }
        if (msg->wParam == VK_F4) {
            if (CMDIChildWnd* child = MDIGetActive()) {
                // WM_CLOSE brings in the child's OnClose with its question about unsaved changes;
                // MDIDestroy would skip it.
                child->SendMessage(WM_CLOSE);
                return TRUE;
            }
        }
    }
    return CFrameWnd::PreTranslateMessage(msg);
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT id)
{
    switch (id) {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); return TRUE;
    case ID_WINDOW_CASCADE: MDICascade(); return TRUE;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); return TRUE;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); return TRUE;
    default: return FALSE;
    }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* ui) { ui->Enable(MDIGetActive() != nullptr); }

void CMDIFrameWnd::OnWindowNew()
{
    CMDIChildWnd* active = MDIGetActive();
    CDocument* doc = active ? active->GetActiveDocument() : nullptr;
    CDocTemplate* docTemplate = doc ? doc->GetDocTemplate() : nullptr;
    if (!docTemplate)
        return;
    // The active child serves as the model for the new frame. CreateNewFrame builds it, and
    // InitialUpdateFrame then gives its views their first update.
    if (CFrameWnd* frame = docTemplate->CreateNewFrame(doc, active))
        docTemplate->InitialUpdateFrame(frame, doc);
}

void CMDIFrameWnd::OnMDIChildListCmd(UINT id)
{
    const std::vector<CMDIChildWnd*> children = GetMDIChildren();
    // With three children, offsets 0 to 2 activate one and 3 is ignored, so an id left over from a
    // longer list does nothing.
    if (const size_t index = id - AFX_IDM_FIRST_MDICHILD; index < children.size())
        MDIActivate(children[index]);
}

void CMDIFrameWnd::OnSetFocus(CWnd* oldWnd)
{
    // The frame hands the focus on, so that keys reach the child when the main window itself is
    // given the focus.
    if (CMDIChildWnd* child = MDIGetActive())
        child->SetFocus();
    else
        CFrameWnd::OnSetFocus(oldWnd);
}
