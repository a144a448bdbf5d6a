#include "TarselCommon/config/EmpoweringConfigHandler.h"

#include "TarselCommon/config/HandlerCall.h"

namespace wq {

EmpoweringConfigHandler::EmpoweringConfigHandler(ProductVersion::retval version) : ConfigHandler(version)
{
    init_sql_info();
}

EmpoweringConfigHandler::~EmpoweringConfigHandler() = default;

void EmpoweringConfigHandler::init_sql_info()
{
    add_version_table_sql();
    sql_list_.emplace_back(m_table, "CREATE TABLE " + m_table
                                        + " (auto_sign_in_username TEXT, auto_sign_in_password TEXT, "
                                          "enable_minimize TEXT, enable_restore TEXT, check_close TEXT, "
                                          "check_config TEXT, close_key TEXT);");
}

int EmpoweringConfigHandler::queryLocalAuthSettings(CMsgVmsLocalAuthSettings& settings)
{
    WQ_HANDLER_CALL(return CVmsTbl_LocalAuthSettings(db_).select_localautosettings(settings);)
}

int EmpoweringConfigHandler::updateLocalAuthSettings(const CMsgVmsLocalAuthSettings& settings)
{
    WQ_HANDLER_CALL(
        CVmsTbl_LocalAuthSettings table(db_);
        int changed = table.update_localautosettings(settings);
        if (changed == 0)
            changed = table.insert_localautosettings(settings);
        return changed;)
}

} // namespace wq
