// Client settings: writing the workstation's settings and configured recorders to the settings
// database (in one transaction, deferred while the 30-second throttle holds), the flag setters,
// the monitor list, the start-with-the-session entry and the readers of the old XML settings.

#include "TarselKernel/controller/TarselBackground.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/ControllerSettingsKeys.h"
#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/controller/StoreWrites.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/units/BkLogger.h"
#include "xutil/domain.h"
#include "xutil/exception.h"

namespace wq {

namespace {

std::string Narrow(const CString& text)
{
    return text.ToUtf8();
}

CString Value(const CMapStringToString& map, const WCHAR* key)
{
    CString value;
    map.Lookup(key, value);
    return value;
}

/** The map's text, or the default when the map holds none. */
std::string ValueOr(const CMapStringToString& map, const WCHAR* key, const char* fallback)
{
    const std::string value = Narrow(Value(map, key));
    return value.empty() ? std::string(fallback) : value;
}

/** Fills the record's text columns from the settings map, defaults for what is empty. */
template <class Record, size_t N>
void SaveTexts(const CMapStringToString& map, Record& record, const ctl::TextSetting<Record> (&rows)[N])
{
    for (const auto& row : rows)
        record.*row.column = ValueOr(map, row.key, row.fallback);
}

int WriteAutoStartEntry(bool on);

const char* YesNo(bool on)
{
    return on ? "Y" : "N";
}

bool IsTrue(const CString& text)
{
    return text.CompareNoCase(u"true") == 0;
}

/** The entry that starts the main program with the user's session. */
std::filesystem::path AutoStartEntry()
{
    std::filesystem::path folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
        folder = config;
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        folder = std::filesystem::path(home) / ".config";
    else
        return {};
    return folder / "autostart" / "WQD_Orvalis.desktop";
}

/** A path as one argument of a desktop entry's Exec line. */
std::string QuotedExec(const std::string& path)
{
    // Inside quotes " ` $ \ take a backslash, and the file's own escaping doubles every
    // backslash again; % starts a field code unless doubled.
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '\\')
            quoted += "\\\\\\\\";
        else if (c == '"' || c == '`' || c == '$')
            quoted += std::string("\\\\") + c;
        else if (c == '%')
            quoted += "%%";
        else
            quoted += c;
    }
    return quoted + "\"";
}

} // namespace

bool TarselBackground::SaveThrottled(bool force) const
{
    return !force && NowSeconds() - m_lastSaveSeconds < kSaveThrottleSeconds;
}

void TarselBackground::MarkSaved()
{
    m_lastSaveSeconds = NowSeconds();
}

bool TarselBackground::SavePELIONConfigToDB(bool force)
{
    if (SaveThrottled(force)) {
        // Skipped, not lost: the timer or the end of the program writes it.
        m_settingsSavePending = true;
        return true;
    }
    return SaveClientSettingsNow();
}

bool TarselBackground::SaveClientSettingsNow(const std::vector<CMsgVmsMonitor>* monitors)
{
    CMsgVmsClientSettings settings;
    for (int i = 0; i < m_units.GetCount(); ++i) {
        CVantorUnit* unit = m_units.GetAt(i);
        CMsgVmsVantorInfo row;
        row.vantor_id = i + 1;
        row.vantor_name = Narrow(unit->m_name);
        row.domain_name = Narrow(unit->m_address);
        row.wqmb_port = unit->m_port;
        row.named_pipe = Narrow(unit->m_simulatorName);
        row.select_as_connect = YesNo(unit->m_connect);
        row.tree_index = unit->m_treeIndex;
        row.heart_beat_time_out = unit->m_heartbeatTimeout;
        settings.recorders.push_back(row);
        CEleWrapper* channels = ChannelNode(*unit);
        if (channels == nullptr) {
            // A unit without its trees yet (one just converted from the old settings file)
            // keeps the channel order it was configured with.
            const auto order = m_channelOrder.find(unit->m_treeIndex);
            if (order != m_channelOrder.end())
                for (const auto& [channelId, seq] : order->second) {
                    CMsgVmsVantorChMapping mapping;
                    mapping.vantor_id = row.vantor_id;
                    mapping.ch_id = ParseChannel(Narrow(channelId));
                    mapping.seq_id = seq;
                    settings.mappings.push_back(mapping);
                }
            continue;
        }
        const CElementContainer* container = CElementContainer::Of(unit);
        for (unsigned c = 0; c < channels->GetChildWrapperCount(); ++c) {
            CElementBase* element =
                container != nullptr ? container->Find(channels->GetChildWrapper(c)->GetElementBaseGuid()) : nullptr;
            const auto* channel = dynamic_cast<const CEleChannel*>(element);
            if (channel == nullptr) {
                CString line;
                line.Format(u"dynamic cast<wq::CEleChannel> get NULL, vantor dns: [%s]", unit->m_address);
                LogLine(300, line, false);
                return false;
            }
            CMsgVmsVantorChMapping mapping;
            mapping.vantor_id = row.vantor_id;
            mapping.ch_id = ParseChannel(Narrow(channel->channel_id));
            mapping.seq_id = channel->seq_id;
            settings.mappings.push_back(mapping);
        }
    }
    if (settings.recorders.empty() && settings.mappings.empty())
        LogLine(400, u"no vantor & vantor_ch mapping data save to db", false);

    // Every column takes a value: an empty setting is written as its default, so that one
    // missing key cannot make every later save fail.
    const CMapStringToString& general = m_config->general;
    CMsgVmsVmsProfile& vms = settings.vmsProfile;
    vms.gruop_id = m_wqnpGroup.IsEmpty() ? std::string("239.1.1.1") : Narrow(m_wqnpGroup);
    vms.language_id = m_config->languageId.IsEmpty() ? 4 : ele::ToInt32(m_config->languageId);
    vms.tour_period = Value(general, u"tourperiod").IsEmpty() ? 5 : ele::ToInt32(Value(general, u"tourperiod"));
    SaveTexts(general, vms, ctl::kVmsProfileTexts);
    vms.show_pattern_speed_slow_down_dlg = YesNo(m_showSpeedDialog);
    vms.show_keyboard_camera_id = YesNo(m_showKeyboardCameraId);
    vms.show_all_error = YesNo(m_showAllErrors);
    vms.show_storage_config = YesNo(m_storageConfig);
    vms.hwm_update_freq = m_config->hwmUpdateFrequency;
    vms.hwm_temperature_format = m_config->hwmTemperatureFormat;
    vms.auto_tolive = Value(general, u"autotolive").IsEmpty() ? 900 : ele::ToInt32(Value(general, u"autotolive"));

    const CMapStringToString& alarm = m_config->alarm;
    CMsgVmsAlarmProfile& alarms = settings.alarmProfile;
    alarms.post_clip_mfobj_alarm_search = m_clipPostSeconds;
    alarms.pre_clip_mfobj_alarm_search = m_clipPreSeconds;
    alarms.alarm_sound_path = ValueOr(alarm, u"soundpath", DefaultAlarmSound().c_str());
    alarms.alarm_sound_play = ValueOr(alarm, u"soundplay", "once");
    alarms.enable_alarm_sound = YesNo(IsTrue(Value(alarm, u"enablesound")));
    alarms.enable_popup = YesNo(m_alarmPopup);
    alarms.mute_alarm_sound = YesNo(m_alarmMute);
    alarms.notification = YesNo(m_alarmNotification);

    settings.pelionProfile.bg_log_size = m_logSettings.logSizeMega > 0 ? m_logSettings.logSizeMega : 30;
    settings.pelionProfile.enable_bg_log = YesNo(m_logSettings.logEnabled);
    GetVMSMonitorList(settings.monitors);

    CMsgVmsLocalAuthSettings& auth = settings.localAuth;
    SaveTexts(general, auth, ctl::kLocalAuthTexts);
    // In clear here: the table stores it protected for this user.
    auth.auto_sign_in_password = Narrow(Value(general, u"auto_sign_in_password"));
    SaveTexts(general, settings.winKeyLock, ctl::kWinKeyLockTexts);

    if (monitors != nullptr)
        settings.monitors = *monitors;
    // The writer's own copy: the rows are written on its thread, the start-up entry after them
    // (both wait for the disk), and the outcome comes back to this thread on the window.
    const bool autoStart = IsTrue(Value(general, u"auto_start_with_windows"));
    const HWND window = GetSafeHwnd();
    const std::shared_ptr<StoreOutcomes> outcomes = m_storeOutcomes;
    auto refused = std::make_shared<ClientSettingsPart>(ClientSettingsPart::None);
    try {
        std::shared_ptr<VmsConfigHandler> store = ConfigManager::instance()->getVmsConfigHandler();
        VmsConfigHandler* handler = store.get();
        store->postWrite(
            kClientSettingsWrite,
            [handler, settings = std::move(settings), refused, autoStart] {
                const int saved = handler->saveClientSettings(settings, *refused);
                if (saved >= 1)
                    WriteAutoStartEntry(autoStart);
                return saved;
            },
            [window, outcomes, refused](int result) {
                outcomes->settings = result;
                PostMessageW(window, wm_BK_STORE_WRITTEN, static_cast<WPARAM>(StoreWrite::kClientSettings),
                             PackOutcome(result, static_cast<int>(*refused)));
            });
    } catch (BaseException& e) {
        e.Report(__FILE__, __LINE__, &m_log);
        LogLine(300, u"clean up and insert data to pelion db failed", false);
        m_settingsSavePending = true;
        return false;
    }
    m_settingsSavePending = false;
    MarkSaved();
    return true;
}

bool TarselBackground::WaitForSettingsWrites(std::chrono::milliseconds bound)
{
    return WaitForStore(bound, u"settings are still being written after %d ms, going on") &&
           m_storeOutcomes->settings >= 1 && m_storeOutcomes->maps >= 1;
}

LRESULT TarselBackground::OnStoreWritten(WPARAM what, LPARAM outcome)
{
    const int result = OutcomeResult(outcome);
    if (static_cast<StoreWrite>(what) == StoreWrite::kUserAccount)
        OnLocalUserAccount(result);
    if (static_cast<StoreWrite>(what) == StoreWrite::kMapTreeRead) {
        SettleMapTreeRead(false);
        return 0;
    }
    if (static_cast<StoreWrite>(what) == StoreWrite::kMapsFile) {
        ReportLoadFailure(OutcomePart(outcome) == kMapsFileNotRemoved
                              ? u"@#Please check xml file was NOT locked by other process!@@2-51-090812"
                              : u"@#Load PELION config failed!@@2-51-090219");
        return 0;
    }
    if (result >= 1) {
        m_storeFailureTold = false;
        return 0;
    }
    switch (static_cast<StoreWrite>(what)) {
    case StoreWrite::kClientSettings:
        switch (static_cast<ClientSettingsPart>(OutcomePart(outcome))) {
        case ClientSettingsPart::VmsProfile:
            LogLine(300, u"clean and insert vms profile table failed", false);
            break;
        case ClientSettingsPart::AlarmProfile:
            LogLine(300, u"clean and insert alarm profile table failed", false);
            break;
        case ClientSettingsPart::PelionProfile:
            LogLine(300, u"clean and insert pelion profile table failed", false);
            break;
        case ClientSettingsPart::Monitors:
            LogLine(300, u"update monitor application table failed", false);
            break;
        default:
            LogLine(300, u"clean up and insert data to pelion db failed", false);
            break;
        }
        // Written again with the next save the throttle allows (the heartbeat's).
        m_settingsSavePending = true;
        break;
    case StoreWrite::kMapTree:
        LogLine(300, u"clean up and insert data of map tree to db failed", false);
        m_mapsSavePending = true;
        break;
    case StoreWrite::kUserAccount:
    case StoreWrite::kMapsFile:
    case StoreWrite::kMapTreeRead:
        return 0; // the log-on that needed it failed, which the operator sees
    }
    // Once until a write goes in again: a full or broken disk refuses every save after it.
    if (!std::exchange(m_storeFailureTold, true))
        MainWndShowMessage(wm_BK_MSG_SHOW_FAILURE_MESSAGE, ele::Tr(kSettingsNotSaved));
    return 0;
}

std::string TarselBackground::DefaultAlarmSound()
{
    return CString(TarselCommonUtility::GetExeFolder() + u"../resource/sounds/tada.wav").ToUtf8();
}

void TarselBackground::FlushPendingSaves(bool force)
{
    if (force)
        SettleMapTreeRead(true);
    if (SaveThrottled(force))
        return;
    if (m_settingsSavePending)
        SaveClientSettingsNow();
    if (m_mapsSavePending)
        SaveMapTree(nullptr);
    if (m_spoolerSavePending)
        SavePendingSpooler();
}

bool TarselBackground::HasPendingSaves() const
{
    return m_settingsSavePending || m_mapsSavePending || m_spoolerSavePending;
}

void TarselBackground::SetIsShowKeyboardCameraId(bool show)
{
    m_showKeyboardCameraId = show;
    KeyboardDeivceIDChanged();
}

void TarselBackground::SetShowPatternSpeedSlowDownDlg(bool show, bool save)
{
    m_showSpeedDialog = show;
    if (save)
        SavePELIONConfigToDB(false);
}

void TarselBackground::GetVMSMonitorList(std::vector<CMsgVmsMonitor>& out) const
{
    out.clear();
    // Without the GUI's count every entry of the settings counts, up to a sane number.
    const int count = m_monitorCount ? m_monitorCount() : 64;
    for (int n = 0; n < count; ++n) {
        CString key;
        key.Format(u"monitor%d", n);
        CString application;
        if (!m_config->monitor.Lookup(key, application))
            continue;
        CMsgVmsMonitor row;
        row.physical_monitor_id = n;
        row.application = Narrow(application);
        out.push_back(row);
    }
}

int TarselBackground::ResetMonitorSettingsToDefault()
{
    m_config->monitor.RemoveAll();
    CMsgVmsMonitor row;
    row.physical_monitor_id = 0;
    row.application = "pelion";
    // With the rest of the settings, under their key: a settings save still waiting would
    // otherwise write its older monitor rows over these, or these over its newer ones.
    const std::vector<CMsgVmsMonitor> monitors{row};
    return SaveClientSettingsNow(&monitors) ? 1 : -1;
}

int TarselBackground::IsAutoStartWithWindows() const
{
    const std::filesystem::path entry = AutoStartEntry();
    std::error_code error;
    return !entry.empty() && std::filesystem::exists(entry, error) ? 1 : 0;
}

int TarselBackground::AutoStartWithWindows(bool on)
{
    return WriteAutoStartEntry(on);
}

namespace {

int WriteAutoStartEntry(bool on)
{
    const std::filesystem::path entry = AutoStartEntry();
    if (entry.empty())
        return 0;
    std::error_code error;
    if (!on) {
        std::filesystem::remove(entry, error);
        return error ? 0 : 1;
    }
    std::filesystem::create_directories(entry.parent_path(), error);
    char program[4096];
    const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0)
        return 0;
    const std::string text = "[Desktop Entry]\nType=Application\nName=Orvalis Manager\nExec=" +
                             QuotedExec(std::string(program, static_cast<size_t>(length))) +
                             "\nX-GNOME-Autostart-enabled=true\n";
    // Written beside and renamed over, so that a failed write never leaves half an entry.
    const std::filesystem::path temporary = entry.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            return 0;
    }
    std::filesystem::rename(temporary, entry, error);
    return error ? 0 : 1;
}

} // namespace

void TarselBackground::LoadBkConfig(const CComPtr<IXMLDOMNode>& node)
{
    if (node == nullptr)
        return;
    m_logSettings.logEnabled = ele::Attr(node, u"log").CompareNoCase(u"on") == 0;
    const int32_t size = ele::ToInt32(ele::Attr(node, u"log_size_mega"));
    m_logSettings.logSizeMega = size < 1 ? 30 : size;
    CBkLogger::SetMaxSizeMega(m_logSettings.logSizeMega);
}

void TarselBackground::ParserXmlNodeToStringMap(CMapStringToString& map, const CComPtr<IXMLDOMNode>& node)
{
    CComPtr<IXMLDOMNodeList> attributes = node != nullptr ? node->Attributes() : nullptr;
    const int32_t count = attributes != nullptr ? attributes->Length() : 0;
    for (int32_t i = 0; i < count; ++i) {
        CComPtr<IXMLDOMNode> attribute = attributes->Item(i);
        const CString name(attribute->NodeName());
        const CString value(attribute->NodeValue().value_or(std::u16string()));
        if (!name.IsEmpty() && !value.IsEmpty())
            map.SetAt(name, value);
    }
}

void TarselBackground::LoadCreateStorageConfig(const CComPtr<IXMLDOMNode>& node)
{
    if (node == nullptr)
        return;
    Storage_HD_Param row;
    row.sizeLimit = ele::ToInt32(ele::Attr(node, u"size_g"));
    row.amfNum = ele::Attr(node, u"amf_num");
    row.cmfNum = ele::Attr(node, u"cmf_num");
    row.avafNum = ele::Attr(node, u"avaf_num");
    row.avafSize = ele::Attr(node, u"avaf_size");
    m_storageParams.push_back(row);
}

} // namespace wq
