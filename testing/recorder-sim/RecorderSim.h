#pragma once

// The recorder simulator: the one place that starts its services (the message broker, later
// the stream protocol beside it, and the discovery announcer that advertises their ports).

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "discovery/discovery_config.h"
#include "testing/recorder-sim/Announcer.h"
#include "testing/recorder-sim/BrokerService.h"
#include "testing/recorder-sim/ReplyTable.h"

namespace wq::sim {

struct RecorderSimOptions {
    std::string bindAddress = "127.0.0.1";
    uint16_t brokerPort = 0; //< 0: any free port
    /** Folder of "<message name>.xml" reply contents; empty: none. */
    std::string replyFolder;
    /** Accounts for the log-on reply: user name to password. */
    std::map<std::string, std::string> accounts{{"admin", "admin"}};
    bool announce = false;
    DiscoveryConfig discovery = DiscoveryConfig::DeviceDefaults();
    AnnouncedIdentity identity;
};

class RecorderSim {
public:
    explicit RecorderSim(const RecorderSimOptions& options = RecorderSimOptions());
    ~RecorderSim();
    RecorderSim(const RecorderSim&) = delete;
    RecorderSim& operator=(const RecorderSim&) = delete;

    bool start();
    void stop();

    uint16_t brokerPort() const { return m_broker.port(); }
    BrokerService& broker() { return m_broker; }
    ReplyTable& replies() { return m_replies; }
    Announcer& announcer() { return m_announcer; }

private:
    RecorderSimOptions m_options;
    ReplyTable m_replies;
    BrokerService m_broker;
    Announcer m_announcer;
};

/** The log-on reply: success when the passphrase is the digest of the account's password. */
Reply LogonReply(const std::map<std::string, std::string>& accounts, const std::string& requestBody);

} // namespace wq::sim
