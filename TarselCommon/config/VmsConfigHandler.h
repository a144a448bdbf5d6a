#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "TarselCommon/config/ConfigHandler.h"

namespace wq {

/**
 * Handler of vms.db, the workstation's settings: its creation list (the version table and the
 * 18 tables of a new 2.0.0 file) and its upgrade steps. The typed queries and bulk saves of the
 * settings tables join this class with the table classes.
 */
class TARSELCOMMON_API VmsConfigHandler : public ConfigHandler {
public:
    explicit VmsConfigHandler(ProductVersion::retval version = MakeProductVersion(2, 3, 0));
    ~VmsConfigHandler() override;

    bool ready() override { return true; }

    /** The names of the 21 tables, in the order the handler keeps them. */
    const std::vector<std::string>& table_names() const { return m_tables; }

protected:
    void init_upgrade_schema() override;
    void init_sql_info() override;
    void fetch_upgrade_task(const unsigned& step, std::vector<std::string>& statements) override;

    std::recursive_mutex m_mutex;

private:
    std::vector<std::string> m_tables;
};

} // namespace wq
