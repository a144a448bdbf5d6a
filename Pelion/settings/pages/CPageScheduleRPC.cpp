#include "Pelion/settings/pages/CPageScheduleRPC.h"

#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/pages/ScheduleRules.h"
#include "Pelion/settings/pages/ScheduleStorageResources.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/util/TarselUtility.h"

#include <algorithm>

#include <cstdio>

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace sched = pelion::settings::schedules;

namespace {

constexpr UINT kPowerErrorBox = 16; // MB_ICONERROR
constexpr const WCHAR* kPowerTimeFormat = u"HH:mm";
constexpr const WCHAR* kPowerDateFormat = u"yyyy-MM-dd"; // the short date
constexpr int kPowerModeButtons[] = {IDC_POWER_DISABLED, IDC_POWER_ONCE, IDC_POWER_WEEKLY, IDC_POWER_MONTHLY};
constexpr int kPowerModeGroups[] = {0, IDC_POWER_ONCE_GROUP, IDC_POWER_WEEKLY_GROUP, IDC_POWER_MONTHLY_GROUP};
/** The day boxes by position: Sunday first. */
constexpr int kPowerDayBoxes[] = {IDC_POWER_SUNDAY,    IDC_POWER_MONDAY, IDC_POWER_TUESDAY, IDC_POWER_WEDNESDAY,
                                  IDC_POWER_THURSDAY, IDC_POWER_FRIDAY, IDC_POWER_SATURDAY};

/** The recorder's seven remote-control texts, config_id first. */
std::array<CString*, 7> PowerRemoteTexts(wq::CEleVantor& recorder)
{
    return {&recorder.rc_config_id,   &recorder.restart_service_once_id, &recorder.restart_service_sched_id,
            &recorder.reboot_once_id, &recorder.reboot_sched_id,         &recorder.turn_off_once_id,
            &recorder.turn_off_sched_id};
}

/** The action whose keyword a schedule's name holds; -1 for none. */
int PowerActionOf(const wq::CEleSchedule& schedule)
{
    for (int action = 0; action < 3; ++action)
        if (schedule.GetName().Find(sched::ActionKeyword(action)) >= 0)
            return action;
    return -1;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageScheduleRPC, CBasicPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_POWER_WEEKLY, IDC_POWER_WEEKLY, &CPageScheduleRPC::OnModeClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_POWER_ONCE, IDC_POWER_ONCE, &CPageScheduleRPC::OnModeClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_POWER_MONTHLY, IDC_POWER_MONTHLY, &CPageScheduleRPC::OnModeClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_POWER_DISABLED, IDC_POWER_DISABLED, &CPageScheduleRPC::OnModeClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_POWER_MONDAY, IDC_POWER_SUNDAY, &CPageScheduleRPC::OnDayClicked)
    ON_CBN_SELCHANGE(IDC_POWER_MONTH_DAY, &CPageScheduleRPC::OnMonthDayChanged)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_POWER_ONCE_TIME, &CPageScheduleRPC::OnPickerChanged)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_POWER_ONCE_DATE, &CPageScheduleRPC::OnPickerChanged)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_POWER_WEEKLY_TIME, &CPageScheduleRPC::OnPickerChanged)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_POWER_MONTHLY_TIME, &CPageScheduleRPC::OnPickerChanged)
END_MESSAGE_MAP()

CPageScheduleRPC::CPageScheduleRPC(wq::TarselBackground* controller)
    : CBasicPage(IDD_POWER_SCHEDULE_PAGE, controller), m_now([] { return CTime::GetCurrentTime(); })
{
}

BOOL CPageScheduleRPC::Create(UINT templateId, CWnd* parent)
{
    wq::mfc::ResourceScope scope(SettingsModule());
    return CBasicPage::Create(templateId, parent);
}

void CPageScheduleRPC::DoDataExchange(CDataExchange* dx)
{
    CBasicPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_POWER_ONCE_TIME, m_onceTime);
    DDX_Control(dx, IDC_POWER_ONCE_DATE, m_onceDate);
    DDX_Control(dx, IDC_POWER_WEEKLY_TIME, m_weeklyTime);
    DDX_Control(dx, IDC_POWER_MONTHLY_TIME, m_monthlyTime);
}

CDateTimeCtrl& CPageScheduleRPC::Picker(int id)
{
    switch (id) {
    case IDC_POWER_ONCE_TIME:
        return m_onceTime;
    case IDC_POWER_ONCE_DATE:
        return m_onceDate;
    case IDC_POWER_WEEKLY_TIME:
        return m_weeklyTime;
    default:
        return m_monthlyTime;
    }
}

BOOL CPageScheduleRPC::OnInitDialog()
{
    CBasicPage::OnInitDialog();
    for (CDateTimeCtrl* picker : {&m_onceTime, &m_weeklyTime, &m_monthlyTime})
        picker->SetFormat(kPowerTimeFormat);
    m_onceDate.SetFormat(kPowerDateFormat);
    if (CComboBox* days = GetDlgControl<CComboBox>(IDC_POWER_MONTH_DAY)) {
        for (int day = 1; day <= 31; ++day) {
            CString text;
            text.Format(Trans(u"%d").GetString(), day);
            days->AddString(text);
        }
        days->SetCurSel(15);
    }
    OnInitDone();
    return TRUE;
}

CPageScheduleRPC::Mode CPageScheduleRPC::ChosenMode() const
{
    for (size_t i = 0; i < std::size(kPowerModeButtons); ++i)
        if (IsDlgButtonChecked(kPowerModeButtons[i]) == BST_CHECKED)
            return static_cast<Mode>(i + 1);
    return Mode::None;
}

void CPageScheduleRPC::ChooseMode(Mode mode)
{
    if (mode == Mode::None)
        return;
    const size_t chosen = static_cast<size_t>(mode) - 1;
    for (size_t i = 0; i < std::size(kPowerModeButtons); ++i) {
        CheckDlgButton(kPowerModeButtons[i], i == chosen ? BST_CHECKED : BST_UNCHECKED);
        if (kPowerModeGroups[i] != 0)
            if (CWnd* group = GetDlgItem(kPowerModeGroups[i]))
                EnableGroupBox(group->GetSafeHwnd(), i == chosen && m_editable ? TRUE : FALSE);
    }
    MarkModified();
}

void CPageScheduleRPC::OnModeClicked(UINT id)
{
    for (size_t i = 0; i < std::size(kPowerModeButtons); ++i)
        if (kPowerModeButtons[i] == static_cast<int>(id))
            ChooseMode(static_cast<Mode>(i + 1));
}

void CPageScheduleRPC::OnDayClicked(UINT) { MarkModified(); }

void CPageScheduleRPC::OnMonthDayChanged() { MarkModified(); }

void CPageScheduleRPC::OnPickerChanged(NMHDR*, LRESULT* result)
{
    MarkModified();
    if (result != nullptr)
        *result = 0;
}

std::array<bool, 7> CPageScheduleRPC::TickedDays() const
{
    std::array<bool, 7> days{};
    for (size_t i = 0; i < days.size(); ++i)
        days[i] = IsDlgButtonChecked(kPowerDayBoxes[i]) == BST_CHECKED;
    return days;
}

std::optional<CTime> CPageScheduleRPC::OnceMoment()
{
    SYSTEMTIME date{};
    SYSTEMTIME time{};
    if (!m_onceDate.GetTime(&date) || !m_onceTime.GetTime(&time))
        return std::nullopt;
    return sched::LocalMoment(date, time);
}

void CPageScheduleRPC::ShowSchedules(wq::CEleSchedule* schedule, const ElementList& list)
{
    m_schedule = schedule;
    if (GetSafeHwnd() == nullptr)
        return;
    wq::CVantorUnit* unit = schedule != nullptr ? schedule->GetVantorUnit() : nullptr;
    if (unit != nullptr)
        if (wq::CEleVantor* recorder = wq::TarselBackground::RecorderOf(*unit))
            for (size_t i = 0; i < m_remote.size(); ++i)
                m_remote[i] = *PowerRemoteTexts(*recorder)[i];
    for (const int box : kPowerDayBoxes)
        CheckDlgButton(box, BST_UNCHECKED);
    std::vector<wq::CEleSchedule*> schedules;
    for (const auto& element : list)
        if (auto* given = dynamic_cast<wq::CEleSchedule*>(element.get()))
            schedules.push_back(given);
    if (schedules.empty() && schedule != nullptr)
        schedules.push_back(schedule);
    m_onceId.Empty();
    m_weeklyId.Empty();
    m_monthlyId.Empty();
    for (const wq::CEleSchedule* given : schedules) {
        if (given->tag.CompareNoCase(u"wq:once_sched") == 0)
            m_onceId = given->id;
        else if (given->tag.CompareNoCase(u"wq:weekly_sched") == 0)
            m_weeklyId = given->id;
        else if (given->tag.CompareNoCase(u"wq:monthly_sched") == 0)
            m_monthlyId = given->id;
        if (const int action = PowerActionOf(*given); action >= 0)
            m_action = action;
    }
    for (const wq::CEleSchedule* given : schedules) {
        if (given->tag.CompareNoCase(u"wq:monthly_sched") == 0) {
            if (given->monthly.size() == 1)
                if (const std::optional<SYSTEMTIME> time = sched::TimeOfDayOf(given->monthly[0].begin))
                    m_monthlyTime.SetTime(&*time);
            if (!given->monthly.empty())
                if (CComboBox* days = GetDlgControl<CComboBox>(IDC_POWER_MONTH_DAY)) {
                    // The item that begins with the first entry's day: "3" is not "31".
                    const CString& day = given->monthly[0].day;
                    for (int item = 0; item < days->GetCount(); ++item) {
                        CString text;
                        days->GetLBText(item, text);
                        if (!day.IsEmpty() && text == day) {
                            days->SetCurSel(item);
                            break;
                        }
                    }
                }
        } else if (given->tag.CompareNoCase(u"wq:weekly_sched") == 0) {
            if (!given->weekly.empty() && !given->weekly[0].begin.IsEmpty())
                if (const std::optional<SYSTEMTIME> time = sched::TimeOfDayOf(given->weekly[0].begin))
                    m_weeklyTime.SetTime(&*time);
            for (const wq::CEleSchedule_Weekly& entry : given->weekly)
                if (const int box = sched::DayBoxOf(entry.day); box >= 0)
                    CheckDlgButton(kPowerDayBoxes[box], BST_CHECKED);
        } else if (given->tag.CompareNoCase(u"wq:once_sched") == 0 && !given->begin.IsEmpty()) {
            if (const std::optional<CTime> moment = sched::ParseUtcText(given->begin)) {
                const SYSTEMTIME local = sched::LocalFields(*moment);
                m_onceTime.SetTime(&local);
                m_onceDate.SetTime(&local);
            }
        }
    }
    const int index = sched::RemoteControlIndex(m_action);
    const CString choice = index >= 0 ? m_remote[size_t(index)] : CString();
    if (choice == u"0")
        ChooseMode(Mode::Disabled);
    else if (!choice.IsEmpty() && choice == m_onceId)
        ChooseMode(Mode::Once);
    else if (!choice.IsEmpty() && choice == m_weeklyId)
        ChooseMode(Mode::Weekly);
    else if (!choice.IsEmpty() && choice == m_monthlyId)
        ChooseMode(Mode::Monthly);
    m_modified = false;
}

bool CPageScheduleRPC::Validate()
{
    const auto refuse = [this](const WCHAR* key) {
        wq::_MessageBox::Show(this, Trans(key).GetString(), wq::CAppTitle::GetTitle().GetString(), kPowerErrorBox);
        return false;
    };
    const Mode mode = ChosenMode();
    // Only the weekly mode has days: the other modes are stored without any.
    if (mode == Mode::Weekly) {
        const std::array<bool, 7> days = TickedDays();
        if (std::find(days.begin(), days.end(), true) == days.end())
            return refuse(u"@#Please at least select a day!@@2-20-091112");
    }
    if (mode == Mode::Once) {
        const std::optional<CTime> moment = OnceMoment();
        const CTime now = m_now();
        const CTime minute(now.GetTime() - now.GetSecond());
        if (!moment || !(*moment > minute))
            return refuse(u"@#Schedule time must over local time!@@2-20-091112");
    }
    return true;
}

void CPageScheduleRPC::StoreToSchedule(wq::CEleSchedule& schedule)
{
    switch (ChosenMode()) {
    case Mode::Once:
        if (const std::optional<CTime> moment = OnceMoment()) {
            schedule.tag = u"wq:once_sched";
            schedule.begin = sched::UtcMinuteText(*moment);
            schedule.id = m_onceId;
        }
        break;
    case Mode::Weekly: {
        SYSTEMTIME time{};
        m_weeklyTime.GetTime(&time);
        schedule.tag = u"wq:weekly_sched";
        schedule.type = u"WEEKLYONCE";
        schedule.weekly = sched::PowerWeeklyEntries(TickedDays(), sched::LocalTimeOfDayText(time));
        schedule.id = m_weeklyId;
        break;
    }
    case Mode::Monthly: {
        SYSTEMTIME time{};
        m_monthlyTime.GetTime(&time);
        const CString at = sched::LocalTimeOfDayText(time);
        schedule.tag = u"wq:monthly_sched";
        schedule.type = u"MONTHLYONCE";
        schedule.monthly = {wq::CEleSchedule_Weekly{at, at, GetControlText(IDC_POWER_MONTH_DAY)}};
        schedule.id = m_monthlyId;
        break;
    }
    case Mode::Disabled:
    case Mode::None:
        break;
    }
    const wq::CElementContainer* container = wq::CElementContainer::Of(schedule.GetVantorUnit());
    const wq::CEleSchedule* named = container != nullptr && !schedule.id.IsEmpty()
                                        ? container->FindScheduleById(schedule.id.GetString())
                                        : nullptr;
    schedule.SetName(named != nullptr ? named->GetName() : CString());
}

void CPageScheduleRPC::StoreRecorderChoice(wq::CEleVantor& recorder)
{
    const int index = sched::RemoteControlIndex(m_action);
    if (index < 0)
        return;
    CString* target = PowerRemoteTexts(recorder)[size_t(index)];
    switch (ChosenMode()) {
    case Mode::Disabled:
        *target = u"0";
        break;
    case Mode::Once:
        *target = m_onceId;
        break;
    case Mode::Weekly:
        *target = m_weeklyId;
        break;
    case Mode::Monthly:
        *target = m_monthlyId;
        break;
    case Mode::None:
        break;
    }
}

void CPageScheduleRPC::EnableControls(BOOL editable)
{
    CBasicPage::EnableControls(editable);
    for (const int id : kPowerModeButtons)
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(editable);
    // Without the right to edit every group stays disabled; with it only the chosen mode's.
    const Mode mode = ChosenMode();
    for (size_t i = 0; i < std::size(kPowerModeGroups); ++i)
        if (kPowerModeGroups[i] != 0)
            if (CWnd* group = GetDlgItem(kPowerModeGroups[i]))
                EnableGroupBox(group->GetSafeHwnd(),
                               editable && (mode == Mode::None || static_cast<size_t>(mode) == i + 1) ? TRUE : FALSE);
}
