/*
 * Runs one control session with a recorder through a WQSP2 client and turns the packets it
 * receives into the records DescribeOperator routes. The client is the shared state: connect()
 * builds a new one, and disconnect() or a caught I/O failure drops it, after which the other calls
 * find it null and fail. A session runs in order: init() stores the account, connect() describes
 * and authenticates, then authority, status, event stream and time-line requests may follow.
 * Time-line requests return only a transaction id; their results arrive later through readFrame(),
 * mixed with the events.
 */
#include "sdrv/describe_source/DescribeSource.h"

#include "avaf/element.h"
#include "avaf/query_packet.h"
#include "sdrv/stream_source/EventData.h"
#include "sdrv/stream_source/EventRecords.h"
#include "sdrv/stream_source/QueryData.h"
#include "sdrv/stream_source/SourceLog.h"
#include "sdrv/stream_source/StreamPorts.h"
#include "sdrv/stream_source/StreamData.h"
#include "wqsp2/wqcp2_describe_resp.h"
#include "wqsp2/wqsp2_cli_handler.h"
#include "wqsp2/wqsp2_client.h"
#include "xutil/exception.h"

#include <ace/INET_Addr.h>
#include <log4cpp/Category.hh>

#include <cstring>

namespace wq {

namespace {

constexpr int16_t kDescribeStatusOk = 200;
// These two values go out as they are in plain queries. In quantized ones they only tell clips
// from alarms and are replaced by the two values below.
constexpr uint32_t kDescribeQueryClips = 1;
constexpr uint32_t kDescribeQueryAlarms = 2;
constexpr uint32_t kQueryQuantizedClips = 8;
constexpr uint32_t kQueryQuantizedAlarms = 16;
const Channel::retval kAnyChannel{100000, 255};

// Both halves are needed: `ok` tells that the exchange worked, the status what the recorder
// answered. A reply with ok set and status 401 is a failure here.
bool Succeeded(const WQSP2Client::Result& r)
{
    return r.ok && r.status == kDescribeStatusOk;
}

// The states in which a stop request must come before the close. 'C' (connected, nothing to stop)
// and 'I' (no session) are left out.
bool Streaming(char state)
{
    return state == 'L' || state == 'B' || state == 'S';
}

// Used for log texts. The comma goes in before each entry but the first, so an empty list gives an
// empty text.
std::string ChannelsText(const std::vector<Channel::retval>& channels)
{
    std::string text;
    for (const Channel::retval& c : channels) {
        if (!text.empty())
            text += ',';
        text += ChannelIdToString(c).get();
    }
    return text;
}

TimeValue DescribeToTime(double seconds)
{
    TimeValue t;
    t.SetSeconds(seconds);
    return t;
}

} // namespace

// The clock pointer is kept as well as passed on, because connect() builds further clients with
// it; it must stay valid as long as connect() may be called.
DescribeSource::DescribeSource(const Clock* clock)
    : m_client(CreateWQSP2Client(clock)), m_log(DescribeLog()), m_clock(clock)
{
}

DescribeSource::~DescribeSource()
{
    // disconnect() reports a null client as an error, so a session that is already closed skips
    // it.
    if (m_client)
        disconnect();
}

// The status bound covers the two describe requests, in connect() and queryStatus(); the other
// waits take the request bound.
void DescribeSource::setTimeouts(const TimeValue& request, const TimeValue& status)
{
    m_requestTimeout = request;
    m_statusTimeout = status;
}

// `line` comes from the caller because __LINE__ in here would name this function instead of the
// catch block. `word` only varies the log text.
void DescribeSource::logException(const char* operation, const char* word, BaseException& e, int line)
{
    SOURCE_ERROR(m_log, "[DescribeSource::%s] %s exception: [%s]", operation, word, e.what());
    e.AddLocation(__FILE__, line);
}

// No client reads as 'I', so callers see a dropped session and one that was never connected alike.
char DescribeSource::sessionState() const
{
    return m_client ? m_client->state() : 'I';
}

// Only stores the data: a session already open keeps its account until the next connect().
int32_t DescribeSource::init(const NetworkSourceInitData& data)
{
    m_data = data;
    SOURCE_INFO(m_log, "[DescribeSource::init] init with host: [%s], port: [%d], video port range: [%d~%d]",
                m_data.host.c_str(), m_data.port, m_data.rangeLow, m_data.rangeHigh);
    return RET_OK;
}

// RET_IOERROR means the recorder was not reached or the exchange threw, RET_AUTH_FAILED that it
// refused the account, and RET_FAILED that the old session would not close or the describe failed.
int32_t DescribeSource::connect()
{
    try {
        if (m_client) {
            const char s = m_client->state();
            if (Streaming(s) && m_client->stop(&m_requestTimeout).status != kDescribeStatusOk)
                return RET_FAILED;
            // `s` still holds the state from before the stop, so one condition covers both cases:
            // from 'L' the client is stopped and then closed, from 'C' only closed, and from 'I'
            // neither.
            if ((Streaming(s) || s == 'C') && !m_client->close())
                return RET_FAILED;
        }
        m_client = CreateWQSP2Client(m_clock);
        // The hook belongs to the client's session, so each new client needs it again. It is set
        // before connecting so that the first packets already wake the operator.
        m_client->session().setArrivalHook(m_arrivalHook);
        // A recorder that restarted on another stream port is reached where it is now.
        const int32_t port = stream_ports::Follow(m_data.host, m_data.port);
        // The followed port is used for this attempt only. m_data.port keeps the configured value,
        // so the next attempt looks it up afresh.
        const ACE_INET_Addr address(static_cast<u_short>(port), m_data.host.c_str());
        if (!m_client->connect(address, &m_requestTimeout)) {
            SOURCE_ERROR(m_log, "[DescribeSource::connect] fail to connect! server = %s:%d", m_data.host.c_str(), port);
            return RET_IOERROR;
        }
        // Without a bound a recorder that never answers would hold the operator's thread.
        const WQSP2Client::Result described = m_client->describe(kAnyChannel, nullptr, nullptr, &m_statusTimeout);
        // Only the status matters here, as no summary or records are asked for. A recorder that
        // fails this step is given no credentials.
        if (!Succeeded(described)) {
            SOURCE_ERROR(m_log, "[DescribeSource::connect] wqsp describe() failed, ret: [%s]",
                         StatusCodeToText(described.status).get());
            return RET_FAILED;
        }
        // The init data holds the password's digest, never its clear text.
        const WQSP2Client::Result authenticated =
            m_client->auth(m_data.user, m_data.password, &m_requestTimeout, /*alreadyDigested*/ true);
        // After a refusal the client is kept; the next connect() or disconnect() closes it.
        if (!Succeeded(authenticated)) {
            SOURCE_ERROR(m_log, "[DescribeSource::connect] wqsp auth() failed, ret: [%s]",
                         StatusCodeToText(authenticated.status).get());
            return RET_AUTH_FAILED;
        }
        SOURCE_INFO(m_log, "[DescribeSource::connect] auth() successfully by username: [%s]", m_data.user.c_str());
        return RET_OK;
    } catch (BaseException& e) {
        logException("connect", "catches", e, __LINE__);
        return onIOError();
    }
}

int32_t DescribeSource::playevent()
{
    if (!m_client) {
        SOURCE_ERROR(m_log, "[DescribeSource::playevent] sclient is null");
        return RET_FAILED;
    }
    try {
        const char s = m_client->state();
        if (s == 'I')
            return RET_FAILED;
        // The result must be checked before m_client is used again: when stop() catches an
        // exception, it drops the client, and the call below would go through a null pointer.
        if (Streaming(s) && stop() != RET_OK)
            return RET_FAILED;
        const WQSP2Client::StreamResult r = m_client->playevent(&m_requestTimeout);
        if (r.ok && r.status == kDescribeStatusOk) {
            SOURCE_INFO(m_log, "[DescribeSource::playevent] successful");
            return RET_OK;
        }
        SOURCE_ERROR(m_log, "[DescribeSource::playevent] failed, ret: [%s]", StatusCodeToText(r.status).get());
        return RET_FAILED;
    } catch (BaseException& e) {
        logException("playevent", "catches", e, __LINE__);
        return onIOError();
    }
}

// An exception here only makes the call fail. Unlike in connect() or playevent(), the client is
// kept, and the caller decides whether the session goes on.
bool DescribeSource::queryAuth(AuthorizationList& authorizations)
{
    if (!m_client) {
        SOURCE_ERROR(m_log, "[DescribeSource::queryAuth] sclient is null");
        return false;
    }
    if (m_client->state() == 'I') {
        SOURCE_ERROR(m_log, "[DescribeSource::queryAuth] state is INIT");
        return false;
    }
    try {
        const WQSP2Client::Result r = m_client->queryAuth(authorizations, &m_requestTimeout);
        if (Succeeded(r))
            return true;
        SOURCE_ERROR(m_log, "[DescribeSource::queryAuth] failed, ret: [%s]", StatusCodeToText(r.status).get());
        return false;
    } catch (BaseException& e) {
        logException("queryAuth", "catch", e, __LINE__);
        return false;
    }
}

bool DescribeSource::queryStatus(const std::vector<Channel::retval>& channels, TimeFields& serverTime,
                                 std::vector<DescribeChannelRecord>& records)
{
    if (!m_client) {
        SOURCE_ERROR(m_log, "[DescribeSource::queryStatus] sclient is null");
        return false;
    }
    if (m_client->state() == 'I') {
        SOURCE_ERROR(m_log, "[DescribeSource::queryStatus] state is INIT");
        return false;
    }
    try {
        DescribeSummaryRecord summary;
        // The empty time is a marker: if it is still empty after the describe, the recorder sent
        // no server time.
        summary.time = TimeFields{};
        const WQSP2Client::Result r = m_client->describe(channels, &summary, &records, &m_statusTimeout);
        // Only the exchange is tested, not the status; whether the reply is usable is decided by
        // its server time below.
        if (!r.ok) {
            SOURCE_WARN(m_log, "[DescribeSource::queryStatus] sclient.describe failed, server time is NULL, ch: [%s]",
                        ChannelsText(channels).c_str());
            return false;
        }
        serverTime = summary.time;
        if (serverTime == TimeFields{}) {
            SOURCE_ERROR(m_log, "[DescribeSource::queryStatus] sclient.describe successfully but server time is NULL, ch: [%s]",
                         ChannelsText(channels).c_str());
            // Caught by the handler below, so it ends as a logged failure and false, not as an
            // exception for the caller. `serverTime` has been overwritten by then, and `records`
            // may be filled, so both count only after true.
            WQ_THROW(InvalidArgumentException);
        }
        return true;
    } catch (BaseException& e) {
        logException("queryStatus", "catch", e, __LINE__);
        return false;
    }
}

// ---- time-line queries -------------------------------------------------------------------------

std::string DescribeSource::query(const char* operation, const char* exceptionWord, const Channel::retval& channel,
                                  double begin, double end, bool order, int32_t level, uint32_t type)
{
    // Shared body of the four time-line requests. It returns the recorder's transaction id, or an
    // empty text on any failure, which DescribeOperator::issueQuery takes as not issued.
    if (!m_client) {
        SOURCE_ERROR(m_log, "[DescribeSource::%s] sclient is null", operation);
        return {};
    }
    if (m_client->state() == 'I') {
        SOURCE_ERROR(m_log, "[DescribeSource::%s] state is INIT", operation);
        return {};
    }
    // Made outside the try block so that the catch block can name the channel too.
    const std::string ch = ChannelIdToString(channel).get();
    try {
        const TimeValue from = DescribeToTime(begin);
        const TimeValue to = DescribeToTime(end);
        // The level alone picks the request. Clips (1) at level 2 go out quantized as type 8 and
        // alarms (2) as 16; at level 0 the type is sent unchanged in a plain query.
        const bool quantized = level > 0;
        const WQSP2Client::StreamResult r =
            quantized ? m_client->queryQuantized({channel}, from, to, order, static_cast<uint32_t>(level),
                                                 type == kDescribeQueryClips ? kQueryQuantizedClips : kQueryQuantizedAlarms,
                                                 &m_requestTimeout)
                      : m_client->query(channel, from, to, order, type, &m_requestTimeout);
        if (r.ok && r.status == kDescribeStatusOk)
            return r.tid;
        // The log text is chosen by the operation's name, so the names passed by the functions
        // below matter: without "Quantized" in it, the range, order and level are not logged.
        if (std::strstr(operation, "Quantized"))
            SOURCE_ERROR(m_log, "[DescribeSource::%s] failed, ret: [%s] ch: [%s], [%lf - %lf], order:[%d], qLevel:[%d]",
                         operation, StatusCodeToText(r.status).get(), ch.c_str(), begin, end, order ? 1 : 0, level);
        else
            SOURCE_ERROR(m_log, "[DescribeSource::%s] failed, ret: [%s], ch: [%s]", operation,
                         StatusCodeToText(r.status).get(), ch.c_str());
    } catch (BaseException& e) {
        SOURCE_ERROR(m_log, "[DescribeSource::%s] %s exception: [%s], ch: [%s]", operation, exceptionWord, e.what(),
                     ch.c_str());
        e.AddLocation(__FILE__, __LINE__);
    }
    // Reached after a refusal and after an exception alike. The client is kept in both cases, so
    // one failed query does not end the session.
    return {};
}

std::string DescribeSource::queryClip(const Channel::retval& channel, double begin, double end, bool order)
{
    return query("queryClip", "catch", channel, begin, end, order, 0, kDescribeQueryClips);
}

std::string DescribeSource::queryAlarm(const Channel::retval& channel, double begin, double end, bool order)
{
    return query("queryAlarm", "catches", channel, begin, end, order, 0, kDescribeQueryAlarms);
}

std::string DescribeSource::queryQuantizedClip(const Channel::retval& channel, double begin, double end, bool order,
                                               int32_t& level)
{
    // `level` is a reference in the signature but is passed on by value, so the caller's variable
    // does not change.
    return query("queryQuantizedClip", "catches", channel, begin, end, order, level, kDescribeQueryClips);
}

std::string DescribeSource::queryQuantizedAlarm(const Channel::retval& channel, double begin, double end, bool order,
                                                int32_t& level)
{
    return query("queryQuantizedAlarm", "catches", channel, begin, end, order, level, kDescribeQueryAlarms);
}

// ---- reading -----------------------------------------------------------------------------------

bool DescribeSource::hasFrame()
{
    // False can mean no packet, no client or a caught exception; isConnected() tells whether the
    // session still stands.
    if (!m_client)
        return false;
    try {
        return m_client->hasPacket();
    } catch (BaseException& e) {
        logException("hasFrame", "catch", e, __LINE__);
        return false;
    }
}

bool DescribeSource::isConnected() const
{
    if (!m_client)
        return false;
    const WQSP2ClientHandler* handler = m_client->session().handler();
    // Judged by the connection's handler and not by the client's state letter: a session whose
    // handler has left 'R', or with either direction deactivated, counts as lost.
    return handler && handler->state() == 'R' && !handler->inboundDeactivated() && !handler->outboundDeactivated();
}

size_t DescribeSource::pendingPackets() const
{
    // 0 is also the answer for a lost connection, so it does not prove that the recorder is merely
    // quiet.
    if (!isConnected())
        return 0;
    const WQSP2ClientHandler* handler = m_client->session().handler();
    return handler ? handler->inboundCount() : 0;
}

// `out` is meaningful only with RET_OK. RET_TIMEOUT means the read worked but brought no packet,
// and RET_UNKNOWN_PKT that a packet was taken but gave no record; the client is kept after both.
int32_t DescribeSource::readFrame(std::shared_ptr<StreamData>& out)
{
    if (!m_client) {
        SOURCE_ERROR(m_log, "[DescribeSource::readFrame] sclient is null");
        return RET_FAILED;
    }
    try {
        std::shared_ptr<AVAFElement> packet;
        // A false return keeps the client, while an exception goes through onIOError() and drops
        // it, though both give RET_IOERROR.
        if (!m_client->readFrame(packet, &m_requestTimeout)) {
            SOURCE_ERROR(m_log, "[DescribeSource::readFrame] get packet failed");
            return RET_IOERROR;
        }
        if (!packet)
            return RET_TIMEOUT;
        out = createStreamData(packet);
        if (out)
            return RET_OK;
        SOURCE_ERROR(m_log, "[DescribeSource::readFrame] createStreamData failed due to unknown packet");
        return RET_UNKNOWN_PKT;
    } catch (BaseException& e) {
        logException("readFrame", "catches", e, __LINE__);
        return onIOError();
    }
}

std::shared_ptr<StreamData> DescribeSource::createStreamData(const std::shared_ptr<AVAFElement>& element)
{
    // Types are compared exactly, so a class derived from one of these would not match. A new
    // packet kind needs its own branch, or readFrame() reports it as unknown.
    const std::type_info& kind = element->typeId();
    if (kind == typeid(AVAFEventPacket))
        return handleEventPacket(std::static_pointer_cast<AVAFPacket>(element));
    if (kind == typeid(AVAFNotificationPacket)) {
        const PacketType type = static_cast<const AVAFPacket&>(*element).packetType();
        if (type == kPacketInternalNErr || type == kPacketInternalSErr)
            SOURCE_WARN(m_log, "[DescribeSource::createStreamData] INTERNAL_N_ERR or INTERNAL_S_ERR");
        // Notifications carry nothing for the listeners, so readFrame() answers RET_UNKNOWN_PKT
        // for them as well.
        return nullptr;
    }
    if (kind == typeid(AVAFQueryDataPacket))
        return std::make_shared<QueryData>(static_cast<const AVAFQueryDataPacket&>(*element));
    if (kind == typeid(AVAFQueryQuantizedDataPacket))
        return std::make_shared<QuantizedQueryData>(static_cast<const AVAFQueryQuantizedDataPacket&>(*element));
    return nullptr;
}

std::shared_ptr<StreamData> DescribeSource::handleEventPacket(const std::shared_ptr<AVAFPacket>& packet)
{
    if (!packet) {
        SOURCE_ERROR(m_log, "[DescribeSource::handleEventPacket] packet is NULL");
        return nullptr;
    }
    const PacketType type = packet->packetType();
    if (!IsEventClass(type.typeClass)) {
        SOURCE_ERROR(m_log, "[DescribeSource::handleEventPacket] packet is NOT event type, type: [%s]",
                     PacketTypeToText(type).get());
        return nullptr;
    }
    // An empty value means the payload could not be read as a record of its type. It is dropped
    // here, so an EventData built below holds a record.
    boost::any record = ParseEventRecord(*packet);
    if (record.empty()) {
        SOURCE_ERROR(m_log, "[DescribeSource::handleEventPacket] failed to demarshalled event packet, ch: [%s] ",
                     ChannelIdToString(packet->channel).get());
        return nullptr;
    }
    return std::make_shared<EventData>(type, packet->channel,
                                       PacketTime(packet->pkt_time.seconds, packet->pkt_time.microseconds), record);
}

// ---- closing -----------------------------------------------------------------------------------

int32_t DescribeSource::stop()
{
    if (!m_client) {
        SOURCE_ERROR(m_log, "[DescribeSource::stop] sclient is null");
        return RET_FAILED;
    }
    try {
        const char s = m_client->state();
        // With nothing streaming there is nothing to stop; RET_OK lets a caller that stops first
        // carry on.
        if (s == 'C' || s == 'I') {
            SOURCE_WARN(m_log, "[DescribeSource::stop] unexpected state : %d", s);
            return RET_OK;
        }
        const WQSP2Client::Result r = m_client->stop(&m_requestTimeout);
        if (Succeeded(r))
            return RET_OK;
        SOURCE_ERROR(m_log, "[DescribeSource::stop] wqsp stop() failed, ret: [%s]", StatusCodeToText(r.status).get());
        return RET_FAILED;
    } catch (BaseException& e) {
        logException("stop", "catches", e, __LINE__);
        // The client is gone after this, so a caller must not use m_client unless stop() returned
        // RET_OK.
        return onIOError();
    }
}

int32_t DescribeSource::disconnect()
{
    if (!m_client) {
        SOURCE_ERROR(m_log, "[DescribeSource::disconnect] sclient is null");
        return RET_FAILED;
    }
    try {
        const char s = m_client->state();
        if (s == 'I')
            return RET_OK;
        if (Streaming(s)) {
            // A failed stop ends the attempt before the close. The client is then still held if
            // the recorder refused, or already dropped if stop() caught an exception.
            if (stop() != RET_OK) {
                SOURCE_ERROR(m_log, "[DescribeSource::disconnect] stop() failed");
                return RET_FAILED;
            }
            SOURCE_INFO(m_log, "[DescribeSource::disconnect] stop() successfully");
        }
        // An event stream is closed without a stop request.
        if (!m_client->close()) {
            SOURCE_ERROR(m_log, "[DescribeSource::disconnect] disconnect() failed");
            return RET_FAILED;
        }
        SOURCE_INFO(m_log, "[DescribeSource::disconnect] disconnect() successfully");
        // Dropped only once the close has succeeded. A second disconnect() then finds no client
        // and returns RET_FAILED, while one in state 'I' returns RET_OK and keeps the client.
        m_client.reset();
        return RET_OK;
    } catch (BaseException& e) {
        logException("disconnect", "catches", e, __LINE__);
        return RET_FAILED;
    }
}

// Returns RET_IOERROR on every path, so a catch block can return its result directly.
int32_t DescribeSource::onIOError()
{
    if (!m_client) {
        SOURCE_ERROR(m_log, "[DescribeSource::onIOError] sclient is null");
        return RET_IOERROR;
    }
    try {
        // The close has its own try block because it may throw on a broken connection, and this
        // already runs inside a caller's catch block.
        if (!m_client->close())
            SOURCE_ERROR(m_log, "[DescribeSource::onIOError] streaming client disconnect error");
    } catch (BaseException& e) {
        SOURCE_ERROR(m_log, "[DescribeSource::onIOError] catches exception: [%s],", e.what());
        e.AddLocation(__FILE__, __LINE__);
    }
    // Done whether or not the close worked, so that no later call uses the broken session;
    // connect() builds a new client.
    m_client.reset();
    return RET_IOERROR;
}

} // namespace wq
