/*
 * Runs one describe session as a state machine on its own thread: connecting, asking for the event
 * stream, reading the authority list, then reading records, with a failed step leading back to
 * connecting. Commands are posted to that thread, except removeChannel_i, which works on the
 * caller's thread under the locks. While reading, a cycle describes the channels waiting in
 * m_pendingChannels, handles pending queries and passes on one record at most. Events, information
 * and authorities go to listeners under the listener lock, so a removal waits for such a call, and
 * a listener must not remove itself from inside one.
 */
#include "sdrv/describe_source/DescribeOperator.h"

#include "avaf/event_packet.h"
#include "avaf/live_ready_attrs.h"
#include "sdrv/describe_source/DescribeSource.h"
#include "sdrv/stream_source/EventData.h"
#include "sdrv/stream_source/OperatorShutdown.h"
#include "sdrv/stream_source/QueryData.h"
#include "sdrv/stream_source/RetryPacing.h"
#include "sdrv/stream_source/SourceLog.h"
#include "sdrv/stream_source/StreamData.h"
#include "wqsp2/wqcp2_describe_resp.h"
#include "xutil/exception.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <chrono>

namespace wq {

namespace {

using ES = EventSerializer;

constexpr int32_t kDescribeCycleWaitMs = 5;

// The pairs of the records the description makes.
constexpr PacketType kDescribedState{20, 0};
constexpr PacketType kDescribedSettings{20, 16};
constexpr PacketType kDescribedAlarms{19, 12};
constexpr PacketType kDescribedSubWindows{20, 9};
constexpr PacketType kDescribedMotionEnd{20, 4};

std::string OperatorChannelsText(const std::vector<Channel::retval>& channels)
{
    std::string text;
    for (const Channel::retval& c : channels)
        text += (text.empty() ? "" : ",") + std::string(ChannelIdToString(c).get());
    return text;
}

/** Milliseconds since the system started, as the sub-window and motion-end records carry. */
double SystemMilliseconds()
{
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    // The size test comes first: for "x" and ".Remove" the subtraction 1 - 7 would wrap round.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// boost::any gives the record back for its exact type alone, so Record has to be the very type the
// receiver casts to. The event's own channel stays empty; the channel passed to outputEvent picks
// the listeners.
template <typename Record>
std::shared_ptr<EventData> EventOf(const PacketType& type, double time, Record record)
{
    return std::make_shared<EventData>(type, Channel::retval{}, time, boost::any(std::move(record)));
}

} // namespace

DescribeOperator::DescribeOperator(const Clock* clock)
    : MessagesProcessing("wq-describe"), m_log(DescribeLog()), m_clock(clock ? *clock : SystemClock()),
      m_waker(std::make_shared<Waker>())
{
    // The waker is shared with the arrival hooks, which may outlive this operator; they reach it
    // through op and under the waker's lock alone.
    m_waker->op = this;
    setWaitTime(kDescribeCycleWaitMs);
}

DescribeOperator::~DescribeOperator()
{
    {
        // Comes first: it waits for a hook that is just waking the operator and leaves later ones
        // nothing to call.
        std::lock_guard<std::mutex> lock(m_waker->lock);
        m_waker->op = nullptr;
    }
    // The thread has to be stopped before m_source and m_state are touched here, since the cycle
    // uses both without a lock.
    StopOperatorThread(*this, m_log, "DescribeOperator::~DescribeOperator");
    if (m_source) {
        if (m_state == kReading)
            m_source->stop();
        if (m_state == kReading || m_state == kPlayEvent)
            m_source->disconnect();
        m_source.reset();
    }
    setState(kIdle);
}

double DescribeOperator::now() const
{
    return m_clock.Now().ToSeconds();
}

void DescribeOperator::setState(int32_t state)
{
    m_state = state;
    m_publicState = state;
}

// ---- posted commands ---------------------------------------------------------------------------

void DescribeOperator::connect(const NetworkSourceInitData& data)
{
    post([this, data] { connect_i(data); });
}

// The ticket ties the posted call to this registration. If ticket 7 is posted and the listener is
// then removed and added again with 8, the first call finds 8 or nothing in m_tickets and returns
// without touching the pointer; the second one joins.
void DescribeOperator::addChannel(IDescribeListerner* listener, const Channel::retval& channel)
{
    uint64_t ticket = 0;
    {
        std::lock_guard<std::mutex> lock(m_ticketLock);
        ticket = ++m_lastTicket;
        if (listener)
            m_tickets[listener] = ticket;
    }
    post([this, listener, channel, ticket] { addChannel_i(listener, channel, ticket); });
}

void DescribeOperator::openPMF(IDescribeListerner* listener, const std::string& avaPath, const std::string& pmfPath)
{
    post([this, listener, avaPath, pmfPath] { openPMF_i(listener, avaPath, pmfPath); });
}

void DescribeOperator::queryProfilerData(IDescribeListerner* listener, double begin, double end, QUAN_LEVEL level)
{
    post([this, listener, begin, end, level] { queryProfilerData_i(listener, begin, end, level); });
}

// Each listener that joins a recorder session posts a connect, so an unchanged account has to
// leave the session running. A new account disconnects the source and starts over. After a
// kick-out the stored account is blank, so the same account gets through as well.
void DescribeOperator::connect_i(const NetworkSourceInitData& data)
{
    if (data.user == m_initData.user && data.password == m_initData.password)
        return;
    m_initData = data;
    if (m_source)
        m_source->disconnect();
    failOpenQueries();
    setState(kConnecting);
    setWaitTime(kDescribeCycleWaitMs);
}

void DescribeOperator::addChannel_i(IDescribeListerner* listener, const Channel::retval& requested, uint64_t ticket)
{
    Channel::retval channel = requested;
    // A sub number outside 1 to 20, or channel number 0, is taken as sub 0: {3, 25} becomes {3,
    // 0}, while {3, 20} stays.
    if (channel.number == 0 || channel.sub == 0 || channel.sub > 20)
        channel = {channel.number, 0};
    if (!listener) {
        SOURCE_ERROR(m_log, "[DescribeOperator::addChannel_i] pListener is NULL");
        return;
    }
    std::lock_guard<std::mutex> lock(m_listenerLock);
    {
        // A listener removed (or registered anew) since this call was posted is left alone.
        std::lock_guard<std::mutex> tickets(m_ticketLock);
        auto found = m_tickets.find(listener);
        if (found == m_tickets.end() || found->second != ticket)
            return;
        m_tickets.erase(found);
    }
    m_listeners[listener] = channel;
    m_joined[listener] = ticket;
    // Queued even if another listener already shows the channel, since this one has had no
    // description yet.
    addQueryStatusChannel(channel);
    if (m_authorities.empty())
        return; // the authority comes when the list is read
    // Authority is looked up under sub 0, so {3, 2} uses the entry of {3, 0}; null tells the
    // listener there is none.
    auto authority = m_authorities.find(Channel::retval{channel.number, 0});
    if (authority == m_authorities.end()) {
        listener->OnAuthority(nullptr);
        return;
    }
    const AuthorityData& a = *authority->second;
    listener->OnAuthority(authority->second);
    SOURCE_INFO(m_log, "[DescribeOperator::addChannel_i] %s find authority: PTZ[%d], ManRec[%d], Live[%d]",
                ChannelIdToString(channel).get(), a.ptz, a.manualRecord, a.live);
}

// Called directly, not posted, so that on return the listener is out of the tables below. The
// locks go query, listener, ticket; addChannel_i takes the last two in the same order, and turning
// it round could deadlock.
void DescribeOperator::removeChannel_i(IDescribeListerner* listener)
{
    if (!listener)
        return;
    // The query lock is held through the whole removal, so that no slice of the listener can be
    // queued between dropping its slices and forgetting it.
    std::lock_guard<std::mutex> queries(m_queryLock);
    m_pendingQueries.remove_if([listener](const QuerySlice& slice) { return slice.listener == listener; });
    std::lock_guard<std::mutex> lock(m_listenerLock);
    {
        std::lock_guard<std::mutex> tickets(m_ticketLock);
        m_tickets.erase(listener);
    }
    m_joined.erase(listener);
    if (m_listeners.erase(listener) > 0)
        SOURCE_INFO(m_log, "[DescribeOperator::removeChannel_i] %X success",
                    static_cast<unsigned>(reinterpret_cast<uintptr_t>(listener)));
}

bool DescribeOperator::knownListener(IDescribeListerner* listener)
{
    return registrationOf(listener) != 0;
}

uint64_t DescribeOperator::registrationOf(IDescribeListerner* listener)
{
    // A registration keeps the ticket it was posted with, so a listener removed and registered
    // again (a tile that reopens) is told from the one it was.
    if (auto joined = m_joined.find(listener); joined != m_joined.end())
        return joined->second;
    std::lock_guard<std::mutex> tickets(m_ticketLock);
    auto posted = m_tickets.find(listener);
    return posted == m_tickets.end() ? 0 : posted->second;
}

// ---- the cycle ---------------------------------------------------------------------------------

bool DescribeOperator::process()
{
    m_backingOff = false;
    while (!runState() && !stopped()) {
    }
    // After a failed connect chooseWait is skipped, or its default branch would replace the retry
    // wait with 5 ms.
    const bool polling = !m_backingOff && chooseWait();
    if (m_cycleHook)
        m_cycleHook(m_state, polling);
    return true;
}

// Sets the rest before the next cycle and returns true just for the states that go on by polling.
bool DescribeOperator::chooseWait()
{
    using std::chrono::milliseconds;
    const milliseconds bound = m_restBound.load();
    switch (m_state) {
    case kIdle:
        // Only a posted call (a new log-on) brings work.
        setPeriod(bound);
        return false;
    case kReading: {
        // One record is read per cycle, so if another is waiting there is no rest at all.
        if (!m_pendingChannels.empty() || m_source->hasFrame()) {
            setWaitTime(0);
            return false;
        }
        // Nothing read is waiting: a packet's arrival wakes the cycle (the session's hook), and
        // so does a posted call; a queued query slice waits for its time.
        milliseconds wait = bound;
        {
            std::lock_guard<std::mutex> queries(m_queryLock);
            if (!m_pendingQueries.empty()) {
                const double seconds = std::max(0.0, m_nextQueryTime - now());
                // Rounded up: 2.3 ms left gives 3. Rounding down would wake the cycle before the
                // slice is due, and then again with waits of 0.
                wait = std::min(wait, std::chrono::ceil<milliseconds>(std::chrono::duration<double>(seconds)));
            }
        }
        setPeriod(wait);
        return false;
    }
    default:
        // Connecting, asking for the event stream and the authority: one step a cycle.
        setWaitTime(kDescribeCycleWaitMs);
        return true;
    }
}

// Takes one step per call. Success leads from connecting through event stream and authority to
// reading; a failed step drops the connection and goes back to connecting, where a new source is
// made.
bool DescribeOperator::runState()
{
    switch (m_state) {
    case kConnecting:
        onConnectingState();
        return true;
    case kPlayEvent:
        if (m_source->playevent() == DescribeSource::RET_OK) {
            setState(kAuthority);
        } else {
            m_source->disconnect();
            setState(kConnecting);
        }
        return true;
    case kAuthority:
        if (queryAuthority()) {
            setState(kReading);
        } else {
            if (m_source)
                m_source->disconnect();
            setState(kConnecting);
        }
        return true;
    case kReading:
        return doSourceWork();
    default:
        return true;
    }
}

void DescribeOperator::onConnectingState()
{
    m_source = std::make_shared<DescribeSource>(); // the old one is released and disconnects
    // What arrives on the session ends the cycle's rest at once (from the reactor thread).
    m_source->setArrivalHook([waker = m_waker] {
        // Held while the operator is woken, so its destructor cannot get past clearing op in
        // between.
        std::lock_guard<std::mutex> lock(waker->lock);
        if (waker->op)
            waker->op->continueAtOnce();
    });
    if (m_sourceSetup)
        m_sourceSetup(*m_source);
    m_source->init(m_initData);
    if (m_source->connect() == DescribeSource::RET_OK) {
        // Counts failures in a row: the first passes 1 to RetryWaitMs, and a success starts the
        // count again.
        m_retryCount = 0;
        setState(kPlayEvent);
        setWaitTime(kDescribeCycleWaitMs);
        return;
    }
    ++m_retryCount;
    setWaitTime(RetryWaitMs(m_retryCount));
    m_backingOff = true;
}

// Also run in mid-session when the recorder reports changed authorities. The new list is built
// aside and swapped in once complete, so a failed query keeps the old one.
bool DescribeOperator::queryAuthority()
{
    if (!m_source) {
        SOURCE_ERROR(m_log, "[DescribeOperator::queryAuthority] pSource is NULL");
        return false;
    }
    DescribeSource::AuthorizationList list;
    if (!m_source->queryAuth(list)) {
        SOURCE_ERROR(m_log, "[DescribeOperator::queryAuthority] queryAuth failed");
        return false;
    }
    std::map<Channel::retval, std::shared_ptr<AuthorityData>> authorities;
    for (const auto& entry : list) {
        if (!entry)
            continue;
        auto a = std::make_shared<AuthorityData>();
        a->live = entry->playlive;
        a->ptz = entry->control_ptz;
        a->manualRecord = entry->manual_rec;
        a->playback = entry->playback;
        authorities[entry->channel] = a;
    }
    m_authorities.swap(authorities);
    std::lock_guard<std::mutex> lock(m_listenerLock);
    // All joined listeners are told, also those that joined before a list had been read; a camera
    // missing from the list gives null.
    for (const auto& [listener, channel] : m_listeners) {
        auto found = m_authorities.find(Channel::retval{channel.number, 0});
        listener->OnAuthority(found == m_authorities.end() ? nullptr : found->second);
    }
    return true;
}

// Open queries are failed because their answers would have come over the lost session. Pass
// kConnecting to log on again, or kIdle to wait for a new connect.
void DescribeOperator::loseSession(int32_t next)
{
    if (m_source)
        m_source->disconnect();
    failOpenQueries();
    setState(next);
}

bool DescribeOperator::doSourceWork()
{
    updateDescription();
    // updateDescription may have lost the session; going on would use a disconnected source.
    if (m_state != kReading)
        return true;
    processPendingQueries();
    // Waiting records come before the connection check, so what arrived before the session ended
    // is still handed out before the reconnect.
    if (!m_source->hasFrame()) {
        // Idle cycles are rare (each follows an arrival, a call or a rest), and the look is
        // cheap: every one of them finds a session that has ended, so that the wake-up its end
        // gave is never spent on a cycle that does not look.
        if (!m_source->isConnected()) {
            SOURCE_WARN(m_log, "[DescribeOperator::doSourceWork] state READING found that it is NOT connected anymore");
            loseSession(kConnecting);
        }
        return true;
    }
    std::shared_ptr<StreamData> record;
    switch (m_source->readFrame(record)) {
    case DescribeSource::RET_OK:
        if (!record)
            break;
        if (record->type == StreamData::kEvent)
            dispatchEventPacket(StreamDataCast<EventData>(record));
        else if (record->type == StreamData::kQuery)
            outputQueryData(record);
        else if (record->type == StreamData::kQuantizedQuery)
            outputQuantizedQueryData(record);
        break;
    case DescribeSource::RET_TIMEOUT:
        SOURCE_ERROR(m_log, "[DescribeOperator::doSourceWork] readFrame, ret is RET_TIMEOUT");
        [[fallthrough]];
    case DescribeSource::RET_IOERROR:
    case DescribeSource::RET_FAILED:
        SOURCE_ERROR(m_log, "[DescribeOperator::doSourceWork] readFrame, ret is RET_IOERROR");
        loseSession(kConnecting);
        break;
    case DescribeSource::RET_UNKNOWN_PKT:
        SOURCE_WARN(m_log, "[DescribeOperator::doSourceWork] readFrame, ret is RET_UNKNOWN_PKT");
        break;
    default:
        break;
    }
    return true;
}

// ---- description -------------------------------------------------------------------------------

void DescribeOperator::addQueryStatusChannel(const Channel::retval& channel)
{
    // A channel is queued once: four tiles that join {4, 0} before the next description lead to
    // one request.
    for (const Channel::retval& c : m_pendingChannels)
        if (c == channel)
            return;
    m_pendingChannels.push_back(channel);
    SOURCE_INFO(m_log, "[DescribeOperator::addQueryStatusChannel] %s appeals to query status",
                ChannelIdToString(channel).get());
}

// Asks for all waiting channels in one request. On failure the list is left as it is here, so the
// channels are asked for again when reading resumes.
void DescribeOperator::updateDescription()
{
    if (m_pendingChannels.empty())
        return;
    TimeFields serverFields;
    std::vector<DescribeChannelRecord> records;
    double serverTime = 0;
    bool described = m_source->queryStatus(m_pendingChannels, serverFields, records);
    if (described) {
        try {
            serverTime = serverFields.ToTimeValue().ToSeconds();
        } catch (const BaseException&) {
            described = false; // a clock that names no time: as a failed description
        }
    }
    if (!described) {
        SOURCE_ERROR(m_log, "[DescribeOperator::updateDescription] query status failed, channels = %s",
                     OperatorChannelsText(m_pendingChannels).c_str());
        loseSession(kConnecting);
        return;
    }
    // Sub-window and motion-end events carry milliseconds since system start, the other described
    // events the recorder's clock in seconds, so the two times cannot be compared.
    const double ticks = SystemMilliseconds();
    // Blank values go out first to clear what listeners show: a channel missing from the answer
    // stays blank, and the others are filled in by describeChannel.
    for (const Channel::retval& channel : m_pendingChannels) {
        outputEvent(channel, EventOf(kDescribedSubWindows, ticks, ES::swindow_moved_t()));
        outputEvent(channel, EventOf(kDescribedMotionEnd, ticks, ES::camera_motion_end_t()));
        outputInformation(channel, std::make_shared<InformationData>(InformationData::kChannelName, 0, std::string()));
    }
    for (const DescribeChannelRecord& record : records) {
        describeChannel(record, serverTime);
        std::erase(m_pendingChannels, record.id);
    }
    if (!m_pendingChannels.empty()) {
        SOURCE_WARN(m_log, "[DescribeOperator::updateDescription] channels: %s remain in queue",
                    OperatorChannelsText(m_pendingChannels).c_str());
        // Without this, chooseWait would keep finding a waiting channel and the cycle would ask
        // for it again without rest.
        m_pendingChannels.clear();
    }
}

// Turns one record into events of the kinds that dispatchEventPacket also passes on, so a listener
// can handle a description and a live change alike.
void DescribeOperator::describeChannel(const DescribeChannelRecord& record, double serverTime)
{
    const Channel::retval channel = record.id;
    outputInformation(channel, std::make_shared<InformationData>(9, record.total_lenses, std::string()));

    ES::ch_state_changed_t state;
    state.channel = channel;
    state.state = 'I';
    state.attrs = boost::shared_ptr<LiveRecordReadyAttrs>(new LiveRecordReadyAttrs);
    state.attrs->av_receiving = record.av_receiving;
    state.attrs->with_ptz = record.with_ptz;
    state.attrs->ptz_locked = false;
    state.attrs->md_happening = record.md_happening;
    state.attrs->live_codecs = record.live_codecs;
    state.attrs->rec_codec = record.rec_codec;
    state.attrs->rec_types.assign(record.recording.begin(), record.recording.end());
    state.attrs->overdue_time = record.ava_overdue_time;
    outputEvent(channel, EventOf(kDescribedState, serverTime, state));
    // Goes straight to the listeners. Through dispatchEventPacket a settings event would queue the
    // channel for another description, which would send the event again, and so on without end.
    if (record.with_ptz)
        outputEvent(channel, EventOf(kDescribedSettings, serverTime, ES::user_changed_device_setting_t()));
    ES::active_alarm_summary_t alarms;
    alarms.channel = channel;
    alarms.total = record.active_alarm_summary;
    outputEvent(channel, EventOf(kDescribedAlarms, serverTime, alarms));

    // A list goes out for sub 0 with at least one sub-window; otherwise the empty list sent by
    // updateDescription stands.
    if (channel.sub == 0 && !record.swindows.empty()) {
        // The sensor size follows the mode in use, and each entry below carries the same one.
        const bool day = record.day_mode;
        const int32_t sensorWidth = day ? record.day_sensor_width : record.night_sensor_width;
        const int32_t sensorHeight = day ? record.day_sensor_height : record.night_sensor_height;
        ES::swindow_moved_t moved;
        moved.channel = channel;
        moved.name = record.name;
        const auto entry = [&](const Channel::retval& id, const std::string& name, int32_t x, int32_t y, int32_t w,
                               int32_t h, bool enabled) {
            ES::swindow_moved_t::swindow_t s;
            s.channel = id;
            s.name = name;
            s.xpos = x;
            s.ypos = y;
            s.width = w;
            s.height = h;
            s.enabled = enabled;
            s.sensor_width = sensorWidth;
            s.sensor_height = sensorHeight;
            moved.swindows.push_back(s);
        };
        // The camera itself is the first entry and is marked enabled, so two sub-windows give a
        // list of three.
        entry(channel, record.name, record.xpos, record.ypos, record.width, record.height, true);
        for (const DescribeSWindowRecord& w : record.swindows)
            entry(w.id, w.name, w.xpos, w.ypos, w.width, w.height, w.enabled);
        outputEvent(channel, EventOf(kDescribedSubWindows, SystemMilliseconds(), moved));
    }
    outputInformation(channel, std::make_shared<InformationData>(InformationData::kChannelName, 0, record.name));
}

// Number and sub must both match: a record for {3, 0} does not reach a listener on {3, 1}.
void DescribeOperator::outputInformation(const Channel::retval& channel, const std::shared_ptr<StreamData>& record)
{
    auto information = StreamDataCast<InformationData>(record);
    std::lock_guard<std::mutex> lock(m_listenerLock);
    for (const auto& [listener, c] : m_listeners)
        if (c == channel)
            listener->OnInformation(information);
}

void DescribeOperator::outputEvent(const Channel::retval& channel, const std::shared_ptr<EventData>& event)
{
    std::lock_guard<std::mutex> lock(m_listenerLock);
    for (const auto& [listener, c] : m_listeners)
        if (c == channel)
            listener->OnEvent(event);
}

// ---- events ------------------------------------------------------------------------------------

void DescribeOperator::dispatchEventPacket(const std::shared_ptr<EventData>& event)
{
    if (!event)
        return;
    const boost::any& record = event->event;
    // Kept for kinds that set no channel below; other branches replace it from the record. The
    // pointer form of any_cast gives null for another type instead of throwing, so the chain can
    // try one kind after the other.
    Channel::retval match = event->channel;
    bool numberOnly = false;
    if (const auto* setting = boost::any_cast<ES::user_changed_device_setting_t>(&record)) {
        // The change can make the last description out of date, so the channel is described again
        // in a later cycle.
        addQueryStatusChannel(setting->channel);
        // These two endings queue the new description but are not passed on to listeners.
        if (EndsWith(setting->msg_id, ".Install") || EndsWith(setting->msg_id, ".Remove"))
            return;
    } else if (const auto* s = boost::any_cast<ES::ch_state_changed_t>(&record)) {
        match = s->channel;
    } else if (const auto* a = boost::any_cast<ES::active_alarm_summary_t>(&record)) {
        match = a->channel;
    } else if (const auto* n = boost::any_cast<ES::new_alarm_created_t>(&record)) {
        match = n->channel;
    } else if (const auto* p = boost::any_cast<ES::channel_pre_recording_done_t>(&record)) {
        match = p->channel;
    } else if (const auto* v = boost::any_cast<ES::camera_video_lost_t>(&record)) {
        match = v->channel;
    } else if (boost::any_cast<ES::user_changed_account_authority_t>(&record)) {
        SOURCE_INFO(m_log, "[DescribeOperator::dispatchEventPacket] receives user_changed_account_authority_t packet");
        // The session stays open: the next cycle reads the list again and, if that works, goes
        // back to reading. Listeners hear of it through OnAuthority.
        setState(kAuthority);
        return;
    } else if (const auto* k = boost::any_cast<ES::user_kicked_out_t>(&record)) {
        if (k->name == m_initData.user) {
            // The recorder ended this account's log-on: the session may not come back by
            // itself; it needs a new log-on (connect with the account again).
            SOURCE_WARN(m_log, "[DescribeOperator::dispatchEventPacket] user [%s] kicked out: %s", k->name.c_str(),
                        k->reason.c_str());
            // Blanked so that connect_i does not take a new log-on with the same account for an
            // unchanged one. The state becomes kIdle because a retry from here would have no
            // account to use.
            m_initData.user.clear();
            m_initData.password.clear();
            loseSession(kIdle);
        }
        return;
    } else if (boost::any_cast<ES::motion_activity_t>(&record)) {
        // Motion is matched by camera number alone: a packet for number 3 reaches listeners on {3,
        // 0} and {3, 2}.
        numberOnly = true;
    }
    std::lock_guard<std::mutex> lock(m_listenerLock);
    for (const auto& [listener, channel] : m_listeners) {
        const bool matches = numberOnly ? channel.number == match.number : channel == match;
        // Each matching listener gets an event object of its own with an empty channel; packet
        // type and time are those of the packet received.
        if (matches)
            listener->OnEvent(std::make_shared<EventData>(event->packetType, Channel::retval{}, event->time, record));
    }
}

} // namespace wq
