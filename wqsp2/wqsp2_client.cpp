#include "wqsp2/wqsp2_client.h"

#include <cstring>
#include <exception>

#include <ace/INET_Addr.h>
#include <log4cpp/Category.hh>

#include "wqsp2/wqcp2_req_message.h"
#include "wqsp2/wqcp2_resp_message.h"
#include "wqsp2/wqsp2_cli_handler.h"
#include "wqsp2/wqsp2_client_internal.h"
#include "wqsp2/wqsp2_stream_message.h"
#include "xutil/exception.h"
#include "xutil/logging.h"
#include "xutil/wq_init_guard.h"

namespace wq {

namespace {

constexpr uint32_t kClientWarn = 0x040300A0;
constexpr uint32_t kInfo = 0x040300B0;

template <typename T>
boost::shared_ptr<T> MakeRequest()
{
    return boost::shared_ptr<T>(new T());
}

/** The five stream flags that every stream-start request carries. */
template <typename Request>
void SetStreamFlags(Request& request, bool audio, bool videoKeyframe, bool videoSubframe, bool alarm, bool event)
{
    request.with_audio_packet = audio;
    request.with_video_keyframe = videoKeyframe;
    request.with_video_subframe = videoSubframe;
    request.with_alarm_packet = alarm;
    request.with_event_packet = event;
}

} // namespace

#define CLOG(...) WQ_LOG(m_log, 400, kClientWarn, __VA_ARGS__)

WQSP2ClientPtr CreateWQSP2Client()
{
    return CreateWQSP2Client(nullptr);
}

WQSP2ClientPtr CreateWQSP2Client(const Clock* clock)
{
    return WQSP2ClientPtr(std::make_unique<WQSP2Client>(clock).release(), [](WQSP2Client* client) {
        std::unique_ptr<WQSP2Client> owned(client);
        try {
            owned->release();
        } catch (const BaseException& e) {
            e.Report(__FILE__, __LINE__, &ClientCategory());
        } catch (const std::exception& e) {
            WQ_LOG(ClientCategory(), 400, wqsp2::kCaughtCode, "caught std::exception: %s.", e.what());
        }
    });
}

WQSP2Client::WQSP2Client(const Clock* clock)
    : m_log(ClientCategory()),
      m_clock(clock ? *clock : SystemClock()),
      m_session(1, clock),
      m_earliestDataTime(m_clock.Now()),
      m_frames(std::make_unique<WQSP2FrameQueue>())
{
}

void WQSP2Client::setFrameLimits(const WQSP2FrameQueue::Limits& limits)
{
    m_frames = std::make_unique<WQSP2FrameQueue>(limits);
}

WQSP2Client::~WQSP2Client() = default;

void WQSP2Client::release()
{
    // A recorder that never answers must not hold the release: each answer is waited for at
    // most the release limit.
    const TimeValue limit = m_releaseLimit;
    switch (m_state.load()) {
    case 'S':
        resume(&limit);
        [[fallthrough]];
    case 'L':
    case 'B':
    case 'E':
        if (m_state.load() != 'C' && m_state.load() != 'I')
            stop(&limit);
        [[fallthrough]];
    case 'C':
        close();
        break;
    default:
        break;
    }
}

void WQSP2Client::checkChannel(const Channel::retval& channel)
{
    if (channel.number < 1 || channel.number > 100000)
        WQ_THROW(InvalidArgumentException);
}

void WQSP2Client::requireState(const char* allowed) const
{
    if (!std::strchr(allowed, m_state.load()))
        WQ_THROW(CallingSequenceException);
}

bool WQSP2Client::connect(const ACE_INET_Addr& address, const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    const bool connected = m_session.connect(address, limit);
    m_state = connected ? 'C' : 'I';
    return connected;
    WQSP2_CLIENT_CATCH
}

bool WQSP2Client::close()
{
    WQSP2_CLIENT_TRY
    const bool result = m_session.close();
    m_authenticated = false;
    m_nonceLength = 0;
    m_nonce.reset();
    m_responses.clear();
    m_responseOrder.clear();
    m_frames->clear();
    // Queries cannot complete on a closed connection; their counts would never reach zero.
    m_sliceCounts.clear();
    m_currentGop = DefaultGOPHeader();
    m_state = 'I';
    return result;
    WQSP2_CLIENT_CATCH
}

template <typename Response, typename Request>
boost::shared_ptr<Response> WQSP2Client::exchange(const boost::shared_ptr<Request>& request,
                                                  const TimeValue* limit, bool streamStart, std::string* tid)
{
    const auto [delivered, id] = m_session.deliver(request);
    if (!delivered) {
        CLOG("failed to deliver request message.");
        return {};
    }
    if (streamStart)
        m_frames->clear();
    boost::shared_ptr<WQCP2RespMessage> response;
    const int got = receiveResponse(id, response, limit);
    if (got < 0) {
        CLOG("failed to receive generic response message.");
        return {};
    }
    if (got == 0) {
        CLOG("timeout happened when receiving generic response message.");
        return {};
    }
    boost::shared_ptr<Response> typed = boost::dynamic_pointer_cast<Response>(response);
    if (!typed || !typed->is_valid()) {
        CLOG("received invalid response message.");
        return {};
    }
    if (tid)
        *tid = id;
    return typed;
}

// ---- describe and authentication ---------------------------------------------------------------

WQSP2Client::Result WQSP2Client::describe(const std::vector<Channel::retval>& channels,
                                          DescribeSummaryRecord* summary,
                                          std::vector<DescribeChannelRecord>* descriptions,
                                          const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    if (channels.empty())
        WQ_THROW(InvalidArgumentException);
    auto request = MakeRequest<WQCP2DescribeReqMessage>();
    request->add_channels(channels);
    auto response = exchange<WQCP2DescribeRespMessage>(request, limit, false);
    if (!response)
        return {};
    if (summary)
        *summary = response->get_summary();
    if (descriptions)
        *descriptions = response->get_channels();
    m_nonce = response->get_nonce(m_nonceLength);
    m_descriptions = response->get_channels();
    m_earliestDataTime = response->get_summary().earliest_data_time;
    return {true, response->status_code};
    WQSP2_CLIENT_CATCH
}

WQSP2Client::Result WQSP2Client::describe(const Channel::retval& channel, DescribeSummaryRecord* summary,
                                          std::vector<DescribeChannelRecord>* descriptions,
                                          const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    checkChannel(channel);
    return describe(std::vector<Channel::retval>{channel}, summary, descriptions, limit);
    WQSP2_CLIENT_CATCH
}

WQSP2Client::Result WQSP2Client::auth(const std::string& user, const std::string& password,
                                      const TimeValue* limit, bool alreadyDigested)
{
    WQSP2_CLIENT_TRY
    if (user.empty() || password.empty())
        WQ_THROW(InvalidArgumentException);
    if (!m_nonce || m_nonceLength == 0) {
        const Result described = describe(wqsp2::kHighestChannel, nullptr, nullptr, limit);
        if (!described.ok || described.status != wqsp2::kStatusOk)
            return described;
        if (!m_nonce || m_nonceLength == 0)
            return {};
    }
    auto request = MakeRequest<WQCP2AuthReqMessage>();
    request->user = user;
    // The digest text stays in this request only; it is never logged and never travels.
    if (alreadyDigested) {
        request->password = password;
    } else {
        const SharedText digest = Sha1HexDigest(password);
        request->password = digest ? digest.get() : "";
    }
    request->set_nonce(m_nonce.get(), m_nonceLength);
    auto response = exchange<WQCP2AuthRespMessage>(request, limit, false);
    if (!response)
        return {};
    m_authenticated = response->status_code == wqsp2::kStatusOk;
    return {true, response->status_code};
    WQSP2_CLIENT_CATCH
}

WQSP2Client::Result WQSP2Client::queryAuth(WQCP2QueryAuthRespMessage::AuthorizationList& authorizations,
                                           const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    if (!m_authenticated)
        return {false, wqsp2::kStatusUnauthorized};
    auto response = exchange<WQCP2QueryAuthRespMessage>(MakeRequest<WQCP2QueryAuthReqMessage>(), limit, false);
    if (!response)
        return {};
    authorizations = response->get_authorizations();
    return {true, response->status_code};
    WQSP2_CLIENT_CATCH
}

WQSP2Client::Result WQSP2Client::queryPTZPreset(const Channel::retval& channel,
                                                WQCP2QueryPTZPresetRespMessage::PointList& points,
                                                const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    if (!m_authenticated)
        return {false, wqsp2::kStatusUnauthorized};
    checkChannel(channel);
    auto request = MakeRequest<WQCP2QueryPTZPresetReqMessage>();
    request->add_channel(channel);
    auto response = exchange<WQCP2QueryPTZPresetRespMessage>(request, limit, false);
    if (!response)
        return {};
    points.clear();
    response->get_points(request->channels.front(), points);
    return {true, response->status_code};
    WQSP2_CLIENT_CATCH
}

// ---- streams -----------------------------------------------------------------------------------

WQSP2Client::StreamResult WQSP2Client::playlive(const Channel::retval& channel, bool withCachedKeyframe,
                                                bool withAudio, bool withVideoKeyframe, bool withVideoSubframe,
                                                bool withAlarm, bool withEvent, const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    if (!m_authenticated)
        return {false, wqsp2::kStatusUnauthorized, {}};
    requireState("C");
    checkChannel(channel);
    auto request = MakeRequest<WQCP2PlayliveReqMessage>();
    request->channel = channel;
    request->expected_fps = 30;
    request->with_cached_keyframe = withCachedKeyframe;
    SetStreamFlags(*request, withAudio, withVideoKeyframe, withVideoSubframe, withAlarm, withEvent);
    std::string tid;
    auto response = exchange<WQCP2PlayliveRespMessage>(request, limit, true, &tid);
    if (!response)
        return {};
    if (response->status_code == wqsp2::kStatusOk)
        m_state = 'L';
    else
        CLOG("can't play live data well.");
    return {true, response->status_code, tid};
    WQSP2_CLIENT_CATCH
}

WQSP2Client::StreamResult WQSP2Client::playback(const Channel::retval& channel, const TimeValue& seek,
                                                char direction, uint8_t speed, bool withAudio,
                                                bool withVideoKeyframe, bool withVideoSubframe, bool withAlarm,
                                                bool withEvent, const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    if (!m_authenticated)
        return {false, wqsp2::kStatusUnauthorized, {}};
    requireState("C");
    checkChannel(channel);
    auto request = MakeRequest<WQCP2PlaybackReqMessage>();
    request->SetSingleChannel(channel);
    request->seek_tv = seek;
    request->direction = direction;
    request->speed = speed;
    request->expected_fps = 30;
    SetStreamFlags(*request, withAudio, withVideoKeyframe, withVideoSubframe, withAlarm, withEvent);
    std::string tid;
    auto response = exchange<WQCP2PlaybackRespMessage>(request, limit, true, &tid);
    if (!response)
        return {};
    if (response->status_code == wqsp2::kStatusOk)
        m_state = 'B';
    else
        WQ_LOG(m_log, 600, kInfo, "seek no data.");
    return {true, response->status_code, tid};
    WQSP2_CLIENT_CATCH
}

WQSP2Client::StreamResult WQSP2Client::playevent(const std::vector<Channel::retval>& channels,
                                                 const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    if (!m_authenticated)
        return {false, wqsp2::kStatusUnauthorized, {}};
    requireState("C");
    auto request = MakeRequest<WQCP2PlayeventReqMessage>();
    request->channels = channels;
    std::string tid;
    auto response = exchange<WQCP2PlayeventRespMessage>(request, limit, true, &tid);
    if (!response)
        return {};
    if (response->status_code == wqsp2::kStatusOk)
        m_state = 'E';
    else
        CLOG("can't play live data well.");
    return {true, response->status_code, tid};
    WQSP2_CLIENT_CATCH
}

WQSP2Client::StreamResult WQSP2Client::playevent(const TimeValue* limit)
{
    return playevent(std::vector<Channel::retval>(), limit);
}

WQSP2Client::StreamResult WQSP2Client::exportClip(const Channel::retval& channel, const TimeValue& begin,
                                                  const TimeValue& end, bool withAudio, bool withVideoKeyframe,
                                                  bool withVideoSubframe, bool withAlarm, bool withEvent,
                                                  const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    if (!m_authenticated)
        return {false, wqsp2::kStatusUnauthorized, {}};
    requireState("C");
    checkChannel(channel);
    auto request = MakeRequest<WQCP2ExportReqMessage>();
    request->SetSingleChannel(channel);
    request->begin_time = begin;
    request->end_time = end;
    SetStreamFlags(*request, withAudio, withVideoKeyframe, withVideoSubframe, withAlarm, withEvent);
    std::string tid;
    auto response = exchange<WQCP2ExportRespMessage>(request, limit, true, &tid);
    if (!response)
        return {};
    if (response->status_code == wqsp2::kStatusOk)
        m_state = 'B';
    else
        WQ_LOG(m_log, 600, kInfo, "seek no data.");
    return {true, response->status_code, tid};
    WQSP2_CLIENT_CATCH
}

template <typename Request, typename Response>
WQSP2Client::Result WQSP2Client::changeStream(const char* from, char to, const char* refused,
                                              const TimeValue* limit)
{
    if (!m_authenticated)
        return {false, wqsp2::kStatusUnauthorized};
    requireState(from);
    auto response = exchange<Response>(MakeRequest<Request>(), limit, false);
    if (!response)
        return {};
    if (response->status_code == wqsp2::kStatusOk)
        m_state = to;
    else
        CLOG("%s", refused);
    return {true, response->status_code};
}

WQSP2Client::Result WQSP2Client::pause(const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    return changeStream<WQCP2PauseReqMessage, WQCP2PauseRespMessage>("B", 'S',
                                                                     "can't suspend the video streaming well.", limit);
    WQSP2_CLIENT_CATCH
}

WQSP2Client::Result WQSP2Client::resume(const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    return changeStream<WQCP2ResumeReqMessage, WQCP2ResumeRespMessage>("S", 'B',
                                                                       "can't resume the video streaming well.", limit);
    WQSP2_CLIENT_CATCH
}

WQSP2Client::Result WQSP2Client::stop(const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    if (!m_authenticated)
        return {false, wqsp2::kStatusUnauthorized};
    requireState("LBES");
    auto response = exchange<WQCP2StopRespMessage>(MakeRequest<WQCP2StopReqMessage>(), limit, false);
    if (!response)
        return {};
    m_state = 'C';
    return {true, response->status_code};
    WQSP2_CLIENT_CATCH
}

// ---- log entries and controls ------------------------------------------------------------------

template <typename Request, typename Response>
WQSP2Client::Result WQSP2Client::logEntry(const Channel::retval& channel, const TimeValue& time,
                                          const TimeValue* limit)
{
    if (!m_authenticated)
        return {false, wqsp2::kStatusUnauthorized};
    checkChannel(channel);
    auto request = MakeRequest<Request>();
    request->SetSingleChannel(channel);
    request->time = time;
    auto response = exchange<Response>(request, limit, false);
    return response ? Result{true, response->status_code} : Result{};
}

WQSP2Client::Result WQSP2Client::logPlayback(const Channel::retval& channel, const TimeValue& time,
                                             const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    return logEntry<WQCP2LogPlaybackReqMessage, WQCP2LogPlaybackRespMessage>(channel, time, limit);
    WQSP2_CLIENT_CATCH
}

WQSP2Client::Result WQSP2Client::logSnapshot(const Channel::retval& channel, const TimeValue& time,
                                             const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    return logEntry<WQCP2LogSnapshotReqMessage, WQCP2LogSnapshotRespMessage>(channel, time, limit);
    WQSP2_CLIENT_CATCH
}

#define WQSP2_CONTROL(Request, ...)                                                                \
    WQSP2_CLIENT_TRY                                                                               \
    if (!m_authenticated)                                                                          \
        return {false, wqsp2::kStatusUnauthorized};                                                \
    checkChannel(channel);                                                                         \
    auto request = MakeRequest<Request>();                                                         \
    request->SetSingleChannel(channel);                                                            \
    __VA_ARGS__;                                                                                   \
    auto response = exchange<WQCP2ControlRespMessage>(request, limit, false);                      \
    return response ? Result{true, response->status_code} : Result{};                              \
    WQSP2_CLIENT_CATCH

WQSP2Client::Result WQSP2Client::controlSavePreset(const Channel::retval& channel, int32_t point,
                                                   const std::string& name, const TimeValue* limit)
{
    WQSP2_CONTROL(WQCP2ControlSavePresetReqMessage, request->point = point; request->name = name)
}

WQSP2Client::Result WQSP2Client::controlCallPreset(const Channel::retval& channel, int32_t point,
                                                   const TimeValue* limit)
{
    WQSP2_CONTROL(WQCP2ControlCallPresetReqMessage, request->point = point)
}

WQSP2Client::Result WQSP2Client::controlMovePTZ(const Channel::retval& channel, int16_t pan, int16_t tilt,
                                                int16_t zoom, const TimeValue* limit)
{
    WQSP2_CONTROL(WQCP2ControlMovePTZReqMessage, request->pan = pan; request->tilt = tilt; request->zoom = zoom)
}

WQSP2Client::Result WQSP2Client::controlMoveCenterPTZ(const Channel::retval& channel, int32_t x, int32_t y,
                                                      int32_t width, int32_t height, const TimeValue* limit)
{
    WQSP2_CONTROL(WQCP2ControlMoveCenterPTZReqMessage, request->x = x; request->y = y; request->width = width;
                  request->height = height)
}

WQSP2Client::Result WQSP2Client::controlManualRecord(const Channel::retval& channel, const TimeValue& duration,
                                                     const TimeValue* limit)
{
    WQSP2_CONTROL(WQCP2ControlManualRecordReqMessage, request->duration = duration)
}

WQSP2Client::Result WQSP2Client::controlChangeSWindow(const Channel::retval& channel, uint32_t xpos,
                                                      uint32_t ypos, uint32_t width, uint32_t height,
                                                      const TimeValue* limit)
{
    WQSP2_CONTROL(WQCP2ControlChangeSWindowReqMessage, request->xpos = xpos; request->ypos = ypos;
                  request->width = width; request->height = height)
}

#undef WQSP2_CONTROL

// ---- receiving ---------------------------------------------------------------------------------

void WQSP2Client::storeResponse(const boost::shared_ptr<WQCP2RespMessage>& response)
{
    if (m_responses.count(response->tid))
        return; // a duplicate of a response still held
    if (m_responses.size() >= kMaxStoredResponses) {
        CLOG("too many responses nobody waits for; the oldest is dropped.");
        m_responses.erase(m_responseOrder.front());
        m_responseOrder.pop_front();
    }
    m_responses.emplace(response->tid, response);
    m_responseOrder.push_back(response->tid);
}

void WQSP2Client::appendFrame(AVAFElementPtr frame)
{
    m_frames->push(std::move(frame));
}

bool WQSP2Client::fetch(const std::string& wanted, bool stopAtFrame, const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    TimeValue remaining = limit ? *limit : TimeValue::latest;
    TimeValueCountdown countdown(&remaining, m_clock);
    // A zero limit still takes what has already arrived, without waiting for more.
    for (bool first = true;; first = false) {
        countdown.stop();
        if (!first && remaining <= TimeValue())
            break;
        const TimeValue wait = remaining;
        countdown.start();
        const DequeueResult got = m_session.receive(&wait);
        if (got.first < 0)
            return false;
        if (!got.second)
            break;
        const boost::shared_ptr<WQCP2RespMessage>& message = got.second;
        switch (message->msg_type) {
        case wqsp2::kVideoHeader: {
            auto header = boost::static_pointer_cast<WQRP2VHeaderMessage>(message);
            m_currentGop = header->toGOPHeader();
            appendFrame(std::make_shared<AVAFGOPHeader>(m_currentGop));
            continue; // a header alone does not end a wait for frames
        }
        case wqsp2::kPacket:
            appendFrame(boost::static_pointer_cast<WQRP2PacketMessage>(message)->packet);
            break;
        case wqsp2::kStreamCode:
            appendFrame(boost::static_pointer_cast<WQSP2StreamCodeMessage>(message)->toNotificationPacket());
            break;
        case wqsp2::kSynchToken:
            break;
        default:
            if (appendQueryResult(message))
                break;
            if (message->msg_type >= wqsp2::kVideoHeader)
                break; // another stream type: dropped
            storeResponse(message);
            if (!wanted.empty() && message->tid == wanted)
                return true;
            continue;
        }
        if (stopAtFrame && !m_frames->empty())
            break;
    }
    return true;
    WQSP2_CLIENT_CATCH
}

int WQSP2Client::receiveResponse(const std::string& tid, boost::shared_ptr<WQCP2RespMessage>& out,
                                 const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    if (tid.empty())
        WQ_THROW(InvalidArgumentException);
    if (!fetch(tid, false, limit))
        return -1;
    auto found = m_responses.find(tid);
    if (found == m_responses.end())
        return 0;
    out = found->second;
    m_responses.erase(found);
    m_responseOrder.remove(tid);
    return 1;
    WQSP2_CLIENT_CATCH
}

int WQSP2Client::fetchFrames(const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    if (!fetch(std::string(), true, limit))
        return -1;
    return m_frames->empty() ? 0 : 1;
    WQSP2_CLIENT_CATCH
}

bool WQSP2Client::readFrame(AVAFElementPtr& frame, const TimeValue* limit)
{
    WQSP2_CLIENT_TRY
    if (!m_authenticated)
        return false;
    expireQueries();
    if (m_frames->empty()) {
        const int got = fetchFrames(limit);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
    }
    if (!m_frames->pop(frame))
        return true;
    bookkeepQuery(frame);
    return true;
    WQSP2_CLIENT_CATCH
}

bool WQSP2Client::hasFrame()
{
    WQSP2_CLIENT_TRY
    return !m_frames->empty() || !m_responses.empty() || m_session.pendingCount() > 0;
    WQSP2_CLIENT_CATCH
}

bool WQSP2Client::hasPacket()
{
    WQSP2_CLIENT_TRY
    // A late answer (held for nobody, or still in the session's queue) is no packet: a reader
    // that took it for one would wait its whole read limit for a frame that is not coming.
    // A take without waiting stops after a message that is no frame; the rest is looked at too.
    const TimeValue zero;
    while (m_frames->empty() && m_session.pendingCount() > 0)
        if (fetchFrames(&zero) < 0)
            return true;
    return !m_frames->empty();
    WQSP2_CLIENT_CATCH
}

} // namespace wq
