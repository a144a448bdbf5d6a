#pragma once

// The searching side of discovery: listens on the group for announcements, searches at start
// and then periodically, drops devices whose lifetime ran out after probing them once more, and
// answers the caller's queries from its cache.

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include <ace/Event_Handler.h>

#include "discovery/discovery_config.h"
#include "discovery/discovery_runner.h"
#include "discovery/mcast_socket.h"
#include "discovery/ssdp_cache.h"

namespace wq {

/** One queued search. */
struct SearchRequest {
    std::string kind; //< "unicast" or "multicast"
    int mx = 2;
    ACE_INET_Addr target;
    std::string searchTarget;
};

/** Does the protocol work of the control point on its reactor thread. */
class ControlPointMcastEventHandler : public ACE_Event_Handler {
public:
    /** `stop` cuts short every wait of the handler (see StopSignal). */
    ControlPointMcastEventHandler(ACE_Reactor* reactor, SSDPCachedTable* cache, const DiscoveryConfig& config,
                                  const StopSignal& stop);
    ~ControlPointMcastEventHandler() override;
    ControlPointMcastEventHandler(const ControlPointMcastEventHandler&) = delete;
    ControlPointMcastEventHandler& operator=(const ControlPointMcastEventHandler&) = delete;

    ACE_HANDLE get_handle() const override;
    int handle_input(ACE_HANDLE handle) override;
    int handle_output(ACE_HANDLE handle) override;
    int handle_timeout(const ACE_Time_Value& now, const void* act) override;
    int handle_close(ACE_HANDLE handle, ACE_Reactor_Mask mask) override;

    bool open(const std::string& interfaceName);
    /** Deletes the expired rows and probes each deleted device once: every probe is sent, then
     *  the answers are collected for one probe wait, however many devices expired. */
    bool removeExpiredAndProbe();
    bool searchAll();
    /** 1 time limit reached, 0 cache failure, -1 network error. */
    int unicastSearch(const TimeValue& limit, const ACE_INET_Addr& target, const std::string& searchTarget);
    int multicastSearch(int mx, const std::string& searchTarget);
    bool isSearchResponse(SSDPHeaders& headers, const std::string& text);
    /** Queues a search for the reactor thread. */
    bool queueRequest(const SearchRequest& request);
    std::pair<int, std::shared_ptr<SearchRequest>> takeRequest();

    /** Expired devices probed in one tick at the most; the rest are deleted unprobed. */
    static constexpr size_t kMaxProbesPerTick = 256;

    /** Whether the handler still listens (its close step has not run). */
    bool isOpen() const { return m_socket.isOpen(); }

private:
    /** Collects search responses on the group socket until `limit` has passed or a stop
     *  begins. */
    int collectResponses(TimeValue limit);

    SSDPCachedTable* m_cache;
    DiscoveryConfig m_config;
    const StopSignal& m_stop;
    TimeValue m_nextSearch;
    std::mutex m_queueMutex;
    std::deque<std::shared_ptr<SearchRequest>> m_queue;
    bool m_queueClosed = false;
    std::string m_interface;
    McastSocket m_socket;
    std::shared_ptr<SSDPMessage> m_writer;
    bool m_timerSet = false;
};

/**
 * The process's control point (GetInstance) or a private one (tests, tools). start and stop
 * come from one thread (the user-interface thread); search from any.
 */
class SSDPControlPoint : public DiscoveryService<ControlPointMcastEventHandler> {
public:
    explicit SSDPControlPoint(const DiscoveryConfig& config = DiscoveryConfig::ControlPointDefaults());
    virtual ~SSDPControlPoint();

    static SSDPControlPoint& GetInstance();

    /** Opens the cache, joins the group and starts the thread. CallingSequenceException when
     *  it runs already. */
    bool start();
    /** The cached devices that have not expired, one per address. */
    int search(SSDPCachedTable::DeviceMap& devices);
    int getDevices(SSDPCachedTable::DeviceMap& devices) { return search(devices); }

    /** The handler while running (tests queue searches through it). */
    ControlPointMcastEventHandler* handler() const { return m_handler.get(); }
};

} // namespace wq
