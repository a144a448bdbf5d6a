/*
 * Keeps an ordered list of tabs and shows the page window of the selected one under the strip.
 * Changes to captions, pages, the list or the selection end in Reposition, which measures the
 * tabs, places the selected page, hides the others and asks for a repaint. Clicks and page keys
 * pass through OnItemClick and notify the parent, while selection from code stays silent. Drawing
 * and hit testing both rely on the rectangles that the last Layout stored. The list owns the
 * items; the selection is a bare pointer into it and must never outlive its item.
 */
#include "platform/toolkit/tab/CXTPTabControl.h"

#include "platform/mfc/Keyboard.h"
#include "platform/mfc/ProbeItems.h"

#include <algorithm>

namespace {

// Added once to the text width; with the caption centred, that leaves 10 pixels on either side.
constexpr int kTabPadding = 20;
constexpr int kFirstTab = 2;

} // namespace

// ---- items

void CXTPTabManagerItem::SetCaption(const WCHAR* caption)
{
    // A null caption becomes an empty one. The new width moves every tab after this one, hence the
    // full Reposition.
    m_caption = caption ? caption : u"";
    m_control->Reposition();
}

void CXTPTabManagerItem::SetHandle(HWND hwnd)
{
    m_hwnd = hwnd;
    m_control->Reposition();
}

int CXTPTabManagerItem::GetIndex() const
{
    // The index is searched for rather than stored, as inserting and deleting shift the tabs
    // behind.
    const auto& items = m_control->m_items;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

BOOL CXTPTabManagerItem::IsSelected() const
{
    return m_control->m_selected == this;
}

void CXTPTabManagerItem::Select()
{
    m_control->Select(this, false);
}

void CXTPTabManagerItem::Remove()
{
    // This destroys the item itself, so neither the object nor a pointer to it may be used
    // afterwards.
    m_control->DeleteItem(GetIndex());
}

// ---- control

CXTPTabControl::CXTPTabControl() : m_paint(std::make_unique<CXTPTabPaintManager>(this)) {}

CXTPTabControl::~CXTPTabControl()
{
    // Destroyed here rather than in the base destructor, while the items and the paint manager
    // still exist for messages that arrive during the destruction.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CXTPTabControl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(u"XTPTabControl", nullptr, style | WS_CHILD, rect, parent, id);
}

CXTPTabPaintManager* CXTPTabControl::GetPaintManager() const
{
    return m_paint.get();
}

CXTPTabManagerItem* CXTPTabControl::InsertItem(int index, const WCHAR* caption, HWND window, int image, CXTPTabManagerItem* after)
{
    // A tab of another control is ignored as a position, and index then decides.
    if (after && after->GetTabManager() == this)
        index = after->GetIndex() + 1;
    // With three tabs, -1 becomes 0 and 9 becomes 3, which appends.
    index = std::clamp(index, 0, GetItemCount());
    auto* item = new CXTPTabManagerItem(this, caption, window, image);
    m_items.emplace(m_items.begin() + index, item);
    // Reposition does nothing to pages until the control has a window, so a page is hidden here at
    // once; if its tab is selected, Reposition shows it again.
    if (window && ::IsWindow(window))
        ::ShowWindow(window, SW_HIDE);
    // Also applies to the first tab added after all were deleted. The parent is not notified.
    if (!m_selected)
        m_selected = item;
    Reposition();
    return item;
}

int CXTPTabControl::GetItemCount() const
{
    return static_cast<int>(m_items.size());
}

CXTPTabManagerItem* CXTPTabControl::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

void CXTPTabControl::DeleteItem(int index)
{
    CXTPTabManagerItem* item = GetItem(index);
    if (!item)
        return;
    // Once erased, the item is out of Reposition's reach, so its page has to be hidden now. The
    // window itself is not destroyed.
    if (item->m_hwnd && ::IsWindow(item->m_hwnd))
        ::ShowWindow(item->m_hwnd, SW_HIDE);
    // Compared before the erase, which frees the item.
    const bool wasSelected = m_selected == item;
    m_items.erase(m_items.begin() + index);
    // The next tab takes over, or the new last one. Of three tabs, deleting the selected 1 selects
    // the former 2; deleting the selected 2 gives min(2, 1) = 1. Deleting the only tab gives -1,
    // for which GetItem returns null.
    if (wasSelected)
        m_selected = GetItem(std::min(index, GetItemCount() - 1));
    Reposition();
}

void CXTPTabControl::DeleteAllItems()
{
    for (const auto& item : m_items)
        if (item->m_hwnd && ::IsWindow(item->m_hwnd))
            ::ShowWindow(item->m_hwnd, SW_HIDE);
    m_items.clear();
    m_selected = nullptr;
    Reposition();
}

int CXTPTabControl::GetCurSel() const
{
    return m_selected ? m_selected->GetIndex() : -1;
}

void CXTPTabControl::SetCurSel(int index)
{
    if (CXTPTabManagerItem* item = GetItem(index))
        Select(item, false);
}

CXTPTabManagerItem* CXTPTabControl::GetSelectedItem() const
{
    return m_selected;
}

void CXTPTabControl::SetSelectedItem(CXTPTabManagerItem* item)
{
    if (item && item->GetTabManager() == this)
        Select(item, false);
}

void CXTPTabControl::Select(CXTPTabManagerItem* item, bool notify)
{
    // Choosing the current tab again changes nothing and sends no notification.
    if (!item || item == m_selected)
        return;
    m_selected = item;
    // Done before the parent is told, so that its handler already finds the new page in place.
    Reposition();
    if (!notify)
        return;
    if (CWnd* parent = GetParent()) {
        // May live on the stack because SendMessage returns only after the parent has handled it.
        NMHDR nm{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), TCN_SELCHANGE};
        parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&nm));
    }
}

void CXTPTabControl::OnItemClick(CXTPTabManagerItem* item)
{
    Select(item, true);
}

bool CXTPTabControl::TakePageKey(int step, LPARAM where)
{
    // A query only learns whether there is a tab to change to; nothing is selected and the focus
    // is not examined.
    if (where == wq::mfc::kPageQuery)
        return m_items.size() >= 2 && IsWindowVisible();
    const HWND focus = ::GetFocus();
    const HWND page = m_selected ? m_selected->GetHandle() : nullptr;
    const bool inPage = focus && page && (focus == page || ::IsChild(page, focus));
    if (m_items.size() < 2 || !page || (where == wq::mfc::kPageOfTheKeys && !inPage))
        return false;
    const int count = static_cast<int>(m_items.size());
    // The remainder is negative for a negative step in C++, so count is added before the second
    // one: from tab 0 of 3, step -1 gives (-1 + 3) % 3 = 2.
    CXTPTabManagerItem* next = GetItem(((m_selected->GetIndex() + step) % count + count) % count);
    OnItemClick(next); // as the operator's click: a class that asks first may keep the tab
    if (m_selected == next && next->GetHandle() != nullptr && ::IsWindow(next->GetHandle())) {
        // The focus goes to the page's first tab stop, or to the page itself when it has none.
        const HWND first = ::GetNextDlgTabItem(next->GetHandle(), nullptr, FALSE);
        ::SetFocus(first != nullptr && ::IsChild(next->GetHandle(), first) ? first : next->GetHandle());
    }
    // The key counts as used even when the tab was kept, so the sender does not try elsewhere.
    return true;
}

CXTPTabManagerItem* CXTPTabControl::HitTest(CPoint point) const
{
    for (const auto& item : m_items)
        if (item->m_rect.PtInRect(point))
            return item.get();
    return nullptr;
}

CRect CXTPTabControl::GetClientArea() const
{
    CRect client;
    GetClientRect(&client);
    // In a window lower than the strip, the area has zero height instead of a negative one.
    client.top = std::min(static_cast<int>(client.bottom), m_paint->m_nHeaderHeight);
    return client;
}

void CXTPTabControl::Layout()
{
    // A memory DC serves for measuring, so this also works before the control has a window.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    int x = kFirstTab;
    const int height = m_paint->m_nHeaderHeight;
    for (const auto& item : m_items) {
        // Draw chooses the font by the same test. If they differed, a bold caption would not fit
        // the tab measured for it.
        CFont* font = (m_paint->m_bBoldSelected && item.get() == m_selected) ? &m_paint->m_boldFont : &m_paint->m_font;
        CFont* old = dc.SelectObject(font);
        CRect text(0, 0, 0, 0);
        dc.DrawText(item->m_caption, &text, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        dc.SelectObject(old);
        // A first caption 40 pixels wide gives a tab from 2 to 62, and the next one starts at 63.
        item->m_rect = CRect(x, 2, x + text.Width() + kTabPadding, height);
        x = item->m_rect.right + 1;
    }
}

void CXTPTabControl::Reposition()
{
    Layout();
    if (!m_hWnd)
        return;
    const CRect area = GetClientArea();
    for (const auto& item : m_items) {
        if (!item->m_hwnd || !::IsWindow(item->m_hwnd))
            continue;
        if (item.get() == m_selected) {
            ::MoveWindow(item->m_hwnd, area.left, area.top, area.Width(), area.Height(), TRUE);
            ::ShowWindow(item->m_hwnd, SW_SHOW);
        } else {
            ::ShowWindow(item->m_hwnd, SW_HIDE);
        }
    }
    // No erasing is needed, because Draw fills the whole client area first.
    Invalidate(FALSE);
}

void CXTPTabControl::Draw(CDC* dc, const CRect& client)
{
    CXTPTabPaintManager::CColorSet* colours = m_paint->GetColorSet();
    const CRect header(client.left, client.top, client.right, std::min(static_cast<int>(client.bottom), m_paint->m_nHeaderHeight));
    // Painted from back to front: client area, strip, then for each tab its ground, its face and
    // its caption.
    colours->FillClient(dc, client, this);
    if (m_paint->m_bFillBackground)
        colours->FillHeader(dc, header, this);
    dc->SetBkMode(TRANSPARENT);
    for (const auto& item : m_items) {
        colours->FillTabButton(dc, item->m_rect, item.get());
        colours->FillPropertyButton(dc, item->m_rect, item.get());
        CFont* font = (m_paint->m_bBoldSelected && item.get() == m_selected) ? &m_paint->m_boldFont : &m_paint->m_font;
        CFont* old = dc->SelectObject(font);
        dc->SetTextColor(colours->GetItemColor(item.get()));
        CRect text = item->m_rect;
        dc->DrawText(item->m_caption, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        dc->SelectObject(old);
    }
}

LRESULT CXTPTabControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The step arrives in an unsigned WPARAM; going through intptr_t brings back its sign for a
    // step backwards.
    if (message == KeyboardPageMessage())
        return TakePageKey(static_cast<int>(static_cast<intptr_t>(wParam)), lParam) ? TRUE : FALSE;
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        Draw(&dc, client);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE: {
        const LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        Reposition();
        return r;
    }
    case WM_LBUTTONDOWN: {
        // The casts to short keep negative coordinates, which LOWORD and HIWORD alone would turn
        // into large positive ones.
        const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        if (CXTPTabManagerItem* item = HitTest(point))
            OnItemClick(item);
        return 0;
    }
    default:
        // The window probe of the end-to-end tests sees the tabs as items: caption, place on the
        // screen and whether the tab is the selected one.
        if (message == wq::mfc::ProbeItemsMessage() && wParam != 0) {
            auto& sink = *reinterpret_cast<wq::mfc::ProbeItemSink*>(wParam);
            for (size_t i = 0; i < m_items.size(); ++i) {
                // A copy, since ClientToScreen changes it and the stored rectangle must stay in
                // client coordinates.
                CRect place = m_items[i]->m_rect;
                ClientToScreen(&place);
                sink.Add(static_cast<int>(i), m_items[i].get() == m_selected, place, m_items[i]->GetCaption().str());
            }
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
