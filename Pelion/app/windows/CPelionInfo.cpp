#include "Pelion/app/windows/CPelionInfo.h"

#include "Pelion/app/windows/Resource.h"
#include "Pelion/app/windows/Templates.h"
#include "Pelion/shell/cpu/CProcessCpuMeter.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/ipc/ProcessFigures.h"
#include "platform/win/WinError.h"

#include <ctime>

using namespace pelion::res;

namespace {

constexpr int kModeButtons[] = {IDC_INFO_MODE_DISPLAY, IDC_INFO_MODE_CONFIG, IDC_INFO_MODE_ALARM, IDC_INFO_MODE_EVENTS};

} // namespace

BEGIN_MESSAGE_MAP(CPelionInfo, CDialog)
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_INFO_MODE_DISPLAY, &CPelionInfo::OnModeDisplay)
    ON_BN_CLICKED(IDC_INFO_MODE_CONFIG, &CPelionInfo::OnModeConfig)
    ON_BN_CLICKED(IDC_INFO_MODE_ALARM, &CPelionInfo::OnModeAlarm)
    ON_BN_CLICKED(IDC_INFO_MODE_EVENTS, &CPelionInfo::OnModeEvents)
    ON_BN_CLICKED(IDC_INFO_POPUP, &CPelionInfo::OnAlarmPopup)
    ON_BN_CLICKED(IDC_INFO_SOUND, &CPelionInfo::OnAlarmSound)
END_MESSAGE_MAP()

CPelionInfo::CPelionInfo(CWnd* parent) : CDialog(IDD_PELION_INFO, parent) {}

CPelionInfo::~CPelionInfo() = default;

BOOL CPelionInfo::Create(CWnd* parent)
{
    pelion::AppResources resources;
    return CDialog::Create(IDD_PELION_INFO, parent);
}

BOOL CPelionInfo::OnInitDialog()
{
    CDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    m_ip = wq::TarselUtility::GetFirstLocalIP();
    const auto interfaces = pelion::ReadInterfaces();
    if (!interfaces.empty())
        m_adapter = interfaces.front().name;
    m_network.SetInterfaceName(m_adapter);
    m_network.Sample(interfaces, pelion::NetworkLoadMeter::Clock::now());
    CProcessCpuMeter::GetInstance().Sample(nullptr, nullptr);
    SetDlgItemText(IDC_INFO_IP, m_ip);
    if (m_pBackground != nullptr) {
        CheckDlgButton(IDC_INFO_POPUP, m_pBackground->IsAlarmPopup() ? 1 : 0);
        CheckDlgButton(IDC_INFO_SOUND, m_pBackground->IsAlarmMute() ? 1 : 0);
    }
    Refresh();
    SetTimer(kRefreshTimer, 1000);
    return TRUE;
}

void CPelionInfo::SetModeCheck(int mode)
{
    for (int i = 0; i < 4; ++i)
        CheckDlgButton(kModeButtons[i], mode == i + 1 ? 1 : 0);
}

void CPelionInfo::Refresh()
{
    CString text;
    text.Format(u"%d", m_pBackground != nullptr ? m_pBackground->GetAllAlarmCount() : 0);
    SetDlgItemText(IDC_INFO_ALARMS, text);
    SetDlgItemText(IDC_INFO_USER, CString(wq::CAuthManager::GetInstance().GetCurrentAccountUser().c_str()));

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[64] = {};
    if (::localtime_r(&now, &local) != nullptr)
        std::strftime(stamp, sizeof(stamp), " %Y-%m-%d   %H:%M:%S", &local);
    SetDlgItemText(IDC_INFO_TIME, CString(wq::afx::FromUtf8(stamp).c_str()));

    int cpuPercent = 0;
    CProcessCpuMeter::GetInstance().Sample(&cpuPercent, nullptr);
    text.Format(u"CPU %d%%", cpuPercent);
    SetDlgItemText(IDC_INFO_CPU, text);
    wq::ipc::PhysicalMemory memory;
    const int memoryPercent = wq::ipc::GetPhysicalMemory(memory) == ERROR_SUCCESS
                                  ? pelion::MemoryPercent(memory.total, memory.available)
                                  : 0;
    text.Format(u"MEM %d%%", memoryPercent);
    SetDlgItemText(IDC_INFO_MEMORY, text);
    const double load = m_network.Sample(pelion::ReadInterfaces(), pelion::NetworkLoadMeter::Clock::now());
    SetDlgItemText(IDC_INFO_NETWORK, CString(u"NET ") + CString(wq::afx::FromUtf8(pelion::NetworkLoadMeter::LoadText(load)).c_str()));
}

void CPelionInfo::OnTimer(UINT_PTR id)
{
    if (id == kRefreshTimer)
        Refresh();
}

void CPelionInfo::AskMode(int mode)
{
    SetModeCheck(m_switchMode ? m_switchMode(mode) : mode);
}

void CPelionInfo::OnModeDisplay()
{
    AskMode(1);
}

void CPelionInfo::OnModeConfig()
{
    AskMode(2);
}

void CPelionInfo::OnModeAlarm()
{
    AskMode(3);
}

void CPelionInfo::OnModeEvents()
{
    AskMode(4);
}

void CPelionInfo::OnAlarmPopup()
{
    if (m_pBackground != nullptr)
        m_pBackground->EnableAlarmPopup(IsDlgButtonChecked(IDC_INFO_POPUP) != 0);
}

void CPelionInfo::OnAlarmSound()
{
    if (m_pBackground != nullptr)
        m_pBackground->EnableAlarmMute(IsDlgButtonChecked(IDC_INFO_SOUND) != 0);
}
