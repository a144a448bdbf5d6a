#pragma once

// The side panel of the alarm mode: three tabs (alarm, missing-object and foreign-object search
// conditions), each a search form over its button bar, on a strip that asks before it leaves a
// running object search. Showing the view resets every form made; the object-search forms are
// made when their pages are first shown.
//
// Thread: the user-interface thread only.

#include "TarselCommon/controls/CWqdWnd.h"

#include <array>
#include <memory>

class CAlarmTabPanel;
class CMyTabControl;

namespace wq {
class TarselBackground;
}

class CAlarmTabs : public CWqdWnd {
    DECLARE_MESSAGE_MAP()

public:
    explicit CAlarmTabs(wq::TarselBackground* controller);
    ~CAlarmTabs() override;

    CMyTabControl& Tabs() { return *m_tabs; }
    /** The panel of tab 0, 1 or 2. */
    CAlarmTabPanel& Panel(int tab) { return *m_panels[static_cast<size_t>(tab)]; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnShowWindow(BOOL show, UINT status);

private:
    std::unique_ptr<CMyTabControl> m_tabs;
    std::array<std::unique_ptr<CAlarmTabPanel>, 3> m_panels;
};
