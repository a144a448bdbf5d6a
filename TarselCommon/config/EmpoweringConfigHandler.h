#pragma once

#include <mutex>
#include <string>

#include "TarselCommon/config/ConfigHandler.h"
#include "TarselCommon/config/LocalAuthSettingsTable.h"

namespace wq {

/** Handler of a database holding only the local authorisation settings (one row). The secrets
 *  are protected by the table class, not here. */
class TARSELCOMMON_API EmpoweringConfigHandler : public ConfigHandler {
public:
    explicit EmpoweringConfigHandler(ProductVersion::retval version = MakeProductVersion(2, 3, 0));
    ~EmpoweringConfigHandler() override;

    bool ready() override { return true; }

    /** 1 and the row, or 0 for an empty table (the record unchanged). */
    int queryLocalAuthSettings(CMsgVmsLocalAuthSettings& settings);
    /** Rewrites the row, or inserts it into an empty table; the rows changed by the last
     *  statement. */
    int updateLocalAuthSettings(const CMsgVmsLocalAuthSettings& settings);

protected:
    void init_sql_info() override;

private:
    std::recursive_timed_mutex m_mutex;
    std::string m_table = "Tbl_LocalAuthSettings";
};

} // namespace wq
