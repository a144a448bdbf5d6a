#pragma once

// The alarm notices over the main frame: a pop-up per new alarm, stacked above the ones still
// open, at most kShown at a time (the newest counts the alarms that came while they show: "and N
// more"), closed by their button, a click on the text or their time, and deleted once the
// toolkit is done with them.
//
// User-interface thread only.

#include "platform/afx/CString.h"
#include "platform/mfc/MfcTypes.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class CWnd;
class CXTPPopupControl;

namespace pelion {

class AlarmNotices {
public:
    /** Notices on the screen at most: the newest counts the alarms beyond. */
    static constexpr size_t kShown = 3;

    /** Notices over `owner` (their parent, on its monitor). */
    explicit AlarmNotices(CWnd& owner);
    ~AlarmNotices();
    AlarmNotices(const AlarmNotices&) = delete;
    AlarmNotices& operator=(const AlarmNotices&) = delete;

    /** A notice with this text, or one more counted on the newest when kShown are open. */
    void Show(const CString& text);
    /** The toolkit's notification of a notice (XTPWM_POPUPCONTROL_NOTIFY): `alarmClicked` when
     *  the text of one that names an alarm was clicked. A notice that closed is kept until Reap,
     *  which the owner runs from a message it posts itself (`reap`): the control still reports
     *  from its own code. */
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam, const std::function<void()>& alarmClicked,
                     const std::function<void()>& reap);
    void Reap();

    size_t OpenCount() const { return m_open.size(); }
    const CXTPPopupControl* At(size_t index) const;

private:
    /** The newest notice tells how many alarms came without one. */
    void ShowMore();

    CWnd& m_owner;
    std::vector<std::unique_ptr<CXTPPopupControl>> m_open;
    std::vector<std::unique_ptr<CXTPPopupControl>> m_closed;
    int m_more = 0;              //< alarms that came while kShown notices were open
    POINT m_lastPosition{-1, -1}; //< where the operator last moved one (bottom right)
};

} // namespace pelion
