#pragma once

// The recorder simulator: the one place that starts its services (the message broker, the
// stream protocol beside it, and the discovery announcer that advertises their ports).

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "discovery/discovery_config.h"
#include "testing/recorder-sim/AdminModel.h"
#include "testing/recorder-sim/Announcer.h"
#include "testing/recorder-sim/BrokerService.h"
#include "testing/recorder-sim/ReplyTable.h"
#include "testing/recorder-sim/stream/StreamService.h"

namespace wq::sim {

struct RecorderSimOptions {
    std::string bindAddress = "127.0.0.1";
    uint16_t brokerPort = 0; //< 0: any free port
    /** Folder of "<message name>.xml" reply contents; empty: none. */
    std::string replyFolder;
    /** Accounts for the log-on reply: user name to password. */
    std::map<std::string, std::string> accounts{{"admin", "admin"}};
    /** The stream port beside the broker; off: the broker alone. */
    bool stream = true;
    uint16_t streamPort = 0; //< 0: any free port
    /** Channels, live pictures and recordings of the stream port; its accounts are `accounts`. */
    StreamServiceOptions streamOptions;
    /** Folder of "ch<N>.ava" and "ch<N>.pmf" recordings to serve; empty: none. */
    std::string recordingFolder;
    /** Seconds of test recordings written per channel at start (ending at the start time) into
     *  a folder of its own under GeneratedRecordingsParent(), removed at stop; 0: none. */
    int generateSeconds = 0;
    /** The accounts, settings, schedules, rules and alarms the broker answers from. */
    AdminModelOptions admin;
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
    /** 0 while the stream port is not open. */
    uint16_t streamPort() const { return m_stream ? m_stream->port() : 0; }
    /** The stream service while started with one. */
    StreamService* stream() { return m_stream.get(); }
    /** Why the last start failed. */
    const std::string& error() const { return m_error; }
    BrokerService& broker() { return m_broker; }
    ReplyTable& replies() { return m_replies; }
    /** Accounts, groups, settings, schedules, rules and alarms, with the alarm source. */
    AdminModel& admin() { return m_admin; }
    Announcer& announcer() { return m_announcer; }

private:
    bool startStream();

    RecorderSimOptions m_options;
    ReplyTable m_replies;
    BrokerService m_broker;
    AdminModel m_admin;
    Announcer m_announcer;
    std::unique_ptr<StreamService> m_stream;
    std::string m_generatedFolder;
    std::string m_error;
    bool m_xmlStarted = false;
};

/** Where generated recordings go: $TMPDIR when set, else the user's cache folder
 *  ($XDG_CACHE_HOME or ~/.cache, then "orvalis", mode 0700), else the per-user runtime folder;
 *  empty when none can be used. */
std::string GeneratedRecordingsParent();

/** The log-on reply: success when the passphrase is the digest of the account's password. */
Reply LogonReply(const std::map<std::string, std::string>& accounts, const std::string& requestBody);

} // namespace wq::sim
