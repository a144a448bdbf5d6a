// Command targets: the look-up of a class's message map and the routing of commands and of their
// item updates (CCmdUI) through it.

#include "platform/mfc/CmdUI.h"

#include "platform/mfc/Menu.h"
#include "platform/mfc/Wnd.h"

using wq::mfc::EntryKind;
using wq::mfc::MessageEntry;

const wq::mfc::MessageMap* CCmdTarget::GetThisMessageMap()
{
    // Ends each chain of maps: it has no entries and no base, which stops the walk in FindEntry.
    static const wq::mfc::MessageMap map{nullptr, {}};
    return &map;
}
const wq::mfc::MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const MessageEntry* CCmdTarget::FindEntry(EntryKind kind, UINT message, UINT code, UINT id) const
{
    // Walks from the object's own map towards the base maps and returns the first match, so a
    // class's entry hides a base entry for the same message or command.
    for (const wq::mfc::MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const MessageEntry& e : map->entries) {
            bool match = false;
            switch (e.kind) {
            case EntryKind::Message: match = kind == EntryKind::Message && e.message == message; break;
            // The identifier is read through a pointer at look-up time. While it is still 0 it
            // must not match, or message 0 would reach this handler.
            case EntryKind::Registered: match = kind == EntryKind::Message && e.registered && *e.registered == message && message != 0; break;
            // a command is a control notification with code 0 (BN_CLICKED, menus, accelerators)
            case EntryKind::Command: match = kind == EntryKind::Control && code == 0 && id >= e.first && id <= e.last; break;
            default: match = e.kind == kind && e.code == code && id >= e.first && id <= e.last; break;
            }
            if (match)
                return &e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // Tested on the full int before the code is cut to 16 bits below; there -1 would become the
    // ordinary notification code 0xFFFF.
    if (code == CN_UPDATE_COMMAND_UI) {
        const MessageEntry* entry = FindEntry(EntryKind::UpdateCommandUI, 0, 0, id);
        if (!entry)
            return FALSE;
        // The caller only asks who would handle the item: the target is reported and the handler
        // does not run.
        if (handlerInfo) {
            handlerInfo->pTarget = this;
            return TRUE;
        }
        auto* ui = static_cast<CCmdUI*>(extra);
        if (!ui)
            return FALSE;
        // Cleared before the call, since the same CCmdUI may carry the flag from an earlier
        // target. The handler sets it through ContinueRouting, and the FALSE returned then tells
        // the caller to try the next target.
        ui->m_bContinueRouting = FALSE;
        bool handled = true;
        entry->call(this, id, reinterpret_cast<LPARAM>(ui), handled);
        return ui->m_bContinueRouting ? FALSE : TRUE;
    }
    const MessageEntry* entry = FindEntry(EntryKind::Control, WM_COMMAND, static_cast<UINT>(code) & 0xFFFF, id);
    if (!entry)
        return FALSE;
    if (handlerInfo) {
        handlerInfo->pTarget = this;
        return TRUE;
    }
    bool handled = true;
    entry->call(this, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), reinterpret_cast<LPARAM>(extra), handled);
    return handled ? TRUE : FALSE;
}

// ---- CCmdUI -----------------------------------------------------------------------------------

void CCmdUI::Enable(BOOL on)
{
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther) {
        // a control losing its enabled state while it has the focus hands the focus on
        if (!on && ::GetFocus() == m_pOther->m_hWnd)
            if (CWnd* parent = m_pOther->GetParent())
                parent->SendMessage(WM_NEXTDLGCTL, 0, FALSE);
        m_pOther->EnableWindow(on);
    }
    // Set even where nothing was switched, as for a submenu item: DoUpdate reads it as a sign that
    // the handler has decided the state.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check)
{
    if (m_pMenu) {
        // A menu item has no indeterminate state, so 2 shows as checked.
        if (!m_pSubMenu)
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther && (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)) {
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
    }
}

void CCmdUI::SetRadio(BOOL on) { SetCheck(on ? 1 : 0); }

void CCmdUI::SetText(const WCHAR* text)
{
    if (m_pMenu) {
        if (m_pSubMenu)
            return;
        const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        // ModifyMenu replaces the item's flags along with its text, so the grey, disabled and
        // check states are read first and passed back in.
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), m_nID, text);
    } else if (m_pOther) {
        CString now;
        m_pOther->GetWindowText(now);
        if (now != text) // no flicker for the same text, set on every idle pass
            m_pOther->SetWindowText(text);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    // separators and the system menu's commands are not the program's
    if (!target || m_nID == 0 || (m_nID >= 0xF000 && m_nID < 0xF1F0))
        return TRUE;
    m_bEnableChanged = FALSE;
    const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // Without an update handler, the item follows its command: enabled if some target handles it,
    // disabled if not. Passing info makes this a query, so the command does not run. A handler
    // that called Enable and then ContinueRouting keeps its choice.
    if (!handled && disableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}
