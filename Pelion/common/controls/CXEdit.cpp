/*
 * Runs an edit window laid over a list cell and turns the way the edit ends into one message to
 * the list. OnCreate takes over the owner's font, fills in and selects the text, then takes the
 * focus and the mouse. From there the closing keys and the loss of the focus all lead to Notify.
 */
#include "Pelion/common/controls/CXEdit.h"

#include "Pelion/common/controls/CXListCtrl.h"
#include "Pelion/common/controls/XListMessages.h"

BEGIN_MESSAGE_MAP(CXEdit, CEdit)
    ON_WM_CREATE()
    ON_WM_KILLFOCUS()
    ON_WM_CHAR()
    ON_WM_LBUTTONUP()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CXEdit::CXEdit(CXListCtrl* owner, const WCHAR* text) : m_owner(owner), m_initialText(text != nullptr ? text : u"") {}

int CXEdit::OnCreate(LPCREATESTRUCT cs)
{
    if (CEdit::OnCreate(cs) == -1)
        return -1;
    // Without a given owner the parent window stands in. An owner that is not a live window is
    // dropped, and Notify then sends nothing.
    if (m_owner == nullptr)
        m_owner = GetParent();
    if (m_owner != nullptr && ::IsWindow(m_owner->GetSafeHwnd()))
        SetFont(m_owner->GetFont());
    else
        m_owner = nullptr;
    SetWindowText(m_initialText);
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET); // the end of a long text shows
    SetFocus();
    SetCapture();
    return 0;
}

BOOL CXEdit::PreTranslateMessage(MSG* msg)
{
    // TRUE ends the key here, so a dialog around the list does not take Enter or Escape for its
    // own default or cancel button.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
        Notify(msg->wParam == VK_RETURN ? WM_XEDIT_KILL_FOCUS : WM_XEDIT_VK_ESCAPE);
        return TRUE;
    }
    return CEdit::PreTranslateMessage(msg);
}

void CXEdit::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if (m_owner != nullptr && (ch == VK_RETURN || ch == VK_ESCAPE)) {
        Notify(ch == VK_RETURN ? WM_XEDIT_KILL_FOCUS : WM_XEDIT_VK_ESCAPE);
        return;
    }
    CEdit::OnChar(ch, repeat, flags);
}

void CXEdit::OnLButtonUp(UINT flags, CPoint point)
{
    CEdit::OnLButtonUp(flags, point);
    if (GetCapture() == this)
        ::ReleaseCapture();
}

void CXEdit::OnDestroy()
{
    if (GetCapture() == this)
        ::ReleaseCapture();
    CEdit::OnDestroy();
}

void CXEdit::OnKillFocus(CWnd* newWnd)
{
    CEdit::OnKillFocus(newWnd);
    Notify(WM_XEDIT_KILL_FOCUS);
}

void CXEdit::Notify(UINT message)
{
    if (m_notified || m_owner == nullptr || !::IsWindow(m_owner->GetSafeHwnd()))
        return;
    // Set before the send: destroying the focused editor raises WM_KILLFOCUS, which enters Notify
    // again while the first send is still running.
    m_notified = TRUE;
    // The owner deletes this editor while it handles the message: nothing of it is touched after.
    m_owner->SendMessage(message, 0, 0);
}
