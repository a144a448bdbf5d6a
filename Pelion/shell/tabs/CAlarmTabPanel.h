#pragma once

// One page of the alarm and event-log side tabs: its search form above and the button bar 35
// pixels high along the bottom. The panel owns the form once it is given.
//
// Thread: the user-interface thread only.

#include "platform/mfc/MessageMap.h"
#include "platform/mfc/Wnd.h"

#include "Pelion/shell/tabs/SearchForms.h"

#include <functional>
#include <memory>

class CTabToolBar;
class CXTPTabControl;

class CAlarmTabPanel : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kBarHeight = 35;

    CAlarmTabPanel();
    ~CAlarmTabPanel() override;

    /**
     * Creates the panel on the strip, has the program's maker put the form of the kind on it
     * (without a maker the bar gets its search group with no receiver, over an empty page) and
     * inserts it as the next tab with the translated caption. False when a window fails.
     */
    bool CreateInTab(CXTPTabControl& strip, pelion::shell::SearchForm kind,
                     const std::shared_ptr<CConfirmChecker>& checker, const WCHAR* captionKey);
    /** The view is being shown: the form refreshes itself, then the bar clicks its Reset. */
    void RefreshForShowing();

    CTabToolBar& Bar() { return *m_bar; }
    /** The form above the bar; the panel deletes it. Null: an empty page. */
    void SetContent(CWnd* content);
    CWnd* Content() const { return m_content; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnShowWindow(BOOL show, UINT status);

private:
    std::unique_ptr<CTabToolBar> m_bar;
    CWnd* m_content = nullptr;
    std::function<void()> m_refresh;
};
