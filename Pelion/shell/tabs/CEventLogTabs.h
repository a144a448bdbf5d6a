#pragma once

// The side panel of the event-log mode: one tab with the event-log search form over its button
// bar. Showing the view resets the form.
//
// Thread: the user-interface thread only.

#include "TarselCommon/controls/CWqdWnd.h"

#include <memory>

class CAlarmTabPanel;
class CWqdTabControl;

class CEventLogTabs : public CWqdWnd {
    DECLARE_MESSAGE_MAP()

public:
    CEventLogTabs();
    ~CEventLogTabs() override;

    CWqdTabControl& Tabs() { return *m_tabs; }
    CAlarmTabPanel& Panel() { return *m_panel; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnShowWindow(BOOL show, UINT status);

private:
    std::unique_ptr<CWqdTabControl> m_tabs;
    std::unique_ptr<CAlarmTabPanel> m_panel;
};
