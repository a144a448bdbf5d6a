#include "TarselCommon/config/tables/ProfileTables.h"

#include "TarselCommon/config/tables/TableFamily.h"

namespace wq {
namespace {

using table::Family;
using Pelion = CMsgVmsPelionProfile;
using Vms = CMsgVmsVmsProfile;
using Alarm = CMsgVmsAlarmProfile;

const Family<Pelion> kPelion("tbl_pelionprofile", {
    {"enable_bg_log", &Pelion::enable_bg_log},
    {"bg_log_size", &Pelion::bg_log_size},
});

const Family<Vms> kVms("tbl_vmsprofile", {
    {"gruop_id", &Vms::gruop_id},
    {"language_id", &Vms::language_id},
    {"tour_period", &Vms::tour_period},
    {"snapshot_format", &Vms::snapshot_format},
    {"export_clip_format", &Vms::export_clip_format},
    {"viewer_mode", &Vms::viewer_mode},
    {"show_pattern_speed_slow_down_dlg", &Vms::show_pattern_speed_slow_down_dlg},
    {"show_keyboard_camera_id", &Vms::show_keyboard_camera_id},
    {"show_nvr_ip", &Vms::show_nvr_ip},
    {"show_all_error", &Vms::show_all_error},
    {"show_storage_config", &Vms::show_storage_config},
    {"export_clip_with_event_log", &Vms::export_clip_with_event_log},
    {"show_translucent_window", &Vms::show_translucent_window},
    {"show_tooltip", &Vms::show_tooltip},
    {"default_ptz_mode", &Vms::default_ptz_mode},
    {"hwm_update_freq", &Vms::hwm_update_freq},
    {"hwm_temperature_format", &Vms::hwm_temperature_format},
    {"font", &Vms::font},
    // A text column holding a number: its default '900' reads back as 900.
    {"auto_tolive", &Vms::auto_tolive},
});

const Family<Alarm> kAlarm("tbl_alarmprofile", {
    {"enable_popup", &Alarm::enable_popup},
    {"mute_alarm_sound", &Alarm::mute_alarm_sound},
    {"notification", &Alarm::notification},
    {"alarm_sound_play", &Alarm::alarm_sound_play},
    {"enable_alarm_sound", &Alarm::enable_alarm_sound},
    {"alarm_sound_path", &Alarm::alarm_sound_path},
    {"pre_clip_mfobj_alarm_search", &Alarm::pre_clip_mfobj_alarm_search},
    {"post_clip_mfobj_alarm_search", &Alarm::post_clip_mfobj_alarm_search},
});

} // namespace

const CMsgVmsPelionProfile CMsgVmsPelionProfile::null;
const CMsgVmsVmsProfile CMsgVmsVmsProfile::null;
const CMsgVmsAlarmProfile CMsgVmsAlarmProfile::null;

int CMsgVmsPelionProfile::copyModifiedMembers(const Pelion& other) { return kPelion.copyModified(*this, other); }
void CMsgVmsPelionProfile::dump() const { kPelion.dump(*this); }
int CMsgVmsVmsProfile::copyModifiedMembers(const Vms& other) { return kVms.copyModified(*this, other); }
int CMsgVmsAlarmProfile::copyModifiedMembers(const Alarm& other) { return kAlarm.copyModified(*this, other); }
void CMsgVmsAlarmProfile::dump() const { kAlarm.dump(*this); }

#define NO_KEY (SQLiteValues{})
WQ_TABLE_COLUMN(CVmsTbl_PelionProfile, std::string, enable_bg_log, kPelion, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_PelionProfile, int, bg_log_size, kPelion, nullptr, , NO_KEY)

WQ_TABLE_COLUMN(CVmsTbl_VmsProfile, std::string, gruop_id, kVms, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_VmsProfile, int, language_id, kVms, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_VmsProfile, int, tour_period, kVms, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_VmsProfile, std::string, snapshot_format, kVms, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_VmsProfile, std::string, export_clip_format, kVms, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_VmsProfile, std::string, viewer_mode, kVms, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_VmsProfile, std::string, show_pattern_speed_slow_down_dlg, kVms, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_VmsProfile, std::string, show_keyboard_camera_id, kVms, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_VmsProfile, std::string, show_all_error, kVms, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_VmsProfile, std::string, show_storage_config, kVms, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_VmsProfile, std::string, export_clip_with_event_log, kVms, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_VmsProfile, std::string, show_translucent_window, kVms, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_VmsProfile, std::string, show_tooltip, kVms, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_VmsProfile, std::string, default_ptz_mode, kVms, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_VmsProfile, int, hwm_update_freq, kVms, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_VmsProfile, int, hwm_temperature_format, kVms, nullptr, , NO_KEY)

WQ_TABLE_COLUMN(CVmsTbl_AlarmProfile, std::string, enable_popup, kAlarm, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_AlarmProfile, std::string, mute_alarm_sound, kAlarm, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_AlarmProfile, std::string, notification, kAlarm, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_AlarmProfile, std::string, alarm_sound_play, kAlarm, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_AlarmProfile, std::string, enable_alarm_sound, kAlarm, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_AlarmProfile, std::string, alarm_sound_path, kAlarm, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_AlarmProfile, int, pre_clip_mfobj_alarm_search, kAlarm, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_AlarmProfile, int, post_clip_mfobj_alarm_search, kAlarm, nullptr, , NO_KEY)
#undef NO_KEY

// The record operations of a single-row table: no WHERE clause.
#define WQ_SINGLE_ROW_RECORD(Class, Rec, t, family)                                                \
    int Class::select_##t(Rec& rec) { return family.select(m_db, rec, nullptr, {}); }               \
    int Class::update_##t(const Rec& rec) { return family.update(m_db, rec, nullptr, {}); }         \
    int Class::insert_##t(const Rec& rec) { return family.insert(m_db, rec); }                      \
    int Class::delete_##t() { return family.remove(m_db, nullptr, {}); }

WQ_SINGLE_ROW_RECORD(CVmsTbl_PelionProfile, Pelion, pelionprofile, kPelion)
WQ_SINGLE_ROW_RECORD(CVmsTbl_VmsProfile, Vms, vmsprofile, kVms)
WQ_SINGLE_ROW_RECORD(CVmsTbl_AlarmProfile, Alarm, alarmprofile, kAlarm)
#undef WQ_SINGLE_ROW_RECORD

} // namespace wq
