#pragma once

// The simulated recorder's stream port: describe with a fresh nonce per connection,
// authentication against its accounts, live video from generated test pictures, playback,
// event playback and exports from recording files, pause, resume, stop, controls, snapshots,
// PTZ presets, authorisations and time-range queries. It records every request it receives and
// plays faults on demand. One thread accepts; each connection has a reader thread and, while a
// stream runs, a streamer thread; one mutex keeps each PDU whole on the socket.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testing/recorder-sim/FaultNames.h"
#include "testing/recorder-sim/Listener.h"
#include "xutil/domain.h"
#include "xutil/timestamp.h"

namespace wq::sim {

enum class StreamFault {
    None,
    Delay,          //< answer after `delayMs`
    Withhold,       //< never answer
    WrongType,      //< answer with another response type
    ZeroAttrsLen,   //< a describe header announcing no attributes
    HugeAttrsLen,   //< a header announcing more than the protocol allows
    DribbleBody,    //< the answer's bytes one at a time over `dribbleMs`
    CloseMidHeader, //< half a header, then the connection closes
    CloseMidBody,   //< the header and half the body, then the connection closes
    MalformedXml,   //< a describe answer whose XML is broken
    Late,           //< the answer goes out only just before the next answer
    Duplicate,      //< the answer twice
    ForeignTid,     //< the answer under a transaction id nobody used
    Status401,
    Status454,
    Status572,
};

/** Every stream fault with its name ("delay", "withhold", ...) and what it does. */
const std::vector<FaultName<StreamFault>>& StreamFaultNames();

/** The fault of that name in StreamFaultNames(); None for an unknown name. */
StreamFault StreamFaultFromText(const std::string& name);

struct StreamFaultSwitch {
    StreamFault fault = StreamFault::None;
    uint8_t requestType = 0; //< only answers to this request type; 0: any
    bool once = true;
    int delayMs = 200;
    int dribbleMs = 1500;
};

struct StreamRecording {
    Channel::retval channel{1, 0};
    std::string avaPath;
    std::string pmfPath;
};

struct StreamServiceOptions {
    /** User name to password. */
    std::map<std::string, std::string> accounts{{"admin", "admin"}};
    std::vector<StreamRecording> recordings;
    uint32_t channelCount = 4;
    char liveCodec = 'H';
    int liveWidth = 160;
    int liveHeight = 120;
    int liveFps = 25;
    /** Live pictures leave at the frame rate, as a camera's do; off (benchmarks): as fast as
     *  the client takes them. */
    bool paceLive = true;
};

/** One request as received. */
struct StreamRequestRecord {
    uint8_t type = 0;
    std::string tid;
    std::vector<uint8_t> attrs;
};

class StreamService {
public:
    explicit StreamService(const StreamServiceOptions& options = StreamServiceOptions());
    ~StreamService();
    StreamService(const StreamService&) = delete;
    StreamService& operator=(const StreamService&) = delete;

    /** Listens on the address and port (0: any free port). */
    bool start(const std::string& bindAddress, uint16_t port);
    void stop();
    uint16_t port() const { return m_port; }

    void setFault(const StreamFaultSwitch& fault);
    /** Stops listening, so that new connections are refused; open ones stay. */
    void refuseConnections();
    /** Closes every connection, as a recorder that restarts. */
    void dropConnections();

    std::vector<StreamRequestRecord> received() const;
    /** The recordings it serves. */
    const std::vector<StreamRecording>& recordings() const { return m_options.recordings; }
    size_t connectionCount() const;

    /** Accounts from a file of "user:password" lines ('#' starts a comment). False when the
     *  file cannot be read or a line has no colon. */
    static bool LoadAccounts(const std::string& path, std::map<std::string, std::string>& accounts);

    class Connection;

private:
    void acceptLoop();
    friend class Connection;
    bool takeFault(uint8_t requestType, StreamFaultSwitch& out);
    void record(const StreamRequestRecord& request);

    StreamServiceOptions m_options;
    Listener m_listener;
    uint16_t m_port = 0;
    std::atomic<bool> m_running{false};
    std::thread m_acceptor;
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Connection>> m_connections;
    std::vector<StreamRequestRecord> m_received;
    StreamFaultSwitch m_fault;
};

} // namespace wq::sim
