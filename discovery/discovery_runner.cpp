/*
 * Runs a select reactor on a worker thread and ties its life to a cache and an owner's handler.
 * start() opens the cache, makes the reactor, builds and opens the handler on the calling thread,
 * and only then spawns the loop. shutdown() goes the other way, joining the thread before it frees
 * what callbacks use. A non-null m_reactor marks the runner as started, and StopSignal is how a
 * stopping thread interrupts waits inside callbacks. The free functions at the end are steps for
 * handlers: parsing a datagram, feeding a NOTIFY to the cache, joining and leaving the group.
 */
#include "discovery/discovery_runner.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include <ace/Reactor.h>
#include <ace/Select_Reactor.h>
#include <ace/Thread.h>
#include <log4cpp/Category.hh>

#include "discovery/mcast_socket.h"
#include "xutil/exception.h"
#include "xutil/logging.h"

namespace wq {

namespace {

/** Removes the handler on the reactor thread, ends the loop, then deletes itself. */
class QuitHandler : public ACE_Event_Handler {
public:
    explicit QuitHandler(ACE_Event_Handler* target) : m_target(target) {}
    int handle_exception(ACE_HANDLE) override
    {
        // Without DONT_CALL in the mask, the target's handle_close() runs here, on the reactor
        // thread, before the loop is told to end. The target is null when stop() was given no
        // handler.
        if (m_target != nullptr)
            reactor()->remove_handler(m_target, ACE_Event_Handler::ALL_EVENTS_MASK);
        reactor()->end_reactor_event_loop();
        return -1;
    }
    // The -1 returned by handle_exception() makes the reactor call this, which is where the object
    // frees itself. It must therefore be allocated with new.
    int handle_close(ACE_HANDLE, ACE_Reactor_Mask) override
    {
        delete this;
        return 0;
    }

private:
    ACE_Event_Handler* m_target;
};

} // namespace

// Non-blocking, so that the draining loop in reset() ends with EAGAIN instead of hanging. If the
// counter cannot be made, m_fd is negative and the flag alone carries the signal.
StopSignal::StopSignal() : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

StopSignal::~StopSignal()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void StopSignal::raise()
{
    // The flag goes up before the counter is written: a waiter woken by the counter goes back to
    // test the flag, and would poll again if it were still false.
    m_raised = true;
    const uint64_t one = 1;
    // EAGAIN means that the counter is full, hence already readable, so the waiters wake all the
    // same.
    if (m_fd >= 0 && ::write(m_fd, &one, sizeof one) < 0 && errno != EAGAIN)
        SSDP_LOG("failed to signal the stop, %d.", errno);
}

void StopSignal::reset()
{
    uint64_t count = 0;
    // One read takes the whole count and sets it to zero: after three raises it yields 3, and the
    // next read fails with EAGAIN and ends the loop.
    if (m_fd >= 0)
        while (::read(m_fd, &count, sizeof count) > 0) {
        }
    m_raised = false;
}

int StopSignal::waitReadable(int fd, std::chrono::milliseconds timeout) const
{
    using Steady = std::chrono::steady_clock;
    // The deadline is fixed once, so an interrupted poll or an early wake-up does not lengthen the
    // wait.
    const auto deadline = Steady::now() + timeout;
    for (;;) {
        if (m_raised) {
            errno = ECANCELED;
            return -1;
        }
        // The remainder is cut to whole milliseconds, so 0.4 ms left counts as expired. A timeout
        // of zero returns 0 without looking at fd.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
        if (left <= 0)
            return 0;
        // Without its counter the signal is looked at every 50 ms instead of waking the poll.
        pollfd p[2] = {{fd, POLLIN, 0}, {m_fd, POLLIN, 0}};
        // poll skips entries with a negative descriptor, so the same array serves a missing
        // counter and the socketless wait of sleepFor(). EINTR falls through to another round with
        // the time that is left.
        const int n = ::poll(p, 2, static_cast<int>(m_fd >= 0 ? left : std::min<long long>(left, 50)));
        if (n < 0 && errno != EINTR)
            return -1;
        // Errors and hang-ups count as readable, so that the caller's next read reports them. A
        // wake-up by the counter alone matches nothing here, and the next round returns ECANCELED.
        if (n > 0 && (p[0].revents & (POLLIN | POLLERR | POLLHUP)))
            return 1;
    }
}

bool StopSignal::sleepFor(std::chrono::microseconds duration) const
{
    // A wait on no socket at all: only the time or the signal ends it.
    return waitReadable(-1, std::chrono::ceil<std::chrono::milliseconds>(duration)) == 0;
}

DiscoveryRunner::DiscoveryRunner() = default;

DiscoveryRunner::~DiscoveryRunner()
{
    // The loop is ended directly, without a QuitHandler. The thread must be gone before release()
    // frees the reactor it runs on.
    if (m_worker.running() && m_reactor)
        m_reactor->end_reactor_event_loop();
    m_worker.shutdown();
    release();
}

ACE_Reactor* DiscoveryRunner::create()
{
    // The true hands the select reactor to the ACE_Reactor, which deletes it along with itself.
    m_reactor = std::make_unique<ACE_Reactor>(new ACE_Select_Reactor, true);
    return m_reactor.get();
}

bool DiscoveryRunner::spawn()
{
    // The thread keeps a bare pointer, so the reactor may be released only after the worker has
    // been joined.
    ACE_Reactor* reactor = m_reactor.get();
    return m_worker.start(
        [reactor](const concurrency::StopToken&) {
            try {
                // A select reactor lets only its owner thread run the loop, and it was constructed
                // on the starting thread, so ownership moves here first.
                reactor->owner(ACE_Thread::self());
                reactor->run_reactor_event_loop();
            } catch (const BaseException& e) {
                e.Report(__FILE__, __LINE__, &DiscoveryLog());
                e.Report(__FILE__, __LINE__, nullptr);
            } catch (const std::exception& e) {
                WQ_LOG(DiscoveryLog(), 400, 0x01A000A0, "caught std::exception, %s.", e.what());
            } catch (...) {
                WQ_LOG(DiscoveryLog(), 400, 0x01A000A0, "caught <Unknown> exception.");
            }
        },
        // Whatever the thread is waiting for (probes of planted devices, answer delays), it
        // lets go as soon as the stop is asked for rather than when its waits run out.
        [this] { m_stop.raise(); });
}

bool DiscoveryRunner::stop(ACE_Event_Handler* handler)
{
    if (!m_worker.running()) {
        // No loop runs: the handler is removed here, and there is nothing to end.
        m_worker.join();
        if (handler != nullptr)
            m_reactor->remove_handler(handler, ACE_Event_Handler::ALL_EVENTS_MASK);
        return true;
    }
    // A thread cannot join itself, so the stop is merely requested here and the caller gets false.
    if (m_worker.isCurrentThread()) {
        SSDP_LOG("failed to join all child-thread, errno: %d.", EDEADLK);
        m_worker.requestStop();
        return false;
    }
    // This comes before the notification: it raises m_stop through the callback given in spawn(),
    // so a callback that is waiting returns and the loop can reach the queued QuitHandler.
    m_worker.requestStop();
    bool ok = true;
    auto* quit = new QuitHandler(handler);
    if (m_reactor->notify(quit, ACE_Event_Handler::EXCEPT_MASK) == -1) {
        SSDP_LOG("failed to notify the REACTOR, errno: %d.", errno);
        // The reactor did not take the notification, so the object still belongs to this function
        // and the loop has to be ended from here.
        delete quit;
        m_reactor->end_reactor_event_loop();
        ok = false;
    }
    // The signal lets the thread go at once; one still inside a callback past the bound is
    // logged and waited for, as the reactor and the handler it uses are freed next.
    m_worker.shutdown();
    return ok;
}

void DiscoveryRunner::release()
{
    // Does nothing when there is no reactor, so the destructor can call it after a shutdown() that
    // has already released it.
    if (m_reactor) {
        m_reactor->close();
        m_reactor.reset();
    }
}

bool DiscoveryRunner::start(SSDPCachedTable& cache, const std::function<ACE_Event_Handler*(ACE_Reactor*)>& make,
                            const std::function<bool()>& open, const std::function<void()>& discard)
{
    if (m_reactor)
        WQ_THROW(CallingSequenceException);
    if (!cache.open()) {
        SSDP_LOG("failed to initiate SSDP cached database.");
        return false;
    }
    // The previous stop left the signal raised. Unless it is lowered before the new thread starts,
    // each wait of that thread would fail at once with ECANCELED.
    m_stop.reset();
    ACE_Reactor* reactor = create();
    ACE_Event_Handler* handler = nullptr;
    // The handler may be registered and timed in part: it leaves the reactor without its close
    // step, which would announce a departure that no arrival preceded.
    auto undo = [&] {
        // Null when make() itself threw, in which case there is no pointer to take out of the
        // reactor.
        if (handler != nullptr) {
            reactor->cancel_timer(handler);
            reactor->remove_handler(handler, ACE_Event_Handler::ALL_EVENTS_MASK | ACE_Event_Handler::DONT_CALL);
        }
        // The handler is dropped after the reactor has forgotten it and before the reactor it was
        // built on goes away.
        discard();
        cache.close();
        release();
    };
    try {
        handler = make(reactor);
        // Runs before spawn(), so registering and scheduling here do not compete with a running
        // loop.
        if (!open()) {
            SSDP_LOG("failed to create control-point multicasting handler, %s", std::strerror(errno));
            undo();
            return false;
        }
    } catch (...) {
        undo();
        throw;
    }
    if (!spawn()) {
        SSDP_LOG("failed to spawn new thread, %s", std::strerror(errno));
        undo();
        return false;
    }
    return true;
}

bool DiscoveryRunner::shutdown(ACE_Event_Handler* handler, SSDPCachedTable& cache, const std::function<void()>& discard)
{
    if (!m_reactor)
        WQ_THROW(CallingSequenceException);
    // Once stop() has joined the thread, no callback can touch the cache, the handler or the
    // reactor, which are then let go. The teardown goes on whatever the result, which is kept for
    // the caller.
    const bool ok = stop(handler);
    cache.close();
    discard();
    release();
    return ok;
}

void ApplyNotify(SSDPCachedTable& cache, const ACE_INET_Addr& sender, const SSDPHeaders& headers)
{
    auto nts = headers.find("NTS");
    if (nts == headers.end())
        return;
    // Values are compared with their case: "SSDP:ALIVE" matches no branch and is dropped without a
    // log line.
    if (nts->second == "ssdp:alive") {
        if (!HandleAliveNotify(cache, sender, headers))
            SSDP_LOG("failed to handle NOTIFY (ssdp:alive) message.");
    } else if (nts->second == "ssdp:byebye") {
        if (!HandleByebyeNotify(cache, sender, headers))
            SSDP_LOG("failed to handle NOTIFY (ssdp:byebye) message.");
    } else if (nts->second == "ssdp:update") {
        if (!HandleUpdateNotify(cache, sender, headers))
            SSDP_LOG("failed to handle NOTIFY (ssdp:update) message.");
    }
}

bool ParseDatagram(const char* data, size_t length, SSDPHeaders& headers, std::string& startLine)
{
    // strnlen stays within length, so the buffer needs no terminator. With 200 bytes received and
    // a zero at offset 120, the first 120 are parsed.
    const std::string text(data, strnlen(data, length));
    if (text.empty() || SSDPMessage::parse(text, headers, startLine) == 0) {
        SSDP_LOG("received illegal SSDP message.");
        return false;
    }
    return true;
}

bool JoinAndSchedule(ACE_Event_Handler& handler, McastSocket& socket, const DiscoveryConfig& config,
                     const std::string& interfaceName, bool& timerSet)
{
    // A failing step leaves the earlier ones in place and timerSet untouched, which is what
    // LeaveAndUnregister() goes by when it cleans up.
    if (socket.join(config.groupAddress, config.groupPort, interfaceName) == -1) {
        SSDP_LOG("network error happened, %d.", errno);
        return false;
    }
    if (handler.reactor()->register_handler(&handler, ACE_Event_Handler::READ_MASK) == -1) {
        SSDP_LOG("network error happened, %d.", errno);
        return false;
    }
    if (handler.reactor()->schedule_timer(&handler, nullptr, config.firstTick.ToAceTimeValue(),
                                          config.tickInterval.ToAceTimeValue()) == -1) {
        SSDP_LOG("failed to register time-handler, %d.", errno);
        return false;
    }
    timerSet = true;
    return true;
}

void LeaveAndUnregister(ACE_Event_Handler& handler, McastSocket& socket, bool& timerSet)
{
    if (socket.leave() == -1)
        SSDP_LOG("network error happened, %d.", errno);
    // The 1 tells the reactor not to call handle_close() for the cancelled timer, as DONT_CALL
    // does for the removal below.
    if (timerSet && handler.reactor()->cancel_timer(&handler, 1) == -1)
        SSDP_LOG("failed to cancel timer, %d.", errno);
    timerSet = false;
    handler.reactor()->remove_handler(&handler, ACE_Event_Handler::ALL_EVENTS_MASK | ACE_Event_Handler::DONT_CALL);
    // Closed last: a descriptor closed while still registered could have its number reused by
    // another file that the reactor would then watch.
    socket.close();
}

void LogHandlerException(const char* file, int line)
{
    // Must be called from within a catch block. The bare throw raises the current exception again
    // to sort it by type, and with none in flight it would terminate the program.
    try {
        throw;
    } catch (const BaseException& e) {
        e.Report(file, line, &DiscoveryLog());
    } catch (const std::exception& e) {
        SSDP_LOG("caught std::exception: %s.", e.what());
    } catch (...) {
        SSDP_LOG("caught unknown exception.");
    }
}

} // namespace wq
