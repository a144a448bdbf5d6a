#pragma once

// tbl_version (every settings database), the workstation's user numbers (Tbl_UserAccount)
// and the application shown on each monitor (Tbl_Monitor).

#include <string>
#include <vector>

#include "TarselCommon/TarselCommonApi.h"
#include "TarselCommon/config/tables/RecordAccess.h"
#include "sqlite/CppSQLite3.h"

namespace wq {

struct TARSELCOMMON_API CMsgVmsVersion {
    int major = -1;
    int minor = -1;
    std::string revision;

    WQ_RECORD_ACCESSOR(int, major)
    WQ_RECORD_ACCESSOR(int, minor)
    WQ_RECORD_ACCESSOR(std::string, revision)
    int copyModifiedMembers(const CMsgVmsVersion& other);
    virtual void dump() const;
    static const CMsgVmsVersion null;
};

/** The number first, as the record declares it; the table holds the name first. */
struct TARSELCOMMON_API CMsgVmsUserAccount {
    int user_id = -1;
    std::string user_name;

    WQ_RECORD_ACCESSOR(int, user_id)
    WQ_RECORD_ACCESSOR(std::string, user_name)
    int copyModifiedMembers(const CMsgVmsUserAccount& other);
    virtual void dump() const;
    static const CMsgVmsUserAccount null;
};

struct TARSELCOMMON_API CMsgVmsMonitor {
    int physical_monitor_id = -1;
    std::string application;

    WQ_RECORD_ACCESSOR(int, physical_monitor_id)
    WQ_RECORD_ACCESSOR(std::string, application)
    int copyModifiedMembers(const CMsgVmsMonitor& other);
    virtual void dump() const;
    static const CMsgVmsMonitor null;
};

/** Statements on tbl_version, keyed by (major, minor, revision). */
class TARSELCOMMON_API CVmsTbl_Version {
public:
    explicit CVmsTbl_Version(CppSQLite3DB& db) : m_db(db) {}

    int select_version(CMsgVmsVersion& rec, const int& major, const int& minor, const std::string& revision);
    int update_version(const CMsgVmsVersion& rec, const int& major, const int& minor, const std::string& revision);
    int insert_version(const CMsgVmsVersion& rec);
    int delete_version(const int& major, const int& minor, const std::string& revision);
    int delete_version_by_major(const int& major);
    int delete_version_by_minor(const int& minor);
    int delete_version_by_revision(const std::string& revision);
    /** Append the matching rows; the number appended. */
    int select_version_by_major(std::vector<CMsgVmsVersion>& out, const int& major);
    int select_version_by_minor(std::vector<CMsgVmsVersion>& out, const int& minor);
    int select_version_by_revision(std::vector<CMsgVmsVersion>& out, const std::string& revision);

private:
    CppSQLite3DB& m_db;
};

/** Statements on tbl_useraccount, keyed by user_name (compared exactly). */
class TARSELCOMMON_API CVmsTbl_UserAccount {
public:
    explicit CVmsTbl_UserAccount(CppSQLite3DB& db) : m_db(db) {}

    int get_user_name(std::string& out, const int& user_id);
    int set_user_name(const std::string& value, const int& user_id);
    /** The largest user_id; 0 for an empty table. */
    int max_user_id();
    int select_useraccount(CMsgVmsUserAccount& rec, const std::string& user_name);
    int update_useraccount(const CMsgVmsUserAccount& rec, const std::string& user_name);
    int insert_useraccount(const CMsgVmsUserAccount& rec);
    int delete_useraccount(const std::string& user_name);

private:
    CppSQLite3DB& m_db;
};

/** Statements on tbl_monitor, keyed by physical_monitor_id. */
class TARSELCOMMON_API CVmsTbl_Monitor {
public:
    explicit CVmsTbl_Monitor(CppSQLite3DB& db) : m_db(db) {}

    int get_application(std::string& out, const int& physical_monitor_id);
    int set_application(const std::string& value, const int& physical_monitor_id);
    int select_monitor(CMsgVmsMonitor& rec, const int& physical_monitor_id);
    int update_monitor(const CMsgVmsMonitor& rec, const int& physical_monitor_id);
    int insert_monitor(const CMsgVmsMonitor& rec);
    int delete_monitor(const int& physical_monitor_id);
    /** Appends every row; the vector's size afterwards, 0 for an empty table. */
    int select_monitor_list(std::vector<CMsgVmsMonitor>& out);
    /** Inserts in order through one statement; the index of the first refused record, or -1. */
    int insert_monitor_list(const std::vector<CMsgVmsMonitor>& recs);

private:
    CppSQLite3DB& m_db;
};

} // namespace wq
