#include "Pelion/shell/tabs/CTabContainer.h"

#include "Pelion/shell/tabs/CTreeTabs.h"

BEGIN_MESSAGE_MAP(CTabContainer, CWqdWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CTabContainer::CTabContainer(wq::TarselBackground* controller, TreeViewHost* host)
    : m_first(std::make_unique<CTreeTabs>(kConfigurationTrees, controller, host)),
      m_second(std::make_unique<CTreeTabs>(kWatchingTrees, controller, host))
{
}

CTabContainer::~CTabContainer()
{
    for (CTreeTabs* view : {m_second.get(), m_first.get()})
        if (view->GetSafeHwnd() != nullptr)
            view->DestroyWindow();
}

int CTabContainer::OnCreate(LPCREATESTRUCT cs)
{
    if (CWqdWnd::OnCreate(cs) == -1)
        return -1;
    for (CTreeTabs* view : {m_first.get(), m_second.get()})
        if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0))
            return -1;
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
    for (CTreeTabs* view : {m_first.get(), m_second.get()})
        if (view->GetSafeHwnd() != nullptr)
            view->MoveWindow(0, 0, cx, cy);
}

void CTabContainer::SwitchMode(int mode)
{
    if (mode < 1 || mode > 4)
        return;
    CRect client;
    GetClientRect(&client);
    CTreeTabs* shown = mode == 2 ? m_first.get() : mode == 1 ? m_second.get() : nullptr;
    for (CTreeTabs* view : {m_first.get(), m_second.get()}) {
        if (view == shown)
            continue;
        view->ShowWindow(SW_HIDE);
    }
    if (shown == nullptr)
        return;
    shown->MoveWindow(&client);
    shown->ShowWindow(SW_SHOW);
    if (mode == 2) {
        shown->ReselectVisibleTrees();
        shown->SelectDeviceTreeOnce();
    }
}
