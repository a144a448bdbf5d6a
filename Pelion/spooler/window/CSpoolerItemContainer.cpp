#include "Pelion/spooler/window/CSpoolerItemContainer.h"

#include "Pelion/spooler/manager/CSpoolerManager.h"
#include "Pelion/spooler/manager/SpoolerMessages.h"
#include "Pelion/spooler/window/CSpoolerItem.h"
#include "platform/mfc/Gdi.h"

#include <log4cpp/Category.hh>

#include <algorithm>

namespace wq {

BEGIN_MESSAGE_MAP(CSpoolerItemContainer, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(wm_SPOOLER_MSG_REMOVE_ITEM, &CSpoolerItemContainer::OnRemoveItem)
END_MESSAGE_MAP()

CSpoolerItemContainer::CSpoolerItemContainer(CSpoolerManager* manager) : m_manager(manager) {}

CSpoolerItemContainer::~CSpoolerItemContainer()
{
    m_tiles.clear();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

bool CSpoolerItemContainer::Create(CWnd* parent, const RECT& rect)
{
    if (!CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, 0))
        return false;
    SetTimer(kRefreshTimer, kRefreshMs);
    return true;
}

void CSpoolerItemContainer::AddItem(const std::shared_ptr<CSpoolerElement>& job)
{
    if (!job)
        return;
    for (const auto& tile : m_tiles)
        if (tile->GetJob() == job)
            return;
    auto tile = std::make_shared<CSpoolerItem>();
    if (!tile->CreateItem(this, job))
        return;
    m_tiles.push_back(std::move(tile));
    Layout();
}

void CSpoolerItemContainer::RemoveAllItems()
{
    for (const auto& tile : m_tiles)
        tile->ShowWindow(SW_HIDE);
    m_tiles.clear();
    Layout();
}

void CSpoolerItemContainer::RemoveCheckedItems()
{
    bool removed = false;
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        if (!(*it)->IsChecked()) {
            ++it;
            continue;
        }
        if (m_manager != nullptr)
            m_manager->RemoveElement((*it)->GetJob());
        (*it)->ShowWindow(SW_HIDE);
        it = m_tiles.erase(it);
        removed = true;
    }
    if (m_manager != nullptr && !m_manager->SaveToDb(true))
        log4cpp::Category::getInstance("wq.vms.pelion.spooler").error("Save spooler data to db failed");
    else if (removed)
        Layout();
}

int CSpoolerItemContainer::GetCheckedCount() const
{
    return static_cast<int>(std::count_if(m_tiles.begin(), m_tiles.end(), [](const auto& t) { return t->IsChecked(); }));
}

void CSpoolerItemContainer::CheckAll(bool checked)
{
    for (const auto& tile : m_tiles)
        tile->SetChecked(checked);
}

void CSpoolerItemContainer::Layout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    int x = kMargin;
    int y = kMargin;
    for (const auto& tile : m_tiles) {
        const int tw = CSpoolerItem::kWidth;
        if (width < x + tw && x > kMargin) {
            y += CSpoolerItem::kHeight + kMargin;
            x = kMargin;
        }
        tile->MoveWindow(x, y, tw, CSpoolerItem::kHeight, TRUE);
        x += tw + kMargin;
    }
    Invalidate(TRUE);
}

LRESULT CSpoolerItemContainer::OnRemoveItem(WPARAM, LPARAM)
{
    RemoveCheckedItems();
    return 0;
}

void CSpoolerItemContainer::OnTimer(UINT_PTR id)
{
    if (id != kRefreshTimer)
        return;
    for (const auto& tile : m_tiles)
        tile->Refresh();
}

BOOL CSpoolerItemContainer::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, kBackground);
    return TRUE;
}

void CSpoolerItemContainer::OnPaint()
{
    CPaintDC dc(this);
}

void CSpoolerItemContainer::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    Layout();
}

} // namespace wq
