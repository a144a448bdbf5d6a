#pragma once

// The announcing side of discovery: multicasts ssdp:alive for each notification type, answers
// well-formed searches after a random delay bounded by their MX, and says ssdp:byebye when it
// stops. Keeps a cache of the announcements it hears.

#include <memory>
#include <mutex>
#include <string>

#include <ace/Event_Handler.h>

#include "discovery/discovery_config.h"
#include "discovery/discovery_runner.h"
#include "discovery/mcast_socket.h"
#include "discovery/ssdp_cache.h"

namespace wq {

class DeviceMcastEventHandler : public ACE_Event_Handler {
public:
    /** `stop` cuts short the answer delays and pauses (see StopSignal). */
    DeviceMcastEventHandler(ACE_Reactor* reactor, SSDPCachedTable* cache, const DiscoveryConfig& config,
                            const StopSignal& stop);
    ~DeviceMcastEventHandler() override;
    DeviceMcastEventHandler(const DeviceMcastEventHandler&) = delete;
    DeviceMcastEventHandler& operator=(const DeviceMcastEventHandler&) = delete;

    ACE_HANDLE get_handle() const override;
    int handle_input(ACE_HANDLE handle) override;
    int handle_timeout(const ACE_Time_Value& now, const void* act) override;
    /** Sends the bye-byes, leaves the group and closes; runs once. */
    int handle_close(ACE_HANDLE handle, ACE_Reactor_Mask mask) override;

    /** InvalidArgumentException for an empty map or location. */
    bool open(const SSDPUsnMap& usnMap, const SSDPHeaders& headers, const std::string& location,
              const std::string& interfaceName);
    bool open(const SSDPContext& context, const std::string& interfaceName);
    /** 1 answered, 0 not answered, -1 send error. */
    int answerSearch(const SSDPHeaders& headers);
    bool announce();

    int bootId() const { return m_bootId; }

private:
    bool sendAll(const SSDPTexts& texts, bool stopAtFailure);
    void pause();

    SSDPCachedTable* m_cache;
    DiscoveryConfig m_config;
    const StopSignal& m_stop;
    SSDPHeaders m_headers;
    std::string m_interface;
    std::string m_location;
    int m_bootId;
    std::mutex m_configIdMutex;
    int m_configId = 1;
    TimeValue m_nextAnnounce;
    McastSocket m_socket;
    std::shared_ptr<SSDPMessage> m_writer;
    bool m_timerSet = false;
};

/** The process's announcer (GetInstance) or a private one (the simulator, tests). */
class SSDPDevice : public DiscoveryService<DeviceMcastEventHandler> {
public:
    explicit SSDPDevice(const DiscoveryConfig& config = DiscoveryConfig::DeviceDefaults());
    virtual ~SSDPDevice();

    static SSDPDevice& GetInstance();

    /** CallingSequenceException when it runs already. */
    bool start(const SSDPContext& context);

    const SSDPContext& context() const { return m_context; }
    /** The cache of what the device heard. */
    SSDPCachedTable& cache() { return m_cache; }
    int bootId() const;

private:
    SSDPContext m_context;
};

} // namespace wq
