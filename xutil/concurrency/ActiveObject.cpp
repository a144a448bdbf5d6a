#include "xutil/concurrency/ActiveObject.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include <log4cpp/Category.hh>

namespace wq::concurrency {

namespace detail {

/** One run of the body: shared by the object, the thread and every token. */
struct ActiveState {
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<bool> stop{false};
    std::atomic<std::thread::id> thread{}; //< set by the thread itself before the body runs
    bool finished = false;            //< the body returned (under mutex)
    bool woken = false;               //< a wake() not yet taken by a waitForWake (under mutex)
    ActiveObject::StopHook onStop;    //< taken by the first stop request (under mutex)

    void requestStop()
    {
        ActiveObject::StopHook hook;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stop.load())
                return;
            stop.store(true);
            hook = std::move(onStop);
        }
        changed.notify_all();
        if (hook)
            hook();
    }

    bool isFinished()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return finished;
    }
};

} // namespace detail

namespace {

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("wq.concurrency");
}

bool OnThreadOf(const std::shared_ptr<detail::ActiveState>& state)
{
    return state && state->thread.load() == std::this_thread::get_id();
}

} // namespace

StopToken::StopToken(std::shared_ptr<detail::ActiveState> state) : m_state(std::move(state)) {}

bool StopToken::stopRequested() const noexcept
{
    return m_state->stop.load();
}

bool StopToken::waitFor(std::chrono::milliseconds duration) const
{
    if (duration.count() <= 0)
        return !m_state->stop.load();
    std::unique_lock<std::mutex> lock(m_state->mutex);
    m_state->changed.wait_for(lock, duration, [this] { return m_state->stop.load(); });
    return !m_state->stop.load();
}

bool StopToken::waitForWake(std::chrono::milliseconds duration) const
{
    std::unique_lock<std::mutex> lock(m_state->mutex);
    if (duration.count() > 0)
        m_state->changed.wait_for(lock, duration, [this] { return m_state->stop.load() || m_state->woken; });
    m_state->woken = false;
    return !m_state->stop.load();
}

struct ActiveObject::Impl {
    std::mutex control;                           //< state and thread below
    std::shared_ptr<detail::ActiveState> state;   //< the current run; null when none
    std::thread thread;

    std::shared_ptr<detail::ActiveState> current()
    {
        std::lock_guard<std::mutex> lock(control);
        return state;
    }
};

ActiveObject::ActiveObject(std::string name) : m_name(std::move(name)), m_impl(std::make_unique<Impl>()) {}

ActiveObject::~ActiveObject()
{
    if (OnThreadOf(m_impl->current())) {
        // The body is ending its own owner: it cannot wait for itself. The thread keeps its own
        // share of the run's state and ends when the body returns.
        requestStop();
        std::lock_guard<std::mutex> lock(m_impl->control);
        if (m_impl->thread.joinable())
            m_impl->thread.detach();
        return;
    }
    shutdown();
}

void ActiveObject::shutdown()
{
    requestStop();
    if (isCurrentThread())
        return;
    for (auto waited = kDefaultStopBound; !join(kDefaultStopBound); waited += kDefaultStopBound) {
        Log().warn("thread %s has not stopped %lld ms after the stop request; still waiting", m_name.c_str(),
                   static_cast<long long>(waited.count()));
    }
}

bool ActiveObject::start(Body body, StopHook onStop)
{
    if (!body)
        return false;
    std::lock_guard<std::mutex> lock(m_impl->control);
    if (m_impl->state) {
        if (!m_impl->state->isFinished() || OnThreadOf(m_impl->state))
            return false;
        m_impl->thread.join(); // ended by itself and not reaped yet
        m_impl->state.reset();
    }
    auto state = std::make_shared<detail::ActiveState>();
    state->onStop = std::move(onStop);
    try {
        m_impl->thread = std::thread([state, body = std::move(body), name = m_name]() mutable {
            state->thread.store(std::this_thread::get_id());
            ::pthread_setname_np(::pthread_self(), name.substr(0, 15).c_str());
            try {
                body(StopToken(state));
            } catch (const std::exception& e) {
                Log().error("thread %s ended by an exception: %s", name.c_str(), e.what());
            } catch (...) {
                Log().error("thread %s ended by an unknown exception", name.c_str());
            }
            body = nullptr; // what the body holds goes before anyone is told it ended
            {
                std::lock_guard<std::mutex> done(state->mutex);
                state->finished = true;
            }
            state->changed.notify_all();
        });
    } catch (const std::system_error& e) {
        Log().error("thread %s not started: %s", m_name.c_str(), e.what());
        return false;
    }
    m_impl->state = std::move(state);
    return true;
}

void ActiveObject::requestStop()
{
    if (const auto state = m_impl->current())
        state->requestStop();
}

void ActiveObject::wake()
{
    const auto state = m_impl->current();
    if (!state)
        return;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->woken = true;
    }
    state->changed.notify_all();
}

bool ActiveObject::stop(std::chrono::milliseconds bound)
{
    requestStop();
    return join(bound);
}

bool ActiveObject::join(std::chrono::milliseconds bound)
{
    const auto state = m_impl->current();
    if (!state)
        return true;
    if (OnThreadOf(state))
        return false;
    {
        std::unique_lock<std::mutex> lock(state->mutex);
        if (!state->changed.wait_for(lock, bound, [&] { return state->finished; }))
            return false;
    }
    std::lock_guard<std::mutex> lock(m_impl->control);
    if (m_impl->state == state) { // not reaped by a concurrent join
        m_impl->thread.join();    // the body returned: this only waits for the thread's exit
        m_impl->state.reset();
    }
    return true;
}

bool ActiveObject::running() const
{
    const auto state = m_impl->current();
    return state && !state->isFinished();
}

bool ActiveObject::isCurrentThread() const
{
    return OnThreadOf(m_impl->current());
}

} // namespace wq::concurrency
