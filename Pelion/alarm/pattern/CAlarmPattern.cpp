/*
 * Hosts one pattern window in a view and fills it with what it is told to show. An alarm takes two
 * steps: its three ids are remembered and the controller is queried, then the answer arrives as a
 * registered message and is used only if its ids match. A search hit brings all it needs and is
 * applied at once. The pattern object exists from the constructor, but its window only from the
 * initial update, and both are gone after OnDestroy; handlers that can run outside that span test
 * the pointer and the handle.
 */
#include "Pelion/alarm/pattern/CAlarmPattern.h"

#include "Pelion/alarm/pattern/AlarmPatternBuilder.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "Pelion/spooler/manager/CSpoolerManager.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "xutil/exception.h"
#include "xutil/timestamp.h"

#include <algorithm>
#include <cstdlib>

using namespace wq;

namespace {

// The alarm view's tool bar asks the pattern to show its control bar; the other two buttons
// have no action here.
const UINT wm_PELION_MSG_ALARM_BTN_PATTERN_VIDEO_CONTROL =
    RegisterWindowMessageW(u"wm_PELION_MSG_ALARM_BTN_PATTERN_VIDEO_CONTROL");
const UINT wm_PELION_MSG_ALARM_BTN_PATTERN_TO_LIVE = RegisterWindowMessageW(u"wm_PELION_MSG_ALARM_BTN_PATTERN_TO_LIVE");
const UINT wm_PELION_MSG_ALARM_BTN_PATTERN_ACK_ALARM =
    RegisterWindowMessageW(u"wm_PELION_MSG_ALARM_BTN_PATTERN_ACK_ALARM");

// The one table serves both registration and removal, so the two cannot drift apart. A message
// added here also needs its entry in the message map.
const UINT* const kPatternMessages[] = {&wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED, &wm_BK_MSG_QUERY_VIEW_ALARM_INFO};

// False when there is no kernel, no configuration or no such key. Without a configuration `value`
// is left untouched and may hold an earlier setting's text, so it is to be read only after true.
bool Setting(TarselBackground* kernel, const WCHAR* key, CString& value)
{
    const ConfigPelion* config = kernel != nullptr ? kernel->GetPelionConfig() : nullptr;
    return config != nullptr && config->general.Lookup(key, value);
}

} // namespace

IMPLEMENT_DYNCREATE(CAlarmPattern, CView)

BEGIN_MESSAGE_MAP(CAlarmPattern, CView)
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(wm_BK_MSG_QUERY_VIEW_ALARM_INFO, &CAlarmPattern::OnAlarmInfo)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED, &CAlarmPattern::OnSettingsChanged)
    ON_REGISTERED_MESSAGE(wm_PELION_MSG_ALARM_BTN_PATTERN_VIDEO_CONTROL, &CAlarmPattern::OnShowControlBar)
    ON_REGISTERED_MESSAGE(wm_PELION_MSG_ALARM_BTN_PATTERN_TO_LIVE, &CAlarmPattern::OnNoAction)
    ON_REGISTERED_MESSAGE(wm_PELION_MSG_ALARM_BTN_PATTERN_ACK_ALARM, &CAlarmPattern::OnNoAction)
END_MESSAGE_MAP()

CAlarmPattern::CAlarmPattern()
{
    // A profile that says 0 still gives one viewer; without a profile the member's default of 1
    // stands.
    if (const CGuiProfiler* profile = CGuiProfiler::GetInstance())
        m_viewerCount = std::max(1u, profile->getAlarmModeViewerNumber());
    // Only the object is made here. Its window needs this view as a parent and comes with the
    // initial update.
    m_pattern = std::make_unique<CPatternWnd>(static_cast<uint32_t>(m_viewerCount), u"STANDARD-1", true);
}

CAlarmPattern::~CAlarmPattern()
{
    // The cells' pipelines go with the pattern window, before the view's children are destroyed.
    m_pattern.reset();
}

TarselBackground* CAlarmPattern::Kernel()
{
    // Looked up on first use and then kept, so a kernel given through SetKernel wins. While there
    // is none, each call asks again.
    if (m_kernel == nullptr)
        m_kernel = TarselBackground::GetInstance();
    return m_kernel;
}

void CAlarmPattern::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // Registration is by window handle, so it cannot be done in the constructor. The flag keeps a
    // repeated initial update from registering twice and tells OnDestroy whether there is
    // something to remove.
    if (!m_registered && Kernel() != nullptr) {
        for (const UINT* message : kPatternMessages)
            Kernel()->RegMessage(GetSafeHwnd(), *message);
        m_registered = true;
    }
    // A repeated initial update finds the window made and goes straight to the settings.
    if (m_pattern->GetSafeHwnd() == nullptr) {
        CRect area;
        GetClientRect(&area);
        if (!m_pattern->CreatePattern(area, this, 0))
            return;
        m_pattern->ShowControlBar(true);
        // The spooler is asked for once, right after the window is made; without one at that
        // moment the pattern gets neither handler.
        if (CSpoolerManager* spooler = CSpoolerManager::Current()) {
            m_pattern->SetSnapshotHandler(spooler);
            m_pattern->SetExportClipHandler(spooler);
        }
    }
    ApplySettings();
}

void CAlarmPattern::OnDestroy()
{
    // Done while the view still has its handle, since that handle names the registrations.
    if (m_registered && Kernel() != nullptr)
        for (const UINT* message : kPatternMessages)
            Kernel()->RemoveReg(GetSafeHwnd(), *message);
    m_registered = false;
    // The pattern goes while its parent window still exists. A message handled after this finds a
    // null pointer, and the destructor's own reset then has nothing to do.
    m_pattern.reset();
    CView::OnDestroy();
}

BOOL CAlarmPattern::PreTranslateMessage(MSG* msg)
{
    // A click works in the pattern without making it the frame's active view.
    return CWnd::PreTranslateMessage(msg);
}

void CAlarmPattern::ApplySettings()
{
    if (!m_pattern || m_pattern->GetSafeHwnd() == nullptr)
        return;
    CString value;
    // A missing key turns full view off. The result is also kept in the member, from which
    // SettingsFor passes it on to the viewers built later.
    m_fullView = Setting(Kernel(), u"viewmode", value) && value.CompareNoCase(u"full") == 0;
    m_pattern->SetFullViewMode(m_fullView);
    m_pattern->SetDefaultPtzMode(Setting(Kernel(), u"default_ptz_mode", value) && value.CompareNoCase(u"Y") == 0);
    // Seconds in the settings, milliseconds in the window: "15" becomes 15000. An empty text, one
    // that atol reads as 0, a negative number or the period already in force leaves the interval
    // as it is.
    if (Setting(Kernel(), u"tourperiod", value) && !value.IsEmpty()) {
        const long seconds = std::atol(value.ToUtf8().c_str());
        if (seconds > 0 && seconds * 1000 != m_pattern->GetTourInterval())
            m_pattern->SetTourInterval(static_cast<int32_t>(seconds * 1000));
    }
}

std::optional<pelion::alarm::AlarmPatternSettings> CAlarmPattern::SettingsFor(const CString& address)
{
    CVantorUnit* unit = Kernel() != nullptr ? Kernel()->GetVantorUnit(address) : nullptr;
    if (unit == nullptr)
        return std::nullopt;
    pelion::alarm::AlarmPatternSettings settings;
    // A unit without a recorder still gives settings, with port 0. An address unknown to the
    // controller gives none, and both callers then leave the shown pattern as it is.
    const CEleVantor* recorder = TarselBackground::RecorderOf(*unit);
    settings.streamPort = recorder != nullptr ? recorder->streaming_port : 0;
    settings.fullView = m_fullView;
    settings.viewerCount = m_viewerCount;
    return settings;
}

void CAlarmPattern::Apply(const PatternInfo& pattern)
{
    if (m_pattern && m_pattern->GetSafeHwnd() != nullptr)
        m_pattern->SetPattern(pattern);
}

void CAlarmPattern::ShowAlarm(const CString& address, const CString& alarmId, const CString& volumeId)
{
    // The ids must be stored before the query: the answer can come during that call, and
    // BuildAlarmPattern would turn it away against the old ids. Until it comes, the earlier
    // pattern stays on show.
    m_address = address;
    m_alarmId = alarmId;
    m_volumeId = volumeId;
    if (Kernel() != nullptr)
        Kernel()->QueryAlarmsViewAlarmInfo(address, alarmId, volumeId, true);
}

void CAlarmPattern::ShowSearchHit(const CString& address, const CString& channel, const COleDateTime& start)
{
    const std::optional<pelion::alarm::AlarmPatternSettings> settings = SettingsFor(address);
    if (!settings)
        return;
    // The hit's start is local time, while the pattern wants seconds since 1970 in UTC: 14:00 at
    // two hours ahead of UTC is sought as 12:00. A start that is not valid or does not convert
    // becomes 0, and the hit is shown all the same.
    double seconds = 0;
    SYSTEMTIME local{};
    if (start.GetStatus() == COleDateTime::valid && start.GetAsSystemTime(local)) {
        try {
            seconds = LocalSystemTimeToTimeValue(local).ToSeconds();
        } catch (const BaseException&) {
            seconds = 0;
        }
    }
    Apply(pelion::alarm::BuildSearchHitPattern(address, channel, seconds, *settings));
}

void CAlarmPattern::Clear()
{
    // With the ids forgotten, details still on their way for the former alarm no longer match and
    // cannot fill the emptied pattern again.
    m_address.Empty();
    m_alarmId.Empty();
    m_volumeId.Empty();
    if (m_pattern && m_pattern->GetSafeHwnd() != nullptr)
        m_pattern->CloseAll();
}

void CAlarmPattern::BuildAlarmPattern(const CAlarmObj& alarm)
{
    // Details that come after the focus moved on are another alarm's: they are left alone.
    if (alarm.recorder_address != m_address || alarm.alarm_id != m_alarmId || alarm.volume_id != m_volumeId)
        return;
    // Asked for when the details arrive, not with the request, so port and view mode are those of
    // this moment.
    const std::optional<pelion::alarm::AlarmPatternSettings> settings = SettingsFor(m_address);
    if (!settings)
        return;
    const std::optional<PatternInfo> pattern = pelion::alarm::BuildAlarmPattern(alarm, *settings);
    // An alarm without videos empties the pane instead of leaving the former alarm's pictures
    // under the new focus.
    if (!pattern) {
        Clear();
        return;
    }
    Apply(*pattern);
}

LRESULT CAlarmPattern::OnAlarmInfo(WPARAM, LPARAM lParam)
{
    if (const auto* alarm = NoticeObject<CAlarmObj>(lParam))
        BuildAlarmPattern(*alarm);
    return 0;
}

LRESULT CAlarmPattern::OnSettingsChanged(WPARAM, LPARAM)
{
    ApplySettings();
    return 0;
}

LRESULT CAlarmPattern::OnShowControlBar(WPARAM, LPARAM)
{
    if (m_pattern && m_pattern->GetSafeHwnd() != nullptr)
        m_pattern->ShowControlBar(true);
    return 0;
}

LRESULT CAlarmPattern::OnNoAction(WPARAM, LPARAM) { return 0; }

void CAlarmPattern::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A view can be sized before its initial update, when there is no window to move;
    // OnInitialUpdate then takes the client area itself.
    if (m_pattern && m_pattern->GetSafeHwnd() != nullptr)
        m_pattern->MoveWindow(0, 0, cx, cy);
}

void CAlarmPattern::OnShowWindow(BOOL show, UINT status)
{
    CView::OnShowWindow(show, status);
    if (!m_pattern || m_pattern->GetSafeHwnd() == nullptr)
        return;
    if (show)
        m_pattern->RestoreViewState();
    else
        m_pattern->SaveViewState();
}

// Claims the background as erased without painting it: the pattern window covers the client area,
// and a fill beneath it would only add flicker.
BOOL CAlarmPattern::OnEraseBkgnd(CDC*) { return TRUE; }
