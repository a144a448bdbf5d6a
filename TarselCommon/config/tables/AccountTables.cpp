#include "TarselCommon/config/tables/AccountTables.h"

#include "TarselCommon/config/tables/TableFamily.h"

namespace wq {
namespace {

using table::Column;
using table::Family;

const Family<CMsgVmsVersion> kVersion("tbl_version", {
    {"major", &CMsgVmsVersion::major},
    {"minor", &CMsgVmsVersion::minor},
    {"revision", &CMsgVmsVersion::revision},
});

// The statements name the user first (the table's order); the record holds the number first.
const Family<CMsgVmsUserAccount> kUserAccount("tbl_useraccount", {
    {"user_name", &CMsgVmsUserAccount::user_name},
    {"user_id", &CMsgVmsUserAccount::user_id},
});

const Family<CMsgVmsMonitor> kMonitor("tbl_monitor", {
    {"physical_monitor_id", &CMsgVmsMonitor::physical_monitor_id},
    {"application", &CMsgVmsMonitor::application},
});

constexpr const char* kVersionKey = "major = ? AND minor = ? AND revision = ?";

} // namespace

const CMsgVmsVersion CMsgVmsVersion::null;
const CMsgVmsUserAccount CMsgVmsUserAccount::null;
const CMsgVmsMonitor CMsgVmsMonitor::null;

int CMsgVmsVersion::copyModifiedMembers(const CMsgVmsVersion& other) { return kVersion.copyModified(*this, other); }
void CMsgVmsVersion::dump() const { kVersion.dump(*this); }

int CMsgVmsUserAccount::copyModifiedMembers(const CMsgVmsUserAccount& other)
{
    return kUserAccount.copyModified(*this, other);
}
void CMsgVmsUserAccount::dump() const
{
    table::PrintLine("user_id: " + table::DumpText(user_id) + ", user_name: " + user_name + "\n");
}

int CMsgVmsMonitor::copyModifiedMembers(const CMsgVmsMonitor& other) { return kMonitor.copyModified(*this, other); }
void CMsgVmsMonitor::dump() const { kMonitor.dump(*this); }

// --- tbl_version -----------------------------------------------------------------------------

int CVmsTbl_Version::select_version(CMsgVmsVersion& rec, const int& major, const int& minor, const std::string& revision)
{
    return kVersion.select(m_db, rec, kVersionKey, {major, minor, revision});
}

int CVmsTbl_Version::update_version(const CMsgVmsVersion& rec, const int& major, const int& minor,
                                    const std::string& revision)
{
    return kVersion.update(m_db, rec, kVersionKey, {major, minor, revision});
}

int CVmsTbl_Version::insert_version(const CMsgVmsVersion& rec) { return kVersion.insert(m_db, rec); }

int CVmsTbl_Version::delete_version(const int& major, const int& minor, const std::string& revision)
{
    return kVersion.remove(m_db, kVersionKey, {major, minor, revision});
}

int CVmsTbl_Version::delete_version_by_major(const int& major) { return kVersion.remove(m_db, "major = ?", {major}); }
int CVmsTbl_Version::delete_version_by_minor(const int& minor) { return kVersion.remove(m_db, "minor = ?", {minor}); }
int CVmsTbl_Version::delete_version_by_revision(const std::string& revision)
{
    return kVersion.remove(m_db, "revision = ?", {revision});
}

int CVmsTbl_Version::select_version_by_major(std::vector<CMsgVmsVersion>& out, const int& major)
{
    return kVersion.selectList(m_db, out, "major = ?", {major});
}
int CVmsTbl_Version::select_version_by_minor(std::vector<CMsgVmsVersion>& out, const int& minor)
{
    return kVersion.selectList(m_db, out, "minor = ?", {minor});
}
int CVmsTbl_Version::select_version_by_revision(std::vector<CMsgVmsVersion>& out, const std::string& revision)
{
    return kVersion.selectList(m_db, out, "revision = ?", {revision});
}

// --- tbl_useraccount -------------------------------------------------------------------------

int CVmsTbl_UserAccount::get_user_name(std::string& out, const int& user_id)
{
    return table::Get(m_db, kUserAccount.table(), "user_name", "user_id = ?", {user_id}, out);
}

int CVmsTbl_UserAccount::set_user_name(const std::string& value, const int& user_id)
{
    return table::Set(m_db, kUserAccount.table(), "user_name", "user_id = ?", {user_id}, value);
}

int CVmsTbl_UserAccount::max_user_id()
{
    int max = 0;
    table::Get(m_db, kUserAccount.table(), "MAX(user_id)", nullptr, {}, max);
    return max;
}

int CVmsTbl_UserAccount::select_useraccount(CMsgVmsUserAccount& rec, const std::string& user_name)
{
    return kUserAccount.select(m_db, rec, "user_name = ?", {user_name});
}

int CVmsTbl_UserAccount::update_useraccount(const CMsgVmsUserAccount& rec, const std::string& user_name)
{
    return kUserAccount.update(m_db, rec, "user_name = ?", {user_name});
}

int CVmsTbl_UserAccount::insert_useraccount(const CMsgVmsUserAccount& rec) { return kUserAccount.insert(m_db, rec); }

int CVmsTbl_UserAccount::delete_useraccount(const std::string& user_name)
{
    return kUserAccount.remove(m_db, "user_name = ?", {user_name});
}

// --- tbl_monitor -----------------------------------------------------------------------------

int CVmsTbl_Monitor::get_application(std::string& out, const int& physical_monitor_id)
{
    return table::Get(m_db, kMonitor.table(), "application", "physical_monitor_id = ?", {physical_monitor_id}, out);
}

int CVmsTbl_Monitor::set_application(const std::string& value, const int& physical_monitor_id)
{
    return table::Set(m_db, kMonitor.table(), "application", "physical_monitor_id = ?", {physical_monitor_id}, value);
}

int CVmsTbl_Monitor::select_monitor(CMsgVmsMonitor& rec, const int& physical_monitor_id)
{
    return kMonitor.select(m_db, rec, "physical_monitor_id = ?", {physical_monitor_id});
}

int CVmsTbl_Monitor::update_monitor(const CMsgVmsMonitor& rec, const int& physical_monitor_id)
{
    return kMonitor.update(m_db, rec, "physical_monitor_id = ?", {physical_monitor_id});
}

int CVmsTbl_Monitor::insert_monitor(const CMsgVmsMonitor& rec) { return kMonitor.insert(m_db, rec); }

int CVmsTbl_Monitor::delete_monitor(const int& physical_monitor_id)
{
    return kMonitor.remove(m_db, "physical_monitor_id = ?", {physical_monitor_id});
}

int CVmsTbl_Monitor::select_monitor_list(std::vector<CMsgVmsMonitor>& out)
{
    return kMonitor.selectList(m_db, out, nullptr, {}, true);
}

int CVmsTbl_Monitor::insert_monitor_list(const std::vector<CMsgVmsMonitor>& recs)
{
    return kMonitor.insertAll(m_db, recs);
}

} // namespace wq
