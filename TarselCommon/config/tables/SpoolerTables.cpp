#include "TarselCommon/config/tables/SpoolerTables.h"

#include "TarselCommon/config/tables/TableFamily.h"

namespace wq {
namespace {

using table::Family;
using Snap = CMsgVmsSpoolerSnapShot;
using Clip = CMsgVmsSpoolerClip;

const Family<Snap> kSnap("tbl_spoolersnapshot", {
    {"user_id", &Snap::user_id},
    {"file_name", &Snap::file_name},
    {"type", &Snap::type},
    {"progress", &Snap::progress},
    {"snapshot_file", &Snap::snapshot_file},
    {"extension_name", &Snap::extension_name},
    {"size", &Snap::size},
});

const Family<Clip> kClip("tbl_spoolerclip", {
    {"user_id", &Clip::user_id},
    {"file_name", &Clip::file_name},
    {"type", &Clip::type},
    {"progress", &Clip::progress},
    {"snapshot_file", &Clip::snapshot_file},
    {"extension_name", &Clip::extension_name},
    {"size", &Clip::size},
    {"doman_name", &Clip::doman_name},
    {"wqsp_port", &Clip::wqsp_port},
    {"channel", &Clip::channel},
    {"start_time", &Clip::start_time},
    {"end_time", &Clip::end_time},
    {"last_packet_time", &Clip::last_packet_time},
    {"down_load_file", &Clip::down_load_file},
});

constexpr const char* kKey = "user_id = ? AND file_name = ?";

} // namespace

const CMsgVmsSpoolerSnapShot CMsgVmsSpoolerSnapShot::null;
const CMsgVmsSpoolerClip CMsgVmsSpoolerClip::null;

int CMsgVmsSpoolerSnapShot::copyModifiedMembers(const Snap& other) { return kSnap.copyModified(*this, other); }
void CMsgVmsSpoolerSnapShot::dump() const { kSnap.dump(*this); }
int CMsgVmsSpoolerClip::copyModifiedMembers(const Clip& other) { return kClip.copyModified(*this, other); }
void CMsgVmsSpoolerClip::dump() const { kClip.dump(*this); }

#define JOB_KEY , const int& user_id, const std::string& file_name
#define JOB_KEYS (SQLiteValues{user_id, file_name})
WQ_TABLE_COLUMN(CVmsTbl_SpoolerSnapShot, std::string, type, kSnap, kKey, JOB_KEY, JOB_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_SpoolerSnapShot, double, progress, kSnap, kKey, JOB_KEY, JOB_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_SpoolerSnapShot, std::string, snapshot_file, kSnap, kKey, JOB_KEY, JOB_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_SpoolerSnapShot, std::string, extension_name, kSnap, kKey, JOB_KEY, JOB_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_SpoolerSnapShot, int64_t, size, kSnap, kKey, JOB_KEY, JOB_KEYS)

WQ_TABLE_COLUMN(CVmsTbl_SpoolerClip, std::string, type, kClip, kKey, JOB_KEY, JOB_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_SpoolerClip, double, progress, kClip, kKey, JOB_KEY, JOB_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_SpoolerClip, std::string, snapshot_file, kClip, kKey, JOB_KEY, JOB_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_SpoolerClip, std::string, extension_name, kClip, kKey, JOB_KEY, JOB_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_SpoolerClip, int64_t, size, kClip, kKey, JOB_KEY, JOB_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_SpoolerClip, std::string, doman_name, kClip, kKey, JOB_KEY, JOB_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_SpoolerClip, int, wqsp_port, kClip, kKey, JOB_KEY, JOB_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_SpoolerClip, std::string, channel, kClip, kKey, JOB_KEY, JOB_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_SpoolerClip, int, start_time, kClip, kKey, JOB_KEY, JOB_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_SpoolerClip, int, end_time, kClip, kKey, JOB_KEY, JOB_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_SpoolerClip, int, last_packet_time, kClip, kKey, JOB_KEY, JOB_KEYS)
WQ_TABLE_COLUMN(CVmsTbl_SpoolerClip, std::string, down_load_file, kClip, kKey, JOB_KEY, JOB_KEYS)
#undef JOB_KEY
#undef JOB_KEYS

// The record operations of both tables: one pattern over their families.
#define WQ_SPOOLER_RECORD(Class, Rec, t, family)                                                   \
    int Class::select_##t(Rec& rec, const int& user_id, const std::string& file_name)              \
    {                                                                                              \
        return family.select(m_db, rec, kKey, {user_id, file_name});                               \
    }                                                                                              \
    int Class::select_##t##_by_user_id(std::vector<Rec>& out, const int& user_id)                  \
    {                                                                                              \
        return family.selectList(m_db, out, "user_id = ?", {user_id});                             \
    }                                                                                              \
    int Class::select_##t##_by_file_name(std::vector<Rec>& out, const std::string& file_name)      \
    {                                                                                              \
        return family.selectList(m_db, out, "file_name = ?", {file_name});                         \
    }                                                                                              \
    int Class::update_##t(const Rec& rec, const int& user_id, const std::string& file_name)        \
    {                                                                                              \
        return family.update(m_db, rec, kKey, {user_id, file_name});                               \
    }                                                                                              \
    int Class::insert_##t(const Rec& rec) { return family.insert(m_db, rec); }                      \
    int Class::delete_##t(const int& user_id, const std::string& file_name)                        \
    {                                                                                              \
        return family.remove(m_db, kKey, {user_id, file_name});                                    \
    }                                                                                              \
    int Class::delete_##t##_by_user_id(const int& user_id)                                         \
    {                                                                                              \
        return family.remove(m_db, "user_id = ?", {user_id});                                      \
    }                                                                                              \
    int Class::delete_##t##_by_file_name(const std::string& file_name)                             \
    {                                                                                              \
        return family.remove(m_db, "file_name = ?", {file_name});                                  \
    }                                                                                              \
    int Class::insert_##t##_list(const std::vector<Rec>& recs) { return family.insertAll(m_db, recs); }

WQ_SPOOLER_RECORD(CVmsTbl_SpoolerSnapShot, Snap, spoolersnapshot, kSnap)
WQ_SPOOLER_RECORD(CVmsTbl_SpoolerClip, Clip, spoolerclip, kClip)
#undef WQ_SPOOLER_RECORD

} // namespace wq
