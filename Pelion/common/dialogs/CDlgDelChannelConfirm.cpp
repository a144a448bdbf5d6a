#include "Pelion/common/dialogs/CDlgDelChannelConfirm.h"

#include "Pelion/common/dialogs/Resource.h"
#include "Pelion/common/rules/RemovalRules.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"

using namespace pelion::res;

namespace {

constexpr DWORD kListStyle = 0x221; // grid lines, full-row select, regional

CString IdOf(const wq::CElementBase* element)
{
    if (const auto* channel = dynamic_cast<const wq::CEleChannel*>(element))
        return channel->GetId();
    if (const auto* volume = dynamic_cast<const wq::CEleVolume*>(element))
        return volume->GetId();
    return CString();
}

CString AddressOf(const wq::CElementBase* element)
{
    const wq::CVantorUnit* unit = wq::CElementBase::GetVantorUnit(element);
    return unit != nullptr ? unit->GetIp() : CString();
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgDelChannelConfirm, CWqdDialog)
    ON_REGISTERED_MESSAGE(wq::wm_BK_MSG_Vantor_CONNECTION_INFO, &CDlgDelChannelConfirm::OnConnectionInfo)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgDelChannelConfirm::CDlgDelChannelConfirm(pelion::ControlsKernel& kernel, CWnd* parent)
    : CommonDialog(IDD_DEL_CHANNEL, parent), m_kernel(kernel)
{
}

CDlgDelChannelConfirm::~CDlgDelChannelConfirm() = default;

wq::CVantorUnit* CDlgDelChannelConfirm::Unit() const { return wq::CElementBase::GetVantorUnit(m_channels[0].get()); }

void CDlgDelChannelConfirm::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DEL_RULES, m_rulesList);
    DDX_Control(dx, IDC_DEL_MAPS, m_mapsList);
}

BOOL CDlgDelChannelConfirm::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    pelion::TranslateDialog(this);

    static constexpr int kLines[] = {IDC_DEL_VOLUME_1, IDC_DEL_VOLUME_2, IDC_DEL_VOLUME_3};
    bool anyVolume = false;
    for (size_t i = 0; i < m_channels.size(); ++i) {
        const CString volumeName = wq::CElementBase::GetName(m_volumes[i].get());
        const CString line = m_volumes[i] ? pelion::RemovalRules::VolumeLine(
                                                wq::CElementBase::GetName(m_channels[i].get()), &volumeName)
                                          : CString();
        anyVolume = anyVolume || !line.IsEmpty();
        SetDlgItemText(kLines[i], line);
    }
    if (!anyVolume)
        GetDlgItem(IDC_DEL_VOLUME_LABEL)->EnableWindow(FALSE);

    m_rulesList.SetExtendedStyle(kListStyle);
    m_mapsList.SetExtendedStyle(kListStyle);
    m_rulesList.InsertColumn(0, pelion::Trans(u"@#Alarm Rule@@1-34-090219"), LVCFMT_LEFT, 250);
    for (const auto& rule : m_rules)
        if (rule)
            m_rulesList.InsertItem(m_rulesList.GetItemCount(), rule->name);
    if (m_rules.empty()) {
        GetDlgItem(IDC_DEL_RULES_LABEL)->EnableWindow(FALSE);
        m_rulesList.EnableWindow(FALSE);
    }
    if (!m_mapNames.empty()) {
        m_mapsList.InsertColumn(0, pelion::Trans(u"@#HTML@@1-34-090219"), LVCFMT_LEFT, 250);
        for (const CString& name : m_mapNames)
            m_mapsList.InsertItem(m_mapsList.GetItemCount(), name);
    } else {
        GetDlgItem(IDC_DEL_MAPS_LABEL)->EnableWindow(FALSE);
        m_mapsList.EnableWindow(FALSE);
    }
    m_recorder = AddressOf(m_channels[0].get());
    m_registered = m_kernel.RegMessage(GetSafeHwnd(), wq::wm_BK_MSG_Vantor_CONNECTION_INFO);
    return TRUE;
}

void CDlgDelChannelConfirm::OnOK()
{
    if (wq::CVantorUnit* unit = Unit()) {
        for (size_t i = 0; i < m_channels.size(); ++i)
            if (m_channels[i] && m_volumes[i])
                m_kernel.UpdateVantorStorageDetachChannel(*unit, IdOf(m_volumes[i].get()), IdOf(m_channels[i].get()));
    }
    for (const auto& rule : m_rules)
        if (rule)
            m_kernel.UpdateVantorAlarmRemoveRule(*rule);
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    SetTimer(kWaitTimer, kWaitTimerMs, nullptr);
}

bool CDlgDelChannelConfirm::UsesGone() const
{
    const wq::CVantorUnit* unit = Unit();
    if (unit == nullptr)
        return true;
    for (const auto& channel : m_channels)
        if (channel && unit->GetChannelRecordVolume(IdOf(channel.get())) != nullptr)
            return false;
    return unit->GetChannelRelativeAlarmRule(IdOf(m_channels[0].get())) == nullptr;
}

void CDlgDelChannelConfirm::OnTimer(UINT_PTR id)
{
    if (id == kWaitTimer && UsesGone()) {
        KillTimer(kWaitTimer);
        EndDialog(IDOK);
    }
    CWqdDialog::OnTimer(id);
}

LRESULT CDlgDelChannelConfirm::OnConnectionInfo(WPARAM wParam, LPARAM lParam)
{
    const auto* recorder = wq::NoticeObject<wq::CEleVantor>(lParam);
    if (recorder != nullptr && pelion::RemovalRules::IsOwnRecorderLost(wParam, AddressOf(recorder), m_recorder))
        EndDialog(IDCANCEL);
    return 0;
}

void CDlgDelChannelConfirm::OnDestroy()
{
    if (m_registered)
        m_kernel.RemoveReg(GetSafeHwnd(), wq::wm_BK_MSG_Vantor_CONNECTION_INFO);
    m_registered = false;
    CWqdDialog::OnDestroy();
}
