#pragma once

// What the control point and the device share: a select reactor run by one thread of its own,
// the handling of received announcements, and a stop that removes the handler on the reactor
// thread before the loop ends.

#include <memory>
#include <string>
#include <thread>

#include "discovery/ssdp_cache.h"

class ACE_Reactor;
class ACE_Event_Handler;

namespace wq {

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
    /** On the reactor thread: removes `handler` (its close step runs there) and ends the loop;
     *  then joins the thread. False when the notification could not be sent. */
    bool stop(ACE_Event_Handler* handler);
    /** Closes and releases the reactor. */
    void release();

private:
    std::unique_ptr<ACE_Reactor> m_reactor;
    std::thread m_thread;
};

/** Feeds a received NOTIFY into the cache by its NTS (other values are ignored), logging a
 *  refused one. Exceptions of the cache pass through. */
void ApplyNotify(SSDPCachedTable& cache, const ACE_INET_Addr& sender, const SSDPHeaders& headers);

/** Cuts a received datagram at its first zero byte and parses it. False (logged as an illegal
 *  message) when it has no usable headers, empty ones included. */
bool ParseDatagram(const char* data, size_t length, SSDPHeaders& headers, std::string& startLine);

/** Logs an exception that ended the handling of one datagram or event. */
void LogHandlerException(const char* file, int line);

} // namespace wq
