#pragma once

// The stream and control protocol as its callers see it: one object per connection to a
// recorder's stream port, one synchronous operation per request. Each operation builds the
// request, delivers it through the client's session, waits within the caller's limit for the
// response with the same transaction id and returns a small result record. Stream data that
// arrives on the same connection (video headers, media packets, stream codes, query results)
// is collected as recording-file elements that the caller drains with readFrame.
//
// Thread safety: apart from the state character, one thread at a time (the owner queues every
// call onto its own thread). The session's reactor thread only fills the session's queue.

#include <atomic>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <boost/shared_array.hpp>
#include <boost/shared_ptr.hpp>

#include "avaf/element.h"
#include "wqsp2/wqcp2_describe_resp.h"
#include "wqsp2/wqcp2_ptz_auth_resp.h"
#include "wqsp2/wqsp2_client_session.h"
#include "wqsp2/wqsp2_frame_queue.h"
#include "xutil/domain.h"
#include "xutil/timestamp.h"

class ACE_INET_Addr;

namespace wq {

class WQSP2Client;
using WQSP2ClientPtr = std::shared_ptr<WQSP2Client>;
using AVAFElementPtr = std::shared_ptr<AVAFElement>;

/** A client whose release resumes, stops and closes its stream as its state requires. */
WQSP2ClientPtr CreateWQSP2Client();
/** The same on a replaceable clock (tests). */
WQSP2ClientPtr CreateWQSP2Client(const Clock* clock);

class WQSP2Client {
public:
    struct Result {
        bool ok = false;
        int16_t status = 0;
    };
    struct StreamResult {
        bool ok = false;
        int16_t status = 0;
        std::string tid;
    };

    explicit WQSP2Client(const Clock* clock = nullptr);
    virtual ~WQSP2Client();
    WQSP2Client(const WQSP2Client&) = delete;
    WQSP2Client& operator=(const WQSP2Client&) = delete;

    bool connect(const ACE_INET_Addr& address, const TimeValue* limit);
    bool close();

    Result describe(const std::vector<Channel::retval>& channels, DescribeSummaryRecord* summary,
                    std::vector<DescribeChannelRecord>* descriptions, const TimeValue* limit);
    Result describe(const Channel::retval& channel, DescribeSummaryRecord* summary,
                    std::vector<DescribeChannelRecord>* descriptions, const TimeValue* limit);
    Result auth(const std::string& user, const std::string& password, const TimeValue* limit,
                bool alreadyDigested);
    Result queryAuth(WQCP2QueryAuthRespMessage::AuthorizationList& authorizations, const TimeValue* limit);
    Result queryPTZPreset(const Channel::retval& channel, WQCP2QueryPTZPresetRespMessage::PointList& points,
                          const TimeValue* limit);

    StreamResult playlive(const Channel::retval& channel, bool withCachedKeyframe, bool withAudio,
                          bool withVideoKeyframe, bool withVideoSubframe, bool withAlarm, bool withEvent,
                          const TimeValue* limit);
    StreamResult playback(const Channel::retval& channel, const TimeValue& seek, char direction,
                          uint8_t speed, bool withAudio, bool withVideoKeyframe, bool withVideoSubframe,
                          bool withAlarm, bool withEvent, const TimeValue* limit);
    StreamResult playevent(const std::vector<Channel::retval>& channels, const TimeValue* limit);
    StreamResult playevent(const TimeValue* limit);
    StreamResult exportClip(const Channel::retval& channel, const TimeValue& begin, const TimeValue& end,
                            bool withAudio, bool withVideoKeyframe, bool withVideoSubframe, bool withAlarm,
                            bool withEvent, const TimeValue* limit);
    Result pause(const TimeValue* limit);
    Result resume(const TimeValue* limit);
    Result stop(const TimeValue* limit);
    Result logPlayback(const Channel::retval& channel, const TimeValue& time, const TimeValue* limit);
    Result logSnapshot(const Channel::retval& channel, const TimeValue& time, const TimeValue* limit);
    Result controlSavePreset(const Channel::retval& channel, int32_t point, const std::string& name,
                             const TimeValue* limit);
    Result controlCallPreset(const Channel::retval& channel, int32_t point, const TimeValue* limit);
    Result controlMovePTZ(const Channel::retval& channel, int16_t pan, int16_t tilt, int16_t zoom,
                          const TimeValue* limit);
    Result controlMoveCenterPTZ(const Channel::retval& channel, int32_t x, int32_t y, int32_t width,
                                int32_t height, const TimeValue* limit);
    Result controlManualRecord(const Channel::retval& channel, const TimeValue& duration, const TimeValue* limit);
    Result controlChangeSWindow(const Channel::retval& channel, uint32_t xpos, uint32_t ypos, uint32_t width,
                                uint32_t height, const TimeValue* limit);

    // ---- time-range queries: slices sent under one tid, results read with readFrame, a
    // closing packet with status 201 after the last result ---------------------------------

    /** type: 1 clips, 2 alarms, 4 events. */
    StreamResult query(const Channel::retval& channel, const TimeValue& begin, const TimeValue& end, bool order,
                       const uint32_t& type, const TimeValue* limit);
    /** level 1 to 8; type 8 clips, 16 alarms, 32. */
    StreamResult queryQuantized(const std::vector<Channel::retval>& channels, const TimeValue& begin,
                                const TimeValue& end, bool order, const uint32_t& level, const uint32_t& type,
                                const TimeValue* limit);
    StreamResult queryClip(const Channel::retval& channel, const TimeValue& begin, const TimeValue& end, bool order,
                           const TimeValue* limit);
    StreamResult queryAlarm(const Channel::retval& channel, const TimeValue& begin, const TimeValue& end,
                            bool order, const TimeValue* limit);
    StreamResult queryEvent(const Channel::retval& channel, const TimeValue& begin, const TimeValue& end,
                            bool order, const TimeValue* limit);
    StreamResult queryQuantizedClip(const Channel::retval& channel, const TimeValue& begin, const TimeValue& end,
                                    bool order, const uint32_t& level, const TimeValue* limit);
    StreamResult queryQuantizedAlarm(const Channel::retval& channel, const TimeValue& begin, const TimeValue& end,
                                     bool order, const uint32_t& level, const TimeValue* limit);
    /** The range a query of the channel really covers and its slice length; describes the
     *  channel first when it is not among the held descriptions. */
    bool planQueryRange(const Channel::retval& channel, const TimeValue& begin, const TimeValue& end,
                        TimeValue& rangeBegin, TimeValue& rangeEnd, TimeValue& sliceLength, const TimeValue* limit);
    /** Slice length for the span of a planned range. */
    static TimeValue SliceLengthFor(const TimeValue& span);
    /** Open queries (tests). */
    size_t openQueries() const { return m_sliceCounts.size(); }
    /** An open query whose results stop coming for this long is given up (5 minutes): its
     *  closing packet then carries status 503 instead of 201. */
    void setQueryExpiry(const TimeValue& expiry) { m_queryExpiry = expiry; }

    /** False when not authenticated or the session failed; true with `frame` untouched when
     *  nothing arrived within the limit; true with the next frame otherwise. */
    bool readFrame(AVAFElementPtr& frame, const TimeValue* limit);
    /** Whether anything is left to take: frames, responses held for nobody, or messages not yet
     *  taken from the session. */
    bool hasFrame();
    /** Whether readFrame would give a frame now: what has arrived is taken without waiting
     *  (responses are held for their waiters), then the frames are looked at. True also when
     *  taking what arrived fails, so that the reader's readFrame reports it; a session that
     *  failed earlier with nothing left to take gives false (readers ask the connection). */
    bool hasPacket();

    /** 'I' not connected, 'C' connected, 'L' live, 'B' playback or export, 'S' paused,
     *  'E' event stream. */
    char state() const { return m_state.load(); }
    bool authenticated() const { return m_authenticated; }
    /** The last video header received (the default header before any). */
    const AVAFGOPHeader& currentGOPHeader() const { return m_currentGop; }
    WQSP2ClientSession& session() { return m_session; }

    /** How long the release path waits for each of its resume and stop answers (3 s). */
    void setReleaseLimit(const TimeValue& limit) { m_releaseLimit = limit; }
    /** Runs the release path: resume, stop and close as the state requires, each answer
     *  waited for at most the release limit. */
    void release();

    /** Responses kept for transaction ids nobody waits for; the oldest goes first. */
    static constexpr size_t kMaxStoredResponses = 256;
    /** Bounds of the frames kept while the caller does not read them (see WQSP2FrameQueue);
     *  takes effect with the frames held dropped. */
    void setFrameLimits(const WQSP2FrameQueue::Limits& limits);

private:
    template <typename Response, typename Request>
    boost::shared_ptr<Response> exchange(const boost::shared_ptr<Request>& request, const TimeValue* limit,
                                         bool streamStart, std::string* tid = nullptr);
    template <typename Request, typename Response>
    Result changeStream(const char* from, char to, const char* refused, const TimeValue* limit);
    template <typename Request, typename Response>
    Result logEntry(const Channel::retval& channel, const TimeValue& time, const TimeValue* limit);
    bool fetch(const std::string& wanted, bool stopAtFrame, const TimeValue* limit);
    int receiveResponse(const std::string& tid, boost::shared_ptr<WQCP2RespMessage>& out, const TimeValue* limit);
    int fetchFrames(const TimeValue* limit);
    void storeResponse(const boost::shared_ptr<WQCP2RespMessage>& response);
    void appendFrame(AVAFElementPtr frame);
    void requireState(const char* allowed) const;
    /** Appends a query result (types 197 and 198) as its packet; false for other types. */
    bool appendQueryResult(const boost::shared_ptr<WQCP2RespMessage>& message);
    /** Counts a handed-out query result down and queues the closing packet after the last. */
    void bookkeepQuery(const AVAFElementPtr& frame);
    static void checkChannel(const Channel::retval& channel);

    log4cpp::Category& m_log;
    const Clock& m_clock;
    WQSP2ClientSession m_session;
    std::atomic<char> m_state{'I'};
    bool m_authenticated = false;
    uint32_t m_nonceLength = 0;
    boost::shared_array<uint8_t> m_nonce;
    std::vector<DescribeChannelRecord> m_descriptions;
    TimeValue m_earliestDataTime;
    struct OpenQuery {
        uint32_t remaining = 0;
        TimeValue lastActivity;
        bool quantized = false;
    };
    template <typename Send>
    int sendSlices(const TimeValue& rangeBegin, const TimeValue& rangeEnd, const TimeValue& slice, bool order,
                   Send send);
    void openQuery(const std::string& tid, int sent, bool quantized);
    void queueClosingPacket(const std::string& tid, bool quantized, int16_t status = wqsp2::kStatusQueryDone);
    void expireQueries();

    std::map<std::string, OpenQuery> m_sliceCounts;
    TimeValue m_queryExpiry{300, 0};
    std::map<std::string, boost::shared_ptr<WQCP2RespMessage>> m_responses;
    std::list<std::string> m_responseOrder;
    std::unique_ptr<WQSP2FrameQueue> m_frames;
    AVAFGOPHeader m_currentGop;
    TimeValue m_releaseLimit{3, 0};
};

} // namespace wq
