#pragma once

// Edits one recording schedule of a recorder: a date range (Date) or a weekly pattern painted in
// the weekly grid. A new schedule may take either kind; an existing one keeps its kind and shows
// only its own group (the weekly group moved up under the name). The catalogue stores the page
// into the schedule and sends it; date ranges cross as UTC texts, the grid's times of day are
// local.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/kit/CBasicPage.h"
#include "Pelion/settings/pages/CWeeklyScheduler.h"
#include "platform/mfc/Controls2.h"

#include <functional>
#include <optional>

namespace wq {
class CEleSchedule;
} // namespace wq

/** A date-time picker that tells its page when it takes the focus. */
class CSchedulePicker : public CDateTimeCtrl {
    DECLARE_MESSAGE_MAP()

public:
    std::function<void()> onFocus;

protected:
    afx_msg void OnSetFocus(CWnd* previous);
};

class CPageSchedule : public CBasicPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageSchedule(wq::TarselBackground* controller = nullptr);

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    /** Shows the schedule (a clone the catalogue owns; null keeps the controls) and clears the
     *  modified flag. */
    void ShowSchedule(wq::CEleSchedule* schedule);
    /** The name, its uniqueness on the recorder and the chosen kind's times; the first fault is
     *  shown in a message box. */
    bool Validate() override;
    /** Writes the name and the chosen kind with its times or entries into the schedule. */
    void StoreToSchedule(wq::CEleSchedule& schedule);
    void EnableControls(BOOL editable) override;
    /** False while a new schedule is shown. */
    bool IsReady() override { return !m_newSchedule; }

    CWeeklyScheduler& Grid() { return m_grid; }
    CDateTimeCtrl& StartPicker() { return m_start; }
    CDateTimeCtrl& EndPicker() { return m_end; }
    bool IsNewSchedule() const { return m_newSchedule; }
    /** The clock the date checks compare with (tests give their own). */
    void SetClock(std::function<CTime()> now) { m_now = std::move(now); }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnDateClicked();
    afx_msg void OnWeeklyClicked();
    afx_msg void OnNameChanged();
    afx_msg void OnPickerChanged(NMHDR* header, LRESULT* result);
    /** The recorder's template list was read again: a shown schedule that is no longer on it
     *  was deleted there (by another workstation); the page says so and saving creates it anew. */
    afx_msg LRESULT OnScheduleUpdate(WPARAM, LPARAM);
    afx_msg void OnDestroy();

private:
    bool IsDateChosen() const;
    void ShowDateGroup(bool show);
    void ShowWeeklyGroup(bool show);
    /** The picker's value as a moment; none when it holds none. */
    std::optional<CTime> PickerMoment(const CDateTimeCtrl& picker) const;
    void SetPicker(CDateTimeCtrl& picker, CTime moment);
    /** Moves the weekly group box and the grid's placeholder (with the grid) to these tops. */
    void PlaceWeeklyGroup(int groupTop, int placeTop);

    CWeeklyScheduler m_grid;
    CSchedulePicker m_start;
    CSchedulePicker m_end;
    wq::CEleSchedule* m_schedule = nullptr;
    bool m_newSchedule = false;
    bool m_registered = false;
    CRect m_weeklyGroupPlace; //< as the template places them
    CRect m_gridPlace;
    std::function<CTime()> m_now;
};
