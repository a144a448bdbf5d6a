#include "Pelion/shell/tabs/CTabContainer.h"

#include "Pelion/shell/tabs/CAlarmTabs.h"
#include "Pelion/shell/tabs/CEventLogTabs.h"
#include "Pelion/shell/tabs/CTreeTabs.h"

BEGIN_MESSAGE_MAP(CTabContainer, CWqdWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CTabContainer::CTabContainer(wq::TarselBackground* controller, TreeViewHost* host)
    : m_first(std::make_unique<CTreeTabs>(kConfigurationTrees, controller, host)),
      m_second(std::make_unique<CTreeTabs>(kWatchingTrees, controller, host)),
      m_alarm(std::make_unique<CAlarmTabs>(controller)),
      m_eventLog(std::make_unique<CEventLogTabs>())
{
}

CTabContainer::~CTabContainer()
{
    const std::array<CWnd*, 4> views = Views();
    for (auto view = views.rbegin(); view != views.rend(); ++view)
        if ((*view)->GetSafeHwnd() != nullptr)
            (*view)->DestroyWindow();
}

std::array<CWnd*, 4> CTabContainer::Views() const { return {m_first.get(), m_second.get(), m_alarm.get(), m_eventLog.get()}; }

int CTabContainer::OnCreate(LPCREATESTRUCT cs)
{
    if (CWqdWnd::OnCreate(cs) == -1)
        return -1;
    // A pane of the frame: Tab walks the trees, bars and forms of its tabs.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    for (CWnd* view : Views()) {
        const WCHAR* name = view == m_eventLog.get() ? u"CEventLogTabs" : nullptr;
        if (!view->Create(nullptr, name, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0))
            return -1;
        view->ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    }
    ApplyFont();
    return 0;
}

void CTabContainer::InitialUpdate()
{
    m_first->InitialUpdate();
    m_second->InitialUpdate();
}

void CTabContainer::OnSize(UINT type, int cx, int cy)
{
    CWqdWnd::OnSize(type, cx, cy);
    for (CWnd* view : Views())
        if (view->GetSafeHwnd() != nullptr)
            view->MoveWindow(0, 0, cx, cy);
}

void CTabContainer::SwitchMode(int mode)
{
    if (mode < 1 || mode > 4)
        return;
    // Mode 1 shows the second view (the watching trees), mode 2 the first.
    const std::array<CWnd*, 4> views = Views();
    CWnd* shown = mode == 1 ? views[1] : mode == 2 ? views[0] : views[static_cast<size_t>(mode - 1)];
    CRect client;
    GetClientRect(&client);
    shown->MoveWindow(&client);
    shown->ShowWindow(SW_SHOW);
    if (mode == 2)
        m_first->ReselectVisibleTrees();
    for (CWnd* view : views)
        if (view != shown)
            view->ShowWindow(SW_HIDE);
    if (mode == 2)
        m_first->SelectDeviceTreeOnce();
}
