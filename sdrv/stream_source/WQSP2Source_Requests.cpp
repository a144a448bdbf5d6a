// The network source's requests besides streaming, sent on the source's session: the channel's
// status, searches, PTZ presets, camera controls, export and the two audit logs. None of them
// changes the source's state or drops the session; a failure is logged and reported as false.

#include "sdrv/stream_source/WQSP2Source.h"

#include "sdrv/stream_source/SourceLog.h"
#include "wqsp2/wqcp2_describe_resp.h"
#include "wqsp2/wqsp2_client.h"
#include "xutil/exception.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <limits>

namespace wq {

namespace {

// Accepted and search compare the reply's status with this value; exportClip does not look at it.
constexpr int16_t kRequestStatusOk = 200;
// These are separate bits, and each search below passes a single one of them as the type.
constexpr uint32_t kQueryClips = 1;
constexpr uint32_t kQueryAlarms = 2;
constexpr uint32_t kQueryEvents = 4;

// Two conditions must hold: the client's call came through and the recorder answered with the
// accepting status. A reply with any other status is a failure here, which is stricter than the
// test in exportClip.
bool Accepted(const WQSP2Client::Result& r)
{
    return r.ok && r.status == kRequestStatusOk;
}

// Because the conversion can throw, it has to run inside a try. The callers below convert in the
// function they hand to request, or in auditLog's own try, so an impossible time ends as false and
// nothing is sent.
TimeValue ToTime(double seconds)
{
    TimeValue t;
    t.SetSeconds(seconds); // throws for a time outside the protocol's range
    return t;
}

// Limits a value to the 16-bit range instead of cutting off its upper bits. For example, 40000
// becomes 32767, where a bare cast would give -25536 and turn the movement round.
int16_t Clamp16(int32_t value)
{
    return static_cast<int16_t>(
        std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

} // namespace

// The operation name serves the log line alone. An ended connection is noted as information, not
// as an error, and the caller then returns false without calling the client.
bool WQSP2Source::connectionLasts(const char* operation)
{
    // The session of a recorder that went away stays until the operator reconnects; a request
    // handed to it would only be refused by the client. Nothing is lost that could be sent.
    if (isConnected())
        return true;
    SOURCE_INFO(m_log, "[WQSP2Source::%s] not sent: the connection has ended, ch: [%s]", operation, ch());
    return false;
}

// Runs the guards in a fixed order, then the send function: the session pointer is tested first
// because the send function receives the dereferenced session. The two texts come ready made,
// since the wording differs between operations. A BaseException from the send function is logged
// and becomes false; an exception of another type passes through to the caller.
template <typename Send>
bool WQSP2Source::request(const char* operation, const char* nullText, const char* initText, Send send)
{
    if (!m_session) {
        SOURCE_ERROR(m_log, "%s", nullText);
        return false;
    }
    if (sessionState() == 'I') {
        SOURCE_ERROR(m_log, "%s", initText);
        return false;
    }
    if (!connectionLasts(operation))
        return false;
    try {
        return send(*m_session);
    } catch (BaseException& e) {
        logException(operation, e, __LINE__);
        return false;
    }
}

// Expands to the first three arguments of request. WQSP2_REQUEST(exportClip) gives "exportClip",
// "[WQSP2Source::exportClip] sclient is null" and "[WQSP2Source::exportClip] state is INIT", so
// the operation must be written as a bare name and not as a string.
#define WQSP2_REQUEST(op) #op, "[WQSP2Source::" #op "] sclient is null", "[WQSP2Source::" #op "] state is INIT"

// Neither queue is touched, and the answer is true even without a session.
bool WQSP2Source::queryTimeline(CmfRecQueue&, AmfRecQueue&)
{
    return true; // a recorder's time line comes from the describe side
}

// On failure the outputs may be half written: clock is assigned before the number of records is
// checked, while channelRecord and m_liveCodecs change only when everything has succeeded. Callers
// should therefore use clock only after true.
bool WQSP2Source::queryStatus(TimeFields& clock, DescribeChannelRecord& channelRecord)
{
    return request(WQSP2_REQUEST(queryStatus), [&](WQSP2Client& client) {
        DescribeSummaryRecord summary;
        // The summary goes into the call with this machine's UTC time filled in, and the same
        // field is read back below as the recorder's clock.
        summary.time = TimeValue::Now().ToUtcFields();
        std::vector<DescribeChannelRecord> records;
        if (!Accepted(client.describe(m_params.channel, &summary, &records, &m_describeTimeout))) {
            SOURCE_WARN(m_log, "[WQSP2Source::queryStatus] describe failed, server time is NULL, ch: [%s]", ch());
            return false;
        }
        clock = summary.time;
        if (clock == TimeFields{}) {
            SOURCE_ERROR(m_log, "[WQSP2Source::queryStatus] describe successfully but server time is NULL, ch: [%s]",
                         ch());
            // Thrown inside the try of request, so it takes the same way out as an exception
            // raised by the client.
            WQ_THROW(InvalidArgumentException);
        }
        // One channel was asked for, so exactly one record must come back; none or several count
        // as a failed describe.
        if (records.size() != 1) {
            SOURCE_WARN(m_log, "[WQSP2Source::queryStatus] describe failed, ch: [%s]", ch());
            return false;
        }
        channelRecord = records.front();
        // Remembered for controlMoveCenterPTZ, which picks its target channel by these bits.
        m_liveCodecs = channelRecord.live_codecs;
        return true;
    });
}

// The common body of the three searches. True means that the recorder accepted the search; nothing
// that was found comes back through this call. Any order other than 0 is passed on as true.
bool WQSP2Source::search(const char* operation, double begin, double end, int32_t order, uint32_t type)
{
    // The alarm and event searches write their guard lines with a comma after the operation.
    const bool comma = type != kQueryClips;
    // For queryClip the guard line reads "[WQSP2Source::queryClip] sclient is null", for
    // queryAlarm "[WQSP2Source::queryAlarm], sclient is null".
    const std::string prefix = std::string("[WQSP2Source::") + operation + "]" + (comma ? ", " : " ");
    // The joined strings are temporaries that live until this whole expression ends, which is
    // after request has returned. The pointers are valid for that long and must not be kept beyond
    // it.
    return request(operation, (prefix + "sclient is null").c_str(), (prefix + "state is INIT").c_str(),
                   [&](WQSP2Client& client) {
                       const WQSP2Client::StreamResult r =
                           client.query(m_params.channel, ToTime(begin), ToTime(end), order != 0, type, &m_requestTimeout);
                       // The same test as Accepted, written out because query returns a
                       // StreamResult and not a Result.
                       if (r.ok && r.status == kRequestStatusOk)
                           return true;
                       SOURCE_ERROR(m_log, "[WQSP2Source::%s] failed, ret: [%s], ch: [%s]", operation,
                                    StatusCodeToText(r.status).get(), ch());
                       return false;
                   });
}

bool WQSP2Source::queryClip(double begin, double end, int32_t order)
{
    return search("queryClip", begin, end, order, kQueryClips);
}

bool WQSP2Source::queryAlarm(double begin, double end, int32_t order)
{
    return search("queryAlarm", begin, end, order, kQueryAlarms);
}

bool WQSP2Source::queryEvent(double begin, double end, int32_t order)
{
    return search("queryEvent", begin, end, order, kQueryEvents);
}

// The caller's list is replaced only after an accepted reply, so a failure leaves the earlier
// presets in place. Empty entries in the reply are skipped, and the list can be shorter than the
// reply.
bool WQSP2Source::queryPTZPreset(PtzPresetList& presets)
{
    return request(WQSP2_REQUEST(queryPTZPreset), [&](WQSP2Client& client) {
        WQCP2QueryPTZPresetRespMessage::PointList points;
        // The query goes to the channel number with 0 as the second part, whereas saving and
        // calling a preset use m_params.channel as it is.
        if (!Accepted(client.queryPTZPreset(MakeChannel(m_params.channel.number, 0), points, &m_describeTimeout))) {
            SOURCE_WARN(m_log, "[WQSP2Source::queryPTZPreset] queryPTZPreset failed: [%s]", ch());
            return false;
        }
        presets.clear();
        for (const auto& point : points)
            if (point)
                presets.push_back({point->id, point->name});
        return true;
    });
}

bool WQSP2Source::controlSavePreset(int32_t point, const std::string& name)
{
    return request(WQSP2_REQUEST(controlSavePreset), [&](WQSP2Client& client) {
        if (Accepted(client.controlSavePreset(m_params.channel, point, name, &m_requestTimeout)))
            return true;
        SOURCE_WARN(m_log, "[WQSP2Source::controlSavePreset] controlSavePreset failed, ch: [%s]", ch());
        return false;
    });
}

bool WQSP2Source::controlCallPreset(int32_t point)
{
    return request(WQSP2_REQUEST(controlCallPreset), [&](WQSP2Client& client) {
        if (Accepted(client.controlCallPreset(m_params.channel, point, &m_requestTimeout)))
            return true;
        SOURCE_WARN(m_log, "[WQSP2Source::controlCallPreset] controlCallPreset failed, ch: [%s]", ch());
        return false;
    });
}

bool WQSP2Source::controlMovePTZ(int32_t pan, int32_t tilt, int32_t zoom)
{
    return request(WQSP2_REQUEST(controlMovePTZ), [&](WQSP2Client& client) {
        // A value too large for 16 bits becomes the limit on its own side, so the camera still
        // moves in the direction asked for.
        if (Accepted(client.controlMovePTZ(m_params.channel, Clamp16(pan), Clamp16(tilt), Clamp16(zoom),
                                           &m_requestTimeout)))
            return true;
        SOURCE_WARN(m_log, "[WQSP2Source::controlMovePTZ] failed, ch:[%s]", ch());
        return false;
    });
}

bool WQSP2Source::controlMoveCenterPTZ(int32_t x, int32_t y, int32_t imageWidth, int32_t imageHeight)
{
    return request(WQSP2_REQUEST(controlMoveCenterPTZ), [&](WQSP2Client& client) {
        // The main channel of a camera that streams Motion JPEG or MPEG-4 besides H.264 is
        // steered through the sub-stream of that codec.
        Channel::retval target = m_params.channel;
        // The target is a copy, so m_params.channel keeps its value for later requests. Bit 2 is
        // tested before bit 4: with both set, as in 6, sub 21 is chosen. With neither set, for
        // channel number 0, or when a sub is already given, the target stays unchanged.
        if (target.sub == 0 && target.number != 0) {
            if (m_liveCodecs & 2)
                target.sub = 21;
            else if (m_liveCodecs & 4)
                target.sub = 22;
        }
        // The request's own wait would be unbounded; the request time-out bounds it.
        if (Accepted(client.controlMoveCenterPTZ(target, x, y, imageWidth, imageHeight, &m_requestTimeout)))
            return true;
        SOURCE_WARN(m_log, "[WQSP2Source::controlMoveCenterPTZ] failed, ch:[%s]", ch());
        return false;
    });
}

bool WQSP2Source::controlManualRecord(double duration)
{
    return request(WQSP2_REQUEST(controlManualRecord), [&](WQSP2Client& client) {
        // The duration is given in seconds and goes through ToTime, so one outside the protocol's
        // range is reported as false before anything is sent.
        if (Accepted(client.controlManualRecord(m_params.channel, ToTime(duration), &m_requestTimeout)))
            return true;
        SOURCE_WARN(m_log, "[WQSP2Source::controlManualRecord] sclient.controlManualRecord failed, ch: [%s]", ch());
        return false;
    });
}

bool WQSP2Source::controlChangeSWindow(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return request(WQSP2_REQUEST(controlChangeSWindow), [&](WQSP2Client& client) {
        if (Accepted(client.controlChangeSWindow(m_params.channel, static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                                                 static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                                 &m_requestTimeout)))
            return true;
        SOURCE_WARN(m_log, "[WQSP2Source::controlChangeSWindow] controlChangeSWindow failed, ch: [%s]", ch());
        return false;
    });
}

bool WQSP2Source::exportClip(const TimeValue& begin, const TimeValue& end)
{
    return request(WQSP2_REQUEST(exportClip), [&](WQSP2Client& client) {
        const WQSP2Client::StreamResult r = client.exportClip(m_params.channel, begin, end, m_withAudio,
                                                              m_withVideoKeyframes, true, m_withAlarms, m_withEvents,
                                                              &m_requestTimeout);
        if (r.ok)
            return true; // any status: the recorder answered
        SOURCE_WARN(m_log, "[WQSP2Source::exportClip] exportClip failed, wqsp_client error_code: [%d], ch: [%s]",
                    r.status, ch());
        return false;
    });
}

// Has its own guards instead of using request, because its log lines differ: the state text is
// another one, and the exception line also carries the seek time. The separator stands right after
// the bracket, so ", " gives "[WQSP2Source::logPlayback], sclient is null". A refused reply and a
// caught exception both run on to the final return.
bool WQSP2Source::auditLog(const char* operation, const char* separator, double seekTime, bool playback)
{
    if (!m_session) {
        SOURCE_ERROR(m_log, "[WQSP2Source::%s]%ssclient is null", operation, separator);
        return false;
    }
    if (sessionState() == 'I') {
        SOURCE_ERROR(m_log, "[WQSP2Source::%s]%sillegal state: INIT", operation, separator);
        return false;
    }
    if (!connectionLasts(operation))
        return false;
    try {
        const TimeValue time = ToTime(seekTime);
        const WQSP2Client::Result r = playback ? m_session->logPlayback(m_params.channel, time, &m_requestTimeout)
                                               : m_session->logSnapshot(m_params.channel, time, &m_requestTimeout);
        if (Accepted(r))
            return true;
        SOURCE_ERROR(m_log, "[WQSP2Source::%s] %s failed: [%s], seekTime: [%lf], ret: %d [%s]", operation, operation,
                     ch(), seekTime, r.status, StatusCodeToText(r.status).get());
    } catch (BaseException& e) {
        SOURCE_ERROR(m_log, "[WQSP2Source::%s] catches exception: [%s], ch: [%s], seekTime: [%lf]", operation, e.what(),
                     ch(), seekTime);
        e.AddLocation(__FILE__, __LINE__);
    }
    return false;
}

bool WQSP2Source::logPlayback(double seekTime)
{
    return auditLog("logPlayback", ", ", seekTime, /*playback*/ true);
}

bool WQSP2Source::logSnapshot(double seekTime)
{
    return auditLog("logSnapshot", " ", seekTime, /*playback*/ false);
}

#undef WQSP2_REQUEST

} // namespace wq
