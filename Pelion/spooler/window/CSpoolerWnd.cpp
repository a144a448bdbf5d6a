/*
 * Hosts the tile container and the tool bar as child windows and keeps them in step with the
 * manager's job list. The manager's registered messages add tiles, repaint them or clear them,
 * while two 100 ms timers refresh the bar's buttons and poll the save dialog. OnCreate links the
 * children to each other and to the shared m_player, then registers as listener.
 */
#include "Pelion/spooler/window/CSpoolerWnd.h"

#include "Pelion/spooler/manager/CSpoolerManager.h"
#include "Pelion/spooler/manager/SpoolerMessages.h"
#include "Pelion/spooler/window/CSpoolerItem.h"
#include "Pelion/spooler/window/CSpoolerItemContainer.h"
#include "Pelion/spooler/window/CSpoolerToolBar.h"

namespace wq {

BEGIN_MESSAGE_MAP(CSpoolerWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(wm_SPOOLER_MSG_ADDED, &CSpoolerWnd::OnAdded)
    ON_REGISTERED_MESSAGE(wm_SPOOLER_MSG_UPDATED, &CSpoolerWnd::OnUpdated)
    ON_REGISTERED_MESSAGE(wm_SPOOLER_MSG_RESET, &CSpoolerWnd::OnReset)
END_MESSAGE_MAP()

CSpoolerWnd::CSpoolerWnd(CSpoolerManager* manager)
    : m_manager(manager), m_container(std::make_unique<CSpoolerItemContainer>(manager)),
      m_toolBar(std::make_unique<CSpoolerToolBar>())
{
}

CSpoolerWnd::~CSpoolerWnd()
{
    // Another window may have become the listener since, and its registration must stay.
    if (m_manager != nullptr && m_manager->m_listener == this)
        m_manager->m_listener = nullptr;
    // The bar holds a raw pointer to the container, so it goes first.
    m_toolBar.reset();
    m_container.reset();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

bool CSpoolerWnd::Create(CWnd* parent, const RECT& rect, UINT id)
{
    // A pane of the frame: Tab walks its jobs' boxes and its tool bar.
    return CreateEx(WS_EX_CONTROLPARENT, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id) != FALSE;
}

int CSpoolerWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    if (!m_container->Create(this, client) || !m_toolBar->CreateToolBar(this))
        return -1;
    m_toolBar->SetContainer(m_container.get());
    // Both children keep the address of m_player, so a later SetPlayer reaches them without
    // passing it again.
    m_container->SetPlayer(&m_player);
    m_toolBar->SetPlayer(&m_player);
    if (m_manager != nullptr) {
        m_manager->m_listener = this;
        OnAdded(0, 0); // the jobs listed before the window
    }
    SetTimer(kStateTimer, kTimerMs);
    SetTimer(kSaveTimer, kTimerMs);
    return 0;
}

void CSpoolerWnd::SetPlayer(SpoolerPlayer player) { m_player = std::move(player); }

void CSpoolerWnd::PollSaveDialog()
{
    const bool busy = m_container->PollSaveDialog();
    // True only when the enabled state is out of date: busy while enabled, or idle while disabled.
    // Other ticks change nothing.
    if (busy == (m_container->IsWindowEnabled() != FALSE)) {
        m_container->EnableWindow(!busy);
        m_toolBar->EnableWindow(!busy);
    }
}

void CSpoolerWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // With cy = 200 the tiles get 165 pixels and the bar starts at 165; with cy = 20 the tiles get
    // none and the bar starts at 0, cut off below.
    if (m_container->GetSafeHwnd() != nullptr)
        m_container->MoveWindow(0, 0, cx, std::max(0, cy - kToolBarHeight), TRUE);
    if (m_toolBar->GetSafeHwnd() != nullptr)
        m_toolBar->MoveWindow(0, std::max(0, cy - kToolBarHeight), cx, kToolBarHeight, TRUE);
}

void CSpoolerWnd::OnTimer(UINT_PTR id)
{
    if (id == kStateTimer)
        m_toolBar->UpdateStates();
    else if (id == kSaveTimer)
        PollSaveDialog();
}

LRESULT CSpoolerWnd::OnAdded(WPARAM, LPARAM)
{
    if (m_manager == nullptr)
        return 0;
    // The message names no job, so the whole list is offered to AddItem each time, including jobs
    // offered before.
    for (int i = 0; i < m_manager->GetElementCount(); ++i)
        if (auto job = m_manager->GetElement(i))
            m_container->AddItem(job);
    return 0;
}

LRESULT CSpoolerWnd::OnUpdated(WPARAM, LPARAM)
{
    Invalidate(TRUE);
    // Tiles are separate windows, which invalidating this clipped parent does not repaint.
    for (const auto& tile : m_container->GetItems())
        tile->Invalidate(TRUE);
    return 0;
}

LRESULT CSpoolerWnd::OnReset(WPARAM, LPARAM)
{
    m_container->RemoveAllItems();
    return 0;
}

} // namespace wq
