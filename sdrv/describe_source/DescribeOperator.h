#pragma once

// The describe session of one recorder (host and stream port) or one local recording file,
// shared by every tile, time-line profiler and export job that shows it. For a recorder it keeps
// a control connection through a DescribeSource: connects, asks for the event stream, reads the
// user's authority per channel, describes each channel a listener asks for, routes events and
// information to the listeners of their channel, and sends time-line queries in slices and
// routes their results by transaction id. For a recording file it reads the time line from the
// file. The describe manager creates, shares and ends the operators.
//
// Threads: every cycle and every posted call run on the operator's own thread, and so does every
// listener call. removeChannel_i runs on the caller's thread. Locks, in the only order in which
// they nest: the query lock, then the listener lock, then the ticket lock. Listener calls are
// made with the listener lock held (except a recording file's OnQueryData, made with neither),
// so a removal waits for a call in progress and no call follows it. Neither the query lock nor
// the listener lock is held while the recorder is asked anything (a time-line query waits for
// the channel's description), so a removal never waits for the recorder.

#include "sdrv/describe_source/IDescribeListerner.h"
#include "sdrv/stream_source/NetworkSourceInitData.h"
#include "sdrv/viewer/MessagesProcessing.h"
#include "xutil/domain.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace log4cpp {
class Category;
}

namespace wq {

class Clock;
class DescribeSource;
class EventData;
class StreamData;
struct DescribeChannelRecord;

class DescribeOperator : public MessagesProcessing {
public:
    /** 0 asks for the records themselves; 1 to 3 for counts per time slot at that level. */
    using QUAN_LEVEL = int32_t;

    /** States of the connection. */
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kConnecting = 1;
    static constexpr int32_t kAuthority = 2;
    static constexpr int32_t kPlayEvent = 3;
    static constexpr int32_t kReading = 4;

    /** The widest time-line request one slice covers (seconds). */
    static constexpr double kSliceSeconds = 3600000;

    /** One slice of a time-line request. */
    struct QuerySlice {
        IDescribeListerner* listener = nullptr;
        double begin = 0;
        double end = 0;
        QUAN_LEVEL level = 0;
        bool lastOfRange = false; //< the oldest slice of its request
    };
    /** The slices of [begin, end], newest first; none when begin is after end. */
    static std::vector<QuerySlice> SliceRange(IDescribeListerner* listener, double begin, double end, QUAN_LEVEL level);

    /** `clock` (null: the system clock) times the spacing of the slices. */
    explicit DescribeOperator(const Clock* clock = nullptr);
    /** Stops the thread, then closes the session. */
    ~DescribeOperator() override;

    // ---- posted to the operator's thread ----
    /** Uses this account from now on; a different one than the current forces a reconnection. */
    void connect(const NetworkSourceInitData& data);
    /** Registers `listener` for `channel` (see addChannel_i). */
    void addChannel(IDescribeListerner* listener, const Channel::retval& channel);
    /** Reads a recording file's time line for `listener` (paths in UTF-8). */
    void openPMF(IDescribeListerner* listener, const std::string& avaPath, const std::string& pmfPath);
    /** Queues a time-line request of a listener of this session. */
    void queryProfilerData(IDescribeListerner* listener, double begin, double end, QUAN_LEVEL level);

    /** Unregisters a listener, on the caller's thread; afterwards nothing reaches it. */
    void removeChannel_i(IDescribeListerner* listener);

    /** The connection state, as last set on the operator's thread. */
    int32_t state() const { return m_publicState.load(); }
    /** Called with every new DescribeSource before it connects (tests shorten its waits). */
    void setSourceSetup(std::function<void(DescribeSource&)> setup) { m_sourceSetup = std::move(setup); }
    /** With nothing to do the cycle waits for what can give it work: a packet arriving, a posted
     *  call, the next query slice's time; at most this long (0.5 s), after which it checks that
     *  the session still stands. Tests lengthen it. */
    void setRestBound(std::chrono::milliseconds bound) { m_restBound = bound; }
    /** Called at the end of every cycle on the operator's thread with the state and whether the
     *  cycle polls: waits a short step with nothing known to wait for (tests count wake-ups).
     *  Set before start. */
    void setCycleHook(std::function<void(int32_t state, bool polling)> hook) { m_cycleHook = std::move(hook); }

protected:
    bool process() override;
    /** One step of the state machine; true ends the cycle's steps. */
    virtual bool runState();

private:
    // ---- connection and description (DescribeOperator.cpp) ----
    void connect_i(const NetworkSourceInitData& data);
    void addChannel_i(IDescribeListerner* listener, const Channel::retval& channel, uint64_t ticket);
    void onConnectingState();
    bool queryAuthority();
    bool doSourceWork();
    void updateDescription();
    void dispatchEventPacket(const std::shared_ptr<EventData>& event);
    void addQueryStatusChannel(const Channel::retval& channel);
    void outputInformation(const Channel::retval& channel, const std::shared_ptr<StreamData>& record);
    void outputEvent(const Channel::retval& channel, const std::shared_ptr<EventData>& event);
    void describeChannel(const DescribeChannelRecord& record, double serverTime);
    /** Drops the session after a failure: disconnects, fails the queries it carried, and goes
     *  to `next` (connecting again, or idle when the session must not come back by itself). */
    void loseSession(int32_t next);
    void setState(int32_t state);
    /** Sets the wait before the next cycle; true when it is a short step with nothing known to
     *  wait for (the cycle polls). */
    bool chooseWait();

    // ---- time-line queries (DescribeOperator_Queries.cpp) ----
    void queryProfilerData_i(IDescribeListerner* listener, double begin, double end, QUAN_LEVEL level);
    void processPendingQueries();
    // Each true when the recorder took the query; `registration` is the listener's (registrationOf).
    bool queryClip_i(IDescribeListerner* listener, uint64_t registration, double begin, double end);
    bool queryAlarm_i(IDescribeListerner* listener, uint64_t registration, double begin, double end);
    bool queryQuanClip_i(IDescribeListerner* listener, uint64_t registration, double begin, double end, QUAN_LEVEL level);
    bool queryQuanAlarm_i(IDescribeListerner* listener, uint64_t registration, double begin, double end, QUAN_LEVEL level);
    /** One query of a slice through `send`, with the texts of `operation`, sent with no lock
     *  held; its transaction is kept only while the listener keeps `registration`. */
    bool issueQuery(const char* operation, IDescribeListerner* listener, uint64_t registration,
                    const std::function<std::string(DescribeSource&, const Channel::retval&)>& send);
    void outputQueryData(const std::shared_ptr<StreamData>& record);
    void outputQuantizedQueryData(const std::shared_ptr<StreamData>& record);
    void openPMF_i(IDescribeListerner* listener, const std::string& avaPath, const std::string& pmfPath);
    /** Tells the listeners of the open transactions that they failed, and forgets them. */
    void failOpenQueries();
    /** Whether the listener is registered or about to be (listener lock held). */
    bool knownListener(IDescribeListerner* listener);
    /** The ticket of the listener's registration, made or posted; 0 for none (listener lock
     *  held). */
    uint64_t registrationOf(IDescribeListerner* listener);
    double now() const;

    int32_t m_retryCount = 0;
    double m_nextQueryTime = 0;
    std::shared_ptr<DescribeSource> m_source;
    std::vector<Channel::retval> m_pendingChannels;
    std::mutex m_listenerLock;
    std::map<IDescribeListerner*, Channel::retval> m_listeners;
    std::map<IDescribeListerner*, uint64_t> m_joined; //< the ticket each registration was made with
    std::map<std::string, IDescribeListerner*> m_transactions;
    std::mutex m_queryLock;
    std::list<QuerySlice> m_pendingQueries;
    int32_t m_state = kIdle;
    std::atomic<int32_t> m_publicState{kIdle};
    NetworkSourceInitData m_initData;
    log4cpp::Category& m_log;
    std::map<Channel::retval, std::shared_ptr<AuthorityData>> m_authorities;
    bool m_backingOff = false; //< this cycle's connection attempt failed: its wait stands

    /** Registrations posted but not yet made, by listener; a removal cancels them. */
    std::mutex m_ticketLock;
    std::map<IDescribeListerner*, uint64_t> m_tickets;
    uint64_t m_lastTicket = 0;

    const Clock& m_clock;
    std::function<void(DescribeSource&)> m_sourceSetup;
    std::atomic<std::chrono::milliseconds> m_restBound{std::chrono::milliseconds(500)};
    std::function<void(int32_t, bool)> m_cycleHook;
    /** What a session's reactor thread wakes the operator through; cut off before the
     *  operator goes, since a reactor thread may outlive it. */
    struct Waker {
        std::mutex lock;
        DescribeOperator* op = nullptr;
    };
    std::shared_ptr<Waker> m_waker;
};

} // namespace wq
