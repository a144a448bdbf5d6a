#include "Pelion/shell/tabs/CTabContainer.h"

#include "Pelion/shell/tabs/CAlarmTabs.h"
#include "Pelion/shell/tabs/CEventLogTabs.h"
#include "Pelion/shell/tabs/CTreeTabs.h"
#include "TarselCommon/controls/CGuiProfiler.h"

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
    // The trees now; the alarm and event-log search forms (with their viewers) when their mode
    // is first shown: made with the trees, they held the thread at every sign-in for a mode the
    // operator may not open.
    for (CWnd* view : {static_cast<CWnd*>(m_first.get()), static_cast<CWnd*>(m_second.get())})
        if (!MakeView(view, WS_VISIBLE))
            return -1;
    ApplyFont();
    return 0;
}

bool CTabContainer::MakeView(CWnd* view, DWORD shown)
{
    if (view->GetSafeHwnd() != nullptr)
        return true;
    if (GetSafeHwnd() == nullptr)
        return false;
    const WCHAR* name = view == m_eventLog.get() ? u"CEventLogTabs" : nullptr;
    CRect client;
    GetClientRect(&client);
    if (!view->Create(nullptr, name, WS_CHILD | shown, client, this, 0))
        return false;
    view->ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    // The profile's font as the others got it, in a font of the view's own.
    if (view == m_alarm.get() || view == m_eventLog.get())
        wq::CGuiProfiler::GetInstance()->applyFont(view, m_lateFonts[view == m_alarm.get() ? 0 : 1]);
    return true;
}

CAlarmTabs& CTabContainer::AlarmTabs()
{
    MakeView(m_alarm.get(), 0);
    return *m_alarm;
}

CEventLogTabs& CTabContainer::EventLogTabs()
{
    MakeView(m_eventLog.get(), 0);
    return *m_eventLog;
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
    if (!MakeView(shown, 0))
        return;
    CRect client;
    GetClientRect(&client);
    shown->MoveWindow(&client);
    shown->ShowWindow(SW_SHOW);
    if (mode == 2)
        m_first->ReselectVisibleTrees();
    for (CWnd* view : views)
        if (view != shown && view->GetSafeHwnd() != nullptr)
            view->ShowWindow(SW_HIDE);
    if (mode == 2)
        m_first->SelectDeviceTreeOnce();
}
