#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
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
 * Writes that would make the interface thread wait for the disk go to the handler's writer
 * thread (postWrite): writes of one key replace each other while they wait, so only the newest
 * of a record is written, and keys are written in the order they first waited. Every data
 * operation called from another thread first waits (bounded) for what was queued before it (in
 * a ReadsOf scope: for the writes of the keys it names), so that a read sees every write of its
 * rows handed over earlier; a read that must not wait at all runs on the writer's thread itself
 * (a write job that reads and posts its rows back); close writes what waits before the file
 * goes, however long the disk takes as long as it makes progress.
 *
 * Threads: create_db, init and init_readonly run once, on the thread that opens the settings
 * folder; subclasses serialise their data operations with their own lock. postWrite and
 * waitForWrites from any thread; a write runs on the writer's thread ("wq-settings-db"), and
 * so does its `done`.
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

    /** A write of the database, run on the writer's thread; its result as the handler's
     *  operations give it (1 or more: written). What it throws counts as a refusal. */
    using Write = std::function<int()>;
    /** Told on the writer's thread with the write's result (less than 1: not written). */
    using WriteDone = std::function<void(int result)>;
    /** How long a data operation waits for the writes queued before it. */
    static constexpr std::chrono::milliseconds kWriteWaitBound{5000};

    /** What becomes of the `done` of a write that a newer one of its key replaces. */
    enum class Replaced {
        kForgotten = 1, //< the newer one's tells the same: only that one is told
        kToldToo,       //< told the newer one's result as well: its caller waits for its own word
    };
    /** Queues `write` under `key` and returns at once. A write of the key still waiting is
     *  dropped for this one (both replace the same rows); its `done` as `replaced` says, and
     *  taken over when this one has none. */
    void postWrite(const std::string& key, Write write, WriteDone done = {}, Replaced replaced = Replaced::kForgotten);
    /** Waits up to `bound` until every write queued before is written; true when so (at once
     *  on the writer's own thread). */
    bool waitForWrites(std::chrono::milliseconds bound = kWriteWaitBound);
    /** The bound of a data operation's waits, for the writes before it and for the lock
     *  (kWriteWaitBound; tests shorten it). */
    void setOperationWaitBound(std::chrono::milliseconds bound) { operation_wait_bound_ = bound; }

    /**
     * While one lives on a thread, that thread's data operations (of every handler) wait only
     * for the queued writes whose keys begin with one of `prefixes`, the writes of the rows they
     * read or replace, not for every write queued before. Scopes nest; the innermost holds.
     */
    class TARSELCOMMON_API ReadsOf {
    public:
        explicit ReadsOf(std::vector<std::string> prefixes);
        ~ReadsOf();
        ReadsOf(const ReadsOf&) = delete;
        ReadsOf& operator=(const ReadsOf&) = delete;

    private:
        std::vector<std::string> m_prefixes;
        const std::vector<std::string>* m_outer;
    };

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
    /** Before a data operation: the writes queued before it go first (bounded), unless this is
     *  the writer's own thread. */
    void wait_for_queued_writes();
    /** Writes what waits, as long as the writer makes progress, and ends its thread. */
    void end_writes();
    /** Takes a data operation's lock: on the writer's thread as long as it takes, elsewhere
     *  within kWriteWaitBound (false, logged, when a write holds it longer). */
    bool lock_for_operation(std::unique_lock<std::recursive_timed_mutex>& lock);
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
    struct Writer;
    bool open_checked(const std::string& path, bool upgrade);
    bool run_hop(const ProductVersion::retval& to, ProductVersion::retval& current, const std::vector<unsigned>& steps);
    /** The writer, made at the first write; null when none was ever posted. */
    Writer* writer(bool make);

    std::mutex writer_mutex_; //< guards writer_
    std::unique_ptr<Writer> writer_;
    std::chrono::milliseconds operation_wait_bound_ = kWriteWaitBound;
};

} // namespace wq
