#pragma once

// The side panel of the main frame's left pane: one view per working mode, one shown at a time.
// Mode 1 shows the watching trees (camera, map), mode 2 the configuration trees (device,
// storage, system) with their bars, mode 3 the alarm search tabs and mode 4 the event-log
// search tab.
//
// Thread: the user-interface thread only.

#include "TarselCommon/controls/CWqdWnd.h"

#include <array>
#include <memory>

class CAlarmTabs;
class CEventLogTabs;
class CTreeTabs;
class CWnd;
class TreeViewHost;

namespace wq {
class TarselBackground;
}

class CTabContainer : public CWqdWnd {
    DECLARE_MESSAGE_MAP()

public:
    /** The configuration trees with both bars; the watching trees with the search bar only. */
    static constexpr int kConfigurationTrees = 0x67;
    static constexpr int kWatchingTrees = 0x9A;

    CTabContainer(wq::TarselBackground* controller, TreeViewHost* host);
    ~CTabContainer() override;

    /** Shows the view of the working mode (1 to 4); other modes change nothing. */
    void SwitchMode(int mode);
    /** The frame's initial update: the trees are filled. */
    void InitialUpdate();

    CTreeTabs& ConfigurationTrees() { return *m_first; }
    CTreeTabs& WatchingTrees() { return *m_second; }
    /** The search tabs of the alarm and event-log modes, made when first asked for (or shown). */
    CAlarmTabs& AlarmTabs();
    CEventLogTabs& EventLogTabs();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);

private:
    /** The four views in the order they are made: the first and second trees, alarm, event log. */
    std::array<CWnd*, 4> Views() const;
    /** Makes a view over the client area (`shown`: WS_VISIBLE or 0) unless it exists; false when
     *  it cannot be made (or the container is not). */
    bool MakeView(CWnd* view, DWORD shown);

    std::unique_ptr<CTreeTabs> m_first;
    std::unique_ptr<CTreeTabs> m_second;
    std::unique_ptr<CAlarmTabs> m_alarm;
    std::unique_ptr<CEventLogTabs> m_eventLog;
    CFont m_lateFonts[2]; //< of the alarm and event-log views, made after the others
};
