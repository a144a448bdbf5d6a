#include "Pelion/shell/tabs/CEventLogTabs.h"

#include "Pelion/common/controls/CWqdTabControl.h"
#include "Pelion/shell/tabs/CAlarmTabPanel.h"

namespace {
constexpr DWORD kEventTabStyle = 0x56000000; // child, visible, clip siblings and children
} // namespace

BEGIN_MESSAGE_MAP(CEventLogTabs, CWqdWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CEventLogTabs::CEventLogTabs() : m_tabs(std::make_unique<CWqdTabControl>()), m_panel(std::make_unique<CAlarmTabPanel>()) {}

CEventLogTabs::~CEventLogTabs()
{
    if (m_panel->GetSafeHwnd() != nullptr)
        m_panel->DestroyWindow();
    if (m_tabs->GetSafeHwnd() != nullptr)
        m_tabs->DestroyWindow();
}

int CEventLogTabs::OnCreate(LPCREATESTRUCT cs)
{
    if (CWqdWnd::OnCreate(cs) == -1)
        return -1;
    if (!m_tabs->Create(kEventTabStyle, CRect(0, 0, 0, 0), this, 0))
        return -1;
    m_tabs->ModifyStyleEx(0, WS_EX_CONTROLPARENT); // the keys walk into its tab's form
    return m_panel->CreateInTab(*m_tabs, pelion::shell::SearchForm::kEventLog, nullptr, u"@#Search Condition@@1-48-090219")
               ? 0
               : -1;
}

void CEventLogTabs::OnSize(UINT type, int cx, int cy)
{
    CWqdWnd::OnSize(type, cx, cy);
    if (m_tabs->GetSafeHwnd() != nullptr)
        m_tabs->MoveWindow(0, 0, cx, cy);
}

void CEventLogTabs::OnShowWindow(BOOL show, UINT status)
{
    CWqdWnd::OnShowWindow(show, status);
    if (show)
        m_panel->RefreshForShowing();
}
