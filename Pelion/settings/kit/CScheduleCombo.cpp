#include "Pelion/settings/kit/CScheduleCombo.h"

#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "Pelion/settings/pages/ScheduleRules.h"

using wq::wm_BK_MSG_ELE_WRAPPER_SCHEDULE_UPDATE;

BEGIN_MESSAGE_MAP(CScheduleCombo, CComboBox)
    ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, &CScheduleCombo::OnSelChangeReflect)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ELE_WRAPPER_SCHEDULE_UPDATE, &CScheduleCombo::OnScheduleUpdate)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
bool IsListed(const wq::CEleSchedule& schedule) { return !schedule.IsRPCSchedule() || schedule.id == u"0"; }
} // namespace

CScheduleCombo::~CScheduleCombo() { Unsubscribe(); }

void CScheduleCombo::Unsubscribe()
{
    if (m_registered && m_controller != nullptr && GetSafeHwnd() != nullptr)
        m_controller->RemoveReg(m_hWnd, wm_BK_MSG_ELE_WRAPPER_SCHEDULE_UPDATE);
    m_registered = false;
}

void CScheduleCombo::OnDestroy()
{
    Unsubscribe();
    CComboBox::OnDestroy();
}

template <class Visit>
void CScheduleCombo::Fill(wq::CVantorUnit& unit, Visit visit)
{
    m_schedules.clear();
    if (const wq::CElementContainer* container = wq::CElementContainer::Of(&unit))
        container->GetAllClonedSchedule(m_schedules);
    ResetContent();
    m_allWeekIndex = m_disableIndex = -1;
    for (size_t i = 0; i < m_schedules.size(); ++i) {
        const wq::CEleSchedule& schedule = *m_schedules[i];
        if (!IsListed(schedule))
            continue;
        const int item = AddString(schedule.GetName());
        SetItemData(item, i);
        if (schedule.id.CompareNoCase(u"0") == 0)
            m_disableIndex = item;
        else if (schedule.id.CompareNoCase(u"1") == 0)
            m_allWeekIndex = item;
        visit(item, schedule);
    }
}

void CScheduleCombo::Initialize(wq::CVantorUnit* unit, CWnd* editButton, wq::TarselBackground* controller)
{
    Unsubscribe();
    m_controller = controller != nullptr ? controller : wq::TarselBackground::GetInstance();
    m_editButton = editButton;
    if (unit == nullptr)
        return;
    m_recorderAddress = unit->GetIp();
    Fill(*unit, [](int, const wq::CEleSchedule&) {});
    SetCurSel(m_disableIndex);
    OnSelChange();
    if (m_controller != nullptr && GetSafeHwnd() != nullptr)
        m_registered = m_controller->RegMessage(m_hWnd, wm_BK_MSG_ELE_WRAPPER_SCHEDULE_UPDATE);
}

const wq::CEleSchedule* CScheduleCombo::SelectedOrNull() const
{
    const int item = GetCurSel();
    if (item < 0)
        return nullptr;
    const size_t index = GetItemData(item);
    return index < m_schedules.size() ? m_schedules[index].get() : nullptr;
}

wq::CEleSchedule* CScheduleCombo::GetSelectedSchedule() const { return const_cast<wq::CEleSchedule*>(SelectedOrNull()); }

CString CScheduleCombo::GetSelectedScheduleId() const
{
    const wq::CEleSchedule* schedule = SelectedOrNull();
    return schedule != nullptr ? schedule->id : CString();
}

void CScheduleCombo::SelectScheduleById(const CString& id, bool editAllowed)
{
    m_editAllowed = editAllowed;
    if (id.IsEmpty() || SelectedOrNull() == nullptr)
        return;
    for (int item = 0; item < GetCount(); ++item) {
        const size_t index = GetItemData(item);
        if (index < m_schedules.size() && m_schedules[index]->id.CompareNoCase(id) == 0) {
            SetCurSel(item);
            OnSelChange();
            return;
        }
    }
}

void CScheduleCombo::SelectSchedule0()
{
    SetCurSel(m_disableIndex);
    OnSelChange();
}

void CScheduleCombo::SelectSchedule1()
{
    SetCurSel(m_allWeekIndex);
    OnSelChange();
}

void CScheduleCombo::OnSelChange()
{
    const wq::CEleSchedule* schedule = SelectedOrNull();
    if (schedule == nullptr || m_editButton == nullptr || m_editButton->GetSafeHwnd() == nullptr)
        return;
    const bool builtIn = schedule->id.CompareNoCase(u"0") == 0 || schedule->id.CompareNoCase(u"1") == 0;
    m_editButton->EnableWindow(!builtIn && m_editAllowed);
}

BOOL CScheduleCombo::OnSelChangeReflect()
{
    OnSelChange();
    return FALSE; // the parent still hears of it and marks its page modified
}

LRESULT CScheduleCombo::OnScheduleUpdate(WPARAM, LPARAM)
{
    wq::CVantorUnit* unit = m_controller != nullptr ? m_controller->GetVantorUnit(m_recorderAddress) : nullptr;
    if (unit == nullptr || m_schedules.empty())
        return 0;
    const CString selectedId = SelectedOrNull() != nullptr ? SelectedOrNull()->id : CString(u"0");
    int preferred = -1;
    int fallback = -1;
    Fill(*unit, [&](int item, const wq::CEleSchedule& schedule) {
        if (!m_pendingName.IsEmpty() && schedule.GetName().CompareNoCase(m_pendingName) == 0) {
            preferred = item;
            m_pendingName.Empty();
        }
        if (schedule.id == selectedId)
            fallback = item;
    });
    SetCurSel(preferred >= 0 ? preferred : fallback >= 0 ? fallback : m_allWeekIndex);
    OnSelChange();
    return 0;
}

// ---- power schedules ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CScheduleComboRPC, CComboBox)
    ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, &CScheduleComboRPC::OnSelChangeReflect)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ELE_WRAPPER_SCHEDULE_UPDATE, &CScheduleComboRPC::OnScheduleUpdate)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CScheduleComboRPC::~CScheduleComboRPC() { Unsubscribe(); }

void CScheduleComboRPC::Unsubscribe()
{
    if (m_registered && m_controller != nullptr && GetSafeHwnd() != nullptr)
        m_controller->RemoveReg(m_hWnd, wm_BK_MSG_ELE_WRAPPER_SCHEDULE_UPDATE);
    m_registered = false;
}

void CScheduleComboRPC::OnDestroy()
{
    Unsubscribe();
    CComboBox::OnDestroy();
}

void CScheduleComboRPC::Fill(wq::CVantorUnit& unit)
{
    m_listed.clear();
    m_schedules.clear();
    if (const wq::CElementContainer* container = wq::CElementContainer::Of(&unit))
        container->GetAllClonedSchedule(m_schedules);
    ResetContent();
    for (size_t i = 0; i < m_schedules.size(); ++i) {
        if (!pelion::settings::schedules::IsActionSchedule(*m_schedules[i], m_action))
            continue;
        const int item = AddString(m_schedules[i]->GetName());
        SetItemData(item, i);
        m_listed.push_back(m_schedules[i].get());
    }
}

void CScheduleComboRPC::Initialize(wq::CVantorUnit* unit, CWnd* editButton, wq::TarselBackground* controller)
{
    Unsubscribe();
    m_listed.clear();
    m_controller = controller != nullptr ? controller : wq::TarselBackground::GetInstance();
    m_editButton = editButton;
    if (unit == nullptr)
        return;
    m_recorderAddress = unit->GetIp();
    Fill(*unit);
    OnSelChange();
    if (m_controller != nullptr && GetSafeHwnd() != nullptr)
        m_registered = m_controller->RegMessage(m_hWnd, wm_BK_MSG_ELE_WRAPPER_SCHEDULE_UPDATE);
}

const wq::CEleSchedule* CScheduleComboRPC::SelectedOrNull() const
{
    const int item = GetCurSel();
    if (item < 0)
        return nullptr;
    const size_t index = GetItemData(item);
    return index < m_schedules.size() ? m_schedules[index].get() : nullptr;
}

void CScheduleComboRPC::SelectScheduleById(const CString& id, bool editAllowed)
{
    m_editAllowed = editAllowed;
    if (id.IsEmpty())
        return;
    for (int item = 0; item < GetCount(); ++item) {
        const size_t index = GetItemData(item);
        if (index < m_schedules.size() && m_schedules[index]->id.CompareNoCase(id) == 0) {
            SetCurSel(item);
            OnSelChange();
            return;
        }
    }
}

CString CScheduleComboRPC::GetSelectedScheduleId() const
{
    const wq::CEleSchedule* schedule = SelectedOrNull();
    return schedule != nullptr ? schedule->id : CString(u"0");
}

wq::CEleSchedule* CScheduleComboRPC::GetSelectedSchedule()
{
    if (GetCurSel() < 0 && GetCount() > 0)
        SetCurSel(0);
    return const_cast<wq::CEleSchedule*>(SelectedOrNull());
}

void CScheduleComboRPC::OnSelChange()
{
    const wq::CEleSchedule* schedule = SelectedOrNull();
    if (schedule == nullptr || m_editButton == nullptr || m_editButton->GetSafeHwnd() == nullptr)
        return;
    m_editButton->EnableWindow(schedule->id.CompareNoCase(u"0") != 0 && m_editAllowed);
}

BOOL CScheduleComboRPC::OnSelChangeReflect()
{
    OnSelChange();
    return FALSE;
}

LRESULT CScheduleComboRPC::OnScheduleUpdate(WPARAM, LPARAM)
{
    m_listed.clear();
    wq::CVantorUnit* unit = m_controller != nullptr ? m_controller->GetVantorUnit(m_recorderAddress) : nullptr;
    if (unit == nullptr || m_schedules.empty())
        return 0;
    const CString selectedId = SelectedOrNull() != nullptr ? SelectedOrNull()->id : CString(u"0");
    Fill(*unit);
    int again = -1;
    for (int item = 0; item < GetCount() && again < 0; ++item) {
        const size_t index = GetItemData(item);
        if (index < m_schedules.size() && m_schedules[index]->id == selectedId)
            again = item;
    }
    SetCurSel(again);
    OnSelChange();
    return 0;
}
