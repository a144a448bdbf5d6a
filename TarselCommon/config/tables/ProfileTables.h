#pragma once

// The workstation's preferences, each table meant to hold one row (no keys: a set, update or
// delete acts on every row, a get or select reads the first): the recorder-connection log
// (Tbl_PelionProfile), the client's preferences (Tbl_VmsProfile) and the alarm handling
// (Tbl_AlarmProfile).

#include <string>

#include "TarselCommon/TarselCommonApi.h"
#include "TarselCommon/config/tables/RecordAccess.h"
#include "sqlite/CppSQLite3.h"

namespace wq {

struct TARSELCOMMON_API CMsgVmsPelionProfile {
    std::string enable_bg_log;
    int bg_log_size = -1;

    WQ_RECORD_ACCESSOR(std::string, enable_bg_log)
    WQ_RECORD_ACCESSOR(int, bg_log_size)
    int copyModifiedMembers(const CMsgVmsPelionProfile& other);
    virtual void dump() const;
    static const CMsgVmsPelionProfile null;
};

/** Plain values (no virtual function). auto_tolive is a number of seconds held in a text
 *  column. */
struct TARSELCOMMON_API CMsgVmsVmsProfile {
    std::string gruop_id;
    int language_id = -1;
    int tour_period = -1;
    int auto_tolive = -1;
    std::string snapshot_format;
    std::string export_clip_format;
    std::string viewer_mode;
    std::string show_pattern_speed_slow_down_dlg;
    std::string show_keyboard_camera_id;
    std::string show_nvr_ip;
    std::string show_all_error;
    std::string show_storage_config;
    std::string export_clip_with_event_log;
    std::string show_translucent_window;
    std::string show_tooltip;
    std::string default_ptz_mode;
    int hwm_update_freq = -1;
    int hwm_temperature_format = -1;
    std::string font;

    WQ_RECORD_ACCESSOR(std::string, gruop_id)
    WQ_RECORD_ACCESSOR(int, language_id)
    WQ_RECORD_ACCESSOR(int, tour_period)
    WQ_RECORD_ACCESSOR(int, auto_tolive)
    WQ_RECORD_ACCESSOR(std::string, snapshot_format)
    WQ_RECORD_ACCESSOR(std::string, export_clip_format)
    WQ_RECORD_ACCESSOR(std::string, viewer_mode)
    WQ_RECORD_ACCESSOR(std::string, show_pattern_speed_slow_down_dlg)
    WQ_RECORD_ACCESSOR(std::string, show_keyboard_camera_id)
    WQ_RECORD_ACCESSOR(std::string, show_nvr_ip)
    WQ_RECORD_ACCESSOR(std::string, show_all_error)
    WQ_RECORD_ACCESSOR(std::string, show_storage_config)
    WQ_RECORD_ACCESSOR(std::string, export_clip_with_event_log)
    WQ_RECORD_ACCESSOR(std::string, show_translucent_window)
    WQ_RECORD_ACCESSOR(std::string, show_tooltip)
    WQ_RECORD_ACCESSOR(std::string, default_ptz_mode)
    WQ_RECORD_ACCESSOR(int, hwm_update_freq)
    WQ_RECORD_ACCESSOR(int, hwm_temperature_format)
    WQ_RECORD_ACCESSOR(std::string, font)
    int copyModifiedMembers(const CMsgVmsVmsProfile& other);
    static const CMsgVmsVmsProfile null;
};

struct TARSELCOMMON_API CMsgVmsAlarmProfile {
    std::string enable_popup;
    std::string mute_alarm_sound;
    std::string notification;
    std::string alarm_sound_play;
    std::string enable_alarm_sound;
    std::string alarm_sound_path;
    int pre_clip_mfobj_alarm_search = -1;
    int post_clip_mfobj_alarm_search = -1;

    WQ_RECORD_ACCESSOR(std::string, enable_popup)
    WQ_RECORD_ACCESSOR(std::string, mute_alarm_sound)
    WQ_RECORD_ACCESSOR(std::string, notification)
    WQ_RECORD_ACCESSOR(std::string, alarm_sound_play)
    WQ_RECORD_ACCESSOR(std::string, enable_alarm_sound)
    WQ_RECORD_ACCESSOR(std::string, alarm_sound_path)
    WQ_RECORD_ACCESSOR(int, pre_clip_mfobj_alarm_search)
    WQ_RECORD_ACCESSOR(int, post_clip_mfobj_alarm_search)
    int copyModifiedMembers(const CMsgVmsAlarmProfile& other);
    virtual void dump() const;
    static const CMsgVmsAlarmProfile null;
};

class TARSELCOMMON_API CVmsTbl_PelionProfile {
public:
    explicit CVmsTbl_PelionProfile(CppSQLite3DB& db) : m_db(db) {}

    WQ_SINGLE_ROW_ACCESS(std::string, enable_bg_log)
    WQ_SINGLE_ROW_ACCESS(int, bg_log_size)
    int select_pelionprofile(CMsgVmsPelionProfile& rec);
    int update_pelionprofile(const CMsgVmsPelionProfile& rec);
    int insert_pelionprofile(const CMsgVmsPelionProfile& rec);
    int delete_pelionprofile();

private:
    CppSQLite3DB& m_db;
};

/** No single-column access to show_nvr_ip, font or auto_tolive. */
class TARSELCOMMON_API CVmsTbl_VmsProfile {
public:
    explicit CVmsTbl_VmsProfile(CppSQLite3DB& db) : m_db(db) {}

    WQ_SINGLE_ROW_ACCESS(std::string, gruop_id)
    WQ_SINGLE_ROW_ACCESS(int, language_id)
    WQ_SINGLE_ROW_ACCESS(int, tour_period)
    WQ_SINGLE_ROW_ACCESS(std::string, snapshot_format)
    WQ_SINGLE_ROW_ACCESS(std::string, export_clip_format)
    WQ_SINGLE_ROW_ACCESS(std::string, viewer_mode)
    WQ_SINGLE_ROW_ACCESS(std::string, show_pattern_speed_slow_down_dlg)
    WQ_SINGLE_ROW_ACCESS(std::string, show_keyboard_camera_id)
    WQ_SINGLE_ROW_ACCESS(std::string, show_all_error)
    WQ_SINGLE_ROW_ACCESS(std::string, show_storage_config)
    WQ_SINGLE_ROW_ACCESS(std::string, export_clip_with_event_log)
    WQ_SINGLE_ROW_ACCESS(std::string, show_translucent_window)
    WQ_SINGLE_ROW_ACCESS(std::string, show_tooltip)
    WQ_SINGLE_ROW_ACCESS(std::string, default_ptz_mode)
    WQ_SINGLE_ROW_ACCESS(int, hwm_update_freq)
    WQ_SINGLE_ROW_ACCESS(int, hwm_temperature_format)
    int select_vmsprofile(CMsgVmsVmsProfile& rec);
    int update_vmsprofile(const CMsgVmsVmsProfile& rec);
    int insert_vmsprofile(const CMsgVmsVmsProfile& rec);
    int delete_vmsprofile();

private:
    CppSQLite3DB& m_db;
};

class TARSELCOMMON_API CVmsTbl_AlarmProfile {
public:
    explicit CVmsTbl_AlarmProfile(CppSQLite3DB& db) : m_db(db) {}

    WQ_SINGLE_ROW_ACCESS(std::string, enable_popup)
    WQ_SINGLE_ROW_ACCESS(std::string, mute_alarm_sound)
    WQ_SINGLE_ROW_ACCESS(std::string, notification)
    WQ_SINGLE_ROW_ACCESS(std::string, alarm_sound_play)
    WQ_SINGLE_ROW_ACCESS(std::string, enable_alarm_sound)
    WQ_SINGLE_ROW_ACCESS(std::string, alarm_sound_path)
    WQ_SINGLE_ROW_ACCESS(int, pre_clip_mfobj_alarm_search)
    WQ_SINGLE_ROW_ACCESS(int, post_clip_mfobj_alarm_search)
    int select_alarmprofile(CMsgVmsAlarmProfile& rec);
    int update_alarmprofile(const CMsgVmsAlarmProfile& rec);
    int insert_alarmprofile(const CMsgVmsAlarmProfile& rec);
    int delete_alarmprofile();

private:
    CppSQLite3DB& m_db;
};

} // namespace wq
