#pragma once

// What the control point and the device share: a select reactor run by one thread of its own,
// the handling of received announcements, a stop that removes the handler on the reactor
// thread before the loop ends, and the stop signal that cuts short every wait of that thread.
//
// Threads: the reactor thread ("wq-discovery", an active object) runs every callback of the
// handlers (datagrams, timers, the close step) and every wait on the stop signal; start, stop
// and the service's other members run on the owner's threads, serialised by the service's lock.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "discovery/discovery_config.h"
#include "discovery/ssdp_cache.h"
#include "xutil/concurrency/ActiveObject.h"

class ACE_Reactor;
class ACE_Event_Handler;

namespace wq {

class McastSocket;

/**
 * Ends the waits of a discovery handler's reactor thread (probe and search collections, answer
 * delays, pauses between datagrams) as soon as a stop begins, so that stop returns within a
 * fixed bound whatever a peer has made the thread wait for. Raised from the stopping thread,
 * waited on by the reactor thread.
 */
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    void raise();
    /** Lowers the signal for the next run. */
    void reset();
    bool raised() const { return m_raised.load(); }
    /** Waits until `fd` is readable (1), `timeout` passes (0) or the signal is raised (-1, as
     *  for a failed wait, with errno ECANCELED). */
    int waitReadable(int fd, std::chrono::milliseconds timeout) const;
    /** Sleeps for `duration`; false, at once, when the signal is raised. */
    bool sleepFor(std::chrono::microseconds duration) const;

private:
    int m_fd = -1; //< an event counter that polls readable while raised
    std::atomic<bool> m_raised{false};
};

class DiscoveryRunner {
public:
    DiscoveryRunner();
    ~DiscoveryRunner();
    DiscoveryRunner(const DiscoveryRunner&) = delete;
    DiscoveryRunner& operator=(const DiscoveryRunner&) = delete;

    /** Makes a new reactor (the previous one must have been released). */
    ACE_Reactor* create();
    ACE_Reactor* reactor() const { return m_reactor.get(); }
    /** Starts the thread that runs the reactor's loop; false when it cannot start. */
    bool spawn();
    /** Raises the stop signal, then on the reactor thread removes `handler` (its close step
     *  runs there) and ends the loop; then joins the thread, which the signal lets go at once
     *  (a thread still inside a callback after the kit's bound is logged and waited for, as
     *  the reactor is freed next). False when the notification could not be sent, or when
     *  called on the reactor thread itself. */
    bool stop(ACE_Event_Handler* handler);
    /** The signal that the handlers' waits watch. */
    const StopSignal& stopSignal() const { return m_stop; }
    /** Closes and releases the reactor. */
    void release();

    /**
     * The start of the control point and of the device: opens the cache, makes the reactor,
     * lets `make` build the owner's handler on it and `open` open it, then starts the thread.
     * A start that fails (an exception from `make` or `open` included, which passes on) undoes
     * all it did, `discard` dropping the owner's handler, so that the owner is stopped and can
     * start again. CallingSequenceException when already started.
     */
    bool start(SSDPCachedTable& cache, const std::function<ACE_Event_Handler*(ACE_Reactor*)>& make,
               const std::function<bool()>& open, const std::function<void()>& discard);
    /** Their stop: stop(handler), then the cache closed, `discard` and release(). The result of
     *  stop(handler). CallingSequenceException when not started. */
    bool shutdown(ACE_Event_Handler* handler, SSDPCachedTable& cache, const std::function<void()>& discard);

private:
    std::unique_ptr<ACE_Reactor> m_reactor;
    StopSignal m_stop;
    concurrency::ActiveObject m_worker{"wq-discovery"}; //< last: goes first, before what it uses
};

/**
 * What the control point and the device own alike: the runner, the handler it made and the
 * cache of what was heard, started and stopped under one lock. `Handler` is built with the
 * reactor, the cache, the times and the stop signal. A service still running when destroyed is
 * stopped then.
 */
template <typename Handler>
class DiscoveryService {
public:
    DiscoveryService(const DiscoveryService&) = delete;
    DiscoveryService& operator=(const DiscoveryService&) = delete;

    bool isRunning() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_runner.reactor() != nullptr;
    }
    /** CallingSequenceException when it does not run. */
    bool stop()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_runner.shutdown(m_handler.get(), m_cache, [this] { m_handler.reset(); });
    }

protected:
    explicit DiscoveryService(const DiscoveryConfig& config) : m_config(config), m_cache(config.clock) {}
    ~DiscoveryService()
    {
        if (isRunning()) {
            try {
                stop();
            } catch (...) {
            }
        }
    }

    /** Makes the handler and opens it with `open`; CallingSequenceException when it runs
     *  already. Called under the lock, as `open` is. */
    bool startService(const std::function<bool(Handler&)>& open)
    {
        return m_runner.start(
            m_cache,
            [this](ACE_Reactor* reactor) {
                m_handler = std::make_unique<Handler>(reactor, &m_cache, m_config, m_runner.stopSignal());
                return m_handler.get();
            },
            [this, &open] { return open(*m_handler); }, [this] { m_handler.reset(); });
    }

    DiscoveryConfig m_config;
    mutable std::mutex m_mutex;
    DiscoveryRunner m_runner;
    std::unique_ptr<Handler> m_handler;
    SSDPCachedTable m_cache;
};

/** Feeds a received NOTIFY into the cache by its NTS (other values are ignored), logging a
 *  refused one. Exceptions of the cache pass through. */
void ApplyNotify(SSDPCachedTable& cache, const ACE_INET_Addr& sender, const SSDPHeaders& headers);

/** Cuts a received datagram at its first zero byte and parses it. False (logged as an illegal
 *  message) when it has no usable headers, empty ones included. */
bool ParseDatagram(const char* data, size_t length, SSDPHeaders& headers, std::string& startLine);

/** The opening steps of both handlers: joins the group on `socket`, registers `handler` on its
 *  reactor for reading and schedules its tick (`timerSet` then true). False, logged, at the
 *  first step that fails. */
bool JoinAndSchedule(ACE_Event_Handler& handler, McastSocket& socket, const DiscoveryConfig& config,
                     const std::string& interfaceName, bool& timerSet);

/** The closing steps of both handlers: leaves the group, cancels the tick when set, removes
 *  the handler from its reactor without calling it back and closes the socket. */
void LeaveAndUnregister(ACE_Event_Handler& handler, McastSocket& socket, bool& timerSet);

/** Logs an exception that ended the handling of one datagram or event. */
void LogHandlerException(const char* file, int line);

} // namespace wq
