#pragma once

#include <string>

#include "TarselCommon/TarselCommonApi.h"
#include "sqlite/CppSQLite3.h"

namespace wq {

/** The single row of Tbl_LocalAuthSettings. The password and the close key are in clear here,
 *  in memory only; dump() masks them. */
struct TARSELCOMMON_API CMsgVmsLocalAuthSettings {
    std::string auto_sign_in_username;
    std::string auto_sign_in_password;
    std::string enable_minimize = "true";
    std::string enable_restore = "true";
    std::string check_close;
    std::string check_config;
    std::string close_key;

    virtual void dump() const;
    static const CMsgVmsLocalAuthSettings null;
};

/**
 * Statements on tbl_localauthsettings (single row, no keys). This table class is the one layer
 * that protects the secrets: every write of auto_sign_in_password or close_key stores the
 * per-user protected form of a non-empty value (an empty value stays empty), and every read
 * turns it back into clear text. A value stored in clear by an older release is read back as
 * it is and protected in the table at that first read. A protected value that cannot be unprotected (another
 * user's key, damage) throws wq::secrets::SecretException.
 */
class TARSELCOMMON_API CVmsTbl_LocalAuthSettings {
public:
    explicit CVmsTbl_LocalAuthSettings(CppSQLite3DB& db) : m_db(db) {}

    int get_auto_sign_in_username(std::string& out);
    int set_auto_sign_in_username(const std::string& value);
    int get_auto_sign_in_password(std::string& out);
    int set_auto_sign_in_password(const std::string& value);
    int get_enable_minimize(std::string& out);
    int set_enable_minimize(const std::string& value);
    int get_enable_restore(std::string& out);
    int set_enable_restore(const std::string& value);
    int get_check_close(std::string& out);
    int set_check_close(const std::string& value);
    int get_check_config(std::string& out);
    int set_check_config(const std::string& value);
    int get_close_key(std::string& out);
    int set_close_key(const std::string& value);

    int select_localautosettings(CMsgVmsLocalAuthSettings& rec);
    /** Rewrites all seven columns of every row; the rows changed (0 for an empty table). */
    int update_localautosettings(const CMsgVmsLocalAuthSettings& rec);
    int insert_localautosettings(const CMsgVmsLocalAuthSettings& rec);
    int delete_localautosettings();

private:
    CppSQLite3DB& m_db;
};

} // namespace wq
