#include "TarselCommon/config/ConfigHandler.h"

#include <atomic>
#include <filesystem>
#include <set>

#include <log4cpp/Category.hh>

#include "xutil/concurrency/LatestWriter.h"
#include "xutil/exception.h"
#include "xutil/logging.h"

namespace wq {
namespace {

constexpr uint32_t kWarning = 0x01A200A0;
constexpr uint32_t kInfo = 0x01A200B0;
constexpr uint32_t kWriteError = 0x01A200FF;

/** The handler whose write this thread runs, if any. */
thread_local const void* t_writing = nullptr;
/** The key prefixes of the writes this thread's data operations wait for; null: all of them. */
thread_local const std::vector<std::string>* t_readsOf = nullptr;

std::string Text(const ProductVersion::retval& v)
{
    return ProductVersionToText(v).get();
}

ProductVersion::retval Version(int32_t major, int32_t minor, int32_t revision)
{
    return MakeProductVersion(major, minor, revision);
}

/** Runs the statement and ends a failed transaction, so the file stays as it was. */
void Rollback(CppSQLite3DB& db)
{
    try {
        db.ExecuteUpdate("ROLLBACK;");
    } catch (const CppSQLite3Exception&) {
        // no transaction was open
    }
}

} // namespace

std::vector<ProductVersion::retval> ConfigHandler::head_version_list_;

ConfigHandler::ConfigHandler(ProductVersion::retval target)
    : logger_(log4cpp::Category::getInstance("wq.vantor.config.manager")),
      target_(target),
      version_table_name_("tbl_version"),
      version_table_sql_("CREATE TABLE tbl_version (major INTEGER, minor INTEGER, revision TEXT, "
                         "PRIMARY KEY(major, minor, revision));")
{
}

// ---- the writer ------------------------------------------------------------------------------

struct ConfigHandler::Writer {
    struct Job {
        Write write;
        WriteDone done;
    };

    explicit Writer(ConfigHandler& handler)
        : handler(handler), writer("wq-settings-db", [this](const std::string& key, const Job& job) { Run(key, job); })
    {
    }

    void Run(const std::string& key, const Job& job)
    {
        t_writing = &handler;
        int result = -1;
        try {
            result = job.write();
        } catch (BaseException& e) {
            e.Report(__FILE__, __LINE__, &handler.logger_);
        } catch (const std::exception& e) {
            WQ_LOG(handler.logger_, 300, kWriteError, "the write of [%s] threw: %s", key.c_str(), e.what());
        } catch (...) {
            WQ_LOG(handler.logger_, 300, kWriteError, "the write of [%s] threw", key.c_str());
        }
        t_writing = nullptr;
        if (result < 1)
            WQ_LOG(handler.logger_, 300, kWriteError, "the write of [%s] was refused (%d)", key.c_str(), result);
        if (job.done) {
            try {
                job.done(result);
            } catch (...) {
                WQ_LOG(handler.logger_, 300, kWriteError, "the report of the write of [%s] threw", key.c_str());
            }
        }
        ++written;
    }

    ConfigHandler& handler;
    std::atomic<uint64_t> written{0};
    concurrency::LatestWriter<std::string, Job> writer; //< last: its thread ends before the rest goes
};

ConfigHandler::Writer* ConfigHandler::writer(bool make)
{
    std::lock_guard<std::mutex> guard(writer_mutex_);
    if (!writer_ && make)
        writer_ = std::make_unique<Writer>(*this);
    return writer_.get();
}

void ConfigHandler::postWrite(const std::string& key, Write write, WriteDone done, Replaced replaced)
{
    writer(true)->writer.Save(key, Writer::Job{std::move(write), std::move(done)},
                              [replaced](Writer::Job& newer, Writer::Job&& older) {
                                  if (!older.done)
                                      return;
                                  if (!newer.done) {
                                      newer.done = std::move(older.done);
                                  } else if (replaced == Replaced::kToldToo) {
                                      newer.done = [first = std::move(newer.done), second = std::move(older.done)](
                                                       int result) {
                                          first(result);
                                          second(result);
                                      };
                                  }
                              });
}

bool ConfigHandler::waitForWrites(std::chrono::milliseconds bound)
{
    if (t_writing == this)
        return true;
    Writer* queued = writer(false);
    return queued == nullptr || queued->writer.Flush(bound);
}

ConfigHandler::ReadsOf::ReadsOf(std::vector<std::string> prefixes) : m_prefixes(std::move(prefixes)), m_outer(t_readsOf)
{
    t_readsOf = &m_prefixes;
}

ConfigHandler::ReadsOf::~ReadsOf()
{
    t_readsOf = m_outer;
}

void ConfigHandler::wait_for_queued_writes()
{
    if (t_writing == this)
        return;
    if (t_readsOf == nullptr) {
        if (waitForWrites(operation_wait_bound_))
            return;
    } else {
        const std::vector<std::string>& prefixes = *t_readsOf;
        Writer* queued = writer(false);
        if (queued == nullptr || queued->writer.FlushWhere(
                                     [&prefixes](const std::string& key) {
                                         for (const std::string& prefix : prefixes)
                                             if (key.compare(0, prefix.size(), prefix) == 0)
                                                 return true;
                                         return false;
                                     },
                                     operation_wait_bound_))
            return;
    }
    WQ_LOG(logger_, 400, kWarning, "settings writes still under way after %d ms: the operation goes on without them",
           static_cast<int>(operation_wait_bound_.count()));
}

bool ConfigHandler::lock_for_operation(std::unique_lock<std::recursive_timed_mutex>& lock)
{
    if (t_writing == this) {
        lock.lock();
        return true;
    }
    if (lock.try_lock_for(operation_wait_bound_))
        return true;
    WQ_LOG(logger_, 400, kWarning, "the settings database is held by a write for over %d ms: the operation is given up",
           static_cast<int>(operation_wait_bound_.count()));
    return false;
}

void ConfigHandler::end_writes()
{
    std::unique_ptr<Writer> ending;
    {
        std::lock_guard<std::mutex> guard(writer_mutex_);
        ending = std::move(writer_);
    }
    if (!ending)
        return;
    // A slow disk is waited for while it keeps writing; only a writer that finished nothing in
    // a whole bound is given up (its destruction still waits for the write under way).
    for (uint64_t before = ending->written; !ending->writer.Flush(kWriteWaitBound); before = ending->written)
        if (ending->written == before) {
            WQ_LOG(logger_, 300, kWriteError, "settings writes made no progress in %d ms: what still waits is not written",
                   static_cast<int>(kWriteWaitBound.count()));
            break;
        }
}

ConfigHandler::~ConfigHandler()
{
    end_writes();
    sql_list_.clear();
    db_.Close();
    hop_.clear();
}

bool ConfigHandler::close()
{
    end_writes();
    db_.Close();
    return true;
}

void ConfigHandler::add_version_table_sql()
{
    sql_list_.emplace_back(version_table_name_, version_table_sql_);
}

void ConfigHandler::add_hop(const ProductVersion::retval& from, const ProductVersion::retval& to, std::vector<unsigned> steps)
{
    hop_[from][to] = std::move(steps);
}

void ConfigHandler::check_initialised() const
{
    if (!initialised_)
        WQ_THROW(CallingSequenceException);
}

void ConfigHandler::init_upgrade_schema() {}

void ConfigHandler::fetch_upgrade_task(const unsigned&, std::vector<std::string>&) {}

ProductVersion::retval ConfigHandler::fetch_head_version(const ProductVersion::retval& v)
{
    static const std::vector<ProductVersion::retval> heads = {Version(2, 3, 2), Version(2, 4, 3), Version(2, 0, 6)};
    if (head_version_list_.empty())
        head_version_list_ = heads;
    for (const ProductVersion::retval& head : head_version_list_)
        if (head.major == v.major && head.minor == v.minor)
            return head;
    return ProductVersion::retval{};
}

bool ConfigHandler::is_known_version(const ProductVersion::retval& v)
{
    ProductVersion::retval head = fetch_head_version(v);
    return head.major != 0 && v <= head;
}

bool ConfigHandler::is_baseline(const ProductVersion::retval& v)
{
    return v.minor == 0;
}

void ConfigHandler::get_critical_point(std::map<ProductVersion::retval, ProductVersion::retval>& points)
{
    points[Version(2, 3, 0)] = Version(2, 0, 0);
    points[Version(2, 4, 0)] = Version(2, 0, 4);
}

bool ConfigHandler::create_db(const std::string& path)
{
    WQ_LOG(logger_, 600, kInfo, "create default DB, %s.", path.c_str());
    CppSQLite3DB db;
    try {
        db.Open(path);
        db.ExecuteUpdate("PRAGMA synchronous = OFF;");
        for (const auto& [table, statement] : sql_list_)
            db.ExecuteUpdate(statement.c_str());
        db.ExecuteUpdate("INSERT INTO tbl_version VALUES ('2', '0', '0');");
        db.Close();
    } catch (CppSQLite3Exception& e) {
        WQ_LOG(logger_, 400, kWarning, "SQL exception: %d, %s.", e.Code(), e.Message());
        WQ_RETHROW(e);
    } catch (BaseException& e) {
        e.Report(__FILE__, __LINE__, &logger_);
        WQ_RETHROW(e);
    }
    return true;
}

bool ConfigHandler::init(const std::string& path)
{
    return open_checked(path, /*upgrade*/ true);
}

bool ConfigHandler::init_readonly(const std::string& path)
{
    return open_checked(path, /*upgrade*/ false);
}

bool ConfigHandler::open_checked(const std::string& path, bool upgrade)
{
    try {
        if (initialised_) {
            WQ_LOG(logger_, 400, kWarning, "config handler has been inited previously.");
            return false;
        }
        if (sql_list_.empty()) {
            WQ_LOG(logger_, 400, kWarning, "SQL list of cached data is empty.");
            return false;
        }
        if (!std::filesystem::exists(path)) {
            if (upgrade)
                WQ_LOG(logger_, 400, kWarning, "Persist db: [%s] has not created.", path.c_str());
            else
                WQ_LOG(logger_, 400, kWarning, "Persist db has not created.");
            return false;
        }
        if (upgrade && !upgrade_db(path)) {
            WQ_LOG(logger_, 400, kWarning, "upgrade db: [%s] failed.", path.c_str());
            return false;
        }
        // A store opened without its upgrade steps (the product profile) is only read.
        if (upgrade)
            db_.Open(path);
        else
            db_.OpenReadOnly(path);
        sql_list_.clear();
        initialised_ = true;
        return true;
    } catch (CppSQLite3Exception& e) {
        WQ_LOG(logger_, 400, kWarning, "catch SQL exception: %d, %s. table name: '%s'.", e.Code(), e.Message(), "");
        WQ_LOG(logger_, 400, kWarning, "SQL: %s.", "");
        WQ_RETHROW(e);
    } catch (BaseException&) {
        throw;
    } catch (const std::exception& e) {
        WQ_LOG(logger_, 400, kWarning, "catch exception: %s.", e.what());
        WQ_THROW(UnknownException);
    }
}

bool ConfigHandler::init_upgrade_path(std::vector<ProductVersion::retval>& path, const ProductVersion::retval& persisted)
{
    path.clear();
    std::map<ProductVersion::retval, ProductVersion::retval> points;
    get_critical_point(points);
    if (!is_known_version(persisted)) {
        WQ_LOG(logger_, 400, kWarning, "%s is newer version", Text(persisted).c_str());
        return false;
    }
    // A target outside the known lines cannot be reached by the walk up: refuse it.
    if (!is_known_version(target_)) {
        WQ_LOG(logger_, 400, kWarning, "%s is not a known target version", Text(target_).c_str());
        return false;
    }
    ProductVersion::retval c = persisted;
    while (c.minor != 0) {
        if (c.revision > 0) {
            --c.revision;
        } else {
            auto it = points.find(c);
            if (it == points.end()) {
                WQ_LOG(logger_, 400, kWarning, "Serius Error! Critical point is not found! %s", Text(c).c_str());
                return false;
            }
            c = it->second;
        }
        path.push_back(c);
    }
    ProductVersion::retval t = target_;
    std::vector<ProductVersion::retval> stack;
    while (t.minor != 0) {
        if (t.revision > 0) {
            stack.push_back(t);
            --t.revision;
        } else {
            auto it = points.find(t);
            if (it == points.end()) {
                WQ_LOG(logger_, 400, kWarning, "Serius Error! Critical point is not found! %s", Text(t).c_str());
                return false;
            }
            t = it->second;
        }
    }
    if (c > t) {
        WQ_LOG(logger_, 400, kWarning, "Serius Error! persist's based version is newer than desired version.");
        return false;
    }
    while (c < t) {
        ++c.revision;
        path.push_back(c);
    }
    path.insert(path.end(), stack.rbegin(), stack.rend());
    return true;
}

bool ConfigHandler::upgrade_ver(const ProductVersion::retval& target, ProductVersion::retval& current)
{
    try {
        std::string sql = "UPDATE " + version_table_name_
            + " SET major = ?, minor = ?, revision = ? WHERE major = ? and minor = ? and revision = ?";
        int32_t changed = db_.ExecuteUpdate(sql.c_str(), {target.major, target.minor, target.revision, current.major,
                                                          current.minor, current.revision});
        if (changed < 1)
            return false;
        current = target;
        return true;
    } catch (CppSQLite3Exception& e) {
        WQ_LOG(logger_, 400, kWarning, "failed to upgrade version, get error code : [ %d ] [ %s ]", e.Code(), e.Message());
        return false;
    }
}

bool ConfigHandler::run_hop(const ProductVersion::retval& to, ProductVersion::retval& current, const std::vector<unsigned>& steps)
{
    const ProductVersion::retval from = current;
    std::string statement;
    try {
        db_.ExecuteUpdate("BEGIN;");
        for (unsigned step : steps) {
            std::vector<std::string> statements;
            fetch_upgrade_task(step, statements);
            for (const std::string& s : statements) {
                statement = s;
                db_.ExecuteUpdate(s.c_str());
            }
        }
        statement.clear();
        ProductVersion::retval reached = current;
        if (!upgrade_ver(to, reached)) {
            Rollback(db_);
            WQ_LOG(logger_, 400, kWarning, "failed to update version %s to %s", Text(from).c_str(), Text(to).c_str());
            return false;
        }
        db_.ExecuteUpdate("COMMIT;");
        current = reached;
        return true;
    } catch (CppSQLite3Exception& e) {
        Rollback(db_);
        WQ_LOG(logger_, 400, kWarning, "SQL exception: %d, %s. When updating %s to %s using %s", e.Code(), e.Message(),
               Text(from).c_str(), Text(to).c_str(), statement.c_str());
        e.AddLocation(__FILE__, __LINE__);
        return false;
    }
}

bool ConfigHandler::upgrade_db(const std::string& path)
{
    bool result = false;
    try {
        db_.Open(path);
        db_.ExecuteUpdate("PRAGMA synchronous = ON;");
        db_.ExecuteUpdate("ATTACH ':memory:' AS cache;");
        ProductVersion::retval persisted;
        {
            std::string sql = "SELECT * FROM " + version_table_name_;
            CppSQLite3Query q = db_.ExecuteQuery(sql.c_str());
            if (q.AtEnd()) {
                WQ_LOG(logger_, 400, kWarning, "failed to get db version");
                db_.Close();
                return false;
            }
            persisted = MakeProductVersion(q.IntColumn(0), q.IntColumn(1), q.IntColumn(2));
            q.Finish();
        }
        result = true;
        if (!(persisted == target_)) {
            std::vector<ProductVersion::retval> upgradePath;
            if (!init_upgrade_path(upgradePath, persisted)) {
                WQ_LOG(logger_, 400, kWarning,
                       "Failed to init upgrade path: [%s]. persistent : [ %s ] current version [ %s ]", path.c_str(),
                       Text(persisted).c_str(), Text(target_).c_str());
                result = false;
            } else {
                init_upgrade_schema();
                std::set<unsigned> present;
                ProductVersion::retval p = persisted;
                for (const ProductVersion::retval& v : upgradePath) {
                    if (v == p) {
                        result = false;
                        break;
                    }
                    if (v < p) {
                        for (unsigned s : hop_[v][p])
                            present.insert(s);
                        ProductVersion::retval before = p;
                        if (!upgrade_ver(v, p)) {
                            WQ_LOG(logger_, 400, kWarning, "failed to update version %s to %s", Text(before).c_str(),
                                   Text(v).c_str());
                            result = false;
                            break;
                        }
                        continue;
                    }
                    // Rising from a critical point into another line: the first hop of that line
                    // starts at the line's .0 version, which the critical point stands for.
                    std::vector<unsigned> hopSteps = hop_[p][v];
                    ProductVersion::retval lineStart = MakeProductVersion(v.major, v.minor, 0);
                    std::map<ProductVersion::retval, ProductVersion::retval> points;
                    get_critical_point(points);
                    if (hopSteps.empty() && v.minor != p.minor && points.count(lineStart) && points[lineStart] == p)
                        hopSteps = hop_[lineStart][v];
                    std::vector<unsigned> steps;
                    for (unsigned s : hopSteps)
                        if (!present.count(s))
                            steps.push_back(s);
                    if (!run_hop(v, p, steps)) {
                        result = false;
                        break;
                    }
                }
            }
        }
        hop_.clear();
        db_.Close();
        return result;
    } catch (CppSQLite3Exception& e) {
        WQ_LOG(logger_, 400, kWarning, "failed to upgrade db, get error code : [ %d ] [ %s ]", e.Code(), e.Message());
        hop_.clear();
        db_.Close();
        return false;
    }
}

} // namespace wq
