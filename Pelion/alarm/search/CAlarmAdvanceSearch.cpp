/*
 * Runs the alarm search form: it moves conditions between the controls and an
 * AlarmSearchConditions value, while the rules themselves live in the pelion::alarm functions. A
 * click reads all controls, applies the rule, and sets which controls are enabled. Search reads
 * them again, moves untouched end times up to now, builds the criteria and either shows the
 * refusal or starts a query on the chosen recorders. The two remembered reset ends link Reset and
 * Search, and must hold exactly what the pickers return.
 */
#include "Pelion/alarm/search/CAlarmAdvanceSearch.h"

#include "Pelion/alarm/resources/Resource.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/event/dialogs/CDlgQueryWaiting.h"
#include "Pelion/event/helpers/SearchPickers.h"
#include "Pelion/shell/trees/TreeMessages.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/units/CVantorUnit.h"

using namespace pelion::alarm::res;
using pelion::alarm::AlarmSearchConditions;

// The two registered messages carry the Search and Reset buttons, which lie outside this dialog.
// Status has a handler of its own because ticking it also changes another condition; the other
// boxes only change which controls are enabled.
BEGIN_MESSAGE_MAP(CAlarmAdvanceSearch, CWqdDialog)
    ON_WM_CLOSE()
    ON_REGISTERED_MESSAGE(wm_PELION_MSG_ALARM_BUTTON_SEARCH, &CAlarmAdvanceSearch::OnSearchButton)
    ON_REGISTERED_MESSAGE(wm_PELION_MSG_ALARM_BUTTON_RESET, &CAlarmAdvanceSearch::OnResetButton)
    ON_BN_CLICKED(IDC_AS_STATUS_CHECK, &CAlarmAdvanceSearch::OnStatusCheck)
    ON_BN_CLICKED(IDC_AS_PRIORITY_CHECK, &CAlarmAdvanceSearch::OnConditionCheck)
    ON_BN_CLICKED(IDC_AS_TRIGGER_CHECK, &CAlarmAdvanceSearch::OnConditionCheck)
    ON_BN_CLICKED(IDC_AS_COMPLETED_CHECK, &CAlarmAdvanceSearch::OnConditionCheck)
    ON_BN_CLICKED(IDC_AS_RULE_CHECK, &CAlarmAdvanceSearch::OnConditionCheck)
    ON_BN_CLICKED(IDC_AS_SOURCE_CHECK, &CAlarmAdvanceSearch::OnConditionCheck)
    ON_BN_CLICKED(IDC_AS_DESCRIPTION_CHECK, &CAlarmAdvanceSearch::OnConditionCheck)
    ON_CBN_SELCHANGE(IDC_AS_RECORDER, &CAlarmAdvanceSearch::OnRecorderChanged)
END_MESSAGE_MAP()

namespace {

// The position is what counts: it becomes statusEntry, which StatusRequestWord turns into the
// request word. Reordering these texts means reordering its cases.
constexpr const WCHAR* kStatusEntries[] = {u"@#ACTIVE@@1-3-090219", u"@#PENDING@@1-3-090219",
                                           u"@#COMPLETE@@1-3-090219"};

// The condition check boxes and the edits, with the conditions they hold.
constexpr std::pair<int, bool AlarmSearchConditions::*> kChecks[] = {
    {IDC_AS_STATUS_CHECK, &AlarmSearchConditions::status},
    {IDC_AS_PRIORITY_CHECK, &AlarmSearchConditions::priority},
    {IDC_AS_TRIGGER_CHECK, &AlarmSearchConditions::triggerTime},
    {IDC_AS_COMPLETED_CHECK, &AlarmSearchConditions::completedTime},
    {IDC_AS_RULE_CHECK, &AlarmSearchConditions::ruleName},
    {IDC_AS_SOURCE_CHECK, &AlarmSearchConditions::source},
    {IDC_AS_DESCRIPTION_CHECK, &AlarmSearchConditions::description},
};
// ReadConditions and WriteConditions both walk these tables, so an entry added here is read and
// written alike; its enabled state still has to be set in ApplyStates.
constexpr std::pair<int, CString AlarmSearchConditions::*> kEdits[] = {
    {IDC_AS_RULE, &AlarmSearchConditions::ruleNameText},
    {IDC_AS_SOURCE, &AlarmSearchConditions::sourceText},
    {IDC_AS_DESCRIPTION, &AlarmSearchConditions::descriptionText},
};

COleDateTime TimeOf(const CDateTimeCtrl& picker)
{
    SYSTEMTIME time{};
    picker.GetTime(&time);
    return COleDateTime(time);
}

void SetTimeOf(CDateTimeCtrl& picker, const COleDateTime& value)
{
    SYSTEMTIME time{};
    value.GetAsSystemTime(time);
    picker.SetTime(&time);
}

// Gives an empty text when nothing is selected; BuildCriteria then compares that priority as 0.
CString Selected(const CComboBox& box)
{
    CString text;
    if (box.GetCurSel() >= 0)
        box.GetLBText(box.GetCurSel(), text);
    return text;
}

void Select(CComboBox& box, const CString& text)
{
    // The search starts at the top of the list and needs the whole text to match. With entries "0"
    // to "9", "5" selects index 5, and a text not in the list falls back to index 0.
    const int found = box.FindStringExact(-1, text);
    box.SetCurSel(found >= 0 ? found : 0);
}

} // namespace

// The recorder choice gets its settings here, among them a test that accepts a unit only while it
// is logged on.
CAlarmAdvanceSearch::CAlarmAdvanceSearch(CWnd* parent, wq::TarselBackground* kernel)
    : AlarmDialog(IDD_ALARM_SEARCH, parent),
      m_choice({u"ALARM_SEARCH", [](const wq::CVantorUnit& unit) { return unit.m_loggedOn; }, u"@#All@@1-3-090219",
                u"@#Nvr is not connected@@2-3-090219"},
               kernel)
{
}

BOOL CAlarmAdvanceSearch::Create(CWnd* parent) { return AlarmDialog::Create(IDD_ALARM_SEARCH, parent); }

void CAlarmAdvanceSearch::DoDataExchange(CDataExchange* dx)
{
    // DDX_Control ties each member to its window, so the members can be used only after this
    // exchange has run.
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_AS_RECORDER, m_recorders);
    DDX_Control(dx, IDC_AS_STATUS, m_status);
    DDX_Control(dx, IDC_AS_PRIORITY_FROM, m_priorityFrom);
    DDX_Control(dx, IDC_AS_PRIORITY_TO, m_priorityTo);
    DDX_Control(dx, IDC_AS_TRIGGER_START, m_triggerStart);
    DDX_Control(dx, IDC_AS_TRIGGER_END, m_triggerEnd);
    DDX_Control(dx, IDC_AS_COMPLETED_START, m_completedStart);
    DDX_Control(dx, IDC_AS_COMPLETED_END, m_completedEnd);
}

BOOL CAlarmAdvanceSearch::OnInitDialog()
{
    // Has to come first: in MFC the base call runs the data exchange that attaches the combo boxes
    // and pickers used below.
    CWqdDialog::OnInitDialog();
    pelion::TranslateDialog(this);
    m_choice.Fill(m_recorders, false);
    m_recorders.SetCurSel(0);
    for (const WCHAR* entry : kStatusEntries)
        m_status.AddString(pelion::Trans(entry));
    // Filled in ascending order, so an entry's index equals its number.
    for (int i = 0; i <= 9; ++i) {
        CString number;
        number.Format(u"%d", i);
        m_priorityFrom.AddString(number);
        m_priorityTo.AddString(number);
    }
    for (CDateTimeCtrl* picker : {&m_triggerStart, &m_triggerEnd, &m_completedStart, &m_completedEnd})
        pelion::event::SetupSearchPicker(*picker);
    // The trigger time is the one condition ticked from the start.
    WriteConditions(AlarmSearchConditions{});
    // Reset reads the ticks back and leaves the trigger tick as it finds it, so it depends on the
    // conditions written just before.
    Reset();
    pelion::ApplySkinToWindow(this);
    return TRUE;
}

void CAlarmAdvanceSearch::RefreshRecorders() { m_choice.Refresh(m_recorders); }

void CAlarmAdvanceSearch::SetSearchButton(CWnd* button)
{
    m_searchButton = button;
    // The button arrives after the form's first Reset, when ApplyStates had no button to set, so
    // its state is set here. More than one entry is the same threshold ControlStates uses. Null is
    // accepted and detaches the button.
    if (m_searchButton != nullptr)
        m_searchButton->EnableWindow(m_recorders.GetSafeHwnd() != nullptr && m_recorders.GetCount() > 1);
}

AlarmSearchConditions CAlarmAdvanceSearch::ReadConditions()
{
    AlarmSearchConditions c;
    for (const auto& [id, flag] : kChecks)
        c.*flag = IsDlgButtonChecked(id) == BST_CHECKED;
    // GetCurSel returns -1 without a selection; that is read as entry 0, ACTIVE.
    c.statusEntry = std::max(0, m_status.GetCurSel());
    c.priorityFrom = Selected(m_priorityFrom);
    c.priorityTo = Selected(m_priorityTo);
    c.triggerStart = TimeOf(m_triggerStart);
    c.triggerEnd = TimeOf(m_triggerEnd);
    c.completedStart = TimeOf(m_completedStart);
    c.completedEnd = TimeOf(m_completedEnd);
    for (const auto& [id, text] : kEdits)
        GetDlgItemText(id, c.*text);
    return c;
}

// In Win32, setting a check box or a combo selection from code sends no click or selection
// notification. The handlers therefore do not run again, and a caller that changes ticks has to
// call ApplyStates itself.
void CAlarmAdvanceSearch::WriteConditions(const AlarmSearchConditions& c)
{
    for (const auto& [id, flag] : kChecks)
        CheckDlgButton(id, c.*flag ? BST_CHECKED : BST_UNCHECKED);
    m_status.SetCurSel(c.statusEntry);
    Select(m_priorityFrom, c.priorityFrom);
    Select(m_priorityTo, c.priorityTo);
    SetTimeOf(m_triggerStart, c.triggerStart);
    SetTimeOf(m_triggerEnd, c.triggerEnd);
    SetTimeOf(m_completedStart, c.completedStart);
    SetTimeOf(m_completedEnd, c.completedEnd);
    for (const auto& [id, text] : kEdits)
        SetDlgItemText(id, c.*text);
}

void CAlarmAdvanceSearch::Enable(int id, bool on)
{
    // An identifier without a control is skipped.
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(on);
}

void CAlarmAdvanceSearch::ApplyStates(const AlarmSearchConditions& c)
{
    // The recorder count is taken from the list at this moment, so the states reflect the entries
    // it holds when a condition changes.
    const pelion::alarm::SearchControlStates s = pelion::alarm::ControlStates(c, m_recorders.GetCount());
    Enable(IDC_AS_RECORDER, s.recorderList);
    // Completed Time is left out of this loop because it has a state of its own, off while Status
    // is ticked.
    for (int id : {IDC_AS_STATUS_CHECK, IDC_AS_PRIORITY_CHECK, IDC_AS_TRIGGER_CHECK, IDC_AS_RULE_CHECK})
        Enable(id, s.checks);
    Enable(IDC_AS_COMPLETED_CHECK, s.completedCheck);
    Enable(IDC_AS_STATUS, s.statusList);
    Enable(IDC_AS_PRIORITY_FROM, s.priorityLists);
    Enable(IDC_AS_PRIORITY_TO, s.priorityLists);
    Enable(IDC_AS_TRIGGER_START, s.triggerPickers);
    Enable(IDC_AS_TRIGGER_END, s.triggerPickers);
    Enable(IDC_AS_COMPLETED_START, s.completedPickers);
    Enable(IDC_AS_COMPLETED_END, s.completedPickers);
    Enable(IDC_AS_RULE, s.ruleNameEdit);
    Enable(IDC_AS_SOURCE_CHECK, s.checks);
    Enable(IDC_AS_SOURCE, s.sourceEdit);
    Enable(IDC_AS_DESCRIPTION_CHECK, s.checks);
    Enable(IDC_AS_DESCRIPTION, s.descriptionEdit);
    // These groups have no states of their own: the first follows the rule name, the second the
    // source.
    for (int id : {IDC_AS_ADD1, IDC_AS_REMOVE1, IDC_AS_LIST1})
        Enable(id, s.ruleNameEdit);
    for (int id : {IDC_AS_ADD2, IDC_AS_REMOVE2, IDC_AS_LIST2})
        Enable(id, s.sourceEdit);
    if (m_searchButton != nullptr)
        m_searchButton->EnableWindow(s.searchButton);
}

void CAlarmAdvanceSearch::Reset()
{
    AlarmSearchConditions c = ReadConditions();
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // Today's local midnight. A reset at 14:20:35 sets both starts to 00:00:00 and both ends to
    // 14:20:35.
    const COleDateTime midnight(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
    c = pelion::alarm::ResetConditions(c, midnight, now);
    WriteConditions(c);
    // As the pickers hold them (to the second).
    const AlarmSearchConditions shown = ReadConditions();
    // Taken from the pickers and not from now: EndsFollowingNow tests for equality, and a fraction
    // of a second lost in the picker would make an untouched end look like one the operator
    // picked.
    m_resetTriggerEnd = shown.triggerEnd;
    m_resetCompletedEnd = shown.completedEnd;
    m_recorders.SetCurSel(0);
    ApplyStates(c);
}

void CAlarmAdvanceSearch::OnStatusCheck()
{
    // Status and Completed Time exclude each other.
    const AlarmSearchConditions c = pelion::alarm::SetStatus(ReadConditions(), IsDlgButtonChecked(IDC_AS_STATUS_CHECK) == BST_CHECKED);
    WriteConditions(c);
    ApplyStates(c);
}

void CAlarmAdvanceSearch::OnConditionCheck() { ApplyStates(ReadConditions()); }

void CAlarmAdvanceSearch::OnRecorderChanged() { m_choice.CheckChosen(this, m_recorders); }

LRESULT CAlarmAdvanceSearch::OnSearchButton(WPARAM, LPARAM)
{
    Search();
    return 0;
}

LRESULT CAlarmAdvanceSearch::OnResetButton(WPARAM, LPARAM)
{
    Reset();
    return 0;
}

// Enter starts a search. The base handler, which in MFC ends the dialog, is not called, so the
// form stays open.
void CAlarmAdvanceSearch::OnOK() { Search(); }

void CAlarmAdvanceSearch::Search()
{
    const AlarmSearchConditions read = ReadConditions();
    const AlarmSearchConditions c = pelion::alarm::EndsFollowingNow(read, m_resetTriggerEnd, m_resetCompletedEnd,
                                                                   COleDateTime::GetCurrentTime());
    // An end differs only if it was untouched since the last reset or search and the clock has
    // moved on. With both ends picked by the operator, the controls are left alone.
    if (c.triggerEnd != read.triggerEnd || c.completedEnd != read.completedEnd) {
        // The pickers show the ends searched up to, and keep following the clock.
        WriteConditions(c);
        const AlarmSearchConditions shown = ReadConditions();
        // Remembers the new ends as the pickers return them, so the next search recognises them as
        // untouched and moves them again.
        m_resetTriggerEnd = shown.triggerEnd;
        m_resetCompletedEnd = shown.completedEnd;
    }
    const pelion::alarm::AlarmSearchCriteria criteria = pelion::alarm::BuildCriteria(c);
    if (criteria.refusal != pelion::alarm::SearchRefusal::None) {
        wq::_MessageBox::Show(this, pelion::alarm::RefusalMessage(criteria.refusal), MB_OK);
        // Leaves before any recorder is asked; the conditions stay on the form for correction.
        return;
    }
    const CStringArray addresses = m_choice.Targets(m_recorders);
    // FieldCount is 10, so the copy fills this array exactly. std::copy does not check the
    // target's size, so a new field needs both sizes changed together.
    std::array<CString, 10> fields;
    std::copy(criteria.fields.begin(), criteria.fields.end(), fields.begin());
    // The lambda refers to the local addresses and fields, so it is valid only until Search
    // returns.
    m_choice.RunQuery([&](CDlgQueryWaiting& dialog) { dialog.SetAlarmQuery(addresses, fields); });
}
