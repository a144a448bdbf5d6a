#pragma once

// Storage figures (Tbl_Storage, one row), each user's map tree (Tbl_MapTree), the lock-down
// switches (Tbl_WinKeyLockSettings, one row) and the resource-monitor thresholds
// (Tbl_DarthSidious, one row). The sign-in settings are in LocalAuthSettingsTable.h.

#include <string>
#include <vector>

#include "TarselCommon/TarselCommonApi.h"
#include "TarselCommon/config/tables/RecordAccess.h"
#include "sqlite/CppSQLite3.h"

namespace wq {

struct TARSELCOMMON_API CMsgVmsStorage {
    int size_g = -1;
    int amf_num = -1;
    int cmf_num = -1;
    int avaf_num = -1;
    int avaf_size = -1;

    WQ_RECORD_ACCESSOR(int, size_g)
    WQ_RECORD_ACCESSOR(int, amf_num)
    WQ_RECORD_ACCESSOR(int, cmf_num)
    WQ_RECORD_ACCESSOR(int, avaf_num)
    WQ_RECORD_ACCESSOR(int, avaf_size)
    int copyModifiedMembers(const CMsgVmsStorage& other);
    virtual void dump() const;
    static const CMsgVmsStorage null;
};

/** A map of a user's tree; a top-level map has parent_map_id 0. */
struct TARSELCOMMON_API CMsgVmsMapTree {
    int map_id = -1;
    int user_id = -1;
    std::string map_name;
    std::string map_file_path;
    std::string auto_fit;
    int parent_map_id = -1;

    WQ_RECORD_ACCESSOR(int, map_id)
    WQ_RECORD_ACCESSOR(int, user_id)
    WQ_RECORD_ACCESSOR(std::string, map_name)
    WQ_RECORD_ACCESSOR(std::string, map_file_path)
    WQ_RECORD_ACCESSOR(std::string, auto_fit)
    WQ_RECORD_ACCESSOR(int, parent_map_id)
    int copyModifiedMembers(const CMsgVmsMapTree& other);
    virtual void dump() const;
    static const CMsgVmsMapTree null;
};

/** Six "true"/"false" switches, all empty when constructed. */
struct TARSELCOMMON_API CMsgVmsWinKeyLockSettings {
    std::string hide_taskbar;
    std::string disable_alt_tab;
    std::string disable_taskmanager;
    std::string disable_ctrl_alt_del;
    std::string disable_win_keys;
    std::string lock_windows;

    WQ_RECORD_ACCESSOR(std::string, hide_taskbar)
    WQ_RECORD_ACCESSOR(std::string, disable_alt_tab)
    WQ_RECORD_ACCESSOR(std::string, disable_taskmanager)
    WQ_RECORD_ACCESSOR(std::string, disable_ctrl_alt_del)
    WQ_RECORD_ACCESSOR(std::string, disable_win_keys)
    WQ_RECORD_ACCESSOR(std::string, lock_windows)
    virtual void dump() const;
    static const CMsgVmsWinKeyLockSettings null;
};

/** The resource-monitor thresholds: plain values, all 0 when constructed. */
struct TARSELCOMMON_API CMsgVmsDarthSidious {
    int viewer_speed_bound = 0;
    int cpu_upper_bound = 0;
    int cpu_last_period_upper_bound = 0;
    int cpu_disconnect_bound = 0;
    int memory_upper_bound = 0;
    int memory_last_period_upper_bound = 0;
    int memory_burst_bound = 0;

    WQ_RECORD_ACCESSOR(int, viewer_speed_bound)
    WQ_RECORD_ACCESSOR(int, cpu_upper_bound)
    WQ_RECORD_ACCESSOR(int, cpu_last_period_upper_bound)
    WQ_RECORD_ACCESSOR(int, cpu_disconnect_bound)
    WQ_RECORD_ACCESSOR(int, memory_upper_bound)
    WQ_RECORD_ACCESSOR(int, memory_last_period_upper_bound)
    WQ_RECORD_ACCESSOR(int, memory_burst_bound)
    static const CMsgVmsDarthSidious null;
};

class TARSELCOMMON_API CVmsTbl_Storage {
public:
    explicit CVmsTbl_Storage(CppSQLite3DB& db) : m_db(db) {}

    WQ_SINGLE_ROW_ACCESS(int, size_g)
    WQ_SINGLE_ROW_ACCESS(int, amf_num)
    WQ_SINGLE_ROW_ACCESS(int, cmf_num)
    WQ_SINGLE_ROW_ACCESS(int, avaf_num)
    WQ_SINGLE_ROW_ACCESS(int, avaf_size)
    int select_storage(CMsgVmsStorage& rec);
    int update_storage(const CMsgVmsStorage& rec);
    int insert_storage(const CMsgVmsStorage& rec);
    int delete_storage();

private:
    CppSQLite3DB& m_db;
};

/**
 * Statements on tbl_maptree. Users number their maps from 1 each, so a map number alone names
 * one map of every user: every keyed operation names the row by (map_id, user_id) and never
 * reads or changes another user's map.
 */
class TARSELCOMMON_API CVmsTbl_MapTree {
public:
    explicit CVmsTbl_MapTree(CppSQLite3DB& db) : m_db(db) {}

    int get_user_id(int& out, const int& map_id, const int& user_id);
    int set_user_id(const int& value, const int& map_id, const int& user_id);
    int get_map_name(std::string& out, const int& map_id, const int& user_id);
    int set_map_name(const std::string& value, const int& map_id, const int& user_id);
    int get_map_file_path(std::string& out, const int& map_id, const int& user_id);
    int set_map_file_path(const std::string& value, const int& map_id, const int& user_id);
    int get_auto_fit(std::string& out, const int& map_id, const int& user_id);
    int set_auto_fit(const std::string& value, const int& map_id, const int& user_id);
    int get_parent_map_id(int& out, const int& map_id, const int& user_id);
    int set_parent_map_id(const int& value, const int& map_id, const int& user_id);

    int select_maptree(CMsgVmsMapTree& rec, const int& map_id, const int& user_id);
    int update_maptree(const CMsgVmsMapTree& rec, const int& map_id, const int& user_id);
    /** Every field is required (a top-level map needs parent_map_id 0, not -1). */
    int insert_maptree(const CMsgVmsMapTree& rec);
    int delete_maptree(const int& map_id, const int& user_id);
    int delete_maptree_by_user_id(const int& user_id);
    /** Appends the user's maps; the vector's size afterwards, 0 when the user has none. */
    int select_maptree_list_by_user_id(std::vector<CMsgVmsMapTree>& out, const int& user_id);
    /** Inserts in order through one statement; the index of the first refused record, or -1. */
    int insert_maptree_list(const std::vector<CMsgVmsMapTree>& recs);

private:
    CppSQLite3DB& m_db;
};

/** update_ and insert_ write all six switches whatever their values. */
class TARSELCOMMON_API CVmsTbl_WinKeyLockSettings {
public:
    explicit CVmsTbl_WinKeyLockSettings(CppSQLite3DB& db) : m_db(db) {}

    WQ_SINGLE_ROW_ACCESS(std::string, hide_taskbar)
    WQ_SINGLE_ROW_ACCESS(std::string, disable_alt_tab)
    WQ_SINGLE_ROW_ACCESS(std::string, disable_taskmanager)
    WQ_SINGLE_ROW_ACCESS(std::string, disable_ctrl_alt_del)
    WQ_SINGLE_ROW_ACCESS(std::string, disable_win_keys)
    WQ_SINGLE_ROW_ACCESS(std::string, lock_windows)
    int select_winkeylocksettings(CMsgVmsWinKeyLockSettings& rec);
    int update_winkeylocksettings(const CMsgVmsWinKeyLockSettings& rec);
    int insert_winkeylocksettings(const CMsgVmsWinKeyLockSettings& rec);
    int delete_winkeylocksettings();

private:
    CppSQLite3DB& m_db;
};

/** No update or delete; insert writes every value unchanged, 0 included. */
class TARSELCOMMON_API CVmsTbl_DarthSidious {
public:
    explicit CVmsTbl_DarthSidious(CppSQLite3DB& db) : m_db(db) {}

#define WQ_DARTHSIDIOUS_ACCESS(column)                                                             \
    int get_##column(int& out);                                                                    \
    int set_##column(int value);
    WQ_DARTHSIDIOUS_ACCESS(viewer_speed_bound)
    WQ_DARTHSIDIOUS_ACCESS(cpu_upper_bound)
    WQ_DARTHSIDIOUS_ACCESS(cpu_last_period_upper_bound)
    WQ_DARTHSIDIOUS_ACCESS(cpu_disconnect_bound)
    WQ_DARTHSIDIOUS_ACCESS(memory_upper_bound)
    WQ_DARTHSIDIOUS_ACCESS(memory_last_period_upper_bound)
    WQ_DARTHSIDIOUS_ACCESS(memory_burst_bound)
#undef WQ_DARTHSIDIOUS_ACCESS
    int select_darthsidious(CMsgVmsDarthSidious& rec);
    int insert_darthsidious(const CMsgVmsDarthSidious& rec);

private:
    CppSQLite3DB& m_db;
};

} // namespace wq
