#include "Pelion/settings/pages/CPageSchedule.h"

#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/pages/ScheduleStorageResources.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/util/TarselUtility.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace sched = pelion::settings::schedules;

namespace {

constexpr UINT kScheduleErrorBox = 16;   // MB_ICONERROR
constexpr UINT kScheduleWarningBox = 48; // MB_ICONWARNING
constexpr int kScheduleNameLimit = 40;
constexpr int kMovedWeeklyGroupTop = 65;
constexpr int kMovedGridPlaceTop = 85;
constexpr const WCHAR* kSchedulePickerFormat = u"yyyy-MM-dd HH:mm";

constexpr const WCHAR* kScheduleTagWeekly = u"wq:weekly_sched";
constexpr const WCHAR* kScheduleTagTimeFrame = u"wq:timeframe_sched";

} // namespace

BEGIN_MESSAGE_MAP(CSchedulePicker, CDateTimeCtrl)
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

void CSchedulePicker::OnSetFocus(CWnd* previous)
{
    CDateTimeCtrl::OnSetFocus(previous);
    if (onFocus)
        onFocus();
}

BEGIN_MESSAGE_MAP(CPageSchedule, CBasicPage)
    ON_BN_CLICKED(IDC_SCHEDULE_DATE, &CPageSchedule::OnDateClicked)
    ON_BN_CLICKED(IDC_SCHEDULE_WEEKLY, &CPageSchedule::OnWeeklyClicked)
    ON_EN_CHANGE(IDC_SCHEDULE_NAME, &CPageSchedule::OnNameChanged)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_SCHEDULE_START, &CPageSchedule::OnPickerChanged)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_SCHEDULE_END, &CPageSchedule::OnPickerChanged)
    ON_REGISTERED_MESSAGE(wq::wm_BK_MSG_ELE_WRAPPER_SCHEDULE_UPDATE, &CPageSchedule::OnScheduleUpdate)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPageSchedule::CPageSchedule(wq::TarselBackground* controller)
    : CBasicPage(IDD_SCHEDULE_PAGE, controller), m_now([] { return CTime::GetCurrentTime(); })
{
    // Giving a picker the focus counts as an edit, as its change does.
    m_start.onFocus = [this] { MarkModified(); };
    m_end.onFocus = [this] { MarkModified(); };
}

BOOL CPageSchedule::Create(UINT templateId, CWnd* parent)
{
    wq::mfc::ResourceScope scope(SettingsModule());
    return CBasicPage::Create(templateId, parent);
}

void CPageSchedule::DoDataExchange(CDataExchange* dx)
{
    CBasicPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_SCHEDULE_START, m_start);
    DDX_Control(dx, IDC_SCHEDULE_END, m_end);
}

BOOL CPageSchedule::OnInitDialog()
{
    CBasicPage::OnInitDialog();
    CWnd* place = GetDlgItem(IDC_SCHEDULE_GRID_PLACE);
    if (place == nullptr || !m_grid.CreateIn(*place))
        return FALSE;
    CheckRadioButton(IDC_SCHEDULE_DATE, IDC_SCHEDULE_WEEKLY, IDC_SCHEDULE_DATE);
    m_grid.EnableWindow(FALSE);
    m_start.EnableWindow(TRUE);
    m_end.EnableWindow(TRUE);
    m_start.SetFormat(kSchedulePickerFormat);
    m_end.SetFormat(kSchedulePickerFormat);
    // Where the template puts the weekly group: a new schedule shows it there again after an
    // existing weekly one moved it up.
    for (const auto& [id, place] : {std::pair{IDC_SCHEDULE_WEEKLY_GROUP, &m_weeklyGroupPlace},
                                    std::pair{IDC_SCHEDULE_GRID_PLACE, &m_gridPlace}}) {
        GetDlgItem(id)->GetWindowRect(place);
        ScreenToClient(place);
    }
    if (wq::TarselBackground* controller = Controller())
        m_registered = controller->RegMessage(m_hWnd, wq::wm_BK_MSG_ELE_WRAPPER_SCHEDULE_UPDATE);
    OnInitDone();
    return TRUE;
}

void CPageSchedule::OnDestroy()
{
    if (m_registered)
        if (wq::TarselBackground* controller = Controller())
            controller->RemoveReg(m_hWnd, wq::wm_BK_MSG_ELE_WRAPPER_SCHEDULE_UPDATE);
    m_registered = false;
    CBasicPage::OnDestroy();
}

LRESULT CPageSchedule::OnScheduleUpdate(WPARAM, LPARAM)
{
    if (m_schedule == nullptr || m_newSchedule || m_schedule->id.IsEmpty())
        return 0;
    const wq::CElementContainer* container = wq::CElementContainer::Of(m_schedule->GetVantorUnit());
    if (container == nullptr || container->FindScheduleById(m_schedule->id.GetString()) != nullptr)
        return 0;
    // What the page shows stays; it is now a schedule the recorder does not have.
    m_schedule->id.Empty();
    m_newSchedule = true;
    MarkModified();
    wq::_MessageBox::Show(this, Trans(u"@#The schedule was deleted on the recorder. Saving creates it again.@@2-20-261219").GetString(),
                          wq::CAppTitle::GetTitle().GetString(), kScheduleWarningBox);
    return 0;
}

bool CPageSchedule::IsDateChosen() const { return IsDlgButtonChecked(IDC_SCHEDULE_DATE) == BST_CHECKED; }

void CPageSchedule::ShowDateGroup(bool show)
{
    for (const int id : {IDC_SCHEDULE_DATE_GROUP, IDC_SCHEDULE_START_LABEL, IDC_SCHEDULE_END_LABEL, IDC_SCHEDULE_START,
                         IDC_SCHEDULE_END})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CPageSchedule::ShowWeeklyGroup(bool show)
{
    for (const int id : {IDC_SCHEDULE_WEEKLY_GROUP, IDC_SCHEDULE_GRID_PLACE})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (m_grid.GetSafeHwnd() != nullptr)
        m_grid.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

std::optional<CTime> CPageSchedule::PickerMoment(const CDateTimeCtrl& picker) const
{
    SYSTEMTIME value{};
    if (picker.GetSafeHwnd() == nullptr || !picker.GetTime(&value))
        return std::nullopt;
    return sched::LocalMoment(value, value);
}

void CPageSchedule::SetPicker(CDateTimeCtrl& picker, CTime moment)
{
    const SYSTEMTIME fields = sched::LocalFields(moment);
    picker.SetTime(&fields);
}

void CPageSchedule::PlaceWeeklyGroup(int groupTop, int placeTop)
{
    for (const auto& [id, top] : {std::pair{IDC_SCHEDULE_WEEKLY_GROUP, groupTop}, std::pair{IDC_SCHEDULE_GRID_PLACE, placeTop}}) {
        CWnd* control = GetDlgItem(id);
        CRect place;
        control->GetWindowRect(&place);
        ScreenToClient(&place);
        control->MoveWindow(place.left, top, place.Width(), place.Height());
    }
    if (CWnd* place = GetDlgItem(IDC_SCHEDULE_GRID_PLACE); place != nullptr && m_grid.GetSafeHwnd() != nullptr) {
        CRect client;
        place->GetClientRect(&client);
        place->ClientToScreen(&client);
        ScreenToClient(&client);
        m_grid.MoveWindow(&client);
    }
}

void CPageSchedule::ShowSchedule(wq::CEleSchedule* schedule)
{
    m_schedule = schedule;
    if (schedule == nullptr || GetSafeHwnd() == nullptr)
        return;
    wq::TarselBackground* controller = Controller();
    m_newSchedule = controller == nullptr || controller->GetElementBase(schedule->GetGuid()) == nullptr;
    CEdit* name = GetDlgControl<CEdit>(IDC_SCHEDULE_NAME);
    if (m_newSchedule) {
        // Both kinds are offered, Date first; the template's places stand.
        CheckRadioButton(IDC_SCHEDULE_DATE, IDC_SCHEDULE_WEEKLY, IDC_SCHEDULE_DATE);
        for (const int id : {IDC_SCHEDULE_DATE, IDC_SCHEDULE_WEEKLY})
            GetDlgItem(id)->EnableWindow(m_editable);
        ShowDateGroup(true);
        ShowWeeklyGroup(true);
        PlaceWeeklyGroup(m_weeklyGroupPlace.top, m_gridPlace.top);
        m_grid.SetWeeklyEntries({});
        m_grid.EnableWindow(FALSE);
        m_start.EnableWindow(m_editable);
        m_end.EnableWindow(m_editable);
        if (name != nullptr) {
            name->SetWindowText(schedule->GetName());
            name->LimitText(kScheduleNameLimit);
        }
        const CTime now = m_now();
        SetPicker(m_start, now);
        SetPicker(m_end, now);
    } else {
        for (const int id : {IDC_SCHEDULE_DATE, IDC_SCHEDULE_WEEKLY})
            GetDlgItem(id)->EnableWindow(FALSE);
        if (name != nullptr) {
            name->SetWindowText(schedule->GetName());
            name->LimitText(kScheduleNameLimit);
        }
        m_grid.SetWeeklyEntries(schedule->weekly);
        const bool nameEnabled = name != nullptr && name->IsWindowEnabled();
        if (schedule->tag.CompareNoCase(kScheduleTagWeekly) == 0) {
            ShowWeeklyGroup(true);
            // The weekly group moves up into the date group's place.
            PlaceWeeklyGroup(kMovedWeeklyGroupTop, kMovedGridPlaceTop);
            ShowDateGroup(false);
            CheckRadioButton(IDC_SCHEDULE_DATE, IDC_SCHEDULE_WEEKLY, IDC_SCHEDULE_WEEKLY);
            const CTime now = m_now();
            SetPicker(m_start, now);
            SetPicker(m_end, now);
            if (nameEnabled) {
                m_grid.EnableWindow(TRUE);
                m_grid.Invalidate();
                m_start.EnableWindow(FALSE);
                m_end.EnableWindow(FALSE);
            }
        } else if (schedule->tag.CompareNoCase(kScheduleTagTimeFrame) == 0) {
            ShowWeeklyGroup(false);
            ShowDateGroup(true);
            CheckRadioButton(IDC_SCHEDULE_DATE, IDC_SCHEDULE_WEEKLY, IDC_SCHEDULE_DATE);
            if (nameEnabled) {
                m_grid.EnableWindow(FALSE);
                m_start.EnableWindow(TRUE);
                m_end.EnableWindow(TRUE);
            }
            if (!schedule->begin.IsEmpty())
                if (const std::optional<CTime> begin = sched::ParseUtcText(schedule->begin))
                    SetPicker(m_start, *begin);
            if (!schedule->end.IsEmpty())
                if (const std::optional<CTime> end = sched::ParseUtcText(schedule->end))
                    SetPicker(m_end, *end);
        }
        // Other kinds (once, monthly) leave the controls as they were.
    }
    m_modified = false;
    m_grid.SetModifiedFlag(&m_modified);
}

bool CPageSchedule::Validate()
{
    const auto refuse = [this](const WCHAR* key) {
        wq::_MessageBox::Show(this, Trans(key).GetString(), wq::CAppTitle::GetTitle().GetString(), kScheduleErrorBox);
        return false;
    };
    CString name = GetControlText(IDC_SCHEDULE_NAME);
    if (!wq::TarselUtility::IsLegalNameString(name))
        return refuse(u"@#Schedule Name is invalid!@@2-20-090219");
    const wq::CElementContainer* container =
        m_schedule != nullptr ? wq::CElementContainer::Of(m_schedule->GetVantorUnit()) : nullptr;
    if (container != nullptr && container->IsDuplicateScheduleName(name.GetString(), m_schedule->id.GetString()))
        return refuse(u"@#Duplicate Schedule Name!@@2-20-090219");
    if (IsDateChosen()) {
        const std::optional<CTime> start = PickerMoment(m_start);
        const std::optional<CTime> end = PickerMoment(m_end);
        if (!start || !end || !(*start < *end))
            return refuse(u"@#Start Time > End Time@@2-20-090219");
        // The pickers show minutes: an end in the current minute has not passed yet.
        const CTime now = m_now();
        if (*end < CTime(now.GetTime() - now.GetTime() % 60))
            return refuse(u"@#Schedule time must over local time!@@2-20-090219");
    } else if (m_grid.CountRanges() <= 0) {
        return refuse(u"@#No any schedule!@@2-20-090219");
    }
    return true;
}

void CPageSchedule::StoreToSchedule(wq::CEleSchedule& schedule)
{
    if (schedule.creator.IsEmpty())
        schedule.creator = u"U";
    schedule.SetName(GetControlText(IDC_SCHEDULE_NAME));
    if (IsDateChosen()) {
        schedule.tag = kScheduleTagTimeFrame;
        if (const std::optional<CTime> start = PickerMoment(m_start))
            schedule.begin = sched::UtcMinuteText(*start);
        if (const std::optional<CTime> end = PickerMoment(m_end))
            schedule.end = sched::UtcMinuteText(*end);
    } else {
        schedule.tag = kScheduleTagWeekly;
        // A recording template without a type would read back as a power schedule and drop out
        // of every schedule list: a user's weekly template is of the type "Weekly".
        if (schedule.type.IsEmpty())
            schedule.type = u"Weekly";
        m_grid.GetWeeklyEntries(schedule.weekly);
    }
}

void CPageSchedule::EnableControls(BOOL editable)
{
    CBasicPage::EnableControls(editable);
    for (const int id : {IDC_SCHEDULE_DATE, IDC_SCHEDULE_WEEKLY, IDC_SCHEDULE_NAME})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(editable);
    if (m_grid.GetSafeHwnd() != nullptr)
        m_grid.EnableWindow(editable);
    for (CDateTimeCtrl* picker : {&m_start, &m_end})
        if (picker->GetSafeHwnd() != nullptr)
            picker->EnableWindow(editable);
}

void CPageSchedule::OnDateClicked()
{
    m_grid.EnableWindow(FALSE);
    m_grid.Invalidate();
    m_start.EnableWindow(TRUE);
    m_end.EnableWindow(TRUE);
    MarkModified();
}

void CPageSchedule::OnWeeklyClicked()
{
    m_grid.EnableWindow(TRUE);
    m_grid.Invalidate();
    m_start.EnableWindow(FALSE);
    m_end.EnableWindow(FALSE);
    MarkModified();
}

void CPageSchedule::OnNameChanged() { MarkModified(); }

void CPageSchedule::OnPickerChanged(NMHDR*, LRESULT* result)
{
    MarkModified();
    if (result != nullptr)
        *result = 0;
}
