#pragma once

// The drop-down list of a recorder's recording schedules: every template that is not a remote
// power schedule, and the built-in "disable" one ("0"). The edit button beside it is enabled
// only while an editable schedule is selected ("0" and the all-week "1" are not), and the list
// follows the recorder's template list as the controller reads it again, selecting a schedule
// its owner just created by name.
//
//     CScheduleCombo schedules;             // attached to the dialog's list
//     schedules.Initialize(unit, &editButton, controller);
//     schedules.SelectScheduleById(rule.schedule, true);
//
// Thread: the user-interface thread only.

#include "platform/mfc/Controls.h"

#include <memory>
#include <vector>

namespace wq {
class CEleSchedule;
class CVantorUnit;
class TarselBackground;
} // namespace wq

class CScheduleCombo : public CComboBox {
    DECLARE_MESSAGE_MAP()

public:
    CScheduleCombo() = default;
    ~CScheduleCombo() override;

    /** Fills the list from the unit's schedules, selects "0" and follows the template list of
     *  `controller` (the process's when null) from now on. */
    void Initialize(wq::CVantorUnit* unit, CWnd* editButton, wq::TarselBackground* controller = nullptr);
    /** Stores whether editing is allowed; then, when a schedule is selected, selects the one of
     *  that id (ignoring case). An id no item has leaves the selection alone. */
    void SelectScheduleById(const CString& id, bool editAllowed);
    void SelectSchedule0();
    void SelectSchedule1();
    /** The selected schedule's id; empty when none is selected. */
    CString GetSelectedScheduleId() const;
    /** The selected schedule (a copy the list holds until its next refresh); null for none. */
    wq::CEleSchedule* GetSelectedSchedule() const;
    /** The name of a schedule to select at the next refresh (the one the owner just created). */
    void AssignStringMember(const CString& name) { m_pendingName = name; }
    /** The edit button's state for the selection. */
    void OnSelChange();

protected:
    afx_msg BOOL OnSelChangeReflect();
    afx_msg LRESULT OnScheduleUpdate(WPARAM, LPARAM);
    afx_msg void OnDestroy();

private:
    /** Fresh copies of the unit's schedules into the list; `visit(item, schedule)` per item. */
    template <class Visit>
    void Fill(wq::CVantorUnit& unit, Visit visit);
    const wq::CEleSchedule* SelectedOrNull() const;
    void Unsubscribe();

    std::vector<std::shared_ptr<wq::CEleSchedule>> m_schedules; //< item data indexes this
    CString m_recorderAddress;
    CWnd* m_editButton = nullptr;
    CString m_pendingName;
    int m_allWeekIndex = -1;
    int m_disableIndex = -1;
    bool m_editAllowed = false;
    wq::TarselBackground* m_controller = nullptr;
    bool m_registered = false;
};

/** The drop-down list of one power action's schedules of a recorder (0 restart the service, 1
 *  reboot, 2 shut down): the power schedules whose names hold the action's keyword. Nothing is
 *  selected until the owner selects the recorder's choice; the edit button is enabled while a
 *  schedule other than "0" is selected. The list follows the recorder's template list and keeps
 *  its selection when the schedule is listed again.
 *
 *  Thread: the user-interface thread only. */
class CScheduleComboRPC : public CComboBox {
    DECLARE_MESSAGE_MAP()

public:
    explicit CScheduleComboRPC(int action) : m_action(action) {}
    ~CScheduleComboRPC() override;

    void Initialize(wq::CVantorUnit* unit, CWnd* editButton, wq::TarselBackground* controller = nullptr);
    /** Stores whether editing is allowed; then selects the first schedule of that id (any case). */
    void SelectScheduleById(const CString& id, bool editAllowed);
    /** The selected schedule's id; "0" when none is selected. */
    CString GetSelectedScheduleId() const;
    /** The selected schedule, selecting the first when none is; null for an empty list. */
    wq::CEleSchedule* GetSelectedSchedule();
    /** The listed schedules in list order (valid until the next refresh). */
    std::vector<wq::CEleSchedule*> GetListedSchedules() const { return m_listed; }
    int Action() const { return m_action; }
    void OnSelChange();

protected:
    afx_msg BOOL OnSelChangeReflect();
    afx_msg LRESULT OnScheduleUpdate(WPARAM, LPARAM);
    afx_msg void OnDestroy();

private:
    void Fill(wq::CVantorUnit& unit);
    const wq::CEleSchedule* SelectedOrNull() const;
    void Unsubscribe();

    std::vector<std::shared_ptr<wq::CEleSchedule>> m_schedules; //< item data indexes this
    CString m_recorderAddress;
    CWnd* m_editButton = nullptr;
    bool m_editAllowed = false;
    const int m_action;
    std::vector<wq::CEleSchedule*> m_listed;
    wq::TarselBackground* m_controller = nullptr;
    bool m_registered = false;
};
