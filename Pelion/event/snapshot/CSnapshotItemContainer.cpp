#include "Pelion/event/snapshot/CSnapshotItemContainer.h"

#include "Pelion/event/snapshot/CSnapshotItem.h"
#include "Pelion/event/snapshot/SnapshotLayout.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "platform/mfc/Gdi.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CSnapshotItemContainer, CScrollView)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_REGISTERED_MESSAGE(WQ_SNAPSHOT_ITEM_CLICK, &CSnapshotItemContainer::OnItemClick)
END_MESSAGE_MAP()

CSnapshotItemContainer::CSnapshotItemContainer() = default;

CSnapshotItemContainer::~CSnapshotItemContainer()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CSnapshotItemContainer::Create(CWnd* parent)
{
    CRect client;
    parent->GetClientRect(&client);
    if (!CScrollView::Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, client, parent, 0))
        return FALSE;
    SetScrollSizes(MM_TEXT, CSize(100, 100));
    pelion::ApplySkinToWindow(this);
    return TRUE;
}

void CSnapshotItemContainer::AddItem(intptr_t key, std::shared_ptr<wq::CObjectSearchResult> result)
{
    if (!result || std::any_of(m_items.begin(), m_items.end(), [&](const auto& item) { return item->GetResult() == result; }))
        return;
    auto item = std::make_shared<CSnapshotItem>(key);
    if (!item->CreateItem(this, std::move(result)))
        return;
    m_items.push_back(std::move(item));
    Layout();
}

void CSnapshotItemContainer::Layout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const CSize itemSize = m_items.empty() ? CSize(CSnapshotItem::kSize, CSnapshotItem::kSize) : [&] {
        CRect first;
        m_items.front()->GetWindowRect(&first);
        return CSize(first.Width(), first.Height());
    }();
    const pelion::event::SnapshotPlacement placement =
        pelion::event::PlaceSnapshots(static_cast<int>(m_items.size()), itemSize, CSize(client.Width(), client.Height()));
    SetScrollSizes(MM_TEXT, placement.scroll);
    const CPoint scrolled = GetScrollPosition();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const CPoint& at = placement.places[i];
        m_items[i]->SetWindowPos(nullptr, at.x - scrolled.x, at.y - scrolled.y, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

int CSnapshotItemContainer::SelectInRect(CPoint point)
{
    CRect band(m_dragStart, point);
    band.NormalizeRect();
    int first = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        CSnapshotItem& item = *m_items[i];
        bool selected = false;
        if (!band.IsRectEmpty()) {
            CRect place;
            item.GetWindowRect(&place);
            ScreenToClient(&place);
            CRect overlap;
            selected = overlap.IntersectRect(place, band);
        }
        item.SetSelected(selected);
        if (selected && first == 0)
            first = static_cast<int>(i) + 1;
    }
    return first;
}

void CSnapshotItemContainer::RemoveSelected()
{
    std::erase_if(m_items, [](const std::shared_ptr<CSnapshotItem>& item) {
        if (!item->IsSelected())
            return false;
        item->ShowWindow(SW_HIDE);
        item->DestroyWindow();
        return true;
    });
    Layout();
}

BOOL CSnapshotItemContainer::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, kBackground);
    return TRUE;
}

void CSnapshotItemContainer::OnSize(UINT type, int cx, int cy)
{
    CScrollView::OnSize(type, cx, cy);
    Layout();
}

void CSnapshotItemContainer::OnDestroy()
{
    for (const auto& item : m_items)
        if (item->GetSafeHwnd() != nullptr)
            item->DestroyWindow();
    m_items.clear();
    CScrollView::OnDestroy();
}

void CSnapshotItemContainer::OnLButtonDown(UINT, CPoint point)
{
    m_rubberBand = true;
    m_dragStart = point;
    SetCapture();
}

void CSnapshotItemContainer::OnMouseMove(UINT, CPoint point)
{
    if (m_rubberBand)
        SelectInRect(point);
}

void CSnapshotItemContainer::OnLButtonUp(UINT, CPoint point)
{
    if (!m_rubberBand)
        return;
    SelectInRect(point);
    if (m_notify != nullptr && ::IsWindow(m_notify->GetSafeHwnd()))
        m_notify->SendMessage(WQ_SNAPSHOT_SELECTED_ITEM_CHANGED);
    m_rubberBand = false;
    ::ReleaseCapture();
}

LRESULT CSnapshotItemContainer::OnItemClick(WPARAM, LPARAM lParam)
{
    CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    ScreenToClient(&point);
    m_dragStart = point;
    // A one-pixel band just inside the point: the thumbnail under it alone is selected.
    const int first = SelectInRect(CPoint(point.x + 1, point.y + 1));
    if (first > 0 && m_notify != nullptr && ::IsWindow(m_notify->GetSafeHwnd()))
        m_notify->SendMessage(WQ_SNAPSHOT_ITEM_CLICK, static_cast<WPARAM>(first - 1));
    return 0;
}
