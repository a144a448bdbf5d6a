// The main frame's video walls: started per monitor from the monitor settings, told of channel
// states and settings, and the alarm pattern pop-ups.

#include "Pelion/app/windows/CMainFrame.h"

#include "Pelion/alarm/view/CAlarmView.h"
#include "Pelion/app/frame/FrameRules.h"
#include "Pelion/app/services/ChannelStatus.h"
#include "Pelion/app/windows/CPelionView.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/keyboard/CKeyboardAssistant.h"
#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "TarselCommon/monitor/CMonitors.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/ipc/Process.h"
#include "sdrv/stream_source/StreamPorts.h"
#include "platform/mfc/Keyboard.h"
#include "platform/text/TextConversion.h"
#include "platform/win/WinKernel.h"

#include <algorithm>
#include <vector>

using wq::ele::Tr;

using Helper = wq::CLumoViewControlHelper;

namespace {
/** The child identifier of an alarm view made for an "alarm_mode" monitor. */
constexpr UINT kAlarmModeViewId = 1234;
} // namespace

void CMainFrame::StopVideoWalls()
{
    for (CWnd* window : m_extraWindows)
        if (window->GetSafeHwnd() != nullptr)
            window->DestroyWindow(); // a view: it deletes itself
    m_extraWindows.clear();
    m_walls->StopAll();
}

void CMainFrame::ShowExtraWindows(bool show)
{
    for (CWnd* window : m_extraWindows)
        if (window->GetSafeHwnd() != nullptr)
            window->ShowWindow(show ? SW_SHOW : SW_HIDE);
    m_walls->SendToAll(Helper::CreateShowWindow(show));
}

void CMainFrame::ApplyMonitorLayout(bool maximize)
{
    StopVideoWalls();
    if (m_kernel == nullptr || m_kernel->GetPelionConfig() == nullptr)
        return;
    CString notice;
    CMonitors monitors;
    // A monitor missing for this run keeps its stored role for when it comes back: the stored
    // table is not reset, only this run's layout leaves it out (and puts the frame on the first
    // monitor when its own is the one missing).
    bool changed = false;
    const std::vector<CString> roles = RunMonitorRoles(&changed);
    if (changed)
        notice = Tr(u"@#Your monitor settings has changed@@2-1-100225");
    const std::string program =
        m_wallProgram.empty() ? platform::text::ToUtf8(wq::TarselUtility::GetPelionExeFolder().GetString()) + "LumoView"
                              : m_wallProgram;
    int patternIndex = 1;
    for (int i = 0; i < monitors.GetCount(); ++i) {
        const CString& role = roles[size_t(i)];
        if (role.IsEmpty())
            continue;
        CRect work;
        monitors.GetMonitor(i).GetWorkAreaRect(&work);
        if (role == u"pelion") {
            if (CPelionView* view = MainView())
                view->SetMonitorId(i);
            MoveWindow(&work);
            if (maximize)
                SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
        } else if (role == u"alarm_mode") {
            // An alarm page of its own on that monitor: made as the frame's child, then a
            // top-level window over the monitor's work area.
            auto* view = new CAlarmView;
            view->SetKernel(m_kernel);
            if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 1000), this, kAlarmModeViewId)) {
                delete view;
                continue;
            }
            view->ModifyStyle(WS_CHILD, WS_POPUP);
            view->SetParent(nullptr);
            view->OnInitialUpdate();
            view->MoveWindow(&work);
            if (maximize)
                view->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
            m_extraWindows.push_back(view);
        } else if (role == u"lumo_view" || role == u"alarm_popup") {
            const bool popup = role == u"alarm_popup";
            CString slot;
            slot.Format(u"%s%u", Helper::strMailSlotLumoView.c_str(), static_cast<unsigned>(GetTickCount()) + i);
            const CString line = pelion::VideoWallCommandLine(popup, wq::TarselUtility::GetFirstLocalIP(), i, patternIndex,
                                                              slot, m_kernel->GetWqnpGroup());
            if (!m_walls->Start(i, popup ? pelion::VideoWalls::Kind::AlarmPopup : pelion::VideoWalls::Kind::VideoWall,
                                program, line.str(), slot.str()))
                notice = Tr(u"@#Cannot find LumoView.exe@@2-1-100311");
            else if (!popup)
                ++patternIndex;
        }
    }
    if (!notice.IsEmpty())
        wq::_MessageBox::Show(this, notice, wq::CAppTitle::GetTitle(), 0x30);
}

std::vector<CString> CMainFrame::RunMonitorRoles(bool* changed) const
{
    CMonitors monitors;
    std::vector<CString> stored;
    if (m_kernel != nullptr && m_kernel->GetPelionConfig() != nullptr) {
        const CMapStringToString& storedRoles = m_kernel->GetPelionConfig()->monitor;
        for (int i = 0; i < std::max(monitors.GetCount(), int(storedRoles.GetCount())); ++i) {
            CString key;
            key.Format(u"monitor%d", i);
            CString role;
            stored.push_back(storedRoles.Lookup(key, role) ? role : CString());
        }
    }
    return pelion::MonitorRolesForRun(stored, monitors.GetCount(), changed);
}

void CMainFrame::PlaceOnOwnMonitor()
{
    if (IsWindowVisible())
        return;
    const std::vector<CString> roles = RunMonitorRoles(nullptr);
    const auto own = std::find(roles.begin(), roles.end(), CString(u"pelion"));
    if (own == roles.end())
        return;
    CMonitors monitors;
    CRect work;
    monitors.GetMonitor(int(own - roles.begin())).GetWorkAreaRect(&work);
    MoveWindow(&work);
}

LRESULT CMainFrame::OnMonitorConfigChanged(WPARAM, LPARAM)
{
    ApplyMonitorLayout(true);
    return 0;
}

LRESULT CMainFrame::OnChannelState(WPARAM, LPARAM lParam)
{
    // The notice holds the most derived object; every element class has CElementBase as its
    // first base, so the object's address is the base's.
    const auto* notice = reinterpret_cast<const wq::KernelNotice*>(lParam);
    const auto* channel = notice != nullptr && notice->object != nullptr
                              ? dynamic_cast<const wq::CEleChannel*>(static_cast<const wq::CElementBase*>(notice->object))
                              : nullptr;
    if (channel == nullptr || !wq::CCameraUtility::IsRuntimeSupportedChannel(channel->GetChannelClass()))
        return 0;
    const wq::CVantorUnit* unit = channel->GetVantorUnit();
    m_walls->SendToAll(Helper::CreateChannelStatusUpdated(unit != nullptr ? unit->m_address.str() : std::u16string(),
                                                          channel->channel_id.str(), ChannelStatusCode(channel)));
    if (CPelionView* view = MainView(); view != nullptr && view->Pattern() != nullptr)
        view->Pattern()->Refresh();
    return 0;
}

namespace {

/** The digital I/O state line of one point for the video walls. */
std::u16string PointStateMessage(const std::u16string& recorder, const std::u16string& channel, const wq::CEleDIO& point,
                                 bool enabled)
{
    return Helper::CreateChannelDIUpdated(recorder, channel, point.IsOutput() ? u"channel-do" : u"channel-di",
                                          point.GetPoint().str(), enabled, point.GetSetting(u"state") == u"A",
                                          point.m_alarmCount > 0);
}

} // namespace

LRESULT CMainFrame::OnElementUpdate(WPARAM, LPARAM lParam)
{
    const auto* notice = reinterpret_cast<const wq::KernelNotice*>(lParam);
    if (notice == nullptr || notice->object == nullptr)
        return 0;
    const auto* element = static_cast<const wq::CElementBase*>(notice->object);
    if (const auto* channel = dynamic_cast<const wq::CEleChannel*>(element)) {
        if (!wq::CCameraUtility::IsRuntimeSupportedChannel(channel->GetChannelClass()))
            return 0;
        const wq::CVantorUnit* unit = channel->GetVantorUnit();
        const std::u16string recorder = unit != nullptr ? unit->m_address.str() : std::u16string();
        for (const auto& point : channel->dio_points)
            if (point)
                m_walls->SendToAll(PointStateMessage(recorder, channel->channel_id.str(), *point,
                                                     point->GetSetting(u"enabled") == u"Y"));
    } else if (const auto* point = dynamic_cast<const wq::CEleDIO*>(element)) {
        const wq::CVantorUnit* unit = point->GetVantorUnit();
        m_walls->SendToAll(PointStateMessage(unit != nullptr ? unit->m_address.str() : std::u16string(),
                                             point->GetChannelId().str(), *point,
                                             point->GetSetting(u"enabled") == u"Y" && !point->m_flag));
    } else if (const auto* recorder = dynamic_cast<const wq::CEleVantor*>(element)) {
        // The keyboard maps its recorder keys to every address the recorder answers on.
        std::vector<std::u16string> addresses;
        auto add = [&addresses](const CString& address) {
            if (!address.IsEmpty() && std::find(addresses.begin(), addresses.end(), address.str()) == addresses.end())
                addresses.push_back(address.str());
        };
        add(recorder->address);
        for (const wq::VantorNetDevice& device : recorder->network_devices)
            add(device.ip_addr);
        wq::CKeyboardAssistant::GetInstance().InsertNvrIps(addresses);
        // A recorder that restarted may name another stream port: tiles, sessions and saved
        // patterns opened with the old one follow it there.
        const wq::CVantorUnit* unit = recorder->GetVantorUnit();
        for (const CString& address : {recorder->address, unit != nullptr ? unit->m_address : CString()})
            if (!address.IsEmpty())
                wq::stream_ports::SetCurrent(address.ToUtf8(), recorder->streaming_port);
    }
    return 0;
}

LRESULT CMainFrame::OnAlarmPatternPopup(WPARAM, LPARAM lParam)
{
    const auto* item = wq::NoticeObject<wq::AlarmPopupItemTag>(lParam);
    if (item == nullptr || m_kernel == nullptr || !m_kernel->IsAlarmPopup())
        return 0;
    if (m_walls->AlarmPopupCount() == 0) {
        if (CPelionView* view = MainView())
            view->ShowAlarmPattern(item->address, item->port, item->xml);
        return 0;
    }
    m_walls->SendToNextAlarmPopup(Helper::CreateAlarmPatternPopup(item->address.str(), item->port, item->xml.str()));
    return 0;
}
