/*
 * Shows several columns in a tree by keeping them in each item's text, divided by tabs: the name
 * stands before the first tab and the default name after the last. An item without a tab is a
 * plain node, and one with a tab is treated as a sensor. Mouse presses all pass through Click,
 * which decides by column between the tree's own handling, a selection and no action. Renaming
 * starts from the label edit or the alias dialog, and a new selection is announced to the parent's
 * parent.
 */
#include "Pelion/shell/columns/CColumnTreeCtrl.h"

#include "Pelion/common/dialogs/CDlgHWMEditAlias.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/Keyboard.h"

BEGIN_MESSAGE_MAP(CColumnTreeCtrl, CTreeCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_ERASEBKGND()
    ON_NOTIFY_REFLECT(TVN_BEGINLABELEDITW, &CColumnTreeCtrl::OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(TVN_ENDLABELEDITW, &CColumnTreeCtrl::OnEndLabelEdit)
    ON_NOTIFY_REFLECT(TVN_SELCHANGEDW, &CColumnTreeCtrl::OnSelChanged)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &CColumnTreeCtrl::OnDblClk)
END_MESSAGE_MAP()

CColumnTreeCtrl::CColumnTreeCtrl() = default;
CColumnTreeCtrl::~CColumnTreeCtrl() = default;

// Registering the same string gives the same number throughout the Windows session, so a receiver
// can compare against this function; the static keeps it to one registration.
UINT CColumnTreeCtrl::SelectedMessage()
{
    static const UINT message = RegisterWindowMessageW(u"wm_ALIAS_COLUMN_SELECTED");
    return message;
}

UINT CColumnTreeCtrl::NotSelectedMessage()
{
    static const UINT message = RegisterWindowMessageW(u"wm_ALIAS_COLUMN_NOTSELECTED");
    return message;
}

CString CColumnTreeCtrl::GetItemName(HTREEITEM item) const
{
    const CString text = GetItemText(item);
    const int tab = text.Find(u'\t');
    return tab < 0 ? text : text.Left(tab);
}

// Searches from the end, so columns in between are skipped: "Gate\tA\tSensor 3" gives "Sensor 3",
// where GetItemName gives "Gate".
CString CColumnTreeCtrl::GetItemDefaultName(HTREEITEM item) const
{
    const CString text = GetItemText(item);
    const int tab = text.ReverseFind(u'\t');
    return tab < 0 ? text : text.Mid(tab + 1);
}

// Only the first column changes: "Gate\tSensor 3" with the name "Door" becomes "Door\tSensor 3". A
// null name counts as empty, and text without a tab is left alone.
void CColumnTreeCtrl::SetItemName(HTREEITEM item, const WCHAR* name)
{
    const CString text = GetItemText(item);
    const int tab = text.Find(u'\t');
    if (tab > 0)
        SetItemText(item, CString(name ? name : u"") + text.Mid(tab));
}

BOOL CColumnTreeCtrl::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
        // an open label edit ends here (Enter keeps the name, Escape drops it), so the key
        // never reaches the window that holds the tree
        if (GetEditControl() != nullptr)
            EndEditLabelNow(msg->wParam == VK_ESCAPE ? TRUE : FALSE);
        // Both keys are swallowed even when no edit is open.
        return TRUE;
    }
    return CTreeCtrl::PreTranslateMessage(msg);
}

int CColumnTreeCtrl::TextWidth(const CString& text)
{
    CClientDC dc(this);
    // A fresh device context does not carry the tree's font, so without this the width would be
    // measured in another one.
    CFont* old = dc.SelectObject(GetFont());
    const int width = dc.GetTextExtent(text).cx;
    if (old != nullptr)
        dc.SelectObject(old);
    return width;
}

void CColumnTreeCtrl::Click(CPoint point, bool doubleClick)
{
    UINT where = 0;
    const HTREEITEM item = HitTest(point, &where);
    // Only hits on the text or to the right of it are handled here; the expand button, indent and
    // icon fall through to the column test at the end.
    if (item != nullptr && (where & (TVHT_ONITEMLABEL | TVHT_ONITEMRIGHT)) != 0) {
        CRect label;
        GetItemRect(item, &label, TRUE);
        if (GetStyle() & TVS_FULLROWSELECT) {
            if (!doubleClick)
                SetFocus();
            // In full-row mode the label is stretched over all columns, and a click beyond the
            // last one does nothing.
            label.right = m_totalWidth;
            if (!label.PtInRect(point))
                return;
            if (!doubleClick) {
                SelectItem(item);
            } else {
                // The press is not passed to the tree, so its double-click notice is made by hand.
                // The parent reflects it back, and it ends in OnDblClk.
                NMHDR notice{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), NM_DBLCLK};
                GetParent()->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&notice));
            }
            return;
        }
        label.right = m_firstColumnWidth;
        if (label.PtInRect(point)) {
            // The item's own rectangle spans the text of all columns, so the name is measured
            // alone, with 6 pixels to spare. With the label at 40 and a name 50 wide, x from 40 to
            // 95 reaches the tree's own handling; further right the click only takes the focus.
            label.right = label.left + TextWidth(GetItemName(item)) + 6;
            if (label.PtInRect(point)) {
                Default();
                return;
            }
        }
        if (!doubleClick)
            SetFocus();
        return;
    }
    if (point.x < m_firstColumnWidth) {
        Default();
        return;
    }
    if (point.x < m_totalWidth && item != nullptr && !doubleClick)
        SelectItem(item);
}

void CColumnTreeCtrl::OnLButtonDown(UINT, CPoint point) { Click(point, false); }

void CColumnTreeCtrl::OnLButtonDblClk(UINT, CPoint point) { Click(point, true); }

// The window layer paints the tree through a back buffer of its own: nothing flickers, and the
// background is the tree's painting.
BOOL CColumnTreeCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

// A result of 0 lets the edit begin; anything else would cancel it.
void CColumnTreeCtrl::OnBeginLabelEdit(NMHDR*, LRESULT* result)
{
    if (CEdit* edit = GetEditControl())
        edit->LimitText(kMaxLabelChars);
    m_modified = true;
    *result = 0;
}

void CColumnTreeCtrl::OnEndLabelEdit(NMHDR* header, LRESULT* result)
{
    *result = 0; // the tree never takes the edit itself: the name goes into column 0
    const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(header);
    const HTREEITEM item = GetSelectedItem();
    // The text is null when the edit was cancelled. An empty name is ignored too, so the old one
    // stays.
    if (info->item.pszText == nullptr || info->item.pszText[0] == 0 || item == nullptr)
        return;
    const CString edited = CString(info->item.pszText).Left(kMaxLabelChars);
    if (edited == GetItemName(item))
        return;
    const CString text = GetItemText(item);
    const int tab = text.Find(u'\t');
    // The other columns are put back behind the new name, since the edit replaces only the first.
    SetItemText(item, tab < 0 ? edited : edited + text.Mid(tab));
}

void CColumnTreeCtrl::OnSelChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    CWnd* view = GetParent();
    CWnd* holder = view != nullptr ? view->GetParent() : nullptr;
    const HTREEITEM item = GetSelectedItem();
    if (holder == nullptr || holder->GetSafeHwnd() == nullptr || item == nullptr)
        return;
    const bool sensor = GetItemText(item).Find(u'\t') >= 0;
    // Posted, so the holder acts after the tree has finished changing its selection. The message
    // carries no item; the receiver has to ask the tree.
    holder->PostMessage(sensor ? SelectedMessage() : NotSelectedMessage(), 0, 0);
}

void CColumnTreeCtrl::OnDblClk(NMHDR*, LRESULT* result)
{
    *result = 0;
    const HTREEITEM item = GetSelectedItem();
    if (item == nullptr || GetItemText(item).Find(u'\t') < 0)
        return;
    // Must stay alive until DoModal returns, so that it covers the dialog's whole run.
    pelion::SkinAutoApplyScope skins;
    CDlgHWMEditAlias editor(this, GetItemDefaultName(item), GetItemName(item), nullptr);
    if (editor.DoModal() == IDOK)
        m_modified = true;
}
