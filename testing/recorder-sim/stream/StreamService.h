#pragma once

// The simulated recorder's stream port: describe with a fresh nonce per connection,
// authentication against its accounts, live video from generated test pictures, playback,
// event playback and exports from recording files, pause, resume, stop, controls, snapshots,
// PTZ presets, authorisations and time-range queries. It records every request it receives and
// plays faults on demand; one mutex keeps each PDU whole on the socket.
//
// Threads (active objects): the accepting thread ("sim-stream-acc", started by start) accepts
// and lets go of finished connections; each connection has a reader thread ("sim-stream-read")
// that reads and answers its requests and, while a stream runs, a streamer thread
// ("sim-streamer") that sends its pictures, packets and end. The inject and fault members run
// on the caller's thread and write to the sockets from there.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "testing/recorder-sim/FaultNames.h"
#include "testing/recorder-sim/Listener.h"
#include "testing/recorder-sim/stream/ManualRecordings.h"
#include "xutil/concurrency/ActiveObject.h"
#include "xutil/domain.h"
#include "xutil/timestamp.h"

namespace wq {
class AVAFPacket;
struct DescribeChannelRecord;
} // namespace wq

namespace wq::sim {

struct EncodedPicture;
class RecordingRing;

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
    Status,         //< the answer with `status` instead of its own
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
    int16_t status = 404; //< of the Status fault
};

struct StreamRecording {
    Channel::retval channel{1, 0};
    std::string avaPath;
    std::string pmfPath;
};

/** What the authorisation query answers for one channel. */
struct ChannelAuthority {
    bool live = true;
    bool ptz = false;
    bool manualRecord = false;
    bool playback = true;
    bool exportClips = true;
};

/** The kinds of stream a connection runs, as a mask for injections. */
enum StreamKind : uint32_t {
    kLiveStream = 1,
    kPlaybackStream = 2,
    kExportStream = 4,
    kEventStream = 8,
    kAnyStream = 15,
};

/** One request as received. */
struct StreamRequestRecord {
    uint8_t type = 0;
    std::string tid;
    std::vector<uint8_t> attrs;
};

struct StreamServiceOptions {
    /** User name to password. */
    std::map<std::string, std::string> accounts{{"admin", "admin"}};
    /** Recordings served as they are, one or more per channel (used without `ring`). */
    std::vector<StreamRecording> recordings;
    /** What the recorder has recorded and goes on recording, shared with its owner (and kept
     *  over a restart); null: `recordings` alone. Playback follows a recording that is still
     *  being written up to its newest picture. */
    std::shared_ptr<RecordingRing> ring;
    /** Channels 1 to channelCount are served (described, streamed live, recorded when
     *  generated); a request for another is refused. */
    uint32_t channelCount = 4;
    char liveCodec = 'H';
    int liveWidth = 160;
    int liveHeight = 120;
    int liveFps = 25;
    /** Live pictures leave at the frame rate, as a camera's do; off (benchmarks): as fast as
     *  the client takes them. */
    bool paceLive = true;
    /** Recorded streams (playback, export) leave at the pace of their packet times, as a
     *  recorder reading its disks at 1x; off (the default): as fast as the client takes them. */
    bool paceRecordings = false;
    /** 0: every live picture is encoded as it leaves. N > 0: N pictures are encoded once, when
     *  the first live stream starts, and every live stream sends them in a loop, so that many
     *  large streams cost no encoding (benchmarks). A multiple of the frame rate keeps a key
     *  picture at the start of each loop. */
    int liveLoopPictures = 0;
    /** The live loop already encoded (the recording ring records the same pictures); null: the
     *  first live stream encodes it. */
    std::shared_ptr<const std::vector<EncodedPicture>> liveLoop;
    /** The event stream stays open and carries only what is injected, as a recorder's stream
     *  of events as they happen; off: it plays the first recording's events, then ends. */
    bool liveEventStream = false;
    /** The authorisation query's answer: one entry per channel listed. Empty: the answer of
     *  `authoritiesOf` for the signed-in user, or, without it or when it knows no such user,
     *  every channel with live, playback and export, PTZ on channel 1 only. */
    std::map<Channel::retval, ChannelAuthority> authorities;
    /** The authority of a user per channel, as the recorder's account groups grant it; false
     *  when the user is none of its accounts. Called on a connection's reading thread. */
    std::function<bool(const std::string& user, std::map<Channel::retval, ChannelAuthority>& out)> authoritiesOf;
    /** Shapes every channel record a describe answers (name, codecs, sub-windows...). */
    std::function<void(DescribeChannelRecord&)> describeChannel;
    /** Called on the connection's thread with each request as it arrives. */
    std::function<void(const StreamRequestRecord&)> onRequest;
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

    /** Sends `packet` on every running stream of the kinds in `kinds`, under the stream's
     *  transaction id, between the stream's own packets; the number of streams it went to. */
    size_t injectPacket(const std::shared_ptr<AVAFPacket>& packet, uint32_t kinds = kAnyStream);
    /** Sends a stream code (1 EOS, 2 CROSS_GOP, 5 CHANNEL_REMOVED, 6 STORAGE_UNAVAILABLE,
     *  161 S_ERR, 162 N_ERR...) the same way. */
    size_t injectStreamCode(uint8_t code, uint32_t kinds = kAnyStream);
    /** Running streams of the kinds in `kinds`. */
    size_t streamCount(uint32_t kinds = kAnyStream) const;
    /** A stalled recorder keeps its connections open but neither answers nor streams until it
     *  is released (or its connections are dropped). */
    void setStalled(bool stalled);
    /** Serves channels 1 to `number` from now on, when that is more than it served (a camera
     *  installed on a new channel). */
    void serveChannel(uint32_t number);
    /** The camera of the channel stops sending (lost) or sends again: its live streams send a
     *  video-lost event and no picture while it is lost, and go on from a key picture when it
     *  is back. */
    void setChannelLost(uint32_t number, bool lost);
    bool channelLost(uint32_t number) const;
    /** Closes the connections that run a stream of the kinds in `kinds`, as a recorder whose
     *  stream breaks; how many it closed. */
    size_t dropStreams(uint32_t kinds);

    std::vector<StreamRequestRecord> received() const;
    /** The recordings it was given to serve as they are. */
    const std::vector<StreamRecording>& recordings() const { return m_options.recordings; }
    /** What it serves recordings from: the options' ring, or one of the given recordings. */
    RecordingRing& ring() const { return *m_ring; }
    size_t connectionCount() const;

    /** Accounts from a file of "user:password" lines ('#' starts a comment). False when the
     *  file cannot be read or a line has no colon. */
    static bool LoadAccounts(const std::string& path, std::map<std::string, std::string>& accounts);

    /** The pictures of the live loop (liveLoopPictures of them), encoded by the first caller:
     *  what every live stream sends, for a benchmark's baseline too. */
    std::shared_ptr<const std::vector<EncodedPicture>> liveLoop();

    class Connection;

private:
    /** The lowest channel with a recording: the one a recorded event stream plays. */
    std::optional<Channel::retval> firstRecordedChannel() const;
    void acceptLoop(const concurrency::StopToken& stop);
    friend class Connection;
    bool takeFault(uint8_t requestType, StreamFaultSwitch& out);
    void record(const StreamRequestRecord& request);
    /** Waits while the recorder is stalled; false when `gone` says the waiting side ends. */
    bool holdWhileStalled(const std::function<bool()>& gone);
    /** Sends a stream message of type `Message`, filled by `fill`, on every running stream of
     *  the kinds; the number of streams. */
    template <typename Message, typename Fill>
    size_t inject(uint32_t kinds, Fill fill);
    /** Calls `send` for every connection; the number that answered true. */
    template <typename Send>
    size_t eachStream(Send send);

    StreamServiceOptions m_options;
    std::shared_ptr<RecordingRing> m_ring;
    /** Channels 1 to this are served: the options' count, raised by installs. */
    std::atomic<uint32_t> m_channelCount{0};
    Listener m_listener;
    uint16_t m_port = 0;
    concurrency::ActiveObject m_acceptor{"sim-stream-acc"};
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Connection>> m_connections;
    std::vector<StreamRequestRecord> m_received;
    StreamFaultSwitch m_fault;
    mutable std::mutex m_lostMutex;
    std::set<uint32_t> m_lostChannels; //< guarded by m_lostMutex
    std::mutex m_stallMutex;
    std::condition_variable m_stallChanged;
    bool m_stalled = false;
    std::mutex m_loopMutex;
    std::shared_ptr<const std::vector<EncodedPicture>> m_liveLoop; //< guarded by m_loopMutex
    ManualRecordings m_manual; //< what the manual-record controls asked for
};

} // namespace wq::sim
