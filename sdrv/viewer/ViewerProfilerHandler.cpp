/*
 * Keeps the time bars of one viewer window supplied with time-line data. A bar registers and then
 * reports the span it shows; when the range last asked for does not cover that span, or the level
 * differs, a widened query goes out through the owner. Results and live channel events come back
 * through the owner's signals into one data store, and the active bars are told by message id. The
 * store reaches a bar through fill. The listener map and the requested range have separate locks.
 */
#include "sdrv/viewer/ViewerProfilerHandler.h"

#include "avaf/live_ready_attrs.h"
#include "platform/win/WinMessages.h"
#include "sdrv/stream_source/QueryData.h"
#include "sdrv/viewer/ProfilerOwner.h"
#include "xutil/logging.h"

#include <log4cpp/Category.hh>

namespace wq {

namespace {

constexpr uint32_t kProfilerHandlerError = 0x020100FF;
constexpr uint32_t kViewerWarning = 0x020100A0;
constexpr uint32_t kViewerInfo = 0x020100B0;
constexpr double kWideningLimit = 136800;  //< spans this long or longer get no margin
constexpr double kWideningDivisor = 342600;
constexpr double kLevelLengths[] = {30500, 100000, 150000};

} // namespace

// The margin grows with the span up to 68400 s and shrinks again beyond. A span of 3600 s gets
// 3600 x 133200 / 342600, about 1400 s, on each side; 68400 s gets the largest, about 13656 s.
double ViewerProfilerHandler::WideningMargin(double length)
{
    const double margin = length * (kWideningLimit - length) / kWideningDivisor;
    return margin > 0 ? margin : 0;
}

int32_t ViewerProfilerHandler::QueryLevel(double begin, double end)
{
    int32_t level = 0;
    // Each length exceeded adds one level, strictly: exactly 30500 s is still level 0, and 120000
    // s passes two of the three and gives 2.
    for (const double length : kLevelLengths)
        level += end - begin > length ? 1 : 0;
    return level;
}

uint32_t ViewerProfilerHandler::ProfilerDataMessage()
{
    static const uint32_t id = RegisterWindowMessageW(u"WQ_VIEWERWND_UPDATE_PROFILERDATA");
    return id;
}

uint32_t ViewerProfilerHandler::RecordingMessage()
{
    static const uint32_t id = RegisterWindowMessageW(u"WQ_VIEWERWND_UPDATE_RECORDING");
    return id;
}

uint32_t ViewerProfilerHandler::VideoLossMessage()
{
    static const uint32_t id = RegisterWindowMessageW(u"WQ_VIEWERWND_UPDATE_VIDEOLOSS");
    return id;
}

ViewerProfilerHandler::ViewerProfilerHandler(ProfilerOwner* owner)
    : m_owner(owner), m_log(log4cpp::Category::getInstance("wq.vms.lumoplayer.viewer"))
{
    // Registered by name at start, so that every window sees the same ids.
    ProfilerDataMessage();
    RecordingMessage();
    VideoLossMessage();
    if (!owner)
        return;
    m_connections.push_back(owner->signal_newAlarm.connect([this](double t) { onNewAlarm(t); }));
    m_connections.push_back(
        owner->signal_motionActivity.connect([this](double t, int32_t a) { onMotionActivity(t, a); }));
    m_connections.push_back(owner->signal_channelStateEvent.connect(
        [this](double t, const EventSerializer::ch_state_changed_t& s) { onChannelStateChanged(t, s); }));
    m_connections.push_back(
        owner->signal_queryData.connect([this](std::shared_ptr<QueryData> r) { onQueryResults(r); }));
    m_connections.push_back(owner->signal_quantizedQueryData.connect(
        [this](std::shared_ptr<QuantizedQueryData> r) { onQuantizedResults(r); }));
}

ViewerProfilerHandler::~ViewerProfilerHandler()
{
    for (sigc::connection& connection : m_connections)
        connection.disconnect();
}

bool ViewerProfilerHandler::Reg(IProfilerListener* listener)
{
    if (!listener) {
        WQ_LOG(m_log, 300, kProfilerHandlerError, "[ViewerProfilerHandler::Reg], pListener is NULL");
        return false;
    }
    std::lock_guard<std::mutex> lock(m_listenerLock);
    // Registering again switches an entry that UnReg turned off back on; for an active listener it
    // changes nothing.
    m_listeners[listener] = true;
    return true;
}

void ViewerProfilerHandler::UnReg(IProfilerListener* listener)
{
    if (!listener) {
        WQ_LOG(m_log, 300, kProfilerHandlerError, "[ViewerProfilerHandler::UnReg], pListener is NULL");
        return;
    }
    std::lock_guard<std::mutex> lock(m_listenerLock);
    const auto it = m_listeners.find(listener);
    // The entry stays, marked inactive, so updateRangeOfInterest can tell a bar that left from one
    // it never knew and log each differently.
    if (it != m_listeners.end())
        it->second = false;
}

void ViewerProfilerHandler::notify(uint32_t messageId)
{
    // A listener that called Reg or UnReg from onNotify would lock this non-recursive mutex twice
    // on one thread.
    std::lock_guard<std::mutex> lock(m_listenerLock);
    for (const auto& [listener, active] : m_listeners)
        if (active)
            listener->onNotify(messageId);
}

void ViewerProfilerHandler::updateRangeOfInterest(IProfilerListener* listener, double begin, double end, bool force)
{
    if (!listener) {
        WQ_LOG(m_log, 300, kProfilerHandlerError, "[ViewerProfilerHandler::updateRangeOfInterest], pListener is NULL");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_listenerLock);
        const auto it = m_listeners.find(listener);
        if (it == m_listeners.end()) {
            WQ_LOG(m_log, 300, kProfilerHandlerError, "[ViewerProfilerHandler::updateRangeOfInterest], cannot find pListener");
            return;
        }
        if (!it->second) {
            WQ_LOG(m_log, 400, kViewerWarning,
                   "[ViewerProfilerHandler::updateRangeOfInterest], pListener is not activative");
            return;
        }
    }
    // The margins keep scrolling and zooming inside the widened span from querying again.
    const double margin = WideningMargin(end - begin);
    const double wideBegin = begin - margin;
    const double wideEnd = end + margin;
    // The level comes from the widened span, as the query's does. Zooming from 86400 s (widened to
    // about 111821 s, level 2) to 3600 s (about 6399 s, level 0) queries again, even though the
    // old range covers the new span.
    const bool changed = QueryLevel(wideBegin, wideEnd) != m_queryLevel || force;
    {
        std::lock_guard<std::mutex> lock(m_rangeLock);
        // Coverage is tested with the span the bar asked for, not the widened one; otherwise each
        // small scroll would miss. The empty range begins after it ends, so it covers nothing.
        if (m_rangeBegin <= begin && m_rangeEnd >= end && !changed)
            return;
        m_rangeBegin = wideBegin;
        m_rangeEnd = wideEnd;
    }
    // Sent after the range lock is released, so neither the owner nor the data store is called
    // under it.
    queryProfilerData(wideBegin, wideEnd, false);
}

void ViewerProfilerHandler::queryProfilerData(double begin, double end, bool clearStates)
{
    if (!m_owner)
        return;
    const int32_t level = QueryLevel(begin, end);
    m_queryLevel = level;
    WQ_LOG(m_log, 600, kViewerInfo, "[ViewerProfilerHandler(%d)::queryProfilerData] [%lf - %lf]: %d", m_id.load(),
           begin, end, level);
    if (!m_owner->queryProfilerData(begin, end, level))
        return; // a local recording file: nothing is pending, the data keep what they had
    m_data.prepare(clearStates);
}

void ViewerProfilerHandler::fill(IProfilerListener* listener)
{
    if (listener)
        m_data.fill(*listener);
}

void ViewerProfilerHandler::reset()
{
    {
        // The query level is kept; the empty range alone makes the next update query.
        std::lock_guard<std::mutex> lock(m_rangeLock);
        m_rangeBegin = kEmptyBegin;
        m_rangeEnd = kEmptyEnd;
    }
    m_data.clear();
}

double ViewerProfilerHandler::rangeBegin() const
{
    std::lock_guard<std::mutex> lock(m_rangeLock);
    return m_rangeBegin;
}

double ViewerProfilerHandler::rangeEnd() const
{
    std::lock_guard<std::mutex> lock(m_rangeLock);
    return m_rangeEnd;
}

void ViewerProfilerHandler::onNewAlarm(double time) { m_data.addAlarm(time); }

void ViewerProfilerHandler::onMotionActivity(double time, int32_t activity)
{
    m_data.addMotionActivity(time, activity);
}

void ViewerProfilerHandler::onChannelStateChanged(double time, const EventSerializer::ch_state_changed_t& state)
{
    if (!state.attrs)
        return;
    const LiveRecordReadyAttrs& attrs = *state.attrs;
    m_data.addVideoState(time, attrs.av_receiving);
    // Sent for each state without video, not only the first in a row.
    if (!attrs.av_receiving)
        notify(VideoLossMessage());
    if (m_data.addRecordingState(time, attrs))
        notify(ProfilerDataMessage());
    const bool recording = !attrs.rec_types.empty();
    // Only the change into recording counts: the states recording, recording, stopped, recording
    // add two starts, because exchange returns the old value and the stopped state clears it.
    if (recording && !m_recording.exchange(true)) {
        m_data.addRecordingStart(time);
        notify(RecordingMessage());
    } else if (!recording) {
        m_recording = false;
    }
}

void ViewerProfilerHandler::onQueryResults(const std::shared_ptr<QueryData>& results)
{
    if (m_data.insert(results.get()))
        notify(ProfilerDataMessage());
}

void ViewerProfilerHandler::onQuantizedResults(const std::shared_ptr<QuantizedQueryData>& results)
{
    if (m_data.insert(results.get()))
        notify(ProfilerDataMessage());
}

} // namespace wq
