#include "TarselCommon/config/LocalAuthSettingsTable.h"

#include <cstdio>

#include "TarselCommon/config/TableAccess.h"
#include "platform/secrets/SecretProtector.h"

namespace wq {

using table::Execute;
using table::QueryText;

const CMsgVmsLocalAuthSettings CMsgVmsLocalAuthSettings::null;

namespace {

constexpr const char* kMask = "********";
constexpr int32_t kSQLiteReadOnly = 8;

std::string Protect(const std::string& clear)
{
    return secrets::ProtectForCurrentUser(clear);
}

/** Clear text of a stored secret; a value an older release stored in clear passes as it is. */
std::string Unprotect(const std::string& stored)
{
    if (!secrets::SecretProtector::IsProtected(stored))
        return stored;
    return secrets::UnprotectForCurrentUser(stored);
}

/** The column text of a secret, protected in place when an older release stored it in clear,
 *  so the clear value does not stay on disk until the next save. A read-only connection keeps
 *  it until then. */
void ProtectIfClear(CppSQLite3DB& db, const std::string& column, const std::string& stored)
{
    if (stored.empty() || secrets::SecretProtector::IsProtected(stored))
        return;
    try {
        Execute(db, ("UPDATE tbl_localauthsettings SET " + column + " = ? WHERE " + column + " = ?").c_str(),
                {Protect(stored), stored});
    } catch (CppSQLite3Exception& e) {
        if (e.Code() != kSQLiteReadOnly)
            throw;
    }
}

} // namespace

void CMsgVmsLocalAuthSettings::dump() const
{
    std::printf("username: %s, password: %s enable_minimize: %s enable_restore:%s check_close:%s check_config:%s "
                "close_key:%s\n",
                auto_sign_in_username.c_str(), kMask, enable_minimize.c_str(), enable_restore.c_str(),
                check_close.c_str(), check_config.c_str(), kMask);
}

#define WQ_LOCALAUTH_COLUMN(column)                                                                \
    int CVmsTbl_LocalAuthSettings::get_##column(std::string& out)                                  \
    {                                                                                              \
        return QueryText(m_db, "SELECT " #column " FROM tbl_localauthsettings", {}, out);          \
    }                                                                                              \
    int CVmsTbl_LocalAuthSettings::set_##column(const std::string& value)                          \
    {                                                                                              \
        return Execute(m_db, "UPDATE tbl_localauthsettings SET " #column " = ?", {value});         \
    }

WQ_LOCALAUTH_COLUMN(auto_sign_in_username)
WQ_LOCALAUTH_COLUMN(enable_minimize)
WQ_LOCALAUTH_COLUMN(enable_restore)
WQ_LOCALAUTH_COLUMN(check_close)
WQ_LOCALAUTH_COLUMN(check_config)
#undef WQ_LOCALAUTH_COLUMN

#define WQ_LOCALAUTH_SECRET(column)                                                                \
    int CVmsTbl_LocalAuthSettings::get_##column(std::string& out)                                  \
    {                                                                                              \
        std::string stored;                                                                        \
        int found = QueryText(m_db, "SELECT " #column " FROM tbl_localauthsettings", {}, stored);   \
        if (found) {                                                                               \
            out = Unprotect(stored);                                                               \
            ProtectIfClear(m_db, #column, stored);                                                 \
        }                                                                                          \
        return found;                                                                              \
    }                                                                                              \
    int CVmsTbl_LocalAuthSettings::set_##column(const std::string& value)                          \
    {                                                                                              \
        return Execute(m_db, "UPDATE tbl_localauthsettings SET " #column " = ?", {Protect(value)}); \
    }

WQ_LOCALAUTH_SECRET(auto_sign_in_password)
WQ_LOCALAUTH_SECRET(close_key)
#undef WQ_LOCALAUTH_SECRET

int CVmsTbl_LocalAuthSettings::select_localautosettings(CMsgVmsLocalAuthSettings& rec)
{
    try {
        CppSQLite3Query q = m_db.ExecuteQuery("SELECT auto_sign_in_username,auto_sign_in_password,enable_minimize,"
                                              "enable_restore,check_close,check_config,close_key FROM "
                                              "tbl_localauthsettings");
        if (q.AtEnd())
            return 0;
        CMsgVmsLocalAuthSettings read;
        read.auto_sign_in_username = q.TextColumn(0, "");
        read.auto_sign_in_password = Unprotect(q.TextColumn(1, ""));
        read.enable_minimize = q.TextColumn(2, "");
        read.enable_restore = q.TextColumn(3, "");
        read.check_close = q.TextColumn(4, "");
        read.check_config = q.TextColumn(5, "");
        read.close_key = Unprotect(q.TextColumn(6, ""));
        std::string storedPassword = q.TextColumn(1, "");
        std::string storedKey = q.TextColumn(6, "");
        q.Finish();
        rec = read; // a failed unprotect leaves the caller's record as it was
        ProtectIfClear(m_db, "auto_sign_in_password", storedPassword);
        ProtectIfClear(m_db, "close_key", storedKey);
        return 1;
    } catch (CppSQLite3Exception& e) {
        WQ_RETHROW(e);
    }
}

int CVmsTbl_LocalAuthSettings::update_localautosettings(const CMsgVmsLocalAuthSettings& rec)
{
    return Execute(m_db, "UPDATE tbl_localauthsettings SET auto_sign_in_username = ?, auto_sign_in_password = ?, "
                         "enable_minimize = ?, enable_restore = ?, check_close = ?, check_config = ?, close_key = ?",
                   {rec.auto_sign_in_username, Protect(rec.auto_sign_in_password), rec.enable_minimize,
                    rec.enable_restore, rec.check_close, rec.check_config, Protect(rec.close_key)});
}

int CVmsTbl_LocalAuthSettings::insert_localautosettings(const CMsgVmsLocalAuthSettings& rec)
{
    return Execute(m_db, "INSERT INTO tbl_localauthsettings ( auto_sign_in_username,auto_sign_in_password,"
                         "enable_minimize,enable_restore,check_close,check_config,close_key ) VALUES (?,?,?,?,?,?,?)",
                   {rec.auto_sign_in_username, Protect(rec.auto_sign_in_password), rec.enable_minimize,
                    rec.enable_restore, rec.check_close, rec.check_config, Protect(rec.close_key)});
}

int CVmsTbl_LocalAuthSettings::delete_localautosettings()
{
    return Execute(m_db, "DELETE FROM tbl_localauthsettings", {});
}

} // namespace wq
