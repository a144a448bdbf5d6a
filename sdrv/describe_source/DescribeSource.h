#pragma once

// The describe side's handle on one recorder session of the stream protocol: it connects and
// authenticates (with the account's digest), asks for the event stream of every channel, reads
// the user's authority list, describes channels, sends time-line queries and turns what arrives
// on the session into event and query records. Every failure becomes a result and a log line;
// the describe operator decides whether to reconnect. A new source is made for every connection
// attempt.
//
// Thread safety: none; the describe operator's thread calls it. Every request waits within a
// bound (the request time-out, or the status time-out for describing channels).

#include "sdrv/stream_source/NetworkSourceInitData.h"
#include "wqsp2/wqcp2_ptz_auth_resp.h"
#include "xutil/domain.h"
#include "xutil/timestamp.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace log4cpp {
class Category;
}

namespace wq {

class AVAFElement;
class AVAFPacket;
class BaseException;
class StreamData;
class WQSP2Client;
struct DescribeChannelRecord;

class DescribeSource {
public:
    static constexpr int32_t RET_OK = 0;
    static constexpr int32_t RET_TIMEOUT = 1;     //< no packet within the time-out
    static constexpr int32_t RET_IOERROR = 2;     //< no connection, the session broke, or an exception
    static constexpr int32_t RET_FAILED = 4;      //< refused, failed, or no client
    static constexpr int32_t RET_AUTH_FAILED = 5;
    static constexpr int32_t RET_UNKNOWN_PKT = 7; //< neither an event nor a query result

    using AuthorizationList = WQCP2QueryAuthRespMessage::AuthorizationList;

    /** `clock` (null: the system clock) is handed to the session for its limits. */
    explicit DescribeSource(const Clock* clock = nullptr);
    ~DescribeSource();
    DescribeSource(const DescribeSource&) = delete;
    DescribeSource& operator=(const DescribeSource&) = delete;

    int32_t init(const NetworkSourceInitData& data);
    /** 0, 2 (no connection), 4 (describe refused) or 5 (account refused). */
    int32_t connect();
    /** The event stream of every channel: 0, 2 or 4. */
    int32_t playevent();
    bool queryAuth(AuthorizationList& authorizations);
    /** One describe of every channel: the recorder's clock (UTC fields) and one record per
     *  channel it knows. */
    bool queryStatus(const std::vector<Channel::retval>& channels, TimeFields& serverTime,
                     std::vector<DescribeChannelRecord>& records);

    /** Time-line queries: the transaction id, or empty when none was accepted. A level above 0
     *  asks for counts per time slot. */
    std::string queryClip(const Channel::retval& channel, double begin, double end, bool order);
    std::string queryAlarm(const Channel::retval& channel, double begin, double end, bool order);
    std::string queryQuantizedClip(const Channel::retval& channel, double begin, double end, bool order,
                                   int32_t& level);
    std::string queryQuantizedAlarm(const Channel::retval& channel, double begin, double end, bool order,
                                    int32_t& level);

    bool hasFrame();
    bool isConnected() const;
    /** Messages waiting in the session's inbound queue (0 when not connected). */
    size_t pendingPackets() const;
    /** 0 (a record, `out` set), 1, 2, 4 or 7. */
    int32_t readFrame(std::shared_ptr<StreamData>& out);
    int32_t stop();
    int32_t disconnect();
    /** Closes and releases the client after a failure; 2. */
    int32_t onIOError();

    /** 'I' without a client. */
    char sessionState() const;
    /** The request time-out (3 s) and the status time-out (5 s); tests shorten them. */
    void setTimeouts(const TimeValue& request, const TimeValue& status);
    /** Called on the session's reactor thread when packets arrive for readFrame or the session
     *  ends (see WQSP2ClientSession::setArrivalHook); set before connect. */
    void setArrivalHook(std::function<void()> hook) { m_arrivalHook = std::move(hook); }

private:
    std::shared_ptr<StreamData> createStreamData(const std::shared_ptr<AVAFElement>& element);
    std::shared_ptr<StreamData> handleEventPacket(const std::shared_ptr<AVAFPacket>& packet);
    /** One time-range query of `type` through the client; `level` above 0 asks for counts. */
    std::string query(const char* operation, const char* exceptionWord, const Channel::retval& channel, double begin,
                      double end, bool order, int32_t level, uint32_t type);
    void logException(const char* operation, const char* word, BaseException& e, int line);

    std::shared_ptr<WQSP2Client> m_client;
    NetworkSourceInitData m_data;
    log4cpp::Category& m_log;
    TimeValue m_requestTimeout{3, 0};
    TimeValue m_statusTimeout{5, 0};
    const Clock* m_clock = nullptr;
    std::function<void()> m_arrivalHook;
};

} // namespace wq
