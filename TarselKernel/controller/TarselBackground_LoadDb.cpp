// Local client settings and configured recorders: the one load at start-up (default rows for
// empty tables, the recorders that become units, display, alarm, storage, monitor, sign-in and
// key-lock settings, the language) and the one-time conversion of the old XML settings file.

#include "TarselKernel/controller/TarselBackground.h"

#include <filesystem>

#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/controller/ControllerSettingsKeys.h"
#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/elements/CEleTarsel.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/BkLogger.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/msxml/XmlDom.h"
#include "xutil/domain.h"
#include "xutil/exception.h"

namespace wq {

namespace {

constexpr int kSingleEditionMaxUnits = 3;

CString Wide(const std::string& text)
{
    return CString(text.c_str());
}

/** Copies the record's text columns into the settings map under their keys. */
template <class Record, size_t N>
void LoadTexts(CMapStringToString& map, const Record& record, const ctl::TextSetting<Record> (&rows)[N])
{
    for (const auto& row : rows)
        map.SetAt(row.key, Wide(record.*row.column));
}

CString YesNoToTrue(const std::string& flag)
{
    return flag == "Y" ? u"true" : u"false";
}

/** The recorder's pipe: empty and "N" both mean none (the default row writes "N"). */
CString PipeName(const std::string& stored)
{
    return stored.empty() || stored == "N" ? CString() : Wide(stored);
}

CString ChannelKey(const Channel::retval& channel)
{
    CString key;
    key.Format(u"%d:%d", static_cast<int64_t>(channel.number), static_cast<int>(channel.sub));
    return key;
}

} // namespace

void TarselBackground::LoadDb()
{
    ConvertPelionSettingFromXMLtoDB();
    if (!LoadPELIONSettingFromDB()) {
        LogLine(300, u"load PELION settings from db failed", false);
        WQ_THROW(InitialException);
    }
    CreateVantorWrapper();
}

void TarselBackground::ReportLoadFailure(const WCHAR* key)
{
    // No box from here: the main window shows the text and closes.
    MainWndShowMessage(wm_BK_MSG_SHOW_FAILURE_MESSAGE, ele::Tr(key));
    PostToMainWindow(wm_LOAD_ERROR_CLOSE_MAIN, 0, 0);
}

void TarselBackground::AddConfiguredUnit(const VantorUnitSettings& settings)
{
    if (settings.name.IsEmpty())
        return;
    if (!IsMarden() && m_units.GetCount() == kSingleEditionMaxUnits)
        return;
    // An old settings file converted at this start has added its recorders already: they are
    // not added a second time from the database it was written to.
    if (m_units.FindByAddress(settings.address) != nullptr) {
        CString line;
        line.Format(u"recorder [%s] is configured already", settings.address);
        LogLine(600, line, false);
        return;
    }
    if (CVantorUnit* unit = m_units.AddUnit(settings)) {
        unit->SetMainWindow(m_mainWindow);
        unit->m_forStorageTool = m_toolMode;
    }
}

void TarselBackground::LoadVantorConfig(const CMsgVmsVantorInfo& recorder,
                                        const std::vector<CMsgVmsVantorChMapping>& mappings, bool backgroundLog)
{
    VantorUnitSettings settings;
    settings.name = Wide(recorder.vantor_name);
    settings.address = Wide(recorder.domain_name);
    settings.port = static_cast<uint16_t>(recorder.wqmb_port);
    settings.simulatorName = PipeName(recorder.named_pipe);
    settings.connect = recorder.select_as_connect == "Y";
    settings.treeIndex = recorder.tree_index;
    settings.heartbeatTimeout = recorder.heart_beat_time_out;
    settings.backgroundLog = backgroundLog;
    std::map<CString, int> order;
    for (const CMsgVmsVantorChMapping& mapping : mappings)
        order[ChannelKey(mapping.ch_id)] = mapping.seq_id;
    if (!order.empty())
        m_channelOrder[settings.treeIndex] = order;
    AddConfiguredUnit(settings);
}

void TarselBackground::LoadVantorConfig(const CComPtr<IXMLDOMNode>& node)
{
    VantorUnitSettings settings;
    settings.name = ele::Attr(node, u"name");
    settings.address = ele::Attr(node, u"ip");
    settings.port = static_cast<uint16_t>(ele::ToInt32(ele::Attr(node, u"port")));
    settings.simulatorName = ele::Attr(node, u"namedpipe");
    settings.connect = ele::Attr(node, u"selectasconnect").CompareNoCase(u"true") == 0;
    settings.treeIndex = ele::ToInt32(ele::Attr(node, u"treeidx"));
    settings.heartbeatTimeout = ele::ToInt32(ele::Attr(node, u"heartbeattimeout"));
    settings.backgroundLog = ele::Attr(node, u"log").CompareNoCase(u"on") == 0;
    std::map<CString, int> order;
    ele::ForEachChildElement(node, [&](const CComPtr<IXMLDOMNode>& channel) {
        order[ele::Attr(channel, u"id")] = ele::ToInt32(ele::Attr(channel, u"seq"));
    });
    if (!order.empty())
        m_channelOrder[settings.treeIndex] = order;
    AddConfiguredUnit(settings);
}

bool TarselBackground::LoadPELIONSettingFromDB()
{
    try {
        std::shared_ptr<VmsConfigHandler> handler = ConfigManager::instance()->getVmsConfigHandler();
        auto fails = [&](const WCHAR* line) {
            LogLine(300, line, false);
            return false;
        };

        std::vector<CMsgVmsVantorInfo> recorders;
        handler->queryVantorInfoList(recorders);
        if (recorders.empty() && GetProductNameText() == "Orvalis") {
            CMsgVmsVantorInfo local;
            local.vantor_id = 1;
            local.vantor_name = "Orvalis";
            local.domain_name = "127.0.0.1";
            local.wqmb_port = 60003;
            local.heart_beat_time_out = 90;
            local.named_pipe = "N";
            local.select_as_connect = "Y";
            local.tree_index = 0;
            if (handler->addVantorInfo(local) < 1)
                return fails(u"add vantor info to db failed");
            handler->queryVantorInfoList(recorders);
            if (recorders.empty())
                return fails(u"vantor list should NOT be empty");
        }

        CMsgVmsPelionProfile pelion;
        if (handler->queryPelionProfile(pelion) != 1) {
            pelion.enable_bg_log = "N";
            pelion.bg_log_size = 30;
            if (handler->addPelionProfile(pelion) < 1)
                return fails(u"add vms profile table failed");
        }

        CMsgVmsVmsProfile vms;
        if (handler->queryVmsProfile(vms) != 1) {
            vms = CMsgVmsVmsProfile();
            vms.gruop_id = "239.1.1.1";
            vms.language_id = 4;
            vms.tour_period = 5;
            vms.auto_tolive = 900;
            vms.snapshot_format = "jpg";
            vms.export_clip_format = "ava";
            vms.viewer_mode = "original";
            vms.show_pattern_speed_slow_down_dlg = "Y";
            vms.show_keyboard_camera_id = "N";
            vms.show_nvr_ip = "true";
            vms.show_all_error = "N";
            vms.show_storage_config = "N";
            vms.export_clip_with_event_log = "N";
            vms.show_translucent_window = "Y";
            vms.show_tooltip = "Y";
            vms.default_ptz_mode = "N";
            vms.hwm_update_freq = 3;
            vms.hwm_temperature_format = 0;
            vms.font = "Arial Unicode MS";
            if (handler->addVmsProfile(vms) < 1)
                return fails(u"add vms profile table failed");
        }

        CMultiLanguage2::ChangeLanguage(vms.language_id);
        CMultiLanguage2::GetInstance()->InitialLanguageSupport(TarselUtility::GetML2Path());
        InitialWqmbErrorMessage();

        if (IsMarden()) {
            m_station = std::make_shared<CEleTarsel>(nullptr);
            m_stationNode = std::make_shared<CEleWrapper>();
            m_stationNode->SetName(ele::Tr(u"@#Marden@@1-50-090219"));
            m_stationNode->SetElementBaseGuid(m_station->GetGuid());
        }
        EnsureMapHierarchy();
        m_maps->root->RemoveAllChilds();

        CMsgVmsAlarmProfile alarm;
        if (handler->queryAlarmProfile(alarm) != 1) {
            alarm.post_clip_mfobj_alarm_search = 10;
            alarm.pre_clip_mfobj_alarm_search = 10;
            alarm.alarm_sound_path = DefaultAlarmSound();
            alarm.alarm_sound_play = "once";
            alarm.enable_alarm_sound = "N";
            alarm.enable_popup = "Y";
            alarm.mute_alarm_sound = "N";
            alarm.notification = "N";
            if (handler->addAlarmProfile(alarm) < 1)
                return fails(u"add alarm profile table failed");
        }

        std::vector<CMsgVmsMonitor> monitors;
        handler->queryMonitorAppList(monitors);
        if (monitors.empty()) {
            CMsgVmsMonitor monitor;
            monitor.physical_monitor_id = 0;
            monitor.application = "pelion";
            if (handler->addMonitorApp(monitor) < 1)
                return fails(u"add monitor application table failed");
        }

        CMsgVmsStorage storage;
        if (handler->queryStorage(storage) != 1) {
            storage.size_g = 500;
            storage.amf_num = 5;
            storage.cmf_num = 5;
            storage.avaf_num = 15;
            storage.avaf_size = 1020;
            if (handler->addStorage(storage) < 1)
                return fails(u"add stroage table failed");
        }

        m_logSettings.logEnabled = pelion.enable_bg_log == "Y";
        m_logSettings.logSizeMega = pelion.bg_log_size > 0 ? pelion.bg_log_size : 30;
        CBkLogger::SetMaxSizeMega(m_logSettings.logSizeMega);
        CBkLogger::EnableLogger(m_logSettings.logEnabled);

        m_channelOrder.clear();
        for (const CMsgVmsVantorInfo& recorder : recorders) {
            std::vector<CMsgVmsVantorChMapping> mappings;
            int found = -1;
            try {
                found = handler->queryVantorChannelMappingListByVantorID(mappings, recorder.vantor_id);
            } catch (BaseException& e) {
                e.Report(__FILE__, __LINE__, &m_log);
            }
            if (found < 0) {
                // One recorder's channel order is not worth a program that does not start: the
                // recorder comes with the recorder's own order.
                CString line;
                line.Format(u"vantor channel mapping record is empty, vantor dns: [%s]", Wide(recorder.domain_name));
                LogLine(400, line, false);
                mappings.clear();
            }
            LoadVantorConfig(recorder, mappings, m_logSettings.logEnabled);
        }

        m_wqnpGroup = Wide(vms.gruop_id);
        m_config->languageId.Format(u"%d", vms.language_id);
        ConfigPelion& config = *m_config;
        LoadTexts(config.general, vms, ctl::kVmsProfileTexts);
        m_showSpeedDialog = vms.show_pattern_speed_slow_down_dlg == "Y";
        m_showKeyboardCameraId = vms.show_keyboard_camera_id == "Y";
        m_showAllErrors = vms.show_all_error == "Y";
        m_storageConfig = vms.show_storage_config == "Y";

        CMsgVmsLocalAuthSettings auth;
        try {
            handler->queryLocalAuthSettings(auth);
        } catch (const std::exception&) {
            // A password protected for another user or damaged: the sign-in name stays, the
            // operator types the password.
            LogLine(400, u"the stored sign-in password cannot be read", false);
            auth.auto_sign_in_password.clear();
        }
        LoadTexts(config.general, auth, ctl::kLocalAuthTexts);
        config.general.SetAt(u"auto_sign_in_password", Wide(auth.auto_sign_in_password));
        config.general.SetAt(u"auto_start_with_windows", IsAutoStartWithWindows() ? u"true" : u"false");

        CMsgVmsWinKeyLockSettings keys;
        handler->queryWinKeyLcokSettings(keys);
        LoadTexts(config.general, keys, ctl::kWinKeyLockTexts);

        CString number;
        number.Format(u"%d", vms.tour_period);
        config.general.SetAt(u"tourperiod", number);
        number.Format(u"%d", vms.auto_tolive);
        config.general.SetAt(u"autotolive", number);
        config.hwmUpdateFrequency = vms.hwm_update_freq;
        config.hwmTemperatureFormat = vms.hwm_temperature_format;

        m_clipPostSeconds = alarm.post_clip_mfobj_alarm_search;
        m_clipPreSeconds = alarm.pre_clip_mfobj_alarm_search;
        m_alarmPopup = alarm.enable_popup == "Y";
        m_alarmMute = alarm.mute_alarm_sound == "Y";
        m_alarmNotification = alarm.notification == "Y";
        config.alarm.SetAt(u"soundplay", Wide(alarm.alarm_sound_play));
        config.alarm.SetAt(u"soundpath", Wide(alarm.alarm_sound_path));
        config.alarm.SetAt(u"enablesound", YesNoToTrue(alarm.enable_alarm_sound));

        for (const CMsgVmsMonitor& monitor : monitors) {
            CString key;
            key.Format(u"monitor%d", monitor.physical_monitor_id);
            config.monitor.SetAt(key, Wide(monitor.application));
        }

        m_storageParams.clear();
        Storage_HD_Param row;
        row.sizeLimit = storage.size_g;
        row.amfNum.Format(u"%d", storage.amf_num);
        row.cmfNum.Format(u"%d", storage.cmf_num);
        row.avafNum.Format(u"%d", storage.avaf_num);
        row.avafSize.Format(u"%d", storage.avaf_size);
        m_storageParams.push_back(row);
        return true;
    } catch (BaseException& e) {
        e.Report(__FILE__, __LINE__, &m_log);
        return false;
    }
}

void TarselBackground::ConvertPelionSettingFromXMLtoDB()
{
    const CString path = TarselUtility::GetPelionXmlPath();
    std::error_code missing;
    if (!std::filesystem::exists(path.ToUtf8(), missing)) {
        LogLine(600, u"no xml file of pelion setting needs to convert to db", false);
        return;
    }
    // A file that is there but unreadable is damaged settings: the operator is told, not left
    // with a conversion that silently never happens.
    CXMLParser parser;
    CComPtr<IXMLDOMElement> root = parser.LoadFromFile(path) ? parser.GetRoot() : nullptr;
    if (root == nullptr) {
        LogFormatErrorXml(parser.GetXML().c_str(), nullptr, nullptr);
        ReportLoadFailure(u"@#Load PELION config failed!@@2-51-090219");
        return;
    }
    ConfigPelion& config = *m_config;
    config.general.SetAt(u"export_clip_witheventlog", u"Y");
    config.general.SetAt(u"show_translucent_window", u"Y");
    config.general.SetAt(u"show_tooltip", u"Y");
    config.general.SetAt(u"default_ptz_mode", u"N");
    m_channelOrder.clear();

    auto on = [](const CString& value) { return value.CompareNoCase(u"true") == 0 || value.CompareNoCase(u"Y") == 0; };
    auto off = [](const CString& value) { return value.CompareNoCase(u"false") == 0 || value.CompareNoCase(u"N") == 0; };
    ele::ForEachChildElement(root, [&](const CComPtr<IXMLDOMNode>& node) {
        if (ele::NameIs(node, u"wq:bk")) {
            LoadBkConfig(node);
        } else if (ele::NameIs(node, u"wq:wqnp")) {
            m_wqnpGroup = ele::Attr(node, u"group_ip");
        } else if (ele::NameIs(node, u"wq:vantor")) {
            LoadVantorConfig(node);
        } else if (ele::NameIs(node, u"wq:display")) {
            ParserXmlNodeToStringMap(config.general, node);
        } else if (ele::NameIs(node, u"wq:language")) {
            config.languageId = ele::Attr(node, u"id");
        } else if (ele::NameIs(node, u"wq:videosearchclip")) {
            m_clipPostSeconds = ele::ToInt32(ele::Attr(node, u"post"));
            m_clipPreSeconds = ele::ToInt32(ele::Attr(node, u"pre"));
        } else if (ele::NameIs(node, u"wq:multimonitor")) {
            ParserXmlNodeToStringMap(config.monitor, node);
        } else if (ele::NameIs(node, u"wq:alarm")) {
            ParserXmlNodeToStringMap(config.alarm, node);
            m_alarmPopup = ele::Attr(node, u"popup").CompareNoCase(u"true") == 0;
            m_alarmMute = ele::Attr(node, u"mute").CompareNoCase(u"true") == 0;
            if (ele::Attr(node, u"notification").CompareNoCase(u"true") != 0)
                m_alarmNotification = false;
        } else if (ele::NameIs(node, u"wq:storage_hd")) {
            LoadCreateStorageConfig(node);
        } else if (ele::NameIs(node, u"wq:debugmsg")) {
            m_debugMessages = 1;
        } else if (ele::NameIs(node, u"wq:mainfrm")) {
            if (on(ele::Attr(node, u"storage_config")))
                m_storageConfig = true;
            if (off(ele::Attr(node, u"show_pattern_speed_slow_down_dlg")))
                m_showSpeedDialog = false;
            if (on(ele::Attr(node, u"show_keyboard_camera_id")))
                m_showKeyboardCameraId = true;
            if (on(ele::Attr(node, u"show_all_error")))
                m_showAllErrors = true;
        }
    });

    // The file goes only once its settings are written.
    if (!SavePELIONConfigToDB(true) || !WaitForSettingsWrites()) {
        LogLine(300, u"xml file of pelion setting convert to db failed", false);
        ReportLoadFailure(u"@#Load PELION config failed!@@2-51-090219");
        return;
    }
    std::error_code error;
    if (!std::filesystem::remove(path.ToUtf8(), error) || error) {
        CString line;
        line.Format(u"delete file [%s] failed, error_code: [%d]", path, error.value());
        LogLine(300, line, false);
        ReportLoadFailure(u"@#Please check xml file was NOT locked by other process!@@2-51-090812");
    }
    LogLine(600, u"xml file of pelion setting convert to db successfully", false);
}

} // namespace wq
