#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "TarselCommon/TarselCommonApi.h"
#include "sqlite/CppSQLite3.h"
#include "xutil/wq_init_guard.h"

namespace log4cpp {
class Category;
}

namespace wq {

/** Result of a handler operation whose lock could not be taken. */
inline constexpr int kHandlerLockFailed = -1001;

/**
 * Base of the objects that each own one SQLite settings file: creates a new file with the
 * subclass's tables and the version row 2.0.0, opens a file after walking its schema version to
 * the target version, or opens a shipped file read-only.
 *
 * Each hop of an upgrade (its statements and the version update) runs in one transaction: a
 * hop that fails leaves the file as it was before that hop, at the version of the last hop
 * that succeeded, and the next start resumes from there.
 *
 * Threads: create_db, init and init_readonly run once, on the thread that opens the settings
 * folder; subclasses serialise their data operations with their own lock.
 */
class TARSELCOMMON_API ConfigHandler {
public:
    explicit ConfigHandler(ProductVersion::retval target = MakeProductVersion(2, 3, 0));
    virtual ~ConfigHandler();
    ConfigHandler(const ConfigHandler&) = delete;
    ConfigHandler& operator=(const ConfigHandler&) = delete;

    virtual bool close();
    virtual bool init(const std::string& path);
    virtual bool init_readonly(const std::string& path);
    virtual bool ready() = 0;
    virtual bool create_db(const std::string& path);

    /** The head of v's (major, minor) line; the zero version when the line is unknown. */
    static ProductVersion::retval fetch_head_version(const ProductVersion::retval& v);

    const ProductVersion::retval& target_version() const { return target_; }
    bool initialised() const { return initialised_; }

protected:
    virtual void init_upgrade_schema();
    virtual void init_sql_info() = 0;
    virtual void fetch_upgrade_task(const unsigned& step, std::vector<std::string>& statements);

    static bool is_known_version(const ProductVersion::retval& v);
    static bool is_baseline(const ProductVersion::retval& v);
    void get_critical_point(std::map<ProductVersion::retval, ProductVersion::retval>& points);
    bool init_upgrade_path(std::vector<ProductVersion::retval>& path, const ProductVersion::retval& persisted);
    bool upgrade_db(const std::string& path);
    bool upgrade_ver(const ProductVersion::retval& target, ProductVersion::retval& current);

    /** Throws CallingSequenceException before a successful init or init_readonly. */
    void check_initialised() const;
    /** Appends the version table's pair; every subclass calls it first in init_sql_info. */
    void add_version_table_sql();
    /** Registers the steps of one hop (for init_upgrade_schema). */
    void add_hop(const ProductVersion::retval& from, const ProductVersion::retval& to, std::vector<unsigned> steps);

    CppSQLite3DB db_;
    log4cpp::Category& logger_;
    bool initialised_ = false;
    std::vector<std::pair<std::string, std::string>> sql_list_;
    ProductVersion::retval target_;
    std::string version_table_name_;
    std::string version_table_sql_;
    std::map<ProductVersion::retval, std::map<ProductVersion::retval, std::vector<unsigned>>> hop_;

    static std::vector<ProductVersion::retval> head_version_list_;

private:
    bool open_checked(const std::string& path, bool upgrade);
    bool run_hop(const ProductVersion::retval& to, ProductVersion::retval& current, const std::vector<unsigned>& steps);
};

} // namespace wq
