#pragma once

// The transport to a recorder's message broker: one thread per client that connects once, then
// sends the queued requests, sleeping in between until a request is queued, the unit makes room in
// a full receive queue, the connection closes, or a stop; until the connection fails, is lost or
// the client is stopped. Incoming frames are handed on by the connection's reading thread as they
// arrive (one thread hand-off per message instead of two); the client's thread takes over only when
// the unit's receive queues were full and it has made room. Multi-part replies (begin, progress, end)
// and single-frame messages become XML records and image records for the unit; a reply is
// matched to its request through the transaction table.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

#include "TarselKernel/units/CBaseClient.h"
#include "messaging/mbc_timings.h"
#include "xutil/concurrency/ActiveObject.h"

namespace wq {

class WQMBMessage;
class WQMBPassiveClient;

class TARSELKERNEL_API CMsgBrokerClient final : public CBaseClient {
public:
    /** The largest UTF-8 request body sent; larger ones are refused. */
    static constexpr size_t kMaxRequestBytes = 1048576;
    /** How long connecting may take. */
    static constexpr int kConnectTimeoutSeconds = 1;

    /** `timings`: the connection's limits (tests lengthen or shorten them). */
    explicit CMsgBrokerClient(HWND owner, const WQMBTimings& timings = WQMBTimings());
    ~CMsgBrokerClient() override;

    short GetType() const override { return 2; }

    /** Stops a running thread, then starts a new one for the address (host name or IPv4 text)
     *  and port; returns without waiting for the thread to be scheduled (IsRunning is true from
     *  then on), or when the system gives no thread (logged). Connecting happens on the thread. */
    void Start(const WCHAR* address, unsigned short port);
    /** Ends the thread (within one pass: the frames it handles at once; a send in progress is
     *  cut) and waits for it. */
    void Stop();
    /** Asks the thread to end without waiting for it: it ends the connection in order, giving
     *  the recorder until `closeBy` to answer what it has read and close its side (a time
     *  already past when the thread gets there: the connection is cut at once). Every wait of
     *  the ending ends by then; Stop then waits for the thread, which has only the connection's
     *  threads to join. */
    void RequestStop(std::chrono::steady_clock::time_point closeBy);
    /** Whether the client's thread is still working (false once it has ended on its own). */
    bool IsRunning() const { return m_worker.running(); }

    /** Turns one incoming frame into records: atomic messages, the parts of multi-part replies
     *  (begin, progress, end) matched through the transaction table, image blocks. Called under
     *  the frame lock by the connection's reading thread or the client's thread; the fuzz program
     *  calls it directly. */
    void HandleFrame(const WQMBMessage& frame);

protected:
    /** Wake the client's thread: a request to send (the sender's thread), room in a full
     *  receive queue (the unit's thread). */
    void OnRequestQueued() override;
    void OnRecordTaken() override;

private:
    /** The longest sleep between passes: every event wakes the thread, this only guards. */
    static constexpr std::chrono::milliseconds kLongestSleep{1000};

    /** What taking frames out of the connection's queue ended with. */
    enum class Drain { Empty, More, Paused, Lost };
    /** Frames the client's thread handles in one pass before the queued requests get their turn
     *  again. */
    static constexpr int kFramesPerPass = 64;

    /** One connection: connects, then serves it until it fails, is lost or a stop is asked. */
    void Run(const concurrency::StopToken& stop);
    /** Takes the frames the connection holds, in order, while the unit has room for them, and
     *  hands each to HandleFrame; More when `limit` frames were handled and more wait. Any
     *  thread; one at a time (the frame lock). Empty also when no connection is being served. */
    Drain DrainFrames(int limit);
    /** The connection's arrival listener, on its reading thread: frames go on from here at once;
     *  a lost connection wakes the client's thread. */
    void OnArrival() noexcept;
    /** Hands one queued request to the connection and enters it in the transaction table;
     *  a request that cannot go is reported refused. The client's thread. */
    void SendRequest(WQMBPassiveClient& client, const ClientRequest& request);

    unsigned short m_port = 0;
    std::string m_address;
    WQMBTimings m_timings;
    /** Until when a stop lets the recorder close its side first; set by RequestStop. */
    std::atomic<std::chrono::steady_clock::time_point> m_closeBy{};
    /** Set while reading waits for the unit to take records. */
    std::atomic<bool> m_readPaused{false};
    /** Serialises taking and handling frames, so that they reach the unit in arrival order, and
     *  guards m_live. */
    std::mutex m_frameLock;
    /** The connection being served (Run's), null before it connects and once it ends. */
    WQMBPassiveClient* m_live = nullptr;
    concurrency::ActiveObject m_worker{"wq-broker"}; //< runs Run; last, so that it stops first
};

} // namespace wq
