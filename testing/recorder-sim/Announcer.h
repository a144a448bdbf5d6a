#pragma once

// The simulated recorder's discovery announcer: an announcing device whose own headers name
// the product, its version and the service endpoints, so that control points list it.

#include <cstdint>
#include <memory>
#include <string>

#include "discovery/device.h"

namespace wq::sim {

struct AnnouncedIdentity {
    std::string address;     //< the IPv4 text put into the endpoints and the location
    std::string productName = "Orvalis NVR Simulator";
    std::string productVersion = "3.1.0.0";
    uint16_t brokerPort = 0; //< 0: no broker endpoint header
    uint16_t streamPort = 0; //< 0: no stream endpoint header
};

/** The identity as a discovery context: a recorder device type and service, the bare UUID. */
SSDPContext MakeRecorderContext(const AnnouncedIdentity& identity);

class Announcer {
public:
    explicit Announcer(const DiscoveryConfig& config = DiscoveryConfig::DeviceDefaults());
    bool start(const AnnouncedIdentity& identity);
    void stop();
    bool isRunning() const { return m_device.isRunning(); }
    const SSDPContext& context() const { return m_device.context(); }

private:
    SSDPDevice m_device;
};

} // namespace wq::sim
