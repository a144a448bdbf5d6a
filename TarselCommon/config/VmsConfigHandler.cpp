#include "TarselCommon/config/VmsConfigHandler.h"

namespace wq {
namespace {

struct TableTemplate {
    const char* name;
    const char* columns; //< the column definitions of the CREATE statement
};

// The tables of a new file (version 2.0.0), in creation order. The upgrade steps add the rest.
const TableTemplate kCreationList[] = {
    {"Tbl_UserAccount", "user_name TEXT PRIMARY KEY, user_id INTEGER"},
    {"Tbl_Monitor", "physical_monitor_id INTEGER PRIMARY KEY, application TEXT"},
    {"Tbl_VantorInfo", "vantor_id INTEGER PRIMARY KEY, vantor_name TEXT, domain_name TEXT, wqmb_port INTEGER, "
                       "named_pipe TEXT, select_as_connect TEXT, tree_index INTEGER, heart_beat_time_out INTEGER"},
    {"Tbl_VantorChMapping", "ch_id INTEGER, vantor_id INTEGER CONSTRAINT fk1 REFERENCES Tbl_VantorList(vantor_id), "
                            "seq_id TEXT, PRIMARY KEY(ch_id, vantor_id)"},
    {"Tbl_PelionProfile", "enable_bg_log TEXT, bg_log_size INTEGER, PRIMARY KEY(enable_bg_log, bg_log_size)"},
    {"Tbl_VmsProfile", "gruop_id TEXT, language_id INTEGER, tour_period INTEGER, snapshot_format TEXT, "
                       "export_clip_format TEXT, viewer_mode TEXT, show_pattern_speed_slow_down_dlg TEXT, "
                       "show_keyboard_camera_id TEXT, show_all_error TEXT, show_storage_config TEXT, "
                       "export_clip_with_event_log TEXT"},
    {"Tbl_AlarmProfile", "enable_popup TEXT, mute_alarm_sound TEXT, notification TEXT, alarm_sound_play TEXT, "
                         "enable_alarm_sound TEXT, alarm_sound_path TEXT, pre_clip_mfobj_alarm_search INTEGER, "
                         "post_clip_mfobj_alarm_search INTEGER"},
    {"Tbl_SpoolerSnapShot", "user_id, file_name, type TEXT, progress REAL, snapshot_file TEXT, extension_name TEXT, "
                            "size INTEGER, PRIMARY KEY(user_id, file_name)"},
    {"Tbl_SpoolerClip", "user_id INTEGER, file_name TEXT, type TEXT, progress REAL, snapshot_file TEXT, "
                        "extension_name TEXT, size Int64, doman_name TEXT, wqsp_port INTEGER, channel TEXT, "
                        "start_time INTEGER, end_time INTEGER, last_packet_time INTEGER, down_load_file TEXT, "
                        "PRIMARY KEY(user_id, file_name)"},
    {"Tbl_MapTree", "map_id INTEGER, user_id INTEGER, map_name TEXT, map_file_path TEXT, auto_fit TEXT, "
                    "parent_map_id INTEGER, PRIMARY KEY(user_id, map_id)"},
    {"Tbl_Storage", "size_g INTEGER, amf_num INTEGER, cmf_num INTEGER, avaf_num INTEGER, avaf_size INTEGER"},
    {"Tbl_PatternDisplayOption", "option_name TEXT, user_id INTEGER, visible INTEGER, r INTEGER, g INTEGER, "
                                 "b INTEGER, format TEXT, PRIMARY KEY(option_name, user_id)"},
    {"Tbl_TourList", "user_id INTEGER, application TEXT, tour_list_idx INTEGER, tour_list_id INTEGER UNIQUE, "
                     "PRIMARY KEY(user_id, application, tour_list_idx)"},
    {"Tbl_Pattern", "pattern_id INTEGER UNIQUE, tour_list_id INTEGER, pattern_name TEXT, pattern_layout TEXT, "
                    "pattern_speed INTEGER, duration INTEGER, pattern_order INTEGER, "
                    "PRIMARY KEY(tour_list_id, pattern_name)"},
    {"Tbl_ViewerDisplayOption", "pattern_id, viewer_index, full_filled INTEGER, show_roi INTEGER, "
                                "PRIMARY KEY(pattern_id, viewer_index)"},
    {"Tbl_Map", "pattern_id, viewer_index, url TEXT, PRIMARY KEY(pattern_id, viewer_index)"},
    {"Tbl_VideoStream", "pattern_id, viewer_index, dns TEXT, port INTEGER, channel TEXT, "
                        "PRIMARY KEY(pattern_id, viewer_index)"},
    {"Tbl_Roi", "roi_index INTEGER, pattern_id INTEGER, source_viewer_index INTEGER, target_viewer_index INTEGER, "
                "type INTEGER, lens INTEGER, left REAL, top REAL, right REAL, bottom REAL, "
                "PRIMARY KEY(roi_index, pattern_id, source_viewer_index)"},
};

} // namespace

VmsConfigHandler::VmsConfigHandler(ProductVersion::retval version)
    : ConfigHandler(version),
      m_tables{"Tbl_UserAccount",       "Tbl_Monitor",          "Tbl_VantorInfo",          "Tbl_VantorChMapping",
               "Tbl_PelionProfile",     "Tbl_VmsProfile",       "Tbl_AlarmProfile",        "Tbl_SpoolerSnapShot",
               "Tbl_LocalAuthSettings", "Tbl_WinKeyLockSettings", "Tbl_SpoolerClip",       "Tbl_MapTree",
               "Tbl_Storage",           "Tbl_PatternDisplayOption", "Tbl_TourList",        "Tbl_Pattern",
               "Tbl_ViewerDisplayOption", "Tbl_Map",            "Tbl_VideoStream",         "Tbl_Roi",
               "Tbl_DarthSidious"}
{
    init_sql_info();
}

VmsConfigHandler::~VmsConfigHandler()
{
    // The queued writes call this class's operations: they end before it goes.
    end_writes();
}

void VmsConfigHandler::init_sql_info()
{
    add_version_table_sql();
    for (const TableTemplate& t : kCreationList)
        sql_list_.emplace_back(t.name, std::string("CREATE TABLE ") + t.name + " (" + t.columns + ");");
}

void VmsConfigHandler::init_upgrade_schema()
{
    auto v = [](int32_t major, int32_t minor, int32_t revision) { return MakeProductVersion(major, minor, revision); };
    add_hop(v(2, 3, 0), v(2, 3, 1), {1, 2, 3});
    add_hop(v(2, 3, 1), v(2, 3, 2), {4});
    add_hop(v(2, 4, 1), v(2, 4, 2), {10});
    add_hop(v(2, 4, 2), v(2, 4, 3), {11});
    add_hop(v(2, 0, 0), v(2, 0, 1), {1, 2, 3});
    add_hop(v(2, 0, 1), v(2, 0, 2), {4});
    add_hop(v(2, 0, 2), v(2, 0, 3), {5, 6, 7, 8});
    add_hop(v(2, 0, 3), v(2, 0, 4), {9});
    add_hop(v(2, 0, 4), v(2, 0, 5), {10});
    add_hop(v(2, 0, 5), v(2, 0, 6), {11});
}

void VmsConfigHandler::fetch_upgrade_task(const unsigned& step, std::vector<std::string>& statements)
{
    auto alter = [&statements](const char* table, const char* column) {
        statements.push_back(std::string("ALTER table ") + table + " add " + column + ";");
    };
    switch (step) {
    case 1:
        alter("Tbl_VmsProfile", "show_translucent_window TEXT DEFAULT 'Y'");
        break;
    case 2:
        alter("Tbl_VmsProfile", "show_tooltip TEXT DEFAULT 'Y'");
        break;
    case 3:
        alter("Tbl_VmsProfile", "default_ptz_mode TEXT DEFAULT 'N'");
        break;
    case 4:
        alter("Tbl_VmsProfile", "show_nvr_ip TEXT DEFAULT 'true'");
        break;
    case 5:
        statements.push_back("CREATE TABLE Tbl_LocalAuthSettings (  auto_sign_in_username TEXT,  auto_sign_in_password "
                             "TEXT,  enable_minimize TEXT,  enable_restore TEXT,  check_close TEXT,  check_config "
                             "TEXT,  close_key TEXT ); ");
        break;
    case 6:
        statements.push_back("CREATE TABLE Tbl_WinKeyLockSettings (  hide_taskbar TEXT,  disable_alt_tab TEXT,  "
                             "disable_taskmanager TEXT,  disable_ctrl_alt_del TEXT,  disable_win_keys TEXT ); ");
        break;
    case 7:
        alter("Tbl_VmsProfile", "hwm_update_freq INTEGER DEFAULT 3");
        alter("Tbl_VmsProfile", "hwm_temperature_format INTEGER DEFAULT 0");
        break;
    case 8:
        statements.push_back("CREATE TABLE Tbl_DarthSidious ( viewer_speed_bound INTEGER DEFAULT 16, cpu_upper_bound "
                             "INTEGER DEFAULT 97, cpu_last_period_upper_bound INTEGER DEFAULT 5, cpu_disconnect_bound "
                             "INTEGER DEFAULT 30, memory_upper_bound INTEGER DEFAULT 85, "
                             "memory_last_period_upper_bound INTEGER DEFAULT 5, memory_burst_bound INTEGER DEFAULT 90 );");
        break;
    case 9:
        alter("Tbl_VmsProfile", "font TEXT DEFAULT 'Arial Unicode MS'");
        break;
    case 10:
        alter("Tbl_WinKeyLockSettings", "lock_windows TEXT DEFAULT 'false'");
        break;
    case 11:
        alter("Tbl_VmsProfile", "auto_tolive TEXT DEFAULT '900'");
        break;
    default:
        break;
    }
}

} // namespace wq
