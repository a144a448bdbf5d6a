#include "Pelion/pattern/store/PatternStateWriter.h"

#include "xutil/concurrency/ActiveObject.h"

#include <log4cpp/Category.hh>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

namespace wq::pattern {

namespace {

using Key = std::pair<std::string, std::u16string>; //< the file, the id folded to lower case

Key KeyOf(const std::string& path, const std::u16string& id)
{
    std::u16string folded = id;
    for (char16_t& c : folded)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    return {path, folded};
}

log4cpp::Category& WriterLog()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.pattern");
}

} // namespace

struct PatternStateWriter::Impl {
    mutable std::mutex lock;
    std::condition_variable written;    //< a write ended
    std::map<Key, PatternState> states; //< guarded by lock: the newest state of each key
    std::deque<Key> order;              //< guarded by lock: the keys in the order they first waited
    /** Guarded by lock: the state being written, which a load must see until it is in the file. */
    std::optional<std::pair<Key, PatternState>> writing;
    concurrency::ActiveObject worker{"wq-state-file"};

    void Run(const concurrency::StopToken& stop)
    {
        for (;;) {
            Key key;
            PatternState state;
            {
                std::lock_guard<std::mutex> guard(lock);
                if (!order.empty()) {
                    key = std::move(order.front());
                    order.pop_front();
                    state = std::move(states[key]);
                    states.erase(key);
                    writing.emplace(key, state);
                }
            }
            if (key.first.empty()) {
                // The stop is asked for only once every state was written (see the destructor).
                if (!stop.waitForWake(std::chrono::seconds(60)) && stop.stopRequested())
                    return;
                continue;
            }
            if (!SavePatternState(key.first, state))
                WriterLog().error("[CPatternWnd] the pattern state was not written to %s", key.first.c_str());
            {
                std::lock_guard<std::mutex> guard(lock);
                writing.reset();
            }
            written.notify_all();
        }
    }
};

PatternStateWriter& PatternStateWriter::Instance()
{
    static PatternStateWriter writer;
    return writer;
}

PatternStateWriter::PatternStateWriter() : m_impl(std::make_unique<Impl>())
{
    Impl* impl = m_impl.get();
    impl->worker.start([impl](const concurrency::StopToken& stop) { impl->Run(stop); });
}

PatternStateWriter::~PatternStateWriter()
{
    Flush();
    m_impl->worker.stop();
}

void PatternStateWriter::Save(const std::string& path, const PatternState& state)
{
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        const Key key = KeyOf(path, state.id);
        if (m_impl->states.insert_or_assign(key, state).second)
            m_impl->order.push_back(key);
    }
    m_impl->worker.wake();
}

std::optional<PatternState> PatternStateWriter::Waiting(const std::string& path, const std::u16string& id) const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    const Key key = KeyOf(path, id);
    if (const auto found = m_impl->states.find(key); found != m_impl->states.end())
        return found->second;
    if (m_impl->writing && m_impl->writing->first == key)
        return m_impl->writing->second;
    return std::nullopt;
}

bool PatternStateWriter::Flush(std::chrono::milliseconds bound)
{
    std::unique_lock<std::mutex> guard(m_impl->lock);
    return m_impl->written.wait_for(guard, bound, [this] { return m_impl->order.empty() && !m_impl->writing; });
}

bool LoadLatestPatternState(const std::string& path, PatternState& state)
{
    if (std::optional<PatternState> waiting = PatternStateWriter::Instance().Waiting(path, state.id)) {
        const std::u16string id = state.id;
        state = *waiting;
        state.id = id;
        return true;
    }
    return LoadPatternState(path, state);
}

} // namespace wq::pattern
