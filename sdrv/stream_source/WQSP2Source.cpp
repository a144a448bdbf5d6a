/*
 * Drives one client session through its life: connect() builds it, live() or seek() starts a
 * stream on it, readFrame() takes packets off it and disconnect() drops it. What a method may do
 * is decided by the session's state letter, while the separate `state` member is set only after a
 * step has succeeded. Starting a stream first stops a running one, so callers may go from live to
 * playback without calling stop(). A thrown BaseException does not leave these methods: it is
 * logged and, while connecting, streaming or reading, onIOError() drops the session, after which
 * connect() has to come first again.
 */
#include "sdrv/stream_source/WQSP2Source.h"

#include "sdrv/stream_source/SourceLog.h"
#include "sdrv/stream_source/StreamPorts.h"
#include "sdrv/stream_source/StreamData.h"
#include "wqsp2/wqsp2_cli_handler.h"
#include "wqsp2/wqsp2_client.h"
#include "xutil/exception.h"

#include <ace/INET_Addr.h>
#include <log4cpp/Category.hh>

#include <cstring>

namespace wq {

namespace {

constexpr int16_t kStatusOk = 200;

// Both parts count: `ok` alone says nothing about the status, and seek() relies on that difference
// to tell a refusal from a request that failed.
bool Answered(const WQSP2Client::Result& r)
{
    return r.ok && r.status == kStatusOk;
}

bool Answered(const WQSP2Client::StreamResult& r)
{
    return r.ok && r.status == kStatusOk;
}

bool InStates(char state, const char* states)
{
    // strchr also finds the terminating zero, so without the first test a state of '\0' would
    // match every list.
    return state != '\0' && std::strchr(states, state) != nullptr;
}

} // namespace

WQSP2Source::WQSP2Source() : m_log(NetworkSourceLog()) {}

WQSP2Source::~WQSP2Source()
{
    // Closes the session while the logger and the channel text that disconnect() uses still exist.
    // Inside a destructor the call resolves to this class's disconnect().
    disconnect();
}

// The line number is passed in from the catch site, because __LINE__ in here would name this
// helper. The exception is taken by non-const reference since its trail is extended.
void WQSP2Source::logException(const char* operation, BaseException& e, int line)
{
    SOURCE_ERROR(m_log, "[WQSP2Source::%s] catch exception: [%s], ch: [%s]", operation, e.what(), ch());
    e.AddLocation(__FILE__, line);
}

int32_t WQSP2Source::setParameters(const NetworkSourceInitData& params)
{
    // Set aside first, because the assignment of the whole structure would overwrite it.
    const std::string extra = std::move(m_params.extra);
    m_params = params;
    m_params.extra = extra; // not taken over
    // Kept as text because the log calls print it through ch(). The new channel applies to the
    // next live() or seek() at once, whereas host, port and account are read in connect().
    m_channelText = ChannelIdToString(m_params.channel).get();
    return RET_OK;
}

// The mask replaces all five options, so a bit that is missing turns its option off: 33 (1 + 32)
// leaves audio and the cached key frame on and the other three off. A running stream is not
// touched; live() and seek() pass the options along when they next start one.
int32_t WQSP2Source::setStreamOptions(uint32_t mask)
{
    m_withAudio = (mask & kWithAudio) != 0;
    m_withEvents = (mask & kWithEvents) != 0;
    m_withAlarms = (mask & kWithAlarms) != 0;
    m_withVideoKeyframes = (mask & kWithVideoKeyframes) != 0;
    m_withCachedKeyframe = (mask & kWithCachedKeyframe) != 0;
    return RET_OK;
}

// The wait of readFrame() is not among these; setReadTimeout() sets it.
void WQSP2Source::setTimeouts(const TimeValue& request, const TimeValue& describe)
{
    m_requestTimeout = request;
    m_describeTimeout = describe;
}

bool WQSP2Source::selectorsMatch() const
{
    return m_params.selector1 == m_params.selector2;
}

char WQSP2Source::sessionState() const
{
    // A session object may itself report 'I', which is why callers test the letter even after they
    // have checked the pointer.
    return m_session ? m_session->state() : 'I';
}

bool WQSP2Source::isConnected() const
{
    if (!m_session)
        return false;
    const WQSP2ClientHandler* handler = m_session->session().handler();
    // The handler's state is not enough: a handler still in 'R' with either direction deactivated
    // counts as not connected.
    return handler && handler->state() == 'R' && !handler->inboundDeactivated() && !handler->outboundDeactivated();
}

// An exception counts as "not valid" here and leaves the session in place, so asking never closes
// anything.
bool WQSP2Source::isValid()
{
    try {
        return isConnected();
    } catch (BaseException& e) {
        logException("isValid", e, __LINE__);
        return false;
    }
}

bool WQSP2Source::hasFrame()
{
    if (!m_session)
        return false;
    try {
        // Unlike a failed read, an exception here only reads as "no packet" and does not drop the
        // session.
        return m_session->hasPacket();
    } catch (BaseException& e) {
        logException("hasFrame", e, __LINE__);
        return false;
    }
}

// ---- opening and closing -----------------------------------------------------------------------

int32_t WQSP2Source::connect()
{
    try {
        if (m_session) {
            // Wind the old session down as far as its state needs, each step falling through.
            const char s = sessionState();
            // The letter was read once, before these steps change it, so it selects the whole
            // chain: 'S' resumes, stops and disconnects, 'L' stops and disconnects, 'C' only
            // disconnects. Failures are just logged because the old session is replaced below in
            // any case, and each step copes with a session that an earlier one has dropped.
            if (s == 'S' && resume() != RET_OK)
                SOURCE_ERROR(m_log, "[WQSP2Source::connect] resume failed");
            if (InStates(s, "SBL") && stop() != RET_OK)
                SOURCE_ERROR(m_log, "[WQSP2Source::connect] stop failed");
            if (InStates(s, "SBLC") && disconnect() != RET_OK)
                SOURCE_ERROR(m_log, "[WQSP2Source::connect] disconnect failed");
        }
        // A recorder that restarted on another stream port is reached where it is now.
        const int32_t port = stream_ports::Follow(m_params.host, m_params.port);
        const ACE_INET_Addr address(static_cast<u_short>(port), m_params.host.c_str());
        m_session = CreateWQSP2Client(m_clock);
        // Installed before connecting, so that the first arrivals already reach the hook.
        if (m_arrivalHook)
            m_session->session().setArrivalHook(m_arrivalHook);
        if (!m_session->connect(address, &m_requestTimeout)) {
            SOURCE_ERROR(m_log, "[WQSP2Source::connect] connect failed, host:[%s:%d]", m_params.host.c_str(), port);
            return RET_IOERROR;
        }
        // The client would wait for this describe without a bound; a recorder that never answers
        // must not hold the operator's thread.
        const WQSP2Client::Result described = m_session->describe(m_params.channel, nullptr, nullptr, &m_describeTimeout);
        // A refused describe or account leaves the new session object in m_session, unlike an
        // exception, which drops it. The next connect() winds it down according to its state.
        if (!Answered(described)) {
            SOURCE_ERROR(m_log, "[WQSP2Source::connect] describe failed, ch:[%s], ret:[%s]", ch(),
                         StatusCodeToText(described.status).get());
            return RET_FAILED;
        }
        // The parameters hold the password's digest only; the clear text never reaches here.
        const WQSP2Client::Result authenticated =
            m_session->auth(m_params.user, m_params.password, &m_requestTimeout, /*alreadyDigested*/ true);
        if (!Answered(authenticated)) {
            SOURCE_ERROR(m_log, "[WQSP2Source::connect] wqsp auth() failed, ch: [%s], ret: %d [%s]", ch(),
                         authenticated.status, StatusCodeToText(authenticated.status).get());
            return RET_AUTH_FAILED;
        }
        // Reached only when connection, describe and authentication have all succeeded; the
        // earlier returns leave `state` as it was.
        state = kOpen;
        return RET_OK;
    } catch (BaseException& e) {
        logException("connect", e, __LINE__);
        return onIOError();
    }
}

// Succeeds at once when there is no session or it is in 'I', so calling it twice does no harm.
// After an exception it still answers RET_OK, because the session is gone either way.
int32_t WQSP2Source::disconnect()
{
    if (!m_session)
        return RET_OK;
    try {
        const char s = sessionState();
        if (s == 'I')
            return RET_OK;
        // A stream is stopped while the recorder can still hear it; a session whose connection
        // has ended (the recorder went away) is only closed.
        if (InStates(s, "BLS") && isConnected() && stop() != RET_OK)
            SOURCE_ERROR(m_log, "[WQSP2Source::disconnect] stop failed, ch: [%s]", ch());
        const bool closed = m_session->close();
        // Dropped before the result is looked at, so a close that reports failure does not keep
        // the session either. RET_FAILED then leaves `state` unchanged.
        m_session.reset();
        if (!closed) {
            SOURCE_ERROR(m_log, "[WQSP2Source::disconnect] disconnect() failed, ch: [%s]", ch());
            return RET_FAILED;
        }
        state = kClosed;
        return RET_OK;
    } catch (BaseException& e) {
        logException("disconnect", e, __LINE__);
        m_session.reset();
        return RET_OK;
    }
}

// Afterwards m_session is null, so live(), seek(), pause(), resume(), stop() and both read methods
// answer RET_FAILED until connect() makes a new session.
int32_t WQSP2Source::onIOError()
{
    if (!m_session) {
        SOURCE_ERROR(m_log, "[WQSP2Source::onIOError] sclient is null");
        return RET_IOERROR;
    }
    try {
        if (!m_session->close())
            SOURCE_ERROR(m_log, "[WQSP2Source::onIOError] streaming client disconnect error, ch: [%s]", ch());
    } catch (BaseException& e) {
        // Swallowed so that the reset below still runs when closing throws as well.
        logException("onIOError", e, __LINE__);
    }
    m_session.reset();
    return RET_IOERROR;
}

// ---- streaming ---------------------------------------------------------------------------------

uint8_t WQSP2Source::SpeedCode(double speed, int32_t direction, bool gopMode)
{
    // Comparing doubles with == works because these speeds are powers of two and have exact binary
    // forms. A value such as 3 or 0.3 matches nothing and falls through to code 1.
    if (speed == 0.25)
        return 113;
    if (speed == 0.5)
        return 112;
    // The direction changes the code at normal speed only. At other speeds backward play shows
    // solely in the direction letter seek() sends: speed 4 gives code 4 both ways, or 123 with
    // gopMode.
    if (speed == 1)
        return direction == -1 ? 125 : 1;
    if (speed == 2)
        return gopMode ? 122 : 2;
    if (speed == 4)
        return gopMode ? 123 : 4;
    if (speed == 8)
        return gopMode ? 124 : 8;
    // From here up gopMode makes no difference; it selects another code for 2, 4 and 8 only.
    if (speed == 16)
        return 22;
    if (speed == 32)
        return 50;
    if (speed == 64)
        return 96;
    if (speed == 128)
        return 97;
    if (speed == 256)
        return 98;
    return 1;
}

int32_t WQSP2Source::live(bool withVideoSubframe)
{
    if (!m_session) {
        SOURCE_ERROR(m_log, "[WQSP2Source::live] sclient is null");
        return RET_FAILED;
    }
    try {
        const char s = sessionState();
        if (s == 'I')
            return RET_FAILED;
        // A stop that threw has already dropped the session through onIOError(), so going on is
        // possible only after RET_OK.
        if (InStates(s, "BLS") && stop() != RET_OK)
            return RET_FAILED;
        // The sub-frame choice comes from the caller; the other flags are those last given to
        // setStreamOptions().
        const WQSP2Client::StreamResult r =
            m_session->playlive(m_params.channel, m_withCachedKeyframe, m_withAudio, m_withVideoKeyframes,
                                withVideoSubframe, m_withAlarms, m_withEvents, &m_requestTimeout);
        if (Answered(r)) {
            state = kPlaying;
            return RET_OK;
        }
        SOURCE_ERROR(m_log, "[WQSP2Source::live] playlive failed, ch: [%s], ret: %d: [%s]", ch(), r.status,
                     StatusCodeToText(r.status).get());
        return RET_FAILED;
    } catch (BaseException& e) {
        logException("live", e, __LINE__);
        return onIOError();
    }
}

// Jumps by stopping the running stream and asking for a new one at `time`, so a seek that fails
// after the stop leaves no stream running.
int32_t WQSP2Source::seek(double time, int32_t direction, double speed, bool withVideoSubframe, bool gopMode)
{
    if (!m_session) {
        SOURCE_ERROR(m_log, "[WQSP2Source::seek] sclient is null");
        return RET_FAILED;
    }
    try {
        const char s = sessionState();
        if (s == 'I') {
            SOURCE_ERROR(m_log, "[WQSP2Source::seek] illegal state:INIT");
            return RET_FAILED;
        }
        if (InStates(s, "BLS") && stop() != RET_OK) {
            SOURCE_ERROR(m_log, "[WQSP2Source::seek] stop failed");
            return RET_FAILED;
        }
        TimeValue at;
        at.SetSeconds(time);
        const uint8_t code = SpeedCode(speed, direction, gopMode);
        // Only -1 plays backward; any other direction, 0 included, is sent as 'F'. The cached key
        // frame option has no place in this request and affects live() alone.
        const WQSP2Client::StreamResult r =
            m_session->playback(m_params.channel, at, direction == -1 ? 'B' : 'F', code, m_withAudio,
                                m_withVideoKeyframes, withVideoSubframe, m_withAlarms, m_withEvents, &m_requestTimeout);
        if (Answered(r)) {
            state = kPlaying;
            return RET_OK;
        }
        // The exchange itself worked but the status was not 200. It gets a result of its own, so
        // the caller can tell a time without recording from a request that failed.
        if (r.ok) {
            SOURCE_INFO(m_log, "[WQSP2Source::seek] playback() returns no data, ch: [%s], tv: [%d.%d], dir: [%d], speed: [%d]",
                        ch(), at.seconds, at.microseconds, direction, code);
            return RET_NO_DATA;
        }
        SOURCE_ERROR(m_log, "[WQSP2Source::seek] seek() failed, ch: [%s], seek_time: [%ld.%ld], ret: %d [%s]", ch(),
                     static_cast<long>(at.seconds), static_cast<long>(at.microseconds), r.status,
                     StatusCodeToText(r.status).get());
        return RET_FAILED;
    } catch (BaseException& e) {
        logException("seek", e, __LINE__);
        return onIOError();
    }
}

// Works on playback only: live video cannot be paused, and in 'C' or 'I' there is nothing to
// pause.
int32_t WQSP2Source::pause()
{
    if (!m_session) {
        SOURCE_ERROR(m_log, "[WQSP2Source::pause] sclient is null");
        return RET_FAILED;
    }
    try {
        const char s = sessionState();
        if (InStates(s, "CIL")) {
            // The letter is printed as its number, so a live session shows up as 76.
            SOURCE_ERROR(m_log, "[WQSP2Source::pause] illegal state : %d", s);
            return RET_FAILED;
        }
        // Already paused: no request is sent and `state` stays as it is.
        if (s == 'S') {
            SOURCE_WARN(m_log, "[WQSP2Source::pause] unexpecting state : SUSPENDING");
            return RET_OK;
        }
        const WQSP2Client::Result r = m_session->pause(&m_requestTimeout);
        if (Answered(r)) {
            // stop() sets the same value, so only the session's letter, 'S' while paused, tells a
            // paused stream from a stopped one.
            state = kHalted;
            return RET_OK;
        }
        SOURCE_ERROR(m_log, "[WQSP2Source::pause] pause() failed, ch: [%s], ret: %d [%s]", ch(), r.status,
                     StatusCodeToText(r.status).get());
        return RET_FAILED;
    } catch (BaseException& e) {
        logException("pause", e, __LINE__);
        return onIOError();
    }
}

int32_t WQSP2Source::resume()
{
    if (!m_session) {
        SOURCE_ERROR(m_log, "[WQSP2Source::resume] sclient is null");
        return RET_FAILED;
    }
    try {
        const char s = sessionState();
        // Already playing back, so there is nothing to ask for. The call is logged but counts as a
        // success.
        if (s == 'B') {
            SOURCE_WARN(m_log, "[WQSP2Source::resume] unexpecting state : PLAYBACK");
            return RET_OK;
        }
        if (InStates(s, "CIL")) {
            SOURCE_ERROR(m_log, "[WQSP2Source::resume] illegal state : %d", s);
            return RET_FAILED;
        }
        const WQSP2Client::Result r = m_session->resume(&m_requestTimeout);
        if (Answered(r)) {
            state = kPlaying;
            return RET_OK;
        }
        SOURCE_ERROR(m_log, "[WQSP2Source::resume] resume() failed, ch: [%s], ret: %d [%s]", ch(), r.status,
                     StatusCodeToText(r.status).get());
        return RET_FAILED;
    } catch (BaseException& e) {
        logException("resume", e, __LINE__);
        return onIOError();
    }
}

// Succeeds without a request when no stream runs, so it may be repeated. live(), seek(), connect()
// and disconnect() use it to clear the way.
int32_t WQSP2Source::stop()
{
    if (!m_session) {
        SOURCE_ERROR(m_log, "[WQSP2Source::stop] sclient is null");
        return RET_FAILED;
    }
    try {
        if (InStates(sessionState(), "CI"))
            return RET_OK;
        const WQSP2Client::Result r = m_session->stop(&m_requestTimeout);
        if (Answered(r)) {
            state = kHalted;
            return RET_OK;
        }
        SOURCE_ERROR(m_log, "[WQSP2Source::stop] stop failed, ret:%d[%s], ch:[%s]", r.status,
                     StatusCodeToText(r.status).get(), ch());
        return RET_FAILED;
    } catch (BaseException& e) {
        logException("stop", e, __LINE__);
        return onIOError();
    }
}

// Builds the record from the header the session holds at this moment. When none has a valid format
// yet, the answer is RET_TIMEOUT, not a failure.
int32_t WQSP2Source::readHeader(std::shared_ptr<StreamData>& out)
{
    if (!m_session) {
        SOURCE_ERROR(m_log, "[WQSP2Source::readHeader] sclient is null");
        return RET_FAILED;
    }
    try {
        const AVAFGOPHeader& header = m_session->currentGOPHeader();
        if (!header.isValidFormat()) { // a streamed header has no file positions
            SOURCE_WARN(m_log, "[WQSP2Source::readHeader] time out occurs, ch: [%s]", ch());
            return RET_TIMEOUT;
        }
        // The values are copied into the record, so it does not depend on the session's header,
        // which is only referenced here.
        out = std::make_shared<HeaderData>(CodecFromLetter(header.codec), 0, static_cast<int32_t>(header.fps),
                                           static_cast<int32_t>(header.width), static_cast<int32_t>(header.height));
        return RET_OK;
    } catch (BaseException& e) {
        logException("readHeader", e, __LINE__);
        return onIOError();
    }
}

// RET_OK does not promise a record: some packets, such as the GOP-crossing notice, leave `out`
// untouched, so the caller has to test it.
int32_t WQSP2Source::readFrame(std::shared_ptr<StreamData>& out)
{
    if (!m_session) {
        SOURCE_ERROR(m_log, "[WQSP2Source::readFrame] sclient is null");
        return RET_FAILED;
    }
    try {
        std::shared_ptr<AVAFElement> packet;
        // A false return is reported without dropping the session, while an exception goes through
        // onIOError().
        if (!m_session->readFrame(packet, &m_readTimeout)) {
            SOURCE_ERROR(m_log, "[WQSP2Source::readFrame] get packet failed");
            return RET_IOERROR;
        }
        // The read went well but no packet came within m_readTimeout, so the session is intact and
        // the caller may simply read again.
        if (!packet)
            return RET_TIMEOUT;
        return createStreamData(out, packet);
    } catch (BaseException& e) {
        logException("readFrame", e, __LINE__);
        return onIOError();
    }
}

} // namespace wq
