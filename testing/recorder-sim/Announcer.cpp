#include "testing/recorder-sim/Announcer.h"

#include "xutil/wq_init_guard.h"
#include "xutil/wq_namespace.h"

namespace wq::sim {

SSDPContext MakeRecorderContext(const AnnouncedIdentity& identity)
{
    SSDPContext c;
    c.uuid = GenerateUuidText();
    c.location = "http://" + identity.address + ":80/bin/devicedesc.dll";
    const std::string urn = kMakerUrnDomain;
    c.device_type = "urn:" + urn + ":device:vantor:1.0";
    c.usn_map["uuid:" + c.uuid] = "uuid:" + c.uuid;
    c.usn_map[c.device_type] = "uuid:" + c.uuid + "::" + c.device_type;
    const std::string service = "urn:" + urn + ":service:wqmb:1.0";
    c.usn_map[service] = "uuid:" + c.uuid + "::" + service;
    c.headers[SSDPOwnHeader("PRODUCTNAME")] = identity.productName;
    c.headers[SSDPOwnHeader("PRODUCTVERSION")] = identity.productVersion;
    if (identity.brokerPort != 0)
        c.headers[SSDPOwnHeader("WQMB.UCAST")] = identity.address + ":" + std::to_string(identity.brokerPort);
    if (identity.streamPort != 0)
        c.headers[SSDPOwnHeader("WQSP")] = identity.address + ":" + std::to_string(identity.streamPort);
    return c;
}

Announcer::Announcer(const DiscoveryConfig& config) : m_device(config) {}

bool Announcer::start(const AnnouncedIdentity& identity)
{
    return m_device.start(MakeRecorderContext(identity));
}

void Announcer::stop()
{
    if (m_device.isRunning())
        m_device.stop();
}

} // namespace wq::sim
