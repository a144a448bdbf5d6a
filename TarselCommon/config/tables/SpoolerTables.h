#pragma once

// The spooler's queue, per user: snapshot jobs (Tbl_SpoolerSnapShot) and clip-export jobs
// (Tbl_SpoolerClip), both keyed by (user_id, file_name). Sizes are 64-bit on every read and
// write of both tables.

#include <cstdint>
#include <string>
#include <vector>

#include "TarselCommon/TarselCommonApi.h"
#include "TarselCommon/config/tables/RecordAccess.h"
#include "sqlite/CppSQLite3.h"

namespace wq {

struct TARSELCOMMON_API CMsgVmsSpoolerSnapShot {
    int user_id = -1;
    std::string file_name;
    std::string type;
    double progress = -1.0;
    std::string snapshot_file;
    std::string extension_name;
    int64_t size = -1;

    WQ_RECORD_ACCESSOR(int, user_id)
    WQ_RECORD_ACCESSOR(std::string, file_name)
    WQ_RECORD_ACCESSOR(std::string, type)
    WQ_RECORD_ACCESSOR(double, progress)
    WQ_RECORD_ACCESSOR(std::string, snapshot_file)
    WQ_RECORD_ACCESSOR(std::string, extension_name)
    WQ_RECORD_ACCESSOR(int64_t, size)
    int copyModifiedMembers(const CMsgVmsSpoolerSnapShot& other);
    virtual void dump() const;
    static const CMsgVmsSpoolerSnapShot null;
};

/** The snapshot job's fields, then the recorder, channel and times (whole seconds) of the clip. */
struct TARSELCOMMON_API CMsgVmsSpoolerClip {
    int user_id = -1;
    std::string file_name;
    std::string type;
    double progress = -1.0;
    std::string snapshot_file;
    std::string extension_name;
    int64_t size = -1;
    std::string doman_name;
    int wqsp_port = -1;
    std::string channel;
    int start_time = -1;
    int end_time = -1;
    int last_packet_time = -1;
    std::string down_load_file;

    WQ_RECORD_ACCESSOR(int, user_id)
    WQ_RECORD_ACCESSOR(std::string, file_name)
    WQ_RECORD_ACCESSOR(std::string, type)
    WQ_RECORD_ACCESSOR(double, progress)
    WQ_RECORD_ACCESSOR(std::string, snapshot_file)
    WQ_RECORD_ACCESSOR(std::string, extension_name)
    WQ_RECORD_ACCESSOR(int64_t, size)
    WQ_RECORD_ACCESSOR(std::string, doman_name)
    WQ_RECORD_ACCESSOR(int, wqsp_port)
    WQ_RECORD_ACCESSOR(std::string, channel)
    WQ_RECORD_ACCESSOR(int, start_time)
    WQ_RECORD_ACCESSOR(int, end_time)
    WQ_RECORD_ACCESSOR(int, last_packet_time)
    WQ_RECORD_ACCESSOR(std::string, down_load_file)
    int copyModifiedMembers(const CMsgVmsSpoolerClip& other);
    virtual void dump() const;
    static const CMsgVmsSpoolerClip null;
};

// get_<column>(out, user_id, file_name) and set_<column>(value, user_id, file_name).
#define WQ_SPOOLER_ACCESS(Type, column)                                                            \
    int get_##column(Type& out, const int& user_id, const std::string& file_name);                 \
    int set_##column(const Type& value, const int& user_id, const std::string& file_name);

// The record operations of a spooler table.
#define WQ_SPOOLER_RECORD_OPS(Rec, t)                                                              \
    int select_##t(Rec& rec, const int& user_id, const std::string& file_name);                    \
    /** Append the matching rows; the number appended. */                                         \
    int select_##t##_by_user_id(std::vector<Rec>& out, const int& user_id);                        \
    int select_##t##_by_file_name(std::vector<Rec>& out, const std::string& file_name);            \
    int update_##t(const Rec& rec, const int& user_id, const std::string& file_name);              \
    int insert_##t(const Rec& rec);                                                                \
    int delete_##t(const int& user_id, const std::string& file_name);                              \
    int delete_##t##_by_user_id(const int& user_id);                                               \
    int delete_##t##_by_file_name(const std::string& file_name);                                   \
    /** Inserts in order through one statement; the index of the first refused record, or -1. */  \
    int insert_##t##_list(const std::vector<Rec>& recs);

class TARSELCOMMON_API CVmsTbl_SpoolerSnapShot {
public:
    explicit CVmsTbl_SpoolerSnapShot(CppSQLite3DB& db) : m_db(db) {}

    WQ_SPOOLER_ACCESS(std::string, type)
    WQ_SPOOLER_ACCESS(double, progress)
    WQ_SPOOLER_ACCESS(std::string, snapshot_file)
    WQ_SPOOLER_ACCESS(std::string, extension_name)
    WQ_SPOOLER_ACCESS(int64_t, size)
    WQ_SPOOLER_RECORD_OPS(CMsgVmsSpoolerSnapShot, spoolersnapshot)

private:
    CppSQLite3DB& m_db;
};

class TARSELCOMMON_API CVmsTbl_SpoolerClip {
public:
    explicit CVmsTbl_SpoolerClip(CppSQLite3DB& db) : m_db(db) {}

    WQ_SPOOLER_ACCESS(std::string, type)
    WQ_SPOOLER_ACCESS(double, progress)
    WQ_SPOOLER_ACCESS(std::string, snapshot_file)
    WQ_SPOOLER_ACCESS(std::string, extension_name)
    WQ_SPOOLER_ACCESS(int64_t, size)
    WQ_SPOOLER_ACCESS(std::string, doman_name)
    WQ_SPOOLER_ACCESS(int, wqsp_port)
    WQ_SPOOLER_ACCESS(std::string, channel)
    WQ_SPOOLER_ACCESS(int, start_time)
    WQ_SPOOLER_ACCESS(int, end_time)
    WQ_SPOOLER_ACCESS(int, last_packet_time)
    WQ_SPOOLER_ACCESS(std::string, down_load_file)
    WQ_SPOOLER_RECORD_OPS(CMsgVmsSpoolerClip, spoolerclip)

private:
    CppSQLite3DB& m_db;
};

#undef WQ_SPOOLER_ACCESS
#undef WQ_SPOOLER_RECORD_OPS

} // namespace wq
