#include "Pelion/shell/tabs/CAlarmTabs.h"

#include "Pelion/shell/tabs/CAlarmTabPanel.h"
#include "Pelion/shell/tabs/CMyTabControl.h"

using pelion::shell::SearchForm;

namespace {

constexpr DWORD kAlarmTabStyle = 0x56000000; // child, visible, clip siblings and children

struct TabSpec {
    SearchForm kind;
    const char16_t* caption;
};
constexpr TabSpec kTabs[] = {
    {SearchForm::kAlarm, u"@#Search Condition@@1-48-090219"},
    {SearchForm::kMissingObject, u"@#Missing Object Search Condition@@1-48-090429"},
    {SearchForm::kForeignObject, u"@#Foreign Object Search Condition@@1-48-090429"},
};

} // namespace

BEGIN_MESSAGE_MAP(CAlarmTabs, CWqdWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CAlarmTabs::CAlarmTabs(wq::TarselBackground* controller) : m_tabs(std::make_unique<CMyTabControl>(controller))
{
    for (auto& panel : m_panels)
        panel = std::make_unique<CAlarmTabPanel>();
}

CAlarmTabs::~CAlarmTabs()
{
    for (auto& panel : m_panels)
        if (panel->GetSafeHwnd() != nullptr)
            panel->DestroyWindow();
    if (m_tabs->GetSafeHwnd() != nullptr)
        m_tabs->DestroyWindow();
}

int CAlarmTabs::OnCreate(LPCREATESTRUCT cs)
{
    if (CWqdWnd::OnCreate(cs) == -1)
        return -1;
    if (!m_tabs->Create(kAlarmTabStyle, CRect(0, 0, 0, 0), this, 0))
        return -1;
    m_tabs->ModifyStyleEx(0, WS_EX_CONTROLPARENT); // the keys walk into its tabs' windows
    // The object-search forms (each with its viewer) wait for their pages' first showing.
    for (size_t i = 0; i < m_panels.size(); ++i) {
        CAlarmTabPanel& panel = *m_panels[i];
        const bool made = i == 0 ? panel.CreateInTab(*m_tabs, kTabs[i].kind, m_tabs->Checker(), kTabs[i].caption)
                                 : panel.CreateInTabForLater(*m_tabs, kTabs[i].kind, m_tabs->Checker(), kTabs[i].caption);
        if (!made)
            return -1;
    }
    return 0;
}

void CAlarmTabs::OnSize(UINT type, int cx, int cy)
{
    CWqdWnd::OnSize(type, cx, cy);
    if (m_tabs->GetSafeHwnd() != nullptr)
        m_tabs->MoveWindow(0, 0, cx, cy);
}

void CAlarmTabs::OnShowWindow(BOOL show, UINT status)
{
    CWqdWnd::OnShowWindow(show, status);
    // The object-search pages follow the view (the strip shows only the selected page).
    const int selected = m_tabs->GetCurSel();
    if (selected == 1 || selected == 2) {
        CAlarmTabPanel& panel = *m_panels[static_cast<size_t>(selected)];
        if (show)
            panel.MakeWaitingForm(); // refreshed and reset with the others below
        panel.ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
    if (!show)
        return;
    for (auto& panel : m_panels)
        panel->RefreshForShowing();
}
