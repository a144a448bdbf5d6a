#include "TarselCommon/config/tables/WorkstationTables.h"

#include "TarselCommon/config/tables/TableFamily.h"

namespace wq {
namespace {

using table::Family;
using Storage = CMsgVmsStorage;
using MapTree = CMsgVmsMapTree;
using WinKeyLock = CMsgVmsWinKeyLockSettings;
using Darth = CMsgVmsDarthSidious;

const Family<Storage> kStorage("tbl_storage", {
    {"size_g", &Storage::size_g},
    {"amf_num", &Storage::amf_num},
    {"cmf_num", &Storage::cmf_num},
    {"avaf_num", &Storage::avaf_num},
    {"avaf_size", &Storage::avaf_size},
});

const Family<MapTree> kMapTree("tbl_maptree", {
    {"map_id", &MapTree::map_id},
    {"user_id", &MapTree::user_id},
    {"map_name", &MapTree::map_name},
    {"map_file_path", &MapTree::map_file_path},
    {"auto_fit", &MapTree::auto_fit},
    {"parent_map_id", &MapTree::parent_map_id},
});

// No field is required: the switches are written as they are.
const Family<WinKeyLock> kWinKeyLock("Tbl_WinKeyLockSettings", {
    {"hide_taskbar", &WinKeyLock::hide_taskbar, false},
    {"disable_alt_tab", &WinKeyLock::disable_alt_tab, false},
    {"disable_taskmanager", &WinKeyLock::disable_taskmanager, false},
    {"disable_ctrl_alt_del", &WinKeyLock::disable_ctrl_alt_del, false},
    {"disable_win_keys", &WinKeyLock::disable_win_keys, false},
    {"lock_windows", &WinKeyLock::lock_windows, false},
});

const Family<Darth> kDarth("Tbl_DarthSidious", {
    {"viewer_speed_bound", &Darth::viewer_speed_bound, false},
    {"cpu_upper_bound", &Darth::cpu_upper_bound, false},
    {"cpu_last_period_upper_bound", &Darth::cpu_last_period_upper_bound, false},
    {"cpu_disconnect_bound", &Darth::cpu_disconnect_bound, false},
    {"memory_upper_bound", &Darth::memory_upper_bound, false},
    {"memory_last_period_upper_bound", &Darth::memory_last_period_upper_bound, false},
    {"memory_burst_bound", &Darth::memory_burst_bound, false},
});

constexpr const char* kMapKey = "map_id = ? AND user_id = ?";

} // namespace

const CMsgVmsStorage CMsgVmsStorage::null;
const CMsgVmsMapTree CMsgVmsMapTree::null;
const CMsgVmsWinKeyLockSettings CMsgVmsWinKeyLockSettings::null;
const CMsgVmsDarthSidious CMsgVmsDarthSidious::null;

int CMsgVmsStorage::copyModifiedMembers(const Storage& other) { return kStorage.copyModified(*this, other); }
void CMsgVmsStorage::dump() const { kStorage.dump(*this); }
int CMsgVmsMapTree::copyModifiedMembers(const MapTree& other) { return kMapTree.copyModified(*this, other); }
void CMsgVmsMapTree::dump() const { kMapTree.dump(*this); }
void CMsgVmsWinKeyLockSettings::dump() const { kWinKeyLock.dump(*this); }

// --- tbl_storage -----------------------------------------------------------------------------

#define NO_KEY (SQLiteValues{})
WQ_TABLE_COLUMN(CVmsTbl_Storage, int, size_g, kStorage, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_Storage, int, amf_num, kStorage, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_Storage, int, cmf_num, kStorage, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_Storage, int, avaf_num, kStorage, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_Storage, int, avaf_size, kStorage, nullptr, , NO_KEY)

int CVmsTbl_Storage::select_storage(Storage& rec) { return kStorage.select(m_db, rec, nullptr, {}); }
int CVmsTbl_Storage::update_storage(const Storage& rec) { return kStorage.update(m_db, rec, nullptr, {}); }
int CVmsTbl_Storage::insert_storage(const Storage& rec) { return kStorage.insert(m_db, rec); }
int CVmsTbl_Storage::delete_storage() { return kStorage.remove(m_db, nullptr, {}); }

// --- tbl_maptree -----------------------------------------------------------------------------

#define MAP_KEY , const int& map_id, const int& user_id
#define MAP_KEYS (SQLiteValues{map_id, user_id})
WQ_TABLE_COLUMN(CVmsTbl_MapTree, int, user_id, kMapTree, kMapKey, MAP_KEY, MAP_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_MapTree, std::string, map_name, kMapTree, kMapKey, MAP_KEY, MAP_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_MapTree, std::string, map_file_path, kMapTree, kMapKey, MAP_KEY, MAP_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_MapTree, std::string, auto_fit, kMapTree, kMapKey, MAP_KEY, MAP_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_MapTree, int, parent_map_id, kMapTree, kMapKey, MAP_KEY, MAP_KEYS)
#undef MAP_KEY
#undef MAP_KEYS

int CVmsTbl_MapTree::select_maptree(MapTree& rec, const int& map_id, const int& user_id)
{
    return kMapTree.select(m_db, rec, kMapKey, {map_id, user_id});
}

int CVmsTbl_MapTree::update_maptree(const MapTree& rec, const int& map_id, const int& user_id)
{
    return kMapTree.update(m_db, rec, kMapKey, {map_id, user_id});
}

int CVmsTbl_MapTree::insert_maptree(const MapTree& rec) { return kMapTree.insert(m_db, rec); }

int CVmsTbl_MapTree::delete_maptree(const int& map_id, const int& user_id)
{
    return kMapTree.remove(m_db, kMapKey, {map_id, user_id});
}

int CVmsTbl_MapTree::delete_maptree_by_user_id(const int& user_id)
{
    return kMapTree.remove(m_db, "user_id = ?", {user_id});
}

int CVmsTbl_MapTree::select_maptree_list_by_user_id(std::vector<MapTree>& out, const int& user_id)
{
    return kMapTree.selectList(m_db, out, "user_id = ?", {user_id}, true);
}

int CVmsTbl_MapTree::insert_maptree_list(const std::vector<MapTree>& recs) { return kMapTree.insertAll(m_db, recs); }

// --- Tbl_WinKeyLockSettings ------------------------------------------------------------------

WQ_TABLE_COLUMN(CVmsTbl_WinKeyLockSettings, std::string, hide_taskbar, kWinKeyLock, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_WinKeyLockSettings, std::string, disable_alt_tab, kWinKeyLock, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_WinKeyLockSettings, std::string, disable_taskmanager, kWinKeyLock, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_WinKeyLockSettings, std::string, disable_ctrl_alt_del, kWinKeyLock, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_WinKeyLockSettings, std::string, disable_win_keys, kWinKeyLock, nullptr, , NO_KEY)
WQ_TABLE_COLUMN(CVmsTbl_WinKeyLockSettings, std::string, lock_windows, kWinKeyLock, nullptr, , NO_KEY)

int CVmsTbl_WinKeyLockSettings::select_winkeylocksettings(WinKeyLock& rec)
{
    return kWinKeyLock.select(m_db, rec, nullptr, {});
}

int CVmsTbl_WinKeyLockSettings::update_winkeylocksettings(const WinKeyLock& rec)
{
    return kWinKeyLock.update(m_db, rec, nullptr, {}, true);
}

int CVmsTbl_WinKeyLockSettings::insert_winkeylocksettings(const WinKeyLock& rec) { return kWinKeyLock.insert(m_db, rec); }
int CVmsTbl_WinKeyLockSettings::delete_winkeylocksettings() { return kWinKeyLock.remove(m_db, nullptr, {}); }

// --- Tbl_DarthSidious ------------------------------------------------------------------------

#define WQ_DARTHSIDIOUS_COLUMN(column)                                                             \
    int CVmsTbl_DarthSidious::get_##column(int& out)                                               \
    {                                                                                              \
        return table::Get(m_db, kDarth.table(), #column, nullptr, {}, out);                        \
    }                                                                                              \
    int CVmsTbl_DarthSidious::set_##column(int value)                                              \
    {                                                                                              \
        return table::Set(m_db, kDarth.table(), #column, nullptr, {}, value);                      \
    }
WQ_DARTHSIDIOUS_COLUMN(viewer_speed_bound)
WQ_DARTHSIDIOUS_COLUMN(cpu_upper_bound)
WQ_DARTHSIDIOUS_COLUMN(cpu_last_period_upper_bound)
WQ_DARTHSIDIOUS_COLUMN(cpu_disconnect_bound)
WQ_DARTHSIDIOUS_COLUMN(memory_upper_bound)
WQ_DARTHSIDIOUS_COLUMN(memory_last_period_upper_bound)
WQ_DARTHSIDIOUS_COLUMN(memory_burst_bound)
#undef WQ_DARTHSIDIOUS_COLUMN
#undef NO_KEY

int CVmsTbl_DarthSidious::select_darthsidious(Darth& rec) { return kDarth.select(m_db, rec, nullptr, {}); }
int CVmsTbl_DarthSidious::insert_darthsidious(const Darth& rec) { return kDarth.insert(m_db, rec); }

} // namespace wq
