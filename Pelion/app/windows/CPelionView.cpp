#include "Pelion/app/windows/CPelionView.h"

#include "Pelion/event/view/CEventLogView.h"

#include "Pelion/app/services/ChannelStatus.h"
#include "Pelion/common/dialogs/CDlgDOControl.h"
#include "Pelion/common/dialogs/TarselControlsKernel.h"
#include "Pelion/map/CMapView.h"
#include "Pelion/app/windows/CMainPattern.h"
#include "Pelion/app/windows/CPelionApp.h"
#include "Pelion/app/windows/CTourListBar.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "TarselCommon/mailslot/XmlText.h"
#include "xutil/wq_namespace.h"

#include <algorithm>
#include <cstdlib>

using wq::ele::Tr;

using wq::wm_BK_MSG_ALARM_MSG_DIALOG_POPUP;
using wq::wm_BK_MSG_ALARM_PATTERN_POPUP;
using wq::wm_BK_MSG_CAMERA_REMOVED;
using wq::wm_BK_MSG_CHANNEL_STATE_UPDATE;
using wq::wm_BK_MSG_ELEMENT_UPDATE;
using wq::wm_BK_MSG_NVR_DISCONNECT_ALARM;
using wq::wm_BK_MSG_PELION_XML_UPDATE;
using wq::wm_BK_MSG_STORAGE_ERROR;
using wq::wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED;

namespace {

wq::TarselBackground* g_kernel = nullptr;

wq::TarselBackground* Kernel()
{
    return g_kernel != nullptr ? g_kernel : wq::TarselBackground::GetInstance();
}

CString Setting(const WCHAR* key)
{
    CString value;
    if (const wq::ConfigPelion* config = Kernel()->GetPelionConfig())
        config->general.Lookup(key, value);
    return value;
}

int Number(const CString& text)
{
    return std::atoi(text.ToUtf8().c_str());
}

const UINT* SubscribedMessages(size_t& count)
{
    static const UINT kMessages[] = {wm_BK_MSG_CHANNEL_STATE_UPDATE, wm_BK_MSG_ELEMENT_UPDATE,
                                     wm_BK_MSG_ALARM_PATTERN_POPUP,  wm_BK_MSG_ALARM_MSG_DIALOG_POPUP,
                                     wm_BK_MSG_CAMERA_REMOVED,       wm_BK_MSG_STORAGE_ERROR,
                                     wm_BK_MSG_PELION_XML_UPDATE,    wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED};
    count = std::size(kMessages);
    return kMessages;
}

} // namespace

IMPLEMENT_DYNCREATE(CPelionView, CView)

BEGIN_MESSAGE_MAP(CPelionView, CView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(wm_BK_MSG_CHANNEL_STATE_UPDATE, &CPelionView::OnChannelState)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ELEMENT_UPDATE, &CPelionView::OnElementUpdate)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_CAMERA_REMOVED, &CPelionView::OnElementsChanged)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_STORAGE_ERROR, &CPelionView::OnStorageError)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_PELION_XML_UPDATE, &CPelionView::OnSettingsChanged)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED, &CPelionView::OnSettingsChanged)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_NVR_DISCONNECT_ALARM, &CPelionView::OnDisconnectAlarm)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ALARM_MSG_DIALOG_POPUP, &CPelionView::OnAlarmMessage)
END_MESSAGE_MAP()

static constexpr UINT kEventLogId = 2;

CPelionView::CPelionView() = default;

CPelionView::~CPelionView() = default;

void CPelionView::SetKernel(wq::TarselBackground* kernel)
{
    g_kernel = kernel;
}

void CPelionView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    ModifyStyle(0x00C00000, 0);
    // A pane of the frame: Tab reaches the pattern (and the forms and lists of the other modes).
    ModifyStyleEx(0x301, WS_EX_CONTROLPARENT);
    size_t count = 0;
    const UINT* messages = SubscribedMessages(count);
    for (size_t i = 0; i < count; ++i)
        Kernel()->RegMessage(m_hWnd, messages[i]);
    // The pattern tool bar goes into the frame's tour-list bar, which shows it in monitor mode.
    auto* app = dynamic_cast<CPelionApp*>(AfxGetApp());
    CTourListBar* bar = app != nullptr ? app->GetFrameTourListBar() : nullptr;
    auto pattern = std::make_unique<CMainPattern>(Kernel());
    if (pattern->Create(this, kPatternId, bar)) {
        if (bar != nullptr)
            bar->AttachChild(pattern->ToolBarWindow());
        m_pattern = std::move(pattern);
    }
    ApplySettings();
}

void CPelionView::ShowMode(int mode)
{
    const bool events = mode == 4;
    if (events && !m_eventLog) {
        CRect client;
        GetClientRect(&client);
        auto view = std::make_unique<CEventLogView>(Kernel());
        if (view->Create(nullptr, nullptr, WS_CHILD, client, this, kEventLogId, nullptr)) {
            // From here on the view's window owns it.
            m_eventLog = view.release();
            m_eventLog->OnInitialUpdate();
        }
    }
    if (m_eventLog && m_eventLog->GetSafeHwnd() != nullptr)
        m_eventLog->ShowWindow(events ? SW_SHOW : SW_HIDE);
    // The pattern's video stops while the event log covers it.
    if (m_pattern && m_pattern->Window()->GetSafeHwnd() != nullptr) {
        m_pattern->Window()->ShowWindow(events ? SW_HIDE : SW_SHOW);
        if (events)
            m_pattern->Suspend();
        else if (IsWindowVisible())
            m_pattern->Resume();
    }
}

void CPelionView::OnDestroy()
{
    if (m_eventLog != nullptr && m_eventLog->GetSafeHwnd() != nullptr)
        m_eventLog->DestroyWindow();
    m_eventLog = nullptr;
    size_t count = 0;
    const UINT* messages = SubscribedMessages(count);
    for (size_t i = 0; i < count; ++i)
        Kernel()->RemoveReg(m_hWnd, messages[i]);
    m_mapViews.clear();
    CView::OnDestroy();
}

void CPelionView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // The pattern window refits itself to the view (unless it is in its full-screen window).
    static const UINT kParentResize = RegisterWindowMessageW(u"wm_PATTERN_WND_PARENT_RESIZE");
    if (m_pattern && m_pattern->Window()->GetSafeHwnd() != nullptr)
        m_pattern->Window()->SendMessage(kParentResize, 0, 0);
    if (m_eventLog && m_eventLog->GetSafeHwnd() != nullptr)
        m_eventLog->MoveWindow(0, 0, cx, cy);
}

BOOL CPelionView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CPelionView::OnShowWindow(BOOL show, UINT status)
{
    CView::OnShowWindow(show, status);
    // The view's own showing and hiding (another main-area view in its place) stops and resumes
    // the pattern; the frame around it minimised under a full-screen pattern or an alarm pop-up,
    // or hidden for a log-on, is not heard here, and the pattern goes on.
    if (!m_pattern)
        return;
    if (show)
        m_pattern->Resume();
    else
        m_pattern->Suspend();
}

void CPelionView::SetMonitorId(int id)
{
    m_monitorId = id;
    if (m_pattern)
        m_pattern->SetMonitorId(id);
}

void CPelionView::InitDisplayMode()
{
    if (m_pattern)
        m_pattern->InitDisplayMode(wq::TarselUtility::GetFirstLocalIP());
}

void CPelionView::ShowAlarmPattern(const CString& recorder, int port, const CString& pattern)
{
    if (m_pattern)
        m_pattern->ShowAlarmPopup(recorder, port, pattern);
}

void CPelionView::ShowRecorderDisconnected(LPCTSTR text)
{
    if (m_pattern)
        m_pattern->ShowAlarmMessage(48, Tr(u"@#Orvalis Disconnected@@1-42-090119"), CString(text != nullptr ? text : u""));
}

void CPelionView::ApplySettings()
{
    if (!m_pattern)
        return;
    m_pattern->SetFullViewMode(Setting(u"viewmode").CompareNoCase(u"full") == 0);
    m_pattern->SetDefaultPtzMode(Setting(u"default_ptz_mode").CompareNoCase(u"Y") == 0);
    const CString period = Setting(u"tourperiod");
    const int seconds = Number(period);
    if (!period.IsEmpty() && seconds > 0 && seconds * 1000 != m_pattern->GetTourInterval())
        m_pattern->SetTourInterval(seconds * 1000);
    m_pattern->SetAutoToLiveInterval(Number(Setting(u"autotolive")));
}

LRESULT CPelionView::OnElementsChanged(WPARAM, LPARAM lParam)
{
    if (wq::NoticeObject<wq::CEleVantor>(lParam) != nullptr)
        ApplySettings();
    if (m_pattern)
        m_pattern->Refresh();
    return 0;
}

namespace {

// Channels arrive as their vendor classes, whose first base is the element.
const wq::CElementBase* NoticeElement(LPARAM lParam)
{
    const auto* notice = reinterpret_cast<const wq::KernelNotice*>(lParam);
    return notice != nullptr && notice->object != nullptr ? static_cast<const wq::CElementBase*>(notice->object) : nullptr;
}

CString UnitAddress(const wq::CElementBase& element)
{
    const wq::CVantorUnit* unit = element.GetVantorUnit();
    return unit != nullptr ? unit->m_address : CString();
}

} // namespace

std::vector<CMapView*> CPelionView::LiveMapViews()
{
    std::erase_if(m_mapViews, [](CMapView* view) { return !::IsWindow(view->GetSafeHwnd()); });
    return m_mapViews;
}

LRESULT CPelionView::OnChannelState(WPARAM wParam, LPARAM lParam)
{
    const auto* channel = dynamic_cast<const wq::CEleChannel*>(NoticeElement(lParam));
    if (channel != nullptr && wq::CCameraUtility::IsRuntimeSupportedChannel(channel->GetChannelClass()))
        for (CMapView* view : LiveMapViews())
            view->UpdateChannelIcons(UnitAddress(*channel), channel->channel_id, ChannelStatusCode(channel));
    return OnElementsChanged(wParam, lParam);
}

LRESULT CPelionView::OnElementUpdate(WPARAM wParam, LPARAM lParam)
{
    const wq::CElementBase* element = NoticeElement(lParam);
    auto kind = [](const wq::CEleDIO& point) { return CString(point.IsOutput() ? u"channel-do" : u"channel-di"); };
    if (const auto* channel = dynamic_cast<const wq::CEleChannel*>(element)) {
        if (wq::CCameraUtility::IsRuntimeSupportedChannel(channel->GetChannelClass()))
            for (CMapView* view : LiveMapViews())
                for (const auto& point : channel->dio_points)
                    if (point)
                        view->UpdateIoPointIcons(UnitAddress(*channel), channel->channel_id, kind(*point), point->GetPoint(),
                            point->GetSetting(u"enabled") == u"Y", point->GetSetting(u"state") == u"A",
                            point->m_alarmCount > 0);
    } else if (const auto* point = dynamic_cast<const wq::CEleDIO*>(element)) {
        for (CMapView* view : LiveMapViews())
            view->UpdateIoPointIcons(UnitAddress(*point), point->GetChannelId(), kind(*point), point->GetPoint(),
                point->GetSetting(u"enabled") == u"Y" && !point->m_flag, point->GetSetting(u"state") == u"A",
                point->m_alarmCount > 0);
    }
    return OnElementsChanged(wParam, lParam);
}

LRESULT CPelionView::OnSettingsChanged(WPARAM, LPARAM)
{
    ApplySettings();
    return 0;
}

LRESULT CPelionView::OnStorageError(WPARAM wParam, LPARAM lParam)
{
    if (const CString* text = wq::NoticeObject<CString>(lParam); text != nullptr && m_pattern) {
        if (wParam != 0)
            m_pattern->ShowAlarmMessage(48, Tr(u"@#System Warning@@1-42-090619"), *text);
        else
            m_pattern->ShowAlarmMessage(16, Tr(u"@#System Error@@1-42-090119"), *text);
    }
    return 0;
}

LRESULT CPelionView::OnAlarmMessage(WPARAM, LPARAM lParam)
{
    const auto* item = wq::NoticeObject<wq::AlarmMessagePopupItem>(lParam);
    if (item == nullptr || !m_pattern || !Kernel()->IsAlarmPopup())
        return 0;
    const int level = item->severity.CompareNoCase(u"WARNING") == 0 ? 48 : item->severity.CompareNoCase(u"FATAL") == 0 ? 16 : 64;
    m_pattern->ShowAlarmMessage(level, item->title, item->message);
    return 0;
}

LRESULT CPelionView::OnDisconnectAlarm(WPARAM, LPARAM lParam)
{
    if (const CString* text = wq::NoticeObject<CString>(lParam))
        ShowRecorderDisconnected(*text);
    return 0;
}

void CPelionView::AddMapView(CMapView* view)
{
    m_mapViews.push_back(view);
}

void CPelionView::RemoveMapView(CMapView* view)
{
    const auto found = std::find(m_mapViews.begin(), m_mapViews.end(), view);
    if (found != m_mapViews.end())
        m_mapViews.erase(found);
}

wq::CEleChannel* CPelionView::FindChannel(LPCTSTR recorderAddress, LPCTSTR channelId) const
{
    wq::CVantorUnit* unit = Kernel()->GetVantorUnit(recorderAddress != nullptr ? recorderAddress : u"");
    const auto* container = unit != nullptr ? dynamic_cast<const wq::CElementContainer*>(unit->GetElementContainer()) : nullptr;
    return container != nullptr ? container->FindChannelById(channelId != nullptr ? channelId : u"") : nullptr;
}

bool CPelionView::QueryDeviceInfo(LPCTSTR type, LPCTSTR recorderAddress, LPCTSTR channelId, LPCTSTR pointId,
                                  MapDeviceInfo* info)
{
    if (info == nullptr)
        return false;
    *info = MapDeviceInfo{};
    info->displayText = Tr(u"@#Unknown Device@@1-42-090119");
    const CString kind(type != nullptr ? type : u"");
    const bool channelKind = kind == u"channel";
    const bool input = kind == u"channel-di";
    const bool output = kind == u"channel-do";
    if (!channelKind && !input && !output)
        return false;
    if (Kernel()->GetVantorUnit(recorderAddress != nullptr ? recorderAddress : u"") == nullptr) {
        info->displayText.Format(Tr(u"@#Unknown Orvalis: %s@@1-42-090119").GetString(), recorderAddress);
        return true;
    }
    const wq::CEleChannel* channel = FindChannel(recorderAddress, channelId);
    if (channel == nullptr) {
        info->displayText.Format(Tr(u"@#Unknown Channel: ID=%s@@1-42-090119").GetString(), channelId);
        return true;
    }
    if (channelKind) {
        info->kind = 1;
        info->channelState = ChannelStatusCode(channel);
        info->displayText.Format(Tr(u"@#Channel: %s@@1-42-090119").GetString(), channel->GetName().GetString());
        return true;
    }
    for (const auto& point : channel->dio_points) {
        if (!point || point->GetPoint() != CString(pointId != nullptr ? pointId : u"") || point->IsOutput() != output)
            continue;
        info->kind = output ? 3 : 2;
        info->displayText.Format(Tr(output ? u"@#DO: %s@@1-42-090119" : u"@#DI: %s@@1-42-090119").GetString(),
                                 point->GetName().GetString());
        info->enabled = point->GetSetting(u"enabled") == u"Y" && !point->m_flag;
        info->active = point->GetSetting(u"state") == u"A";
        info->alarm = point->m_alarmCount > 0;
        return true;
    }
    info->displayText.Format(Tr(u"@#Unknown Channel IO Point: %s@@1-42-090119").GetString(), pointId);
    return true;
}

CString CPelionView::GetDragString(LPCTSTR type, LPCTSTR recorderAddress, LPCTSTR channelId)
{
    CString address, port, channel;
    if (!GetDragInfo(type, recorderAddress, channelId, address, port, channel))
        return CString();
    CString text;
    text.Format(u"<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='%s'>"
                u"<wq:channel vantor_ip='%s' vantor_stream_port='%s' channel_id='%s'/></wq:msgbody>",
                CString(wq::afx::FromUtf8(wq::kMessageNamespaceUri).c_str()).GetString(),
                CString(wq::EscapeXml(address.GetString()).c_str()).GetString(), port.GetString(),
                CString(wq::EscapeXml(channel.GetString()).c_str()).GetString());
    return text;
}

bool CPelionView::GetDragInfo(LPCTSTR type, LPCTSTR recorderAddress, LPCTSTR channelId, CString& address,
                              CString& port, CString& outChannelId)
{
    address.Empty();
    port.Empty();
    outChannelId.Empty();
    if (CString(type != nullptr ? type : u"") != u"channel")
        return false;
    wq::CVantorUnit* unit = Kernel()->GetVantorUnit(recorderAddress != nullptr ? recorderAddress : u"");
    const wq::CEleChannel* channel = FindChannel(recorderAddress, channelId);
    const wq::CEleVantor* recorder = unit != nullptr ? wq::TarselBackground::RecorderOf(*unit) : nullptr;
    if (channel == nullptr || recorder == nullptr)
        return false;
    address = recorder->address;
    port.Format(u"%d", recorder->streaming_port);
    outChannelId = channel->channel_id;
    return true;
}

void CPelionView::DoubleClickElement(LPCTSTR type, LPCTSTR recorderAddress, LPCTSTR channelId, LPCTSTR pointId)
{
    const wq::CEleChannel* channel = FindChannel(recorderAddress, channelId);
    if (channel == nullptr)
        return;
    const CString kind(type != nullptr ? type : u"");
    if (kind == u"channel") {
        if (auto* app = dynamic_cast<CPelionApp*>(AfxGetApp()))
            app->StartPlayerLive(channel);
    } else if (kind == u"channel-do") {
        // The first enabled output of that name; an output that is switched off opens nothing.
        for (const auto& point : channel->dio_points) {
            if (point && point->IsOutput() && point->GetPoint() == CString(pointId != nullptr ? pointId : u"") &&
                point->GetSetting(u"enabled") == u"Y") {
                pelion::TarselControlsKernel controls(*Kernel());
                CDlgDOControl dialog(point.get(), controls, this);
                dialog.DoModal();
                return;
            }
        }
    }
}

bool CPelionView::IsMapAutoFit(CString mapUrl)
{
    return Kernel()->IsMapAutoFit(mapUrl) != 0;
}
