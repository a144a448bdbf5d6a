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
    /**
     * As CreateInTab, but the form is made when the page is first shown (its tab picked, or the
     * view shown on it): a page not looked at costs its view's first showing nothing. Made
     * then, the form is refreshed and reset as the view's showing would have left it.
     */
    bool CreateInTabForLater(CXTPTabControl& strip, pelion::shell::SearchForm kind,
                             const std::shared_ptr<CConfirmChecker>& checker, const WCHAR* captionKey);
    /** The form that waits for the first showing is made now (nothing else: no refresh, no
     *  Reset); false when there was none waiting. */
    bool MakeWaitingForm();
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
    bool Place(CXTPTabControl& strip, const WCHAR* captionKey);
    void MakeForm(const pelion::shell::SearchFormMaker& maker);

    std::unique_ptr<CTabToolBar> m_bar;
    pelion::shell::SearchForm m_kind = pelion::shell::SearchForm::kAlarm;
    std::shared_ptr<CConfirmChecker> m_checker;
    /** The maker of a form not made yet (empty once made). */
    pelion::shell::SearchFormMaker m_waiting;
    CWnd* m_content = nullptr;
    std::function<void()> m_refresh;
};
