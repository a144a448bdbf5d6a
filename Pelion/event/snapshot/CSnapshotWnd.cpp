#include "Pelion/event/snapshot/CSnapshotWnd.h"

#include "Pelion/event/snapshot/CSnapshotItem.h"
#include "Pelion/event/snapshot/CSnapshotItemContainer.h"
#include "TarselKernel/elements/CObjectSearchResult.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CSnapshotWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CSnapshotWnd::CSnapshotWnd() : m_container(std::make_unique<CSnapshotItemContainer>()) {}

CSnapshotWnd::~CSnapshotWnd()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CSnapshotWnd::Create(CWnd* parent, const RECT& rect, UINT id)
{
    return CWnd::Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id);
}

int CSnapshotWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    return m_container->Create(this) ? 0 : -1;
}

void CSnapshotWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_container->GetSafeHwnd() != nullptr)
        m_container->MoveWindow(0, 0, cx, cy);
}

void CSnapshotWnd::AddResult(intptr_t key, const wq::CObjectSearchResult* result)
{
    if (result == nullptr)
        return;
    m_container->AddItem(key, std::shared_ptr<wq::CObjectSearchResult>(result->Clone()));
}

void CSnapshotWnd::SetNotifyWindow(CWnd* window) { m_container->SetNotifyWindow(window); }

bool CSnapshotWnd::GetSelectedKeys(std::vector<intptr_t>& keys) const
{
    for (const auto& item : m_container->Items())
        if (item->IsSelected())
            keys.push_back(item->GetKey());
    return true;
}

void CSnapshotWnd::SelectKeys(const std::vector<intptr_t>& keys)
{
    for (const auto& item : m_container->Items())
        item->SetSelected(std::find(keys.begin(), keys.end(), item->GetKey()) != keys.end());
}

void CSnapshotWnd::RemoveSelected() { m_container->RemoveSelected(); }
