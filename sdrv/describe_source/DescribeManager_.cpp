/*
 * Maps each listener to a session key and each key to a shared running operator, so that listeners
 * of one recorder share one connection. Calls look up or change the two maps under the manager
 * lock, copy out the operator pointer, release the lock and then use the operator. An empty key in
 * the listener map means the listener is on no session. Recorder sessions can outlive their
 * listeners; a file session ends with closePMF.
 */
#include "sdrv/describe_source/DescribeManager_.h"

#include "sdrv/stream_source/SourceLog.h"
#include "sdrv/stream_source/StreamPorts.h"
#include "xutil/wq_unicode.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace wq {

namespace {

// Host "rec" and port 8000 give "rec:8000". takeFormerSessions takes this form apart again, so the
// two must change together.
std::string RecorderKey(const std::string& host, int32_t port)
{
    return host + ":" + std::to_string(port);
}

// Shortened to 32 bits to fit the log's %X; on a 64-bit build two listeners can print alike.
unsigned AddressOf(const void* p)
{
    return static_cast<unsigned>(reinterpret_cast<uintptr_t>(p));
}

} // namespace

DescribeManager_& DescribeManager_::instance()
{
    static DescribeManager_ manager;
    return manager;
}

DescribeManager_::DescribeManager_() : m_log(DescribeLog()) {}

DescribeManager_::~DescribeManager_()
{
    closeAll();
}

void DescribeManager_::setOperatorSetup(std::function<void(DescribeOperator&)> setup)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_operatorSetup = std::move(setup);
}

size_t DescribeManager_::sessionCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_pool.size();
}

std::shared_ptr<DescribeOperator> DescribeManager_::session(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_pool.find(key);
    return found == m_pool.end() ? nullptr : found->second;
}

// The caller holds the manager lock and the setup runs under it, so the setup must not call back
// into the manager. It comes before start so that the operator's thread begins with its settings
// in place.
std::shared_ptr<DescribeOperator> DescribeManager_::sessionFor(const std::string& key)
{
    auto& session = m_pool[key];
    if (!session) {
        session = std::make_shared<DescribeOperator>();
        if (m_operatorSetup)
            m_operatorSetup(*session);
        session->start();
    }
    return session;
}

std::vector<std::shared_ptr<DescribeOperator>> DescribeManager_::takeFormerSessions(const std::string& host, int32_t port)
{
    std::vector<std::shared_ptr<DescribeOperator>> former;
    const std::string prefix = host + ":";
    for (auto it = m_pool.begin(); it != m_pool.end();) {
        const std::string& key = it->first;
        const bool sameHost = key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0;
        const int32_t then = sameHost ? std::atoi(key.c_str() + prefix.size()) : 0;
        // With port 8001 asked for, "rec:8000" counts as left if Follow leads from 8000 to 8001.
        // "rec:8001" itself fails the first port test; otherwise the session just made would be
        // taken.
        const bool left = sameHost && then != port && stream_ports::Follow(host, then) == port;
        // A listener still on the old key keeps that session in the pool; a later connect can take
        // it once the last one has gone.
        const bool listened = left && std::any_of(m_listeners.begin(), m_listeners.end(),
                                                  [&](const auto& entry) { return entry.second == key; });
        if (left && !listened) {
            // Copied out before the erase, so the operator is not destroyed here under the manager
            // lock.
            former.push_back(it->second);
            it = m_pool.erase(it);
        } else {
            ++it;
        }
    }
    return former;
}

// Clearing the key in the same locked step means that of two racing calls for one listener just
// one gets the session. The result can be null with oldKey set, when the pool no longer holds that
// key.
std::shared_ptr<DescribeOperator> DescribeManager_::takeListener(IDescribeListerner* listener, std::string& oldKey)
{
    auto entry = m_listeners.find(listener);
    if (entry == m_listeners.end() || entry->second.empty())
        return nullptr;
    oldKey = entry->second;
    entry->second.clear();
    auto found = m_pool.find(oldKey);
    return found == m_pool.end() ? nullptr : found->second;
}

void DescribeManager_::connect(IDescribeListerner* listener, const NetworkSourceInitData& data)
{
    if (!listener) {
        SOURCE_ERROR(m_log, "[DescribeManager_::connect]: pListener is NULL");
        return;
    }
    std::string oldKey;
    std::shared_ptr<DescribeOperator> old;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        old = takeListener(listener, oldKey);
    }
    if (!oldKey.empty()) {
        SOURCE_WARN(m_log, "[DescribeManager_::connect] pListener: %X connect to: %s without close %s first",
                    AddressOf(listener), data.host.c_str(), oldKey.c_str());
        // Runs on the calling thread and waits for a listener call in progress, hence outside the
        // manager lock.
        if (old)
            old->removeChannel_i(listener);
    }
    std::shared_ptr<DescribeOperator> session;
    std::vector<std::shared_ptr<DescribeOperator>> stale;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // A tile that names a recorder's former stream port shares the session of its current one.
        const int32_t port = stream_ports::Follow(data.host, data.port);
        const std::string key = RecorderKey(data.host, port);
        // Recorded before takeFormerSessions runs, so this listener already counts under its new
        // key.
        m_listeners[listener] = key;
        session = sessionFor(key);
        stale = takeFormerSessions(data.host, port);
    }
    // A session of a port the recorder has left would try that port for ever (a thread and a
    // socket for each restart of the recorder): it goes once the recorder is found elsewhere.
    for (const auto& former : stale)
        former->stop();
    session->connect(data);
    session->addChannel(listener, data.channel);
}

void DescribeManager_::disconnect(IDescribeListerner* listener)
{
    if (!listener)
        return;
    std::string oldKey;
    std::shared_ptr<DescribeOperator> session;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        session = takeListener(listener, oldKey);
    }
    if (session)
        session->removeChannel_i(listener);
}

void DescribeManager_::openPMF(IDescribeListerner* listener, const std::u16string& avaPath,
                               const std::u16string& pmfPath)
{
    if (!listener)
        return;
    const std::string ava = Utf16ToUtf8(avaPath);
    const std::string pmf = Utf16ToUtf8(pmfPath);
    bool onSession = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto entry = m_listeners.find(listener);
        onSession = entry != m_listeners.end() && !entry->second.empty();
        if (onSession)
            SOURCE_WARN(m_log, "[DescribeManager_::openPMF]: %x open PMF:%s without close %s first", AddressOf(listener),
                        pmf.c_str(), entry->second.c_str());
    }
    // closePMF takes the manager lock itself and the mutex is not recursive, so the block above
    // has to end first.
    if (onSession)
        closePMF(listener);
    std::shared_ptr<DescribeOperator> session;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_listeners[listener] = pmf;
        session = sessionFor(pmf);
    }
    session->openPMF(listener, ava, pmf);
}

void DescribeManager_::closePMF(IDescribeListerner* listener)
{
    if (!listener) {
        SOURCE_ERROR(m_log, "[DescribeManager_::closePMF]: pListener is NULL");
        return;
    }
    std::shared_ptr<DescribeOperator> session;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        std::string oldKey;
        session = takeListener(listener, oldKey);
        // Leaves the pool in the same locked step, so that opening the same file again makes a new
        // session instead of finding this one as it stops.
        if (session)
            m_pool.erase(oldKey);
    }
    if (session)
        session->stop(); // destroyed when its last holder lets go
}

void DescribeManager_::queryProfilerData(const std::string& host, int32_t port, IDescribeListerner* listener,
                                         double begin, double end, DescribeOperator::QUAN_LEVEL level)
{
    std::shared_ptr<DescribeOperator> session;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Looked up without making a session: a query alone opens no connection. Follow leads to
        // the key connect used, even if the caller still names the former port.
        auto found = m_pool.find(RecorderKey(host, stream_ports::Follow(host, port)));
        if (found != m_pool.end())
            session = found->second;
    }
    if (!session) {
        SOURCE_ERROR(m_log, "[DescribeManager_::queryProfilerData]: %s does NOT exist in session pool", host.c_str());
        return;
    }
    session->queryProfilerData(listener, begin, end, level);
}

void DescribeManager_::closeAll()
{
    std::map<std::string, std::shared_ptr<DescribeOperator>> pool;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Emptied by a swap, so that stopping happens without the lock and a listener call that
        // enters the manager meanwhile is not held up by it.
        pool.swap(m_pool);
        m_listeners.clear();
    }
    for (auto& [key, session] : pool)
        session->stop();
    // The operators close their sessions as the last holders let go.
}

} // namespace wq
