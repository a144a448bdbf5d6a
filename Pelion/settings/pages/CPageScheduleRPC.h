#pragma once

// Edits the schedule of one power action of a recorder (0 restart the service, 1 reboot, 2 shut
// down): off, once at a date and time, weekly on chosen days, or monthly on a chosen day. Each
// action owns three templates on the recorder (once, weekly, monthly); the page edits the one of
// the chosen mode and records which is active in the recorder's remote-control settings. The
// once moment crosses as a UTC text, the recurring times of day as local times.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/kit/CBasicPage.h"
#include "Pelion/settings/catalog/CatalogueTable.h"
#include "platform/mfc/Controls2.h"

#include <array>
#include <functional>
#include <optional>

namespace wq {
class CEleSchedule;
class CEleVantor;
} // namespace wq

class CPageScheduleRPC : public CBasicPage {
    DECLARE_MESSAGE_MAP()

public:
    /** The modes, in the order of their buttons. */
    enum class Mode { None = 0, Disabled, Once, Weekly, Monthly };

    explicit CPageScheduleRPC(wq::TarselBackground* controller = nullptr);

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    /** Shows the action's schedules (`list`: its once, weekly and monthly templates) and the
     *  recorder's choice for the action; clears the modified flag. */
    void ShowSchedules(wq::CEleSchedule* schedule, const pelion::settings::ElementList& list);
    /** A weekday in the weekly mode and a once moment still to come; the first fault is shown. */
    bool Validate() override;
    /** Writes the chosen mode's template into the schedule (Disabled leaves it). */
    void StoreToSchedule(wq::CEleSchedule& schedule);
    /** Writes the action's schedule id ("0" when off) into the recorder's remote-control
     *  settings; nothing without a chosen mode. */
    void StoreRecorderChoice(wq::CEleVantor& recorder);
    void EnableControls(BOOL editable) override;

    Mode ChosenMode() const;
    /** Clicks a mode's button: it alone is checked and only its group is enabled. */
    void ChooseMode(Mode mode);
    int Action() const { return m_action; }
    CDateTimeCtrl& Picker(int id);
    /** The clock the once check compares with (tests give their own). */
    void SetClock(std::function<CTime()> now) { m_now = std::move(now); }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnModeClicked(UINT id);
    afx_msg void OnDayClicked(UINT id);
    afx_msg void OnMonthDayChanged();
    afx_msg void OnPickerChanged(NMHDR* header, LRESULT* result);

private:
    std::optional<CTime> OnceMoment();
    std::array<bool, 7> TickedDays() const;

    CDateTimeCtrl m_onceTime;
    CDateTimeCtrl m_onceDate;
    CDateTimeCtrl m_weeklyTime;
    CDateTimeCtrl m_monthlyTime;
    CString m_onceId;
    CString m_weeklyId;
    CString m_monthlyId;
    std::array<CString, 7> m_remote; //< the recorder's remote-control texts, config_id first
    int m_action = 0;
    wq::CEleSchedule* m_schedule = nullptr;
    std::function<CTime()> m_now;
};
