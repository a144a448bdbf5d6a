/*
 * Plays the stream port of a simulated recorder: it takes binary requests over TCP, answers them,
 * and sends live, recorded or event streams, with faults, stalls and injected messages on demand.
 * The acceptor thread makes a Connection for each socket; its reader thread handles one request
 * after another, and at most one streamer thread sends the running stream. Answers, packets and
 * injected messages share the socket, so each is sent whole under m_sendMutex. A client first
 * describes, to get the connection's nonce, then authenticates with a digest over it, and only
 * then are the other requests carried out. Recorded data comes from the RecordingRing as snapshots
 * of its segment lists, which may change while a stream plays.
 */
#include "testing/recorder-sim/stream/StreamService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>

#include <boost/make_shared.hpp>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include "avaf/indexer.h"
#include "avaf/live_ready_attrs.h"
#include "avaf/values.h"
#include "avaf/reader.h"
#include "testing/recorder-sim/Connections.h"
#include "testing/recorder-sim/stream/RecordingRing.h"
#include "testing/recorder-sim/stream/EventXml.h"
#include "testing/recorder-sim/stream/TestPictures.h"
#include "testing/recorder-sim/stream/TestRecording.h"
#include "wqsp2/wqcp2_describe_resp.h"
#include "wqsp2/wqcp2_ptz_auth_resp.h"
#include "wqsp2/wqcp2_query_resp.h"
#include "wqsp2/wqcp2_req_message.h"
#include "wqsp2/wqcp2_resp_message.h"
#include "wqsp2/wqcp2_snapshot_resp.h"
#include "wqsp2/wqsp2_message_impl.h"
#include "wqsp2/wqsp2_stream_message.h"
#include "xutil/wq_init_guard.h"

namespace wq::sim {

namespace {

using Bytes = std::vector<uint8_t>;

/** The recording request of a recording made by hand ("MANUAL"). */
constexpr uint8_t kManualRecordRequest = 1;

// Copies the marshalled message into a vector of its own, so that answer can patch, cut or
// lengthen it when a fault asks for that. An empty message becomes an empty vector.
Bytes ToBytes(const PduBytes& pdu)
{
    return pdu.empty() ? Bytes() : Bytes(pdu.bytes.get(), pdu.bytes.get() + pdu.length);
}

// send may take only part of the data, so the loop goes on from where it stopped. MSG_NOSIGNAL
// makes a peer that has gone show as a failed call instead of a SIGPIPE, which would end the whole
// process.
bool SendAll(int fd, const uint8_t* data, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::send(fd, data, length, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

// Blocks until exactly `length` bytes have come, however TCP cuts them up. False when the peer
// closes (recv gives 0) or on an error; the bytes read until then are of no use to the caller,
// which ends the connection.
bool RecvAll(int fd, uint8_t* data, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::recv(fd, data, length, 0);
        if (n <= 0)
            return false;
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

// Builds an answer that carries nothing but the transaction id and the status; the client finds
// the request it belongs to by that id.
template <typename Message>
Bytes Answer(const std::string& tid, int16_t status = 200)
{
    Message m;
    m.tid = tid;
    m.status_code = status;
    return ToBytes(m.marshal());
}

// One bit for each codec, as the describe answer's codec fields take them: 'J' gives 2, 'M' gives
// 4, and every other letter, 'H' among them, gives 8.
int32_t CodecMask(char codec)
{
    switch (codec) {
    case 'J':
        return 2;
    case 'M':
        return 4;
    default:
        return 8;
    }
}

} // namespace

// The table is built at the first call, which C++ makes thread-safe for a function's static, and
// lives until the program ends, so callers may keep the reference. StreamFaultFromText searches
// the same table.
const std::vector<FaultName<StreamFault>>& StreamFaultNames()
{
    static const std::vector<FaultName<StreamFault>> kNames = {
        {"delay", StreamFault::Delay, "answers 200 ms late"},
        {"withhold", StreamFault::Withhold, "never answers"},
        {"wrong-type", StreamFault::WrongType, "answers with another response type"},
        {"zero-attrs-len", StreamFault::ZeroAttrsLen, "a describe header announcing no attributes"},
        {"huge-attrs-len", StreamFault::HugeAttrsLen, "a header announcing more than the protocol allows"},
        {"dribble-body", StreamFault::DribbleBody, "the answer one byte at a time over 1.5 s"},
        {"close-mid-header", StreamFault::CloseMidHeader, "half a header, then the connection closes"},
        {"close-mid-body", StreamFault::CloseMidBody, "the header and half the body, then the connection closes"},
        {"malformed-xml", StreamFault::MalformedXml, "a describe answer whose XML is broken"},
        {"late", StreamFault::Late, "the answer goes out only just before the next answer"},
        {"duplicate", StreamFault::Duplicate, "the answer twice"},
        {"foreign-tid", StreamFault::ForeignTid, "the answer under a transaction id nobody used"},
        {"status401", StreamFault::Status401, "the answer with status 401"},
        {"status454", StreamFault::Status454, "the answer with status 454"},
        {"status572", StreamFault::Status572, "the answer with status 572"},
        {"status", StreamFault::Status, "the answer with the status the test chooses (404 by default)"},
    };
    return kNames;
}

StreamFault StreamFaultFromText(const std::string& name)
{
    return FaultFromName(StreamFaultNames(), name, StreamFault::None);
}

// ---- one connection ----------------------------------------------------------------------------

class StreamService::Connection {
public:
    // The connection owns `fd` from here on, and only the destructor closes it. Everything else
    // merely shuts the socket down, so that the descriptor's number cannot be given to another
    // socket while a thread still reads or writes it. The service is held by reference and has to
    // outlive the connection.
    Connection(StreamService& service, int fd) : m_service(service), m_fd(fd)
    {
        RAND_bytes(m_nonce, sizeof m_nonce); // a fresh nonce for every connection
    }
    // The order matters: first the reader ends, so that no request can start another stream, then
    // the streamer, and only when neither uses the socket is it closed.
    ~Connection()
    {
        m_reader.shutdown(); // shuts the socket down first, which ends its reads
        stopStream();
        ::close(m_fd);
    }

    /** Starts the reader; without a thread the connection is closed at once, so that the
     *  accepting thread lets it go. */
    void start()
    {
        // The second function is what wakes the reader: it sits in recv most of the time, and
        // shutting the socket down makes that call return.
        if (m_reader.start([this](const concurrency::StopToken&) { readLoop(); }, [this] { shutdownSocket(); }))
            return;
        m_closed = true;
        shutdownSocket();
    }
    // May be called from any thread and more than once. The flag is set before the socket goes,
    // since the waits that do not touch the socket (a stall, a playback waiting for new pictures)
    // notice the end only by looking at m_dropping.
    void shutdownSocket()
    {
        m_dropping = true;
        ::shutdown(m_fd, SHUT_RDWR);
    }
    // False once the reader's loop has ended or when it never started; the accepting thread then
    // takes the connection off the list.
    bool alive() const { return !m_closed.load(); }

private:
    // ---- requests ----

    void readLoop()
    {
        // Every pass takes one whole request, records it, and answers it before the next is read,
        // so that answers leave in the order of the requests. Each way out of the loop ends the
        // connection.
        for (;;) {
            uint8_t head[wqsp2::kReqHeaderSize];
            if (!RecvAll(m_fd, head, sizeof head))
                break;
            StreamRequestRecord request;
            request.type = head[1];
            request.tid.assign(reinterpret_cast<const char*>(head + 2), wqsp2::kTidSize);
            // The length is little-endian: the bytes 10 01 00 00 (hex) give 16 + 256 = 272. The
            // top byte is cast before its shift, since a value of 128 or more shifted by 24 does
            // not fit a signed int.
            const uint32_t length = head[38] | (head[39] << 8) | (head[40] << 16) | (uint32_t(head[41]) << 24);
            // Looked at before the buffer is resized, or four bytes from the wire could ask for an
            // allocation of nearly 4 GiB. Exactly 1 MiB still passes.
            if (length > 1024 * 1024)
                break; // no request of this protocol is that long
            request.attrs.resize(length);
            if (length > 0 && !RecvAll(m_fd, request.attrs.data(), length))
                break;
            // Recorded before the stall and before any fault, so that a test finds the request in
            // received() even when it is never answered.
            m_service.record(request);
            // While the service is stalled the thread stays here with the request read but not
            // answered; false means that the connection was dropped meanwhile.
            if (!m_service.holdWhileStalled([this] { return m_dropping.load(); }))
                break;
            if (!handle(request))
                break;
        }
        // From here on the accepting thread may let the connection go; its destructor waits for
        // this thread, so the calls below still have a living object. The socket is shut down
        // before stopStream, because a streamer blocked in send to a client that reads nothing
        // comes back only then.
        m_closed = true;
        shutdownSocket();
        stopStream();
    }

    // False only when demarshal_attrs throws. manualRecord is the one caller that looks at the
    // result; the others go on with whatever the request holds by then, its defaults for the rest.
    template <typename Request>
    bool read(const StreamRequestRecord& r, Request& request)
    {
        request.tid = r.tid;
        request.attrs_len = static_cast<uint32_t>(r.attrs.size());
        try {
            return request.demarshal_attrs(r.attrs.data(), request.attrs_len) || true;
        } catch (...) {
            return false;
        }
    }

    // Two stages: describe and authenticate are open to everyone, since a client needs the nonce
    // of the first to make the digest for the second; all others have to pass the check between
    // the two switches. The result tells readLoop whether to keep the connection, not whether the
    // request succeeded.
    bool handle(const StreamRequestRecord& r)
    {
        switch (r.type) {
        case wqsp2::kDescribeReq:
            return describe(r);
        case wqsp2::kAuthReq:
            return authenticate(r);
        default:
            break;
        }
        // The refusal keeps the connection open, so the client can still authenticate on it and
        // ask again.
        if (!m_authenticated)
            return answerUnauthorized(r);
        switch (r.type) {
        case wqsp2::kPlayliveReq:
        case wqsp2::kPlaybackReq:
        case wqsp2::kExportReq:
        case wqsp2::kPlayeventReq:
            return startStream(r);
        case wqsp2::kPauseReq:
            // The flag is set before the answer is sent, but a packet the streamer has already
            // begun to send may still arrive after it. Without a running stream it has no effect,
            // as startStream clears it.
            setPaused(true);
            return answer(r, Answer<WQCP2PauseRespMessage>(r.tid));
        case wqsp2::kResumeReq:
            setPaused(false);
            return answer(r, Answer<WQCP2ResumeRespMessage>(r.tid));
        case wqsp2::kStopReq:
            // The streamer has ended before the answer goes out, so no packet of the old stream
            // follows the stop answer.
            stopStream();
            return answer(r, Answer<WQCP2StopRespMessage>(r.tid));
        case wqsp2::kControlReq:
            // The answer is 200 whatever the control was, also when manualRecord passes over it.
            manualRecord(r);
            return answer(r, Answer<WQCP2ControlRespMessage>(r.tid));
        case wqsp2::kLogPlaybackReq:
            return answer(r, Answer<WQCP2LogPlaybackRespMessage>(r.tid));
        case wqsp2::kLogSnapshotReq:
            return snapshot(r);
        case wqsp2::kQueryPtzPresetReq:
            return presets(r);
        case wqsp2::kQueryAuthReq:
            return authorizations(r);
        case wqsp2::kQueryReq:
            return query(r);
        case wqsp2::kQueryQuantizedReq:
            return queryQuantized(r);
        default:
            return true; // not answered
        }
    }

    // An answer's type is its request's type plus 128, except here for the two recording queries,
    // which are refused with a control response. The status is what tells the client that it has
    // to sign in.
    bool answerUnauthorized(const StreamRequestRecord& r)
    {
        const uint8_t type = r.type == wqsp2::kQueryReq || r.type == wqsp2::kQueryQuantizedReq
                                 ? static_cast<uint8_t>(wqsp2::kControlResp)
                                 : static_cast<uint8_t>(r.type + 128);
        WQCP2NoAttrRespMessage m(type);
        m.tid = r.tid;
        m.status_code = wqsp2::kStatusUnauthorized;
        return answer(r, ToBytes(m.marshal()));
    }

    // Needs no sign-in. Channels the recorder does not serve are left out of the list without an
    // error, so an answer with no channels still brings the nonce.
    bool describe(const StreamRequestRecord& r)
    {
        WQCP2DescribeReqMessage request;
        read(r, request);
        WQCP2DescribeRespMessage m;
        m.tid = r.tid;
        m.status_code = 200;
        // The nonce made when the connection opened, the same at every describe: authenticate
        // computes its digest over m_nonce, so a different one sent here would make every sign-in
        // fail.
        m.nonce = wqsp2::NewBytes(20);
        std::memcpy(m.nonce.get(), m_nonce, 20);
        m.summary.authentication = true;
        // The recorder's whole span starts as the present moment, a span of no length; the loop
        // moves its beginning back to the oldest recording of the channels described, and its end
        // stays at now.
        m.summary.time = TimeValue::Now().ToUtcFields();
        m.summary.earliest_data_time = TimeValue::Now();
        m.summary.latest_data_time = TimeValue::Now();
        for (const Channel::retval& c : request.channels) {
            if (!serves(c))
                continue; // the channel that authentication describes only for the nonce
            DescribeChannelRecord d;
            d.id = c;
            d.name = "camera " + std::to_string(c.number);
            d.width = m_service.m_options.liveWidth;
            d.height = m_service.m_options.liveHeight;
            d.live_codecs = CodecMask(m_service.m_options.liveCodec);
            d.rec_codec = d.live_codecs;
            d.with_ptz = true;
            d.av_receiving = true;
            // A channel without recordings keeps these two, so that its span is empty and at the
            // present.
            d.data_earliest_time = TimeValue::Now();
            d.data_latest_time = TimeValue::Now();
            d.total_lenses = 1;
            if (m_service.m_manual.active(c.number, TimeValue::Now()))
                d.recording = {kManualRecordRequest};
            TimeValue first, last;
            // While the channel's generated recording is still expected, span waits for it, so
            // this answer may be late by up to RecordingRing::kAdoptionWait.
            if (m_service.m_ring->span(c.number, first, last)) {
                d.data_earliest_time = first;
                d.data_latest_time = last;
                m.summary.earliest_data_time = std::min(m.summary.earliest_data_time, first);
            }
            // Comes last, after every field has been filled, so that nothing here writes over what
            // the hook sets.
            if (m_service.m_options.describeChannel)
                m_service.m_options.describeChannel(d);
            m.channels.push_back(d);
        }
        return answer(r, ToBytes(m.marshal()), /*describe*/ true);
    }

    // The password never travels: the same digest is computed here from the stored account and the
    // connection's nonce, and the two are compared. An unknown user, a request without a digest
    // and a wrong password all get the same 401.
    bool authenticate(const StreamRequestRecord& r)
    {
        WQCP2AuthReqMessage request;
        read(r, request);
        bool ok = false;
        auto account = m_service.m_options.accounts.find(request.user);
        // The digest is tested for null here because the comparison below reads kDigestSize bytes
        // from it.
        if (account != m_service.m_options.accounts.end() && request.digest) {
            WQCP2AuthReqMessage expected;
            expected.tid = r.tid;
            expected.user = request.user;
            // The digest is made from the hexadecimal SHA-1 of the stored password, not from the
            // password itself. CRYPTO_memcmp below takes equally long wherever the first
            // difference lies.
            const SharedText digest = Sha1HexDigest(account->second);
            expected.password = digest ? digest.get() : "";
            expected.set_nonce(m_nonce, 20);
            ok = expected.compute_digest() &&
                 CRYPTO_memcmp(expected.digest.get(), request.digest.get(), WQCP2AuthReqMessage::kDigestSize) == 0;
        }
        // Set on failure too: a failed attempt on a connection already signed in signs it out, and
        // later requests are refused until it authenticates again.
        m_authenticated = ok;
        m_user = ok ? request.user : std::string();
        return answer(r, Answer<WQCP2AuthRespMessage>(r.tid, ok ? 200 : wqsp2::kStatusUnauthorized));
    }

    // Makes up the presets 1 and 2, "preset 1" and "preset 2", for every channel asked about,
    // without looking whether the recorder serves it.
    bool presets(const StreamRequestRecord& r)
    {
        WQCP2QueryPTZPresetReqMessage request;
        read(r, request);
        WQCP2QueryPTZPresetRespMessage m;
        m.tid = r.tid;
        m.status_code = 200;
        for (const Channel::retval& c : request.channels)
            for (int i = 1; i <= 2; ++i) {
                auto p = boost::make_shared<WQCP2QueryPTZPresetRespMessage::ptz_preset_point_t>();
                p->id = i;
                p->name = "preset " + std::to_string(i);
                m.presets[c].push_back(p);
            }
        return answer(r, ToBytes(m.marshal()));
    }

    // Three sources in order: the fixed table of the options; if that is empty, what authoritiesOf
    // fills in for the signed-in user; if that does not know the user either, a default for every
    // served channel.
    bool authorizations(const StreamRequestRecord& r)
    {
        WQCP2QueryAuthRespMessage m;
        m.tid = r.tid;
        m.status_code = 200;
        const StreamServiceOptions& o = m_service.m_options;
        std::map<Channel::retval, ChannelAuthority> table = o.authorities;
        // An account the recorder knows gets what its group grants, nothing at all included.
        const bool granted = table.empty() && o.authoritiesOf && o.authoritiesOf(m_user, table);
        // An empty table alone is not enough for the default: an account whose group grants
        // nothing leaves it empty as well, and must get an empty answer. With three channels
        // served and neither table nor function given, the answer has three entries, and only
        // channel 1 may steer its camera.
        if (table.empty() && !granted)
            for (uint32_t n = 1; n <= m_service.m_channelCount.load(); ++n) {
                ChannelAuthority a;
                a.ptz = n == 1;
                table[{n, 0}] = a;
            }
        for (const auto& [channel, authority] : table) {
            auto a = boost::make_shared<WQCP2QueryAuthRespMessage::authorization_t>();
            a->channel = channel;
            a->playlive = authority.live;
            a->control_ptz = authority.ptz;
            a->manual_rec = authority.manualRecord;
            a->playback = authority.playback;
            a->export_ = authority.exportClips;
            m.authorizations.push_back(a);
        }
        return answer(r, ToBytes(m.marshal()));
    }

    bool snapshot(const StreamRequestRecord& r)
    {
        // The snapshot log entry is answered with its own response; the picture comes with it
        // only as a log acknowledgement.
        return answer(r, Answer<WQCP2LogSnapshotRespMessage>(r.tid));
    }

    /** A manual-record control: the channel is recorded by hand from now for the control's
     *  duration (the ring records every camera anyway; the queries then mark the stretch). */
    void manualRecord(const StreamRequestRecord& r)
    {
        // The first attribute byte tells the kinds of control apart; it is looked at before
        // decoding, as the other kinds have attributes of another form.
        constexpr uint8_t kManualRecordControl = 0xB1;
        if (r.attrs.empty() || r.attrs[0] != kManualRecordControl)
            return;
        WQCP2ControlManualRecordReqMessage request;
        if (!read(r, request) || !request.is_valid())
            return;
        // The stretch begins at the recorder's own clock when the request is handled. describe,
        // the queries and the live streams all look at m_manual, so each shows it from then on.
        m_service.m_manual.add(request.channel.number, TimeValue::Now(), request.duration.seconds);
    }

    /** The channel's manual recordings over the seconds `from` to `to` as clips of kind 'M'. */
    std::vector<CmfRecPtr> manualClips(const Channel::retval& channel, int32_t from, int32_t to) const
    {
        // Manual recording has no files of its own: these clips are made from the noted periods
        // and are sent beside the clips of the real segments, which they overlap.
        std::vector<CmfRecPtr> clips;
        for (const ManualRecordings::Period& p : m_service.m_manual.overlapping(channel.number, from, to, TimeValue::Now())) {
            auto clip = boost::make_shared<cmf_rec_t>();
            clip->clip_id = 1;
            clip->channel_id = channel;
            clip->start_time = p.begin;
            clip->end_time = p.end;
            clip->type = 'M';
            clips.push_back(clip);
        }
        return clips;
    }

    /** The channel's recordings, oldest first (empty when it has none). */
    std::vector<RecordedSegment> segmentsOf(const Channel::retval& channel) const
    {
        // The list is a copy, so it holds still while the ring goes on, but a file it names may be
        // dropped meanwhile; whoever opens one has to expect failure. The call may wait for an
        // expected recording, as span does.
        return m_service.m_ring->segments(channel.number);
    }

    /** The clip of a segment still being written, whose index lists its clip only once it
     *  closes: from its first picture to its newest. */
    static CmfRecPtr OpenClip(const RecordedSegment& segment)
    {
        auto clip = boost::make_shared<cmf_rec_t>();
        clip->clip_id = 1;
        clip->channel_id = segment.recording.channel;
        clip->start_time = segment.begin;
        clip->end_time = segment.end;
        clip->type = 'S';
        return clip;
    }

    /** The segments that hold anything of the seconds from `from` to `to` (ends included). */
    static std::vector<RecordedSegment> Overlapping(const std::vector<RecordedSegment>& segments, int32_t from,
                                                    int32_t to)
    {
        // Compares whole seconds: asked for 100 to 200, a segment from 90 to 100.5 is in, and one
        // that begins at 201.0 is out. A zero begin marks a recording whose times could not be
        // read; it is kept, so that opening it decides. A begin with a zero end is a segment that
        // holds nothing yet and is left out.
        std::vector<RecordedSegment> out;
        for (const RecordedSegment& s : segments)
            if (s.begin == TimeValue() || (s.end != TimeValue() && s.begin.seconds <= to && s.end.seconds >= from))
                out.push_back(s);
        return out;
    }

    // qtype 1 asks for clips, 2 for alarms and anything else for events. The answer is always 200,
    // with empty lists when nothing is found.
    bool query(const StreamRequestRecord& r)
    {
        WQCP2QueryReqMessage request;
        read(r, request);
        WQCP2QueryRespData m(200);
        m.tid = r.tid;
        for (const RecordedSegment& seg :
             Overlapping(segmentsOf(request.channel), request.begin_tv.seconds, request.end_tv.seconds)) {
            // Passing seg.index lets the reader share the writer's index when the segment is still
            // being written; for a closed one it is null. A file that does not open, for instance
            // because the ring has just dropped it, is passed over and the rest still answered.
            AVAFReader reader;
            if (reader.Open(seg.recording.avaPath, seg.recording.pmfPath, seg.index) != avaf_result::kSuccess)
                continue;
            if (request.qtype == 1) {
                const auto clips = seg.index ? std::deque<CmfRecPtr>{OpenClip(seg)}
                                             : reader.QueryClipsQueue(request.begin_tv.seconds, request.end_tv.seconds);
                m.clips.insert(m.clips.end(), clips.begin(), clips.end());
            } else {
                // Alarms and events are read with the same call; qtype only decides which list of
                // the answer they go into.
                const auto records = reader.QueryEventsQueue(request.begin_tv.seconds, request.end_tv.seconds);
                auto& into = request.qtype == 2 ? m.alarms : m.events;
                into.insert(into.end(), records.begin(), records.end());
            }
        }
        // A channel without a single recording gets no manual clips either, even when a manual
        // record control was sent for it.
        if (request.qtype == 1 && !segmentsOf(request.channel).empty()) {
            const std::vector<CmfRecPtr> manual = manualClips(request.channel, request.begin_tv.seconds, request.end_tv.seconds);
            m.clips.insert(m.clips.end(), manual.begin(), manual.end());
        }
        return answer(r, ToBytes(m.marshal()));
    }

    // Counts instead of listing: each channel asked about gets one slot over the whole span. For
    // qtype 8, three recorded clips and one manual stretch give the totals 'S' = 3 and 'M' = 1;
    // any other qtype gives the number of events.
    bool queryQuantized(const StreamRequestRecord& r)
    {
        WQCP2QueryQuantizedReqMessage request;
        read(r, request);
        WQCP2QueryQuantizedRespData m(200);
        m.tid = r.tid;
        for (const Channel::retval& c : request.channels) {
            const std::vector<RecordedSegment> segments =
                Overlapping(segmentsOf(c), request.begin_time.seconds, request.end_time.seconds);
            if (segments.empty())
                continue;
            auto clipSlot = boost::make_shared<cmf_quantized_rec_t>();
            clipSlot->channels = {c};
            clipSlot->begin = request.begin_time;
            clipSlot->end = request.end_time;
            auto alarmSlot = boost::make_shared<amf_quantized_rec_t>();
            alarmSlot->channel = c;
            alarmSlot->begin = request.begin_time;
            alarmSlot->end = request.end_time;
            // Tells "nothing found" from "nothing readable": a channel none of whose files open
            // gets no slot, while one that was read and holds no events gets a slot with total 0.
            // Inside this loop the name hides the member template read.
            bool read = false;
            for (const RecordedSegment& seg : segments) {
                AVAFReader reader;
                if (reader.Open(seg.recording.avaPath, seg.recording.pmfPath, seg.index) != avaf_result::kSuccess)
                    continue;
                read = true;
                if (request.qtype == 8) {
                    const auto clips = seg.index ? std::vector<CmfRecPtr>{OpenClip(seg)}
                                                 : reader.QueryClips(request.begin_time.seconds, request.end_time.seconds);
                    for (const auto& clip : clips)
                        ++clipSlot->totals[clip->type];
                } else {
                    alarmSlot->total += static_cast<int32_t>(
                        reader.QueryEvents(request.begin_time.seconds, request.end_time.seconds).size());
                }
            }
            if (!read)
                continue;
            if (request.qtype == 8) {
                // Tested for zero first, because totals['M'] would make an entry by being named,
                // and the client would see a kind with no clips.
                if (const size_t manual = manualClips(c, request.begin_time.seconds, request.end_time.seconds).size())
                    clipSlot->totals['M'] += int32_t(manual);
                m.clips.push_back(clipSlot);
            } else {
                m.alarms.push_back(alarmSlot);
            }
        }
        return answer(r, ToBytes(m.marshal()));
    }

    // ---- answers and faults ----

    /** Sends an answer as the fault switch says; false ends the connection. */
    bool answer(const StreamRequestRecord& r, Bytes pdu, bool describe = false)
    {
        // An answer held back by the fault Late goes out now, ahead of this one; without a further
        // request it never does. m_late needs no lock, since only the reader's thread comes here.
        // It is emptied before the sending, so it cannot go out twice.
        if (!m_late.empty()) {
            Bytes late;
            late.swap(m_late);
            if (!sendBytes(late))
                return false;
        }
        StreamFaultSwitch fault;
        // Without a fault armed for this request type the answer leaves as it was marshalled. The
        // two helpers below write into the response header, so `pdu` must hold at least that.
        if (!m_service.takeFault(r.type, fault))
            return sendBytes(pdu);
        // The status lies little-endian in the bytes 38 and 39: 401 is 0x0191 and goes out as 91
        // 01.
        auto patchStatus = [&](int16_t status) {
            pdu[38] = static_cast<uint8_t>(status);
            pdu[39] = static_cast<uint8_t>(static_cast<uint16_t>(status) >> 8);
        };
        // The announced length of the attributes, little-endian in the bytes 40 to 43. It has to
        // be set by hand whenever the body is cut or replaced, as it is not derived from
        // pdu.size().
        auto patchLength = [&](uint32_t length) {
            for (int i = 0; i < 4; ++i)
                pdu[40 + i] = static_cast<uint8_t>(length >> (8 * i));
        };
        switch (fault.fault) {
        case StreamFault::None:
            return sendBytes(pdu);
        case StreamFault::Delay:
            std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMs));
            return sendBytes(pdu);
        case StreamFault::Withhold:
            // The request counts as handled and the connection goes on; the client is left to its
            // own timeout.
            return true;
        case StreamFault::WrongType:
            // A control response, or a stop response when the right answer would have been a
            // control response, so the type is always a wrong one. The body is cut off and the
            // length set to 0, which keeps the framing intact for the answers that follow.
            pdu[1] = pdu[1] == wqsp2::kControlResp ? wqsp2::kStopResp : wqsp2::kControlResp;
            pdu.resize(wqsp2::kRespHeaderSize);
            patchLength(0);
            return sendBytes(pdu);
        case StreamFault::ZeroAttrsLen:
            pdu[1] = wqsp2::kDescribeResp;
            pdu.resize(wqsp2::kRespHeaderSize);
            patchLength(0);
            return sendBytes(pdu);
        case StreamFault::HugeAttrsLen:
            pdu[1] = wqsp2::kDescribeResp;
            pdu.resize(wqsp2::kRespHeaderSize);
            // No body follows: the client has to judge by the header alone, before it allocates or
            // waits for what was announced.
            patchLength(0xFFFFFFF0u);
            return sendBytes(pdu);
        case StreamFault::DribbleBody: {
            // Held over the whole answer, pauses included, or packets of a running stream would
            // fall between its bytes.
            std::lock_guard<std::mutex> lock(m_sendMutex);
            // The time is spread over the bytes: 1500 ms and 99 bytes give 1500 / 100 + 1 = 16 ms
            // each, about 1.6 s in all. The added 1 keeps the step from becoming 0 when there are
            // more bytes than milliseconds; 2000 bytes then take at least 2 s.
            const auto step = std::chrono::milliseconds(fault.dribbleMs / static_cast<int>(pdu.size() + 1) + 1);
            for (uint8_t byte : pdu) {
                if (!SendAll(m_fd, &byte, 1))
                    return false;
                std::this_thread::sleep_for(step);
            }
            return true;
        }
        case StreamFault::CloseMidHeader:
            sendBytes(Bytes(pdu.begin(), pdu.begin() + wqsp2::kRespHeaderSize / 2));
            // False makes readLoop leave and shut the socket down, which is the close that the
            // client sees after the half header.
            return false;
        case StreamFault::CloseMidBody:
            if (pdu.size() <= wqsp2::kRespHeaderSize) {
                pdu = Answer<WQCP2DescribeRespMessage>(r.tid); // never reached: needs a body
            }
            // Cuts in the middle of the body: with 100 bytes of attributes the header and 50 of
            // them go out, while the header still announces all 100.
            sendBytes(Bytes(pdu.begin(), pdu.begin() + static_cast<long>(wqsp2::kRespHeaderSize +
                                                                         (pdu.size() - wqsp2::kRespHeaderSize) / 2)));
            return false;
        case StreamFault::MalformedXml: {
            const std::string xml = "<?xml version='1.0'?><wq:wqsp><wq:channel";
            Bytes body(20, 7);
            // The length before the text and the one in the header are both true, so the framing
            // holds and the client fails on the XML itself, which breaks off inside a tag.
            const uint32_t n = static_cast<uint32_t>(xml.size());
            for (int i = 0; i < 4; ++i)
                body.push_back(static_cast<uint8_t>(n >> (8 * i)));
            body.insert(body.end(), xml.begin(), xml.end());
            pdu.resize(wqsp2::kRespHeaderSize);
            pdu[1] = wqsp2::kDescribeResp;
            patchLength(static_cast<uint32_t>(body.size()));
            pdu.insert(pdu.end(), body.begin(), body.end());
            return sendBytes(pdu);
        }
        case StreamFault::Late:
            // Kept until the next answer on this connection, whatever request that one belongs to.
            // A second Late fault sends this one first and then holds back its own answer.
            m_late = pdu;
            return true;
        case StreamFault::Duplicate:
            // Each copy takes the send lock by itself, so a packet of a running stream may come
            // between the two.
            return sendBytes(pdu) && sendBytes(pdu);
        case StreamFault::ForeignTid: {
            const std::string other = GenerateUuidText();
            // Only the id is replaced, at the place where responses carry it; type, status and
            // body stay those of the true answer.
            std::memcpy(pdu.data() + 2, other.data(), wqsp2::kTidSize);
            return sendBytes(pdu);
        }
        case StreamFault::Status401:
            // Only the status changes; a body made for status 200 still follows it.
            patchStatus(401);
            return sendBytes(pdu);
        case StreamFault::Status454:
            patchStatus(454);
            return sendBytes(pdu);
        case StreamFault::Status572:
            patchStatus(572);
            return sendBytes(pdu);
        case StreamFault::Status:
            patchStatus(fault.status);
            return sendBytes(pdu);
        }
        (void)describe;
        return sendBytes(pdu);
    }

    // The reader's answers, the streamer's packets and messages injected from other threads meet
    // here; the lock keeps the bytes of one message together. It is held while send blocks, so a
    // client that does not read holds up every sender of its connection.
    bool sendBytes(const Bytes& bytes)
    {
        std::lock_guard<std::mutex> lock(m_sendMutex);
        return SendAll(m_fd, bytes.data(), bytes.size());
    }
    /** A stream message as marshalled, without a copy. */
    bool sendBytes(const PduBytes& pdu)
    {
        // An empty message counts as a failure, which ends the stream that wanted to send it.
        std::lock_guard<std::mutex> lock(m_sendMutex);
        return !pdu.empty() && SendAll(m_fd, pdu.bytes.get(), pdu.length);
    }

    // ---- streams ----

    bool startStream(const StreamRequestRecord& r)
    {
        // A connection carries one stream at a time: the old one has ended completely before
        // anything of the new one is set, so none of its packets can follow the new answer.
        stopStream();
        const uint8_t type = static_cast<uint8_t>(r.type + 128);
        // The answer goes first; then the stream, under the request's tid.
        std::function<void()> body;
        // Becomes 454 when a live channel is not served, or when a channel to be played or
        // exported has no recordings. `body` then stays empty and no stream starts.
        int16_t status = 200;
        if (r.type == wqsp2::kPlayliveReq) {
            WQCP2PlayliveReqMessage request;
            // The request and the tid are copied into `body`, which runs on the streamer's thread
            // while the reader is already waiting for the next request; a reference to `r` would
            // dangle there.
            read(r, request);
            if (!serves(request.channel))
                status = 454;
            else
                body = [this, tid = r.tid, request] { streamLive(tid, request.channel, request.with_event_packet); };
        } else if (r.type == wqsp2::kPlaybackReq) {
            WQCP2PlaybackReqMessage request;
            read(r, request);
            if (segmentsOf(request.channel).empty())
                status = 454;
            else
                body = [this, tid = r.tid, request] {
                    streamRecording(tid, request.channel, request.seek_tv, request.direction, request.speed,
                                    TimeValue::latest, Play::Follow);
                };
        } else if (r.type == wqsp2::kExportReq) {
            WQCP2ExportReqMessage request;
            read(r, request);
            if (segmentsOf(request.channel).empty())
                status = 454;
            else
                body = [this, tid = r.tid, request] {
                    streamRecording(tid, request.channel, request.begin_time, 'F', play_speed::kX1, request.end_time,
                                    Play::ToEnd);
                };
        } else if (m_service.m_options.liveEventStream) {
            body = [this] { holdOpen(); };
        } else {
            // The events of the first recording of the lowest channel that has any.
            const std::optional<Channel::retval> first = m_service.firstRecordedChannel();
            // With nothing recorded at all, `body` stays empty while the status stays 200: the
            // client gets a good answer and no stream.
            if (first)
                body = [this, tid = r.tid, channel = *first] {
                    streamRecording(tid, channel, TimeValue::earliest, 'F', play_speed::kX1, TimeValue::latest,
                                    Play::EventsOnly);
                };
        }
        WQCP2NoAttrRespMessage m(type);
        m.tid = r.tid;
        m.status_code = status;
        if (status != 200 || !body)
            return answer(r, ToBytes(m.marshal()));
        // The stream counts as running from before its answer goes out, so that whoever got the
        // answer finds it; what is injected meanwhile waits until the answer is on its way.
        std::lock_guard<std::mutex> starting(m_startMutex);
        {
            // Here and in sendOnStream m_startMutex is taken first and m_streamMutex inside it;
            // the other way round, the two could block each other.
            std::lock_guard<std::mutex> lock(m_streamMutex);
            m_stopStream = false;
            m_paused = false;
            m_streamTid = r.tid;
            m_streamKind = r.type == wqsp2::kPlayliveReq   ? kLiveStream
                           : r.type == wqsp2::kPlaybackReq ? kPlaybackStream
                           : r.type == wqsp2::kExportReq   ? kExportStream
                                                           : kEventStream;
        }
        // When sending fails the stream is already marked as running though it has no thread; the
        // stopStream at the end of readLoop sets that right.
        if (!answer(r, ToBytes(m.marshal())))
            return false;
        // The streamer begins only after the answer has been dealt with, so the header and the
        // packets follow it on the wire. A thread that does not start ends the connection.
        return m_streamer.start([body = std::move(body)](const concurrency::StopToken&) { body(); });
    }

public:
    /** Sends what `make` builds for the running stream's tid when its kind is in `kinds`. */
    template <typename Make>
    bool sendOnStream(uint32_t kinds, Make make)
    {
        // Waits while a stream is starting, so an injected message cannot overtake the answer that
        // announces the stream.
        std::lock_guard<std::mutex> starting(m_startMutex);
        std::string tid;
        {
            // The lock covers only the look at the state and the copy of the tid, not the sending:
            // a send blocked on a slow client would otherwise keep stopStream and setPaused
            // waiting.
            std::lock_guard<std::mutex> lock(m_streamMutex);
            if (m_stopStream || !(m_streamKind & kinds))
                return false;
            tid = m_streamTid;
        }
        return sendBytes(make(tid));
    }
    // A bit of StreamKind, so that callers can test it against a mask. A stream that has sent its
    // end by itself still counts, until a stop, a new start or the end of the connection clears
    // it.
    uint32_t streamKind()
    {
        std::lock_guard<std::mutex> lock(m_streamMutex);
        return m_stopStream ? 0u : m_streamKind;
    }

private:

    // Sets the flag and wakes every wait of the streamer, then waits for its thread with the lock
    // already released: the streamer needs that lock to see the flag, and joining it while holding
    // the lock would never end. Without a running stream it changes nothing that matters.
    void stopStream()
    {
        {
            std::lock_guard<std::mutex> lock(m_streamMutex);
            m_stopStream = true;
            m_streamKind = 0;
            m_streamChanged.notify_all();
        }
        // Its waits end on the flag; on the streamer's own thread this only asks.
        m_streamer.shutdown();
    }

    /** A live event stream: open until stopped; what it carries is injected. */
    void holdOpen()
    {
        std::unique_lock<std::mutex> lock(m_streamMutex);
        m_streamChanged.wait(lock, [this] { return m_stopStream; });
    }

    // Takes m_streamMutex, which is not recursive, so it must not be called with that lock held;
    // the waits below read m_stopStream directly for this reason.
    bool stopRequested()
    {
        std::lock_guard<std::mutex> lock(m_streamMutex);
        return m_stopStream;
    }

    // Wakes the streamer in both directions; on a resume it is this notification that lets
    // mayContinue go on.
    void setPaused(bool paused)
    {
        std::lock_guard<std::mutex> lock(m_streamMutex);
        m_paused = paused;
        m_streamChanged.notify_all();
    }

    /** Waits while paused or stalled; false once the stream is to stop. */
    bool mayContinue()
    {
        // Comes before the lock is taken, as the function it is given calls stopRequested, which
        // takes the same lock.
        if (!m_service.holdWhileStalled([this] { return m_dropping.load() || stopRequested(); }))
            return false;
        std::unique_lock<std::mutex> lock(m_streamMutex);
        m_streamChanged.wait(lock, [this] { return m_stopStream || !m_paused; });
        return !m_stopStream;
    }

    /** Waits until `time` unless the stream is to stop first; false when it is. */
    bool waitUntil(std::chrono::steady_clock::time_point time)
    {
        // The condition variable gives back whether the stream is to stop, hence the negation. A
        // time already past returns at once, and a pause does not end the wait, so callers that
        // care look at mayContinue afterwards.
        std::unique_lock<std::mutex> lock(m_streamMutex);
        return !m_streamChanged.wait_until(lock, time, [this] { return m_stopStream; });
    }

    /** The stream's end by itself (not by a stop) is told to the client. */
    void endOfStream(const std::string& tid)
    {
        {
            std::lock_guard<std::mutex> lock(m_streamMutex);
            if (m_stopStream)
                return; // the client stopped it: its stop answer says so
        }
        sendEndOfStream(tid);
    }

    // Has to precede the pictures it describes. A live stream sends it once at its start; deliver
    // sends it before the first packet and again whenever the recording's format changes.
    bool sendHeader(const std::string& tid, char codec, uint32_t fps, uint32_t width, uint32_t height)
    {
        WQRP2VHeaderMessage h;
        h.tid = tid;
        h.status_code = 200;
        h.codec = codec;
        h.fps = fps;
        h.width = width;
        h.height = height;
        return sendBytes(h.marshal());
    }

    bool sendPacket(const std::string& tid, std::shared_ptr<AVAFPacket> packet)
    {
        // A stalled recorder sends nothing more, also what its streamer had begun to pace.
        if (!m_service.holdWhileStalled([this] { return m_dropping.load() || stopRequested(); }))
            return false;
        WQRP2PacketMessage p;
        p.tid = tid;
        p.status_code = 200;
        p.packet = std::move(packet);
        return sendBytes(p.marshal());
    }

    // The result of the send is not looked at: the stream is over either way, and a broken socket
    // is noticed by the reader's thread.
    void sendEndOfStream(const std::string& tid)
    {
        WQSP2StreamCodeMessage eos;
        eos.tid = tid;
        eos.status_code = 200;
        eos.code = 1;
        sendBytes(eos.marshal());
    }

    /** Whether the recorder has the channel: one of 1 to channelCount, or one it gained since
     *  (a camera installed), as its main stream. */
    bool serves(const Channel::retval& channel) const
    {
        return channel.number >= 1 && channel.number <= m_service.m_channelCount.load();
    }

    // Sends the service's shared loop of encoded pictures when liveLoopPictures is set, or else
    // pictures from an encoder of its own. It runs until the stream is stopped or a send fails;
    // only an exception, such as one from the encoder, makes it send an end of stream. liveFps
    // must be above zero, as it divides below.
    void streamLive(const std::string& tid, const Channel::retval& channel, bool withEvents)
    {
        const StreamServiceOptions& o = m_service.m_options;
        try {
            std::unique_ptr<TestPictureEncoder> encoder;
            std::shared_ptr<const std::vector<EncodedPicture>> loop;
            if (o.liveLoopPictures > 0)
                loop = m_service.liveLoop();
            else
                encoder = std::make_unique<TestPictureEncoder>(o.liveCodec, o.liveWidth, o.liveHeight, o.liveFps,
                                                               o.liveFps);
            EncodedPicture encoded;
            if (!sendHeader(tid, o.liveCodec, static_cast<uint32_t>(o.liveFps), static_cast<uint32_t>(o.liveWidth),
                            static_cast<uint32_t>(o.liveHeight)))
                return;
            const TimeValue start = TimeValue::Now();
            // Pictures leave at the frame rate, as a camera makes them: picture i at start + i/fps.
            const auto paceStart = std::chrono::steady_clock::now();
            const auto frameTime = std::chrono::microseconds(1000000 / o.liveFps);
            bool lost = false; //< the camera was lost: go on from a key picture
            bool manualTold = false; //< the state last sent said the channel records by hand
            for (int i = 0; mayContinue(); ++i) {
                // The due time is counted from the start and not from the picture before, so a
                // late picture does not delay those after it: at 25 pictures a second, picture 50
                // is due 2 s after the start. Without pacing the pictures go as fast as the client
                // takes them.
                if (o.paceLive && !waitUntil(paceStart + i * frameTime))
                    break;
                // The loss is told once, with the first picture that fails to come; then nothing
                // is sent. `i` counts on all the while, so that the times after the loss show the
                // gap.
                if (m_service.channelLost(channel.number)) {
                    if (!lost && !sendPacket(tid, MakeEventPacket(kPacketCamVloss, channel, TimeValue::Now(),
                                                                 VideoLostXml(channel))))
                        return;
                    lost = true;
                    // Without pacing nothing else in this branch waits, and the loop would spin
                    // for as long as the camera is lost.
                    if (!o.paceLive && !waitUntil(std::chrono::steady_clock::now() + frameTime))
                        break;
                    continue;
                }
                // The pictures before the next key picture refer to ones the client never got.
                // `lost` stays set while they are skipped, so the test is made again for each.
                if (lost && loop && !(*loop)[size_t(i) % loop->size()].keyFrame)
                    continue;
                if (lost && encoder) // a new encoder begins with a key picture
                    encoder = std::make_unique<TestPictureEncoder>(o.liveCodec, o.liveWidth, o.liveHeight, o.liveFps,
                                                                   o.liveFps);
                lost = false;
                // The time follows from the picture's number and not from the clock: at 25 a
                // second picture 60 lies at start + 2 s + 10 * 40000 us, which is 2.4 s.
                const TimeValue time = start + TimeValue(i / o.liveFps, (i % o.liveFps) * (1000000 / o.liveFps));
                if (encoder)
                    encoded = encoder->next();
                // The loop wraps around: of 50 pictures, number 120 is the one at 20. It must
                // therefore not be empty, and must consist of whole groups, so that the picture
                // after the last is a key picture. The reference avoids copying the picture.
                const EncodedPicture& picture = loop ? (*loop)[size_t(i) % loop->size()] : encoded;
                if (!sendPacket(tid, MakePicturePacket(picture, channel, time)))
                    return;
                // A manual recording that began or ended: the channel's state says so, as a
                // recorder tells its viewers (their time bars and recording marks follow it).
                if (i % o.liveFps == 0) {
                    // Looked at once in every liveFps pictures, and sent only when the state
                    // differs from the one last told. As that begins as false, a client who joins
                    // during a manual recording hears of it with the first picture.
                    const bool manual = m_service.m_manual.active(channel.number, TimeValue::Now());
                    if (manual != manualTold) {
                        manualTold = manual;
                        if (!sendPacket(tid, MakeEventPacket(kPacketCamStateChanged, channel, time,
                                                             ChannelStateXml(channel, true, true, false,
                                                                             CodecSetToText(CodecMask(o.liveCodec)),
                                                                             manual ? "MANUAL" : ""))))
                            return;
                    }
                }
                // One event with every liveFps-th picture, at the picture's own time, for clients
                // that asked for event packets. It is a test event: the camera is not lost here.
                if (withEvents && i % o.liveFps == 0) {
                    const std::string xml = "<wq:event xmlns:wq='urn:wq' type='CAM_VLOSS'/>";
                    auto event = std::make_shared<AVAFEventPacket>();
                    event->setPacketType(kPacketCamVloss);
                    event->pkt_time = time;
                    event->channel = channel;
                    SharedBytes bytes = MakeBytes(xml.size());
                    std::memcpy(bytes.get(), xml.data(), xml.size());
                    event->setPayload(bytes, static_cast<uint32_t>(xml.size()));
                    if (!sendPacket(tid, event))
                        return;
                }
            }
        } catch (const std::exception&) {
            endOfStream(tid);
        }
    }

    /** How a recorded stream ends: playback follows a recording still being written, an
     *  export ends at the recording's end, an event stream carries the events alone. */
    enum class Play { Follow = 1, ToEnd, EventsOnly };

    void streamRecording(const std::string& tid, const Channel::retval& channel, const TimeValue& from,
                         char direction, uint8_t speed, const TimeValue& until, Play play)
    {
        try {
            playRecording(tid, channel, from, direction, speed, until, play);
        } catch (const std::exception&) {
            endOfStream(tid); // a recording the reader cannot play ends the stream
        }
    }

    /** The segment to play from: going forward the first that ends at or after `time`, going
     *  backward the last that begins at or before it; the nearest one when none does. */
    static size_t StartSegment(const std::vector<RecordedSegment>& segments, const TimeValue& time, char direction)
    {
        // The list must not be empty, or size() - 1 would wrap around. With segments 10 to 20 and
        // 30 to 40, time 25 falls in the gap: forward starts in the second, backward in the first.
        // Forward from 50 takes the last, backward from 5 the first.
        if (direction == 'B') {
            for (size_t i = segments.size(); i-- > 0;)
                if (segments[i].begin <= time)
                    return i;
            return 0;
        }
        for (size_t i = 0; i < segments.size(); ++i)
            if (segments[i].end >= time)
                return i;
        return segments.size() - 1;
    }

    /** The segment after the one that ended at `last` in the direction of play, from the
     *  newest list (the ring may have dropped or added segments meanwhile); none at the end. */
    static std::optional<RecordedSegment> NextSegment(const std::vector<RecordedSegment>& segments,
                                                      const RecordedSegment& played, const TimeValue& last,
                                                      char direction)
    {
        // The segment just played is known by its path, as its place in the list may have changed
        // since. The comparisons are strict, so a segment that only touches the last time sent is
        // not taken.
        if (direction == 'B') {
            // `last` is zero when no picture has been sent yet, as when the file did not open or
            // only events are played; the bounds of the segment itself then say where to go on.
            const TimeValue before = last != TimeValue() ? last : played.begin;
            for (size_t i = segments.size(); i-- > 0;)
                if (segments[i].recording.avaPath != played.recording.avaPath && segments[i].end < before)
                    return segments[i];
            return std::nullopt;
        }
        const TimeValue after = last != TimeValue() ? last : played.end;
        for (const RecordedSegment& s : segments)
            if (s.recording.avaPath != played.recording.avaPath && s.begin > after)
                return s;
        return std::nullopt;
    }

    /** One recorded stream as it leaves: pacing, the format headers it needs, the packets. */
    struct Outgoing {
        std::string tid;
        Channel::retval channel;
        char direction = 'F';
        bool paced = false;
        bool eventsOnly = false;
        // The time of the first packet paced, against which the due times of all later ones are
        // measured, across segments too.
        std::optional<TimeValue> firstTime;
        std::chrono::steady_clock::time_point paceStart = std::chrono::steady_clock::now();
        // The format the client was last told; none before the first header.
        std::optional<AVAFGOPHeader> sentFormat;
        TimeValue last; //< the newest (going backward the oldest) picture time sent
    };

    /** Sends one packet read with `format` (`changed` when the reader said the format changed);
     *  false when the stream is to end. */
    bool deliver(Outgoing& out, std::unique_ptr<AVAFPacket> packet, const AVAFGOPHeader& format, bool changed)
    {
        // The order of the steps matters: the wait first, then the choice of what to send, then
        // the header, and the packet last. True also when a packet was passed over on purpose.
        if (out.paced) {
            if (!out.firstTime)
                out.firstTime = packet->pkt_time;
            // The distance from the first packet, turned round for backward play so that it grows
            // in both directions. First packet at 100.0 s, this one at 103.5 s: due 3.5 s after
            // paceStart.
            const TimeValue offset =
                out.direction == 'B' ? *out.firstTime - packet->pkt_time : packet->pkt_time - *out.firstTime;
            // A packet that lies before the first in the direction of play has a negative offset;
            // both parts are then taken as 0, and it goes out at once.
            const auto due = out.paceStart + std::chrono::seconds(std::max(offset.seconds, 0)) +
                             std::chrono::microseconds(offset.seconds >= 0 ? offset.microseconds : 0);
            // A pause or stall asked for during the wait holds this packet back too.
            if (!waitUntil(due) || !mayContinue())
                return false;
        }
        if (out.eventsOnly && !IsEventClass(packet->packetType().typeClass))
            return true;
        if (!out.eventsOnly) {
            // Before the first header `s` stands for the packet's own format, so that the
            // comparisons have something to read; the missing sentFormat alone then decides.
            const AVAFGOPHeader& s = out.sentFormat ? *out.sentFormat : format;
            if (!out.sentFormat || changed || s.codec != format.codec || s.fps != format.fps ||
                s.width != format.width || s.height != format.height) {
                if (!sendHeader(out.tid, format.codec, format.fps, format.width, format.height))
                    return false;
                out.sentFormat = format;
            }
        }
        // Only pictures move it, since playRecording uses it to wait for the next picture and to
        // find the next segment; the time of an event would lead it astray. In a stream of events
        // alone it stays zero.
        if (packet->packetType().typeClass == kClassVideo)
            out.last = packet->pkt_time;
        // The client asked under this channel and sorts packets by it, so it replaces the one the
        // recording gave.
        packet->channel = out.channel;
        return sendPacket(out.tid, std::shared_ptr<AVAFPacket>(std::move(packet)));
    }

    /** Going backward into an earlier segment: its last group of pictures, newest first, up to
     *  its key picture (which the backward reader then begins with), as the reader plays one
     *  file over its groups' seams. The key picture's time; none when the segment has none. */
    std::optional<TimeValue> deliverLastGroup(Outgoing& out, const RecordedSegment& segment)
    {
        // The reader goes forward, so the whole group is read into memory first and then sent from
        // its end. No value comes back on a failure and on a stop alike; the caller tells them
        // apart with mayContinue.
        AVAFReader reader;
        if (reader.Open(segment.recording.avaPath, segment.recording.pmfPath, segment.index) != avaf_result::kSuccess ||
            reader.Seek(segment.end, 'F', PacketFilter::AllPackets()) != avaf_result::kSuccess)
            return std::nullopt;
        std::vector<std::unique_ptr<AVAFPacket>> group;
        for (size_t n = 0; n < 100000; ++n) { // a group of pictures holds far fewer
            std::unique_ptr<AVAFPacket> packet;
            const AVAFResult r = reader.ReadPacket(packet);
            // A changed format and a new group are reported together with a packet and are no
            // reason to stop; any other result, or no packet, is the end.
            if (!packet || (r != avaf_result::kSuccess && r != avaf_result::kFormatChanged &&
                            r != avaf_result::kNewGopBegan))
                break;
            group.push_back(std::move(packet));
        }
        if (group.empty())
            return std::nullopt;
        // Taken before the loop below moves packets out of the group.
        const TimeValue key = group.front()->pkt_time;
        const AVAFGOPHeader format = reader.CurrentGopHeader();
        // Ends before index 0: of five packets the ones at 4, 3, 2 and 1 are sent here, and the
        // key picture at 0 is left to the backward reader, or it would be sent twice.
        for (size_t i = group.size(); i-- > 1;)
            if (!mayContinue() || !deliver(out, std::move(group[i]), format, false))
                return std::nullopt;
        return key;
    }

    // The outer loop goes from segment to segment, each with a fresh reader; the inner one sends
    // the packets of a segment. A stop returns without a word, as its own answer tells the client;
    // running out of recordings or passing `until` sends the end of stream.
    void playRecording(const std::string& tid, const Channel::retval& channel, const TimeValue& from, char direction,
                       uint8_t speed, const TimeValue& until, Play play)
    {
        RecordingRing& ring = *m_service.m_ring;
        std::vector<RecordedSegment> segments = ring.segments(channel.number);
        if (segments.empty()) {
            endOfStream(tid);
            return;
        }
        const PacketFilter filter = PacketFilter::AllPackets();
        // 1x and the slow speeds play every packet; the recorder paces them, not the reader. So does
        // backward play group by group at 1x (G1): every group of pictures, newest picture first.
        const bool everyPacket = speed == play_speed::kX1 || speed == play_speed::kHalf ||
                                 speed == play_speed::kQuarter || speed == play_speed::kG1;
        Outgoing out;
        out.tid = tid;
        out.channel = channel;
        out.direction = direction;
        out.eventsOnly = play == Play::EventsOnly;
        out.paced = m_service.m_options.paceRecordings && !out.eventsOnly;
        std::optional<RecordedSegment> segment = segments[StartSegment(segments, from, direction)];
        bool first = true;
        while (segment && mayContinue()) {
            // Only the first segment is entered at the time asked for; every later one at the end
            // that play reaches first, which is its last time going backward.
            TimeValue seek = first ? from : direction == 'B' ? segment->end : segment->begin;
            if (!first && direction == 'B' && everyPacket) {
                const std::optional<TimeValue> key = deliverLastGroup(out, *segment);
                // No key may mean that the stream was stopped within the group, so this is asked
                // before going on.
                if (!mayContinue())
                    return;
                if (key)
                    seek = *key;
            }
            first = false;
            AVAFReader reader;
            if (reader.Open(segment->recording.avaPath, segment->recording.pmfPath, segment->index) !=
                avaf_result::kSuccess) {
                // With a single recording listed at the start there is nothing to go on to;
                // otherwise a file that does not open is skipped and play goes on behind it.
                if (segments.size() == 1)
                    break;
                segment = NextSegment(ring.segments(channel.number), *segment, out.last, direction);
                continue;
            }
            // Both stand for "from the beginning", and the reader puts in the time of the file's
            // first packet.
            if (seek == TimeValue::earliest || seek == TimeValue())
                reader.GetFirstPacketTime(seek);
            // From before the segment (before the oldest recording, or in a gap between
            // recordings) every speed starts at its first key picture, as 1x does: the fast
            // seek looks for a group of pictures at or before the time it is given, and there
            // is none before the segment.
            if (direction != 'B' && segment->begin != TimeValue() && seek < segment->begin)
                seek = segment->begin;
            // When the seek fails the inner loop is not entered, and play moves on to the next
            // segment.
            const AVAFResult sought = everyPacket ? reader.Seek(seek, direction, filter)
                                                  : reader.SeekFast(seek, direction, speed, filter);
            int idle = 0;        //< reads in a row that found nothing new
            bool written = true; //< whether the ring still writes the segment
            while (sought == avaf_result::kSuccess) {
                if (!mayContinue())
                    return;
                std::unique_ptr<AVAFPacket> packet;
                const AVAFResult r = reader.ReadPacket(packet);
                if (r == avaf_result::kNoMore || !packet ||
                    (r != avaf_result::kSuccess && r != avaf_result::kFormatChanged && r != avaf_result::kNewGopBegan)) {
                    // At the newest picture of a recording still being written, playback
                    // waits for the next one, as the recorder records it.
                    if (play != Play::Follow || direction == 'B' || !segment->index || !written)
                        break;
                    // From the second empty read in a row there are at least 100 ms between reads:
                    // waitForRecording returns at once when the ring is already past out.last, and
                    // the loop would otherwise spin when the reader still finds nothing.
                    if (idle > 0 && !waitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(100)))
                        return;
                    ++idle;
                    // Waits a second at most, so that a pause, a stall or the closing of the
                    // segment is noticed even while no new picture comes.
                    ring.waitForRecording(channel.number, out.last, std::chrono::seconds(1),
                                          [this] { return m_dropping.load() || stopRequested(); });
                    // A segment closed while playback waited may end in pictures not read yet:
                    // one more read takes them before the next segment.
                    written = StillWritten(ring.segments(channel.number), *segment);
                    continue;
                }
                idle = 0;
                // A packet exactly at `until` is still sent. Playback and event streams pass
                // TimeValue::latest, so in practice this ends exports.
                if (packet->pkt_time > until) {
                    endOfStream(tid);
                    return;
                }
                if (!deliver(out, std::move(packet), reader.CurrentGopHeader(), r == avaf_result::kFormatChanged))
                    return;
            }
            // Asks the ring for its list anew: since the last look it may have opened the segment
            // that follows or dropped old ones.
            segment = NextSegment(ring.segments(channel.number), *segment, out.last, direction);
        }
        endOfStream(tid);
    }

    /** Whether the segment is still the one being written. */
    static bool StillWritten(const std::vector<RecordedSegment>& segments, const RecordedSegment& segment)
    {
        // A segment no longer listed counts as not being written, so that playback does not wait
        // for pictures of a file the ring has dropped.
        for (const RecordedSegment& s : segments)
            if (s.recording.avaPath == segment.recording.avaPath)
                return s.index != nullptr;
        return false;
    }

    StreamService& m_service;
    const int m_fd;
    uint8_t m_nonce[20];
    // This and m_user are touched by the reader's thread alone and so need no lock.
    bool m_authenticated = false;
    std::string m_user; //< the signed-in user, empty before authentication
    std::atomic<bool> m_closed{false};
    // Set before the socket is shut down, while m_closed is set once the reader is through: the
    // first asks for the end, the second reports it.
    std::atomic<bool> m_dropping{false};
    concurrency::ActiveObject m_reader{"sim-stream-read"};
    std::mutex m_sendMutex;
    Bytes m_late;

    // Guards the four stream values that follow; m_streamChanged tells of changes to the stop and
    // pause flags.
    std::mutex m_streamMutex;
    std::condition_variable m_streamChanged;
    // True means that no stream runs, so a fresh connection refuses injected messages.
    bool m_stopStream = true;
    bool m_paused = false;
    uint32_t m_streamKind = 0; //< StreamKind of the running stream, 0 when none
    std::string m_streamTid;
    std::mutex m_startMutex; //< held while a stream starts and while something is injected
    concurrency::ActiveObject m_streamer{"sim-streamer"};
};

// ---- the service -------------------------------------------------------------------------------

StreamService::StreamService(const StreamServiceOptions& options)
    : m_options(options), m_ring(options.ring), m_channelCount(options.channelCount)
{
    // Without a ring from outside, one that records nothing is made to serve the recordings of the
    // options. With one given, those recordings are not added to it; whoever made the ring fills
    // it.
    if (!m_ring) {
        m_ring = std::make_shared<RecordingRing>();
        for (const StreamRecording& recording : m_options.recordings)
            m_ring->addFixed(recording);
    }
}

// Asks the channels in rising order and stops at the first that has a segment. Each question may
// wait for a recording still expected on that channel.
std::optional<Channel::retval> StreamService::firstRecordedChannel() const
{
    for (uint32_t n = 1; n <= m_channelCount.load(); ++n)
        if (!m_ring->segments(n).empty())
            return Channel::retval{n, 0};
    // A recording of a channel beyond those served still has its events.
    for (const StreamRecording& recording : m_options.recordings)
        return recording.channel;
    return std::nullopt;
}

void StreamService::serveChannel(uint32_t number)
{
    // The count only ever rises. A failed exchange loads the newest value into `served` and the
    // test is made again: with 4 served and calls for 5 and 6 at the same time, the result is 6 in
    // either order. The ring keeps a count of its own and is not told here.
    uint32_t served = m_channelCount.load();
    while (number > served && !m_channelCount.compare_exchange_weak(served, number)) {
    }
}

StreamService::~StreamService()
{
    // The connections refer to this object, so their threads have to end before its members go.
    stop();
}

// Only notes the state; each live stream looks at it before its next picture and sends the loss
// event itself. The ring has its own setLost.
void StreamService::setChannelLost(uint32_t number, bool lost)
{
    std::lock_guard lock(m_lostMutex);
    if (lost)
        m_lostChannels.insert(number);
    else
        m_lostChannels.erase(number);
}

bool StreamService::channelLost(uint32_t number) const
{
    std::lock_guard lock(m_lostMutex);
    return m_lostChannels.count(number) != 0;
}

// Cuts the connections whose stream is one of `kinds` and gives their number. It does not wait:
// each reader then ends by itself, and the accepting thread clears the connection away.
size_t StreamService::dropStreams(uint32_t kinds)
{
    return eachStream([kinds](Connection& c) {
        if (!c.alive() || (c.streamKind() & kinds) == 0)
            return false;
        c.shutdownSocket();
        return true;
    });
}

// Made at the first call and then shared by every live stream. The lock is held while the pictures
// are encoded, so streams that start at the same moment wait for the one loop instead of each
// making its own. A loop given in the options goes before an encoded one.
std::shared_ptr<const std::vector<EncodedPicture>> StreamService::liveLoop()
{
    std::lock_guard lock(m_loopMutex);
    if (!m_liveLoop && m_options.liveLoop)
        m_liveLoop = m_options.liveLoop;
    if (!m_liveLoop) {
        const StreamServiceOptions& o = m_options;
        TestPictureEncoder encoder(o.liveCodec, o.liveWidth, o.liveHeight, o.liveFps, o.liveFps);
        auto pictures = std::make_shared<std::vector<EncodedPicture>>();
        for (int i = 0; i < o.liveLoopPictures; ++i)
            pictures->push_back(encoder.next());
        m_liveLoop = std::move(pictures);
    }
    return m_liveLoop;
}

bool StreamService::start(const std::string& bindAddress, uint16_t port)
{
    if (!m_listener.open(bindAddress, port))
        return false;
    m_port = m_listener.port();
    // Without an accepting thread the open port would take connections that nobody serves, so it
    // is closed again.
    if (!m_acceptor.start([this](const concurrency::StopToken& stop) { acceptLoop(stop); })) {
        m_listener.close();
        return false;
    }
    return true;
}

void StreamService::acceptLoop(const concurrency::StopToken& stop)
{
    while (!stop.stopRequested()) {
        // Every turn, at least about twenty times a second, clears away the connections that have
        // ended, so the list does not grow with each client that came and went.
        ReapFinished(m_mutex, m_connections, [](const Connection& c) { return !c.alive(); });
        m_listener.acceptPending(50, [this](int fd) {
            auto connection = std::make_shared<Connection>(*this, fd);
            {
                // Listed before its thread starts, so that anyone who reacts to its first request
                // finds the connection in the list.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_connections.push_back(connection);
            }
            connection->start();
        });
    }
}

// The connections already made go on undisturbed; only new ones are turned away.
void StreamService::refuseConnections()
{
    m_acceptor.shutdown(); // its wait for a connection is 50 ms at most
    m_listener.close();
}

void StreamService::stop()
{
    // First no new connection can come, then the present ones are dropped; the other way round,
    // one accepted in between would stay.
    refuseConnections();
    dropConnections();
}

void StreamService::dropConnections()
{
    // The list is swapped out and the connections ended without m_mutex: their reader threads take
    // that lock in record and takeFault, and waiting for them while holding it would never end.
    std::vector<std::shared_ptr<Connection>> connections;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        connections.swap(m_connections);
    }
    // Every socket is shut down before the first thread is waited for, so that the connections end
    // side by side and not one after the other.
    for (auto& c : connections)
        c->shutdownSocket();
    connections.clear(); // joins each connection's threads
}

template <typename Send>
size_t StreamService::eachStream(Send send)
{
    // Works on a copy, since a send may block for long and m_mutex must stay free for the readers
    // meanwhile. The shared pointers keep each connection alive until its turn is over.
    std::vector<std::shared_ptr<Connection>> connections;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        connections = m_connections;
    }
    size_t count = 0;
    for (auto& c : connections)
        count += send(*c) ? 1 : 0;
    return count;
}

template <typename Message, typename Fill>
size_t StreamService::inject(uint32_t kinds, Fill fill)
{
    // The message is built anew for every stream, as each has to carry the transaction id of its
    // own request. Gives the number of streams it was sent to.
    return eachStream([&](Connection& c) {
        return c.sendOnStream(kinds, [&](const std::string& tid) {
            Message m;
            m.tid = tid;
            m.status_code = 200;
            fill(m);
            return m.marshal();
        });
    });
}

size_t StreamService::injectPacket(const std::shared_ptr<AVAFPacket>& packet, uint32_t kinds)
{
    return inject<WQRP2PacketMessage>(kinds, [&](WQRP2PacketMessage& m) { m.packet = packet; });
}

size_t StreamService::injectStreamCode(uint8_t code, uint32_t kinds)
{
    return inject<WQSP2StreamCodeMessage>(kinds, [&](WQSP2StreamCodeMessage& m) { m.code = code; });
}

size_t StreamService::streamCount(uint32_t kinds) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t n = 0;
    // Takes a connection's m_streamMutex while m_mutex is held, so code that holds m_streamMutex
    // must never take m_mutex.
    for (const auto& c : m_connections)
        n += c->alive() && (c->streamKind() & kinds) ? 1 : 0;
    return n;
}

void StreamService::setStalled(bool stalled)
{
    {
        std::lock_guard<std::mutex> lock(m_stallMutex);
        m_stalled = stalled;
    }
    m_stallChanged.notify_all();
}

bool StreamService::holdWhileStalled(const std::function<bool()>& gone)
{
    // `gone` is called with this lock held and may take m_streamMutex, so nothing may come here
    // while holding that one. The result is false whenever `gone` says so, also without any stall.
    std::unique_lock<std::mutex> lock(m_stallMutex);
    // Polled as well, so that a connection that ends while it waits is noticed without a wake.
    while (m_stalled && !gone())
        m_stallChanged.wait_for(lock, std::chrono::milliseconds(50));
    return !gone();
}

void StreamService::setFault(const StreamFaultSwitch& fault)
{
    // There is one fault at a time: setting another replaces it, used or not.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fault = fault;
}

bool StreamService::takeFault(uint8_t requestType, StreamFaultSwitch& out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A requestType of 0 fits every request. One that does not fit leaves the fault armed for a
    // later request.
    if (m_fault.fault == StreamFault::None || (m_fault.requestType != 0 && m_fault.requestType != requestType))
        return false;
    out = m_fault;
    // Disarmed under the same lock that handed it out, so that of two connections asking at once
    // only one gets it.
    if (m_fault.once)
        m_fault.fault = StreamFault::None;
    return true;
}

void StreamService::record(const StreamRequestRecord& request)
{
    // Called on the connection's thread before m_mutex is taken, so that the callback may itself
    // call received() or setFault().
    if (m_options.onRequest)
        m_options.onRequest(request);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Past this number the oldest requests are kept and new ones are no longer noted, though
    // onRequest still hears of them.
    if (m_received.size() < 100000)
        m_received.push_back(request);
}

std::vector<StreamRequestRecord> StreamService::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

size_t StreamService::connectionCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t n = 0;
    for (const auto& c : m_connections)
        n += c->alive() ? 1 : 0;
    return n;
}

// Reads one "user:password" on each line, passing over empty lines and those that begin with '#'.
// A line without a colon or without a user gives false, but the accounts read before it stay in
// the map.
bool StreamService::LoadAccounts(const std::string& path, std::map<std::string, std::string>& accounts)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0)
            return false;
        // Only the first colon divides, so a password may hold colons: "user:a:b" gives the
        // password "a:b". A user named twice keeps the later password, and an empty password is
        // accepted.
        accounts[line.substr(0, colon)] = line.substr(colon + 1);
    }
    return true;
}

} // namespace wq::sim
