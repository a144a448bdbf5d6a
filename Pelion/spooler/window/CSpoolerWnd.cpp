#include "Pelion/spooler/window/CSpoolerWnd.h"

#include "Pelion/spooler/jobs/CSpoolerElementClip.h"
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
    if (m_manager != nullptr && m_manager->m_listener == this)
        m_manager->m_listener = nullptr;
    // A paused or finished run leaves every job as it stands; a running one is paused.
    if (IsRunning())
        m_run[m_runIndex]->Stop();
    m_toolBar.reset();
    m_container.reset();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

bool CSpoolerWnd::Create(CWnd* parent, const RECT& rect, UINT id)
{
    return CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id) != FALSE;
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
    m_toolBar->SetDownloadAction([this] { StartOrPauseRun(); });
    if (m_manager != nullptr) {
        m_manager->m_listener = this;
        OnAdded(0, 0); // the jobs listed before the window
    }
    SetTimer(kStateTimer, kTimerMs);
    SetTimer(kRunTimer, kTimerMs);
    return 0;
}

void CSpoolerWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_container->GetSafeHwnd() != nullptr)
        m_container->MoveWindow(0, 0, cx, std::max(0, cy - kToolBarHeight), TRUE);
    if (m_toolBar->GetSafeHwnd() != nullptr)
        m_toolBar->MoveWindow(0, std::max(0, cy - kToolBarHeight), cx, kToolBarHeight, TRUE);
}

void CSpoolerWnd::OnTimer(UINT_PTR id)
{
    if (id == kStateTimer)
        m_toolBar->UpdateStates();
    else if (id == kRunTimer)
        PollRun();
}

LRESULT CSpoolerWnd::OnAdded(WPARAM, LPARAM)
{
    if (m_manager == nullptr)
        return 0;
    for (int i = 0; i < m_manager->GetElementCount(); ++i)
        if (auto job = m_manager->GetElement(i))
            m_container->AddItem(job);
    return 0;
}

LRESULT CSpoolerWnd::OnUpdated(WPARAM, LPARAM)
{
    Invalidate(TRUE);
    for (const auto& tile : m_container->GetItems())
        tile->Invalidate(TRUE);
    return 0;
}

LRESULT CSpoolerWnd::OnReset(WPARAM, LPARAM)
{
    m_container->RemoveAllItems();
    return 0;
}

void CSpoolerWnd::StartOrPauseRun()
{
    if (IsRunning()) {
        m_run[m_runIndex]->Stop();
        m_run.clear();
        m_runIndex = 0;
        return;
    }
    m_run.clear();
    m_runIndex = 0;
    for (const auto& tile : m_container->GetItems()) {
        const auto job = tile->GetJob();
        if (tile->IsChecked() && job && job->GetKind() != CSpoolerElement::kSnapshot && job->GetProgress() < 100)
            m_run.push_back(job);
    }
    StartCurrent();
}

void CSpoolerWnd::StartCurrent()
{
    if (IsRunning())
        m_run[m_runIndex]->Start();
}

void CSpoolerWnd::PollRun()
{
    if (!IsRunning())
        return;
    const auto& job = m_run[m_runIndex];
    const auto* clip = dynamic_cast<const CSpoolerElementClip*>(job.get());
    const bool failed = clip != nullptr && clip->IsFailed();
    // A job taken out of the list (deleted) is no longer run.
    bool listed = false;
    for (int i = 0; m_manager != nullptr && i < m_manager->GetElementCount(); ++i)
        listed = listed || m_manager->GetElement(i) == job;
    if (job->GetProgress() < 100 && !failed && listed)
        return;
    job->Stop();
    ++m_runIndex;
    if (m_manager != nullptr)
        m_manager->SaveToDb(true); // what is done survives a restart
    StartCurrent();
}

} // namespace wq
