/*
 * Copies a recorder element's basic settings into a dialog page and back. LoadFromRecorder keeps
 * its own copies of the network devices and quality levels, because the combo boxes hold just
 * names and a selected index is turned back into an address or a level id through them. The three
 * power actions share one index, 0 to 2, across kBasicPowerActions, the schedule lists and their
 * handlers. Validate has to accept the typed text before SaveToRecorder, which turns it into
 * numbers without refusing any. UpdateDependents works out which dependent controls are enabled
 * and has to follow each change of the boxes or schedules it reads.
 */
#include "Pelion/settings/recorder/CPageVantorBasicSetting.h"

#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/kit/CScheduleCombo.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/recorder/RecorderPageRules.h"
#include "Pelion/settings/recorder/RecorderResource.h"
#include "Pelion/settings/recorder/RecorderResources.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/mfc/Gdi.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::recorder;

namespace {

constexpr UINT kBasicErrorBox = 16;            // MB_ICONERROR
constexpr UINT kBasicQuestionBox = 0x04 | 0x30; // MB_YESNO | MB_ICONWARNING

/** One remote power action (in the lists' order of actions): its list, its edit button and the
 *  recorder's field of its schedule. */
struct BasicPowerAction {
    int list;
    int edit;
    // The recorder's field is reached through a pointer to member, so the loops that load and save
    // need no case for each action.
    CString wq::CEleVantor::*field;
};
// The row number is also the index into powerLists and the action number given to each list's
// constructor, so the order here and there must stay the same.
const BasicPowerAction kBasicPowerActions[] = {
    {IDC_BASIC_RESTART_SCHEDULE, IDC_BASIC_RESTART_EDIT, &wq::CEleVantor::restart_service_sched_id},
    {IDC_BASIC_REBOOT_SCHEDULE, IDC_BASIC_REBOOT_EDIT, &wq::CEleVantor::reboot_sched_id},
    {IDC_BASIC_SHUTDOWN_SCHEDULE, IDC_BASIC_SHUTDOWN_EDIT, &wq::CEleVantor::turn_off_sched_id},
};

/** The controls that follow the page's editable flag (the address, mask, gateway and port edits
 *  are always disabled; the power edit buttons follow their lists too). */
constexpr int kBasicEditable[] = {IDC_BASIC_NAME,      IDC_BASIC_NAME_LABEL, IDC_BASIC_INTERFACE, IDC_BASIC_QUALITY,
                                  IDC_BASIC_SYNC,      IDC_BASIC_ACK_DAYS,   IDC_BASIC_ACK_COUNT, IDC_BASIC_RECYCLE,
                                  IDC_BASIC_PTZ_LOG,   IDC_BASIC_ACK_LINE,   IDC_BASIC_RECYCLE_LINE,
                                  IDC_BASIC_REMOTE_LINE, IDC_BASIC_PTZ_LINE, IDC_BASIC_RESTART_SCHEDULE,
                                  IDC_BASIC_REBOOT_SCHEDULE, IDC_BASIC_SHUTDOWN_SCHEDULE};
// Disabled edits still hold text: Validate and SaveToRecorder read the two ports from them.
constexpr int kBasicAlwaysDisabled[] = {IDC_BASIC_ADDRESS, IDC_BASIC_MASK, IDC_BASIC_GATEWAY, IDC_BASIC_STREAM_PORT,
                                        IDC_BASIC_COMM_PORT};

// Anything but "Y" or "y", an empty field included, means no.
bool BasicIsYes(const CString& text) { return text.CompareNoCase(u"Y") == 0; }

// Reads the leading digits and stops at the first other character: "12ab" gives 12, while "", "-5"
// and " 7" give 0.
int BasicNumber(const CString& text)
{
    // The bound keeps the result within an int: a further digit is taken only while value is below
    // 100000000, so the largest result is 999999999. "1234567890" stops after nine digits at
    // 123456789.
    int value = 0;
    for (int i = 0; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9' && value < 100000000; ++i)
        value = value * 10 + (text[i] - u'0');
    return value;
}

} // namespace

struct CPageVantorBasicSetting::Impl {
    CComboBox interfaces, quality, ackDays, ackCount;
    /** By action: 0 restart the service, 1 reboot, 2 shut down. */
    std::array<std::unique_ptr<CScheduleComboRPC>, 3> powerLists{std::make_unique<CScheduleComboRPC>(0),
                                                                 std::make_unique<CScheduleComboRPC>(1),
                                                                 std::make_unique<CScheduleComboRPC>(2)};
    // In the order of the interface list, so that its selected index finds the device.
    std::vector<wq::VantorNetDevice> devices;
    // In the order of the quality list; SaveToRecorder takes the id of the level from here.
    std::vector<wq::VantorQualityLevel> levels;
};

BEGIN_MESSAGE_MAP(CPageVantorBasicSetting, CBasicPage)
END_MESSAGE_MAP()

CPageVantorBasicSetting::CPageVantorBasicSetting(wq::TarselBackground* controller)
    : CBasicPage(IDD_RECORDER_BASIC, controller), m_impl(std::make_unique<Impl>())
{
}

// Impl is complete only in this file, which is where its deletion has to be compiled.
CPageVantorBasicSetting::~CPageVantorBasicSetting() = default;

BOOL CPageVantorBasicSetting::Create(UINT templateId, CWnd* parent)
{
    wq::mfc::ResourceScope scope(RecorderPagesModule());
    return CBasicPage::Create(templateId, parent);
}

BOOL CPageVantorBasicSetting::OnInitDialog()
{
    CBasicPage::OnInitDialog();
    OnInitDone();
    // The combo boxes are attached here, before LoadFromRecorder can fill them.
    m_impl->interfaces.SubclassDlgItem(IDC_BASIC_INTERFACE, this);
    m_impl->quality.SubclassDlgItem(IDC_BASIC_QUALITY, this);
    m_impl->ackDays.SubclassDlgItem(IDC_BASIC_ACK_DAYS, this);
    m_impl->ackCount.SubclassDlgItem(IDC_BASIC_ACK_COUNT, this);
    // Pairs each schedule list with the control in the same row of the table.
    for (size_t i = 0; i < m_impl->powerLists.size(); ++i)
        m_impl->powerLists[i]->SubclassDlgItem(kBasicPowerActions[i].list, this);
    // Five characters are enough for the highest port, 65535. The limit holds for typing, not for
    // text set by the program.
    for (const int id : {IDC_BASIC_STREAM_PORT, IDC_BASIC_COMM_PORT})
        GetDlgItem(id)->SendMessage(EM_LIMITTEXT, 5);
    // Three characters allow at most 999 days to be typed.
    GetDlgItem(IDC_BASIC_KEEP_DAYS)->SendMessage(EM_LIMITTEXT, 3);
    for (const WCHAR* days : {u"3", u"5", u"7"})
        m_impl->ackDays.AddString(days);
    // Index 2 is "7", shown until a recorder is loaded.
    m_impl->ackDays.SetCurSel(2);
    for (const WCHAR* count : {u"200", u"500", u"1000", u"2000", u"3500", u"5000"})
        m_impl->ackCount.AddString(count);
    m_impl->ackCount.SetCurSel(0);
    return TRUE;
}

void CPageVantorBasicSetting::LoadFromRecorder(wq::CEleVantor* recorder)
{
    // Remembered before the checks, so m_recorder follows the last call even when it is null or
    // the page has no window yet.
    m_recorder = recorder;
    if (recorder == nullptr || GetSafeHwnd() == nullptr)
        return;
    Impl& d = *m_impl;
    SetDlgItemText(IDC_BASIC_NAME, recorder->GetName());

    // A copy, so the addresses shown later do not depend on the element's own list staying
    // unchanged.
    d.devices = recorder->network_devices;
    d.interfaces.ResetContent();
    for (const wq::VantorNetDevice& device : d.devices)
        d.interfaces.AddString(device.name);
    // With no devices nothing is selected, and ShowInterface(0) then finds no entry and blanks the
    // three address fields.
    d.interfaces.SetCurSel(d.devices.empty() ? -1 : 0);
    ShowInterface(0);
    // Measures the entries, so it has to follow the filling of the list.
    WidenInterfaceList();

    CString number;
    number.Format(u"%d", recorder->streaming_port);
    SetDlgItemText(IDC_BASIC_STREAM_PORT, number);
    number.Format(u"%d", recorder->msgbroker_port);
    SetDlgItemText(IDC_BASIC_COMM_PORT, number);

    d.levels = recorder->network_quality;
    d.quality.ResetContent();
    for (const wq::VantorQualityLevel& level : d.levels)
        d.quality.AddString(level.name);
    // The recorder's text is read as a position counted from one: "3" selects index 2. An empty
    // text gives -1, which, like a number beyond the list, selects nothing.
    const int chosen = BasicNumber(recorder->selected) - 1;
    d.quality.SetCurSel(chosen >= 0 && chosen < d.quality.GetCount() ? chosen : -1);

    CheckDlgButton(IDC_BASIC_SYNC, BasicIsYes(recorder->sync_dev_setting) ? BST_CHECKED : BST_UNCHECKED);

    // A period or a count the lists do not offer is added, so that what the recorder holds shows.
    const auto selectAdding = [](CComboBox& list, const CString& text) {
        // An exact search compares whole entries, so "5" is not taken for "500"; starting from -1
        // covers the list from its first entry.
        int index = list.FindStringExact(-1, text);
        if (index < 0)
            index = list.AddString(text);
        list.SetCurSel(index);
    };
    // The recorder holds the period in seconds and the list offers days, 7 days being 604800
    // seconds; SaveToRecorder converts back with DaysAsSeconds.
    number.Format(u"%d", WholeDays(recorder->ack_by_time));
    selectAdding(d.ackDays, number);
    selectAdding(d.ackCount, recorder->ack_by_number);

    CheckDlgButton(IDC_BASIC_RECYCLE, BasicIsYes(recorder->enable) ? BST_CHECKED : BST_UNCHECKED);
    number.Format(u"%d", WholeDays(recorder->max_reserving_time));
    SetDlgItemText(IDC_BASIC_KEEP_DAYS, number);

    for (size_t i = 0; i < d.powerLists.size(); ++i) {
        // The list gets the recorder's unit, its edit button and the controller first, and only
        // then is the stored schedule looked up in it.
        d.powerLists[i]->Initialize(recorder->GetVantorUnit(), GetDlgItem(kBasicPowerActions[i].edit), Controller());
        d.powerLists[i]->SelectScheduleById(recorder->*kBasicPowerActions[i].field, IsEditable() != FALSE);
    }

    SetDlgItemText(IDC_BASIC_PTZ_INTERVAL, recorder->ptz_log_interval);
    CheckDlgButton(IDC_BASIC_PTZ_LOG, BasicIsYes(recorder->ptz_log_enabled) ? BST_CHECKED : BST_UNCHECKED);
    // Reads the check boxes and the schedule lists, so all of them must be set by now.
    UpdateDependents();
    // Must stay last: setting the text of the edits sends EN_CHANGE, which OnCommand answers with
    // MarkModified, so a page just loaded would otherwise count as changed by the user.
    ClearModified();
}

void CPageVantorBasicSetting::WidenInterfaceList()
{
    // Interface names are often longer than the box: the list drops down as wide as the widest
    // (its text, an average character, both edges and a scroll bar).
    CComboBox& list = m_impl->interfaces;
    CClientDC dc(&list);
    // A new device context measures with the system font; the list's own font has to be selected
    // for the widths to fit what is drawn.
    CFont* old = dc.SelectObject(list.GetFont());
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    int widest = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetLBText(i, text);
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(text).cx + metrics.tmAveCharWidth));
    }
    // The former font goes back in before the device context is destroyed, so the list's font is
    // not left selected in it.
    if (old != nullptr)
        dc.SelectObject(old);
    // For example, a text of 200 pixels with an average character of 6, edges of 2 and a scroll
    // bar of 17 gives 206 + 4 + 17 = 227.
    widest += 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL);
    // The dropped list never gets narrower than the box itself, so short names or an empty list do
    // no harm.
    list.SetDroppedWidth(static_cast<UINT>(widest));
}

void CPageVantorBasicSetting::ShowInterface(int index)
{
    // An index outside the copies, such as the -1 of a list without a selection, shows a default
    // device instead of reading past the vector.
    const bool known = index >= 0 && static_cast<size_t>(index) < m_impl->devices.size();
    const wq::VantorNetDevice device = known ? m_impl->devices[static_cast<size_t>(index)] : wq::VantorNetDevice{};
    SetDlgItemText(IDC_BASIC_ADDRESS, device.ip_addr);
    SetDlgItemText(IDC_BASIC_MASK, device.ip_mask);
    SetDlgItemText(IDC_BASIC_GATEWAY, device.gateway);
}

void CPageVantorBasicSetting::UpdateDependents()
{
    const BOOL editable = IsEditable();
    // The number of days can be edited only while recycling is ticked; the interval and its label
    // below follow the PTZ log box in the same way.
    if (CWnd* keep = GetDlgItem(IDC_BASIC_KEEP_DAYS))
        keep->EnableWindow(editable && IsDlgButtonChecked(IDC_BASIC_RECYCLE) == BST_CHECKED);
    for (const int id : {IDC_BASIC_PTZ_INTERVAL, IDC_BASIC_PTZ_INTERVAL_LABEL})
        if (CWnd* interval = GetDlgItem(id))
            interval->EnableWindow(editable && IsDlgButtonChecked(IDC_BASIC_PTZ_LOG) == BST_CHECKED);
    for (size_t i = 0; i < m_impl->powerLists.size(); ++i) {
        const CScheduleComboRPC& list = *m_impl->powerLists[i];
        // The id "0" stands for no schedule, so there is nothing to edit. A list not yet attached
        // to its control counts the same.
        const bool schedule = list.GetSafeHwnd() != nullptr && list.GetSelectedScheduleId() != u"0";
        if (CWnd* edit = GetDlgItem(kBasicPowerActions[i].edit))
            edit->EnableWindow(editable && schedule);
    }
}

bool CPageVantorBasicSetting::Validate()
{
    // What the recorder reports and the user left alone is not the user's to mend: an untouched
    // page never holds back the others of the container.
    if (!IsModified())
        return true;
    // The texts are passed as typed, not as numbers, since BasicNumber would turn a wrong text
    // such as "12ab" into 12 and hide the mistake. The two check boxes go along with the values
    // that belong to them.
    BasicValues values;
    values.name = GetControlText(IDC_BASIC_NAME);
    values.streamPort = GetControlText(IDC_BASIC_STREAM_PORT);
    values.commPort = GetControlText(IDC_BASIC_COMM_PORT);
    values.recycle = IsDlgButtonChecked(IDC_BASIC_RECYCLE) == BST_CHECKED;
    values.keepDays = GetControlText(IDC_BASIC_KEEP_DAYS);
    values.ptzLog = IsDlgButtonChecked(IDC_BASIC_PTZ_LOG) == BST_CHECKED;
    values.ptzInterval = GetControlText(IDC_BASIC_PTZ_INTERVAL);
    // The ports are named by what was typed, as the label would not tell which text is wrong.
    const auto refuseTyped = [this](const CString& typed) {
        // Returns false itself, so that a case can show the message and refuse in one statement.
        CString message;
        message.Format(Trans(u"@#%s is illegal!@@2-0-090219").GetString(), typed.GetString());
        wq::_MessageBox::Show(this, message.GetString(), wq::CAppTitle::GetTitle().GetString(), kBasicErrorBox);
        return false;
    };
    // One refusal is reported at a time; after mending it the user may meet the next.
    switch (CheckBasic(values)) {
    case BasicRefusal::Name:
        // The control given here supplies the name of the wrong value for the message, hence the
        // label and not the edit.
        return ReportIllegalValue(IDC_BASIC_NAME_LABEL) != FALSE;
    case BasicRefusal::StreamPort:
        return refuseTyped(values.streamPort);
    case BasicRefusal::CommPort:
        return refuseTyped(values.commPort);
    case BasicRefusal::KeepDays:
        return ReportIllegalValue(IDC_BASIC_RECYCLE_LINE) != FALSE;
    case BasicRefusal::PtzInterval:
        return ReportIllegalValue(IDC_BASIC_PTZ_INTERVAL_LABEL) != FALSE;
    case BasicRefusal::None:
        break;
    }
    return true;
}

void CPageVantorBasicSetting::SaveToRecorder(wq::CEleVantor* recorder)
{
    if (recorder == nullptr || GetSafeHwnd() == nullptr)
        return;
    Impl& d = *m_impl;
    recorder->SetName(GetControlText(IDC_BASIC_NAME));
    recorder->streaming_port = BasicNumber(GetControlText(IDC_BASIC_STREAM_PORT));
    recorder->msgbroker_port = BasicNumber(GetControlText(IDC_BASIC_COMM_PORT));
    // The recorder's other value lists (recording levels) are sent back as they came: emptying
    // one here would take its choices off the recorder.
    const int level = d.quality.GetCurSel();
    // With no level selected the recorder keeps the value it had.
    if (level >= 0 && static_cast<size_t>(level) < d.levels.size())
        recorder->selected = d.levels[static_cast<size_t>(level)].id;
    recorder->sync_dev_setting = IsDlgButtonChecked(IDC_BASIC_SYNC) == BST_CHECKED ? u"Y" : u"N";
    CString text;
    if (const int item = d.ackDays.GetCurSel(); item >= 0)
        d.ackDays.GetLBText(item, text);
    // Without a selection the text is still empty and the period becomes that of 0 days.
    recorder->ack_by_time = DaysAsSeconds(BasicNumber(text));
    // The variable still holds the days; without this, a count list with no selection would store
    // them as the count.
    text.Empty();
    if (const int item = d.ackCount.GetCurSel(); item >= 0)
        d.ackCount.GetLBText(item, text);
    recorder->ack_by_number = text;

    // Taken before the question, so the number the user confirms is the one stored.
    int keepDays = BasicNumber(GetControlText(IDC_BASIC_KEEP_DAYS));
    // Asked at each save while the box is ticked, because recycling erases recordings.
    if (IsDlgButtonChecked(IDC_BASIC_RECYCLE) == BST_CHECKED) {
        CString question;
        question.Format(Trans(u"@#Your recording data will be erased if exceeds %d days! Are you sure?@@2-19-090219").GetString(),
                        keepDays);
        if (wq::_MessageBox::Show(this, question.GetString(), Trans(u"@#Warning@@2-19-090219").GetString(),
                                  kBasicQuestionBox) == IDYES) {
            // The edit gets the number as it was understood: "007" becomes "7".
            text.Format(u"%d", keepDays);
            SetDlgItemText(IDC_BASIC_KEEP_DAYS, text);
        } else {
            // Declining does not stop the save: recycling is switched off and the remaining values
            // are still written.
            CheckDlgButton(IDC_BASIC_RECYCLE, BST_UNCHECKED);
        }
        // The box may just have been cleared, in which case the days edit has to be disabled.
        UpdateDependents();
        MarkModified();
    }
    // Read from the box again, as the answer above may have changed it.
    recorder->enable = IsDlgButtonChecked(IDC_BASIC_RECYCLE) == BST_CHECKED ? u"Y" : u"N";
    // The period is stored with recycling off as well, so the number is still there when it is
    // switched on again.
    recorder->max_reserving_time = DaysAsSeconds(keepDays);

    // A list without a schedule gives "0", so a former schedule of that action is taken off the
    // recorder.
    for (size_t i = 0; i < d.powerLists.size(); ++i)
        recorder->*kBasicPowerActions[i].field = d.powerLists[i]->GetSelectedScheduleId();
    recorder->ptz_log_enabled = IsDlgButtonChecked(IDC_BASIC_PTZ_LOG) == BST_CHECKED ? u"Y" : u"N";
    recorder->ptz_log_interval = GetControlText(IDC_BASIC_PTZ_INTERVAL);
}

void CPageVantorBasicSetting::EnableControls(BOOL editable)
{
    CBasicPage::EnableControls(editable);
    for (const int id : kBasicEditable)
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(editable);
    // Comes after the base class and the loop above, so these edits end up disabled whatever was
    // done to them before.
    for (const int id : kBasicAlwaysDisabled)
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(FALSE);
    // Last, because it narrows what the loops have set: the power edit buttons and the days and
    // interval edits also depend on other controls.
    UpdateDependents();
}

void CPageVantorBasicSetting::OnPowerScheduleChange(int which)
{
    Impl& d = *m_impl;
    const auto idOf = [&](int list) { return d.powerLists[static_cast<size_t>(list)]->GetSelectedScheduleId(); };
    const CString chosen = idOf(which);
    // The remainder picks the two other lists: for which = 2 they are 0 and 1. The rule gives back
    // the chosen id when it is acceptable, and any other result means that the choice is refused.
    if (PowerScheduleAfterChoice(chosen, idOf((which + 1) % 3), idOf((which + 2) % 3)) != chosen) {
        // One schedule serves one action: the list goes back to none ("0", which it may not list).
        CScheduleComboRPC& list = *d.powerLists[static_cast<size_t>(which)];
        // Cleared first, so that the refused schedule does not stay shown if the list has no entry
        // for "0". Selecting from code sends no CBN_SELCHANGE, so this method is not entered
        // again.
        list.SetCurSel(-1);
        list.SelectScheduleById(u"0", IsEditable() != FALSE);
    }
    UpdateDependents();
    MarkModified();
}

void CPageVantorBasicSetting::OnPowerScheduleEdit(int which)
{
    CScheduleComboRPC& list = *m_impl->powerLists[static_cast<size_t>(which)];
    wq::CEleSchedule* schedule = list.GetSelectedSchedule();
    // Nothing opens when no schedule is selected.
    if (schedule == nullptr)
        return;
    std::vector<wq::CElementBase*> listed;
    // The dialog takes a list of base class pointers, so the schedules are copied one by one into
    // a vector of that type; the elements themselves are not copied.
    for (wq::CEleSchedule* each : list.GetListedSchedules())
        listed.push_back(each);
    // The dialog edits the schedule element, not the choice made on this page, so the page is not
    // marked as modified.
    CProPageContainerDialog dialog(schedule, nullptr, this, Controller());
    dialog.SetElementList(listed, which);
    dialog.DoModal();
}

BOOL CPageVantorBasicSetting::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // These two boxes have dependent controls, unlike IDC_BASIC_SYNC, which only marks the page.
    if (code == BN_CLICKED && (id == IDC_BASIC_RECYCLE || id == IDC_BASIC_PTZ_LOG)) {
        UpdateDependents();
        MarkModified();
    } else if (code == BN_CLICKED && id == IDC_BASIC_SYNC) {
        MarkModified();
    } else if (code == CBN_SELCHANGE && id == IDC_BASIC_INTERFACE) {
        // Choosing another interface just changes which addresses are shown; nothing of it is
        // saved, so the page stays unmodified.
        ShowInterface(m_impl->interfaces.GetCurSel());
    } else if (code == CBN_SELCHANGE && (id == IDC_BASIC_QUALITY || id == IDC_BASIC_ACK_DAYS || id == IDC_BASIC_ACK_COUNT)) {
        MarkModified();
    } else if (code == EN_CHANGE && (id == IDC_BASIC_NAME || id == IDC_BASIC_KEEP_DAYS || id == IDC_BASIC_PTZ_INTERVAL)) {
        // Reached by typing and also by the page's own SetDlgItemText calls, which is why
        // LoadFromRecorder clears the flag at its end.
        MarkModified();
    } else {
        for (int i = 0; i < 3; ++i) {
            // In each row the list reacts to a new selection and the button to a click. The loop
            // index goes to the handler as the number of the action.
            if (code == CBN_SELCHANGE && id == kBasicPowerActions[i].list)
                OnPowerScheduleChange(i);
            else if (code == BN_CLICKED && id == kBasicPowerActions[i].edit)
                OnPowerScheduleEdit(i);
        }
    }
    return CBasicPage::OnCommand(wParam, lParam);
}
