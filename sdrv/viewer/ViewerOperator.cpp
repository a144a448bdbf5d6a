/*
 * Connects a tile's pipeline and its describe session to the tile's signals, and passes camera and
 * analytics commands the other way. Reports enter through onEventData, onRenderedData and the
 * On... listener calls, which update fields under the state lock and then emit. Rendered records
 * are also relayed to other tiles, which receive them through feedFromSource. A stream's source is
 * made only in OnAuthority, once the user's rights are known. Commands test the pipeline pointer
 * first, so a tile without a pipeline ignores them or returns false. Teardown has a fixed order,
 * since slots hold plain pointers to the pipeline and to listener regions.
 */
#include "sdrv/viewer/ViewerOperator.h"

#include "sdrv/stream_source/EventData.h"
#include "sdrv/stream_source/QueryData.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/viewer/OperatorPipeline.h"
#include "sdrv/viewer/ViewerGeometry.h"
#include "sdrv/viewer/ViewerLog.h"
#include "sdrv/viewer/ViewerPipeline.h"

#include <log4cpp/Category.hh>
#include <sigc++/functors/mem_fun.h>

#include <algorithm>
#include <cstdio>

namespace wq {

// getInstance returns the one category registered under this name, so the reference stored in
// m_log stays usable for the object's life.
log4cpp::Category& ViewerLog() { return log4cpp::Category::getInstance("wq.vms.lumoplayer.viewer"); }

ViewerOperator::ViewerOperator() : ViewerOperator(std::make_unique<OperatorPipeline>()) {}

// The state is reset before the slots are connected, so the first report already finds defined
// values. A null pipeline is accepted and simply leaves nothing to connect.
ViewerOperator::ViewerOperator(std::unique_ptr<ViewerPipeline> pipeline)
    : m_pipeline(std::move(pipeline)), m_log(ViewerLog())
{
    {
        std::lock_guard state(m_stateLock);
        resetState();
    }
    if (m_pipeline)
        connectPipeline();
}

ViewerOperator::~ViewerOperator()
{
    // Disconnecting comes first, so the describe session is told to let go of this listener while
    // the object is still whole.
    disconnect();
    if (m_pipeline) {
        // The export runs beside the tile but not beyond it: its file is closed complete.
        m_pipeline->stopExport();
        if (m_pipeline->hasRenderer()) {
            // Listener tiles are dropped before the renderer stops, so its last records are not
            // relayed to them.
            removeAllListeners();
            m_pipeline->stopRenderer();
        }
        m_pipeline->stopDecoderAndSource();
    }
    removeAllListeners();
    leaveSync();
    // No slot of this object may run once the pipeline's threads are gone; the signals go with
    // the object, the pipeline's connections end with its trackable parts.
    signal_bitrate.clear();
    signal_motionDetecting.clear();
    signal_alarmSummary.clear();
    signal_timestamp.clear();
    signal_newAlarm.clear();
    signal_channelName.clear();
    signal_motionActivity.clear();
    signal_queryData.clear();
    signal_renderedData.clear();
    signal_loop.clear();
    signal_playbackState.clear();
    signal_quantizedQueryData.clear();
    signal_ptzPresets.clear();
    signal_channelState.clear();
    signal_subWindowMoved.clear();
    signal_channelStateEvent.clear();
    signal_missingObject.clear();
    signal_foreignObject.clear();
    signal_exportProgress.clear();
    signal_exportError.clear();
    signal_exportFinished.clear();
    signal_operatorFlag.clear();
    signal_profilerData.clear();
    // The pipeline goes last: slots on signal_channelStateEvent and signal_channelName hold its
    // raw pointer, and both signals have been cleared by now.
    m_pipeline.reset();
}

void ViewerOperator::connectPipeline()
{
    ViewerPipeline& p = *m_pipeline;
    p.renderedData.connect(sigc::mem_fun(*this, &ViewerOperator::onRenderedData));
    p.playModeChanged.connect(sigc::mem_fun(*this, &ViewerOperator::onPlayModeChanged));
    p.speedChanged.connect(sigc::mem_fun(*this, &ViewerOperator::onSpeedChanged));
    p.videoSize.connect(sigc::mem_fun(*this, &ViewerOperator::onVideoSize));
    // Bitrate and export reports need no state of the tile, so they are chained straight to the
    // outgoing signals without a method in between.
    p.bitrate.connect(signal_bitrate.make_slot());
    p.timestamp.connect(sigc::mem_fun(*this, &ViewerOperator::onTimestamp));
    p.eventData.connect(sigc::mem_fun(*this, &ViewerOperator::onEventData));
    p.connected.connect(sigc::mem_fun(*this, &ViewerOperator::onSourceConnected));
    p.readingStopped.connect(sigc::mem_fun(*this, &ViewerOperator::onSourceStopped));
    p.exportProgressed.connect(signal_exportProgress.make_slot());
    p.exportFailed.connect(signal_exportError.make_slot());
    p.exportFinished.connect(signal_exportFinished.make_slot());
    // The renderer shows the channel's state (record mark, captions) and name as this tile learns
    // them.
    ViewerPipeline* pipeline = m_pipeline.get();
    // The lambda captures the bare pipeline pointer, which sigc++ does not track. It is valid only
    // because the destructor clears this signal before it releases the pipeline.
    signal_channelStateEvent.connect([pipeline](double time, const EventSerializer::ch_state_changed_t& state) {
        pipeline->showChannelState(time, state);
    });
    signal_channelName.connect([pipeline](const std::string& name) { pipeline->showChannelName(name); });
    // A second slot on the same signal keeps the name in the record, so a name is stored whether
    // it came through OnInformation or onRenderedData. It takes the state lock while the emitter
    // holds the listener lock, which is the permitted order.
    signal_channelName.connect([this](const std::string& name) {
        std::lock_guard state(m_stateLock);
        m_channelName = name;
    });
}

void ViewerOperator::start()
{
    if (m_pipeline)
        m_pipeline->start();
}

// Ends the session in steps: tell the describe manager, reset the record, drop the listeners, then
// empty the pipeline from source to renderer. The order matters because each step can still cause
// late calls into this object.
void ViewerOperator::disconnect()
{
    int32_t connected;
    int32_t displayMode;
    {
        std::lock_guard state(m_stateLock);
        // Copied before the reset below wipes it; the choice between closing a file and
        // disconnecting from a recorder depends on it.
        connected = m_status.connected;
        displayMode = m_displayMode;
    }
    // Outside the state lock: the describe manager waits for the session's listener calls, which
    // take it.
    if (m_pipeline) {
        if (connected == PlaybackStatus::kRecordingFile)
            m_pipeline->describeCloseFile(this);
        else
            m_pipeline->describeDisconnect(this);
    }
    {
        std::lock_guard state(m_stateLock);
        // From here closed() is true, before the source is shut, so reports that arrive late can
        // be recognised as belonging to a stream that is gone.
        resetState();
        m_displayMode = displayMode;
    }
    removeAllListeners();
    if (!m_pipeline)
        return;
    // Dropping is switched on before the source closes and the decoder resets, so that data still
    // under way is discarded and not shown after the flush.
    m_pipeline->setDropAll(true);
    m_pipeline->closeSource();
    m_pipeline->resetDecoder();
    // Outside the state lock: the flush waits for the renderer's cycle, whose slots take it.
    m_pipeline->flush();
}

// Covers only what belongs to one open stream or file. The loop, the stream option, the window
// size and the viewer id are left alone and carry over to the next open.
void ViewerOperator::resetState()
{
    m_zoomLevel = 1;
    m_status.reset();
    m_authority.reset();
    m_openKind = 0;
    m_rangePending = false;
    m_withPtz = false;
    m_videoLost = false;
    m_multiSensor = false;
    m_noPlaybackPending = false;
    m_channelName.clear();
}

void ViewerOperator::announce()
{
    // The slots get a copy because the state lock is recursive: a slot may run a command that
    // changes m_status while later slots are still to be called.
    const PlaybackStatus copy = m_status;
    signal_playbackState.emit(copy);
}

// Channel 3 with sub number 1 gives "3:1". Two 32-bit numbers, the colon and the terminator need
// at most 22 characters, so the buffer never cuts the text. It reads m_open, so the caller holds
// the state lock.
std::string ViewerOperator::channelText() const
{
    char text[32];
    std::snprintf(text, sizeof text, "%u:%u", unsigned(m_open.channel.number), unsigned(m_open.channel.sub));
    return text;
}

// ---- authority ----

void ViewerOperator::OnAuthority(const std::shared_ptr<AuthorityData>& authority)
{
    std::lock_guard state(m_stateLock);
    // Stored before any test, so a null result also withdraws the rights given earlier:
    // hasPtzAuthority and hasManualRecordAuthority then return false.
    m_authority = authority;
    if (!authority) {
        VIEWER_INFO(m_log, "[ViewerOperator(%d)::OnAuthority] channel:%s does not exist in authority table", m_viewerId,
                    channelText().c_str());
        if (m_pipeline) {
            m_pipeline->setSourceStatus(7);
            m_pipeline->closeSource();
        }
        return;
    }
    VIEWER_INFO(m_log, "[ViewerOperator(%d)::OnAuthority] authority arrived: PTZ:%d, ManRec:%d, Live:%d, Playback:%d",
                m_viewerId, int(authority->ptz), int(authority->manualRecord), int(authority->live),
                int(authority->playback));
    // A source is made here only for a stream. For a file, or when nothing is open, the authority
    // is just kept for later checks.
    if (m_openKind != PlaybackStatus::kStream || !m_pipeline)
        return;
    if (!authority->live) {
        // The user's name, never the password.
        VIEWER_INFO(m_log, "[ViewerOperator(%d)::OnAuthority] channel:%s user:%s is not allowed to play live video",
                    m_viewerId, channelText().c_str(), m_open.user.c_str());
        // The same status that showNoPermission sets. No source is created, so no live video is
        // requested for this user.
        m_pipeline->setSourceStatus(4);
        return;
    }
    m_pipeline->createRemoteSource(m_open);
}

bool ViewerOperator::hasPtzAuthority()
{
    std::lock_guard state(m_stateLock);
    // Both conditions are needed: the last channel state event reported PTZ, and the user holds
    // the right. Before the authority arrives the answer is false.
    return m_withPtz && m_authority && m_authority->ptz;
}

bool ViewerOperator::hasManualRecordAuthority()
{
    std::lock_guard state(m_stateLock);
    return m_authority && m_authority->manualRecord;
}

// ---- camera controls ----

bool ViewerOperator::ptzMove(int kind, int x, int y, int zoom)
{
    if (kind == kDigital) {
        // The lock covers both the test and the pan, so the rectangle cannot change in between.
        // The zoom argument has no effect for this kind.
        std::lock_guard state(m_stateLock);
        if (m_pictureRect.right - m_pictureRect.left <= 0 || m_pictureRect.bottom - m_pictureRect.top <= 0)
            return false;
        panZoom(-x, -y);
        return true;
    }
    if (kind == kOptical)
        return doMechanicalPTZMove(x, y, zoom);
    return false;
}

bool ViewerOperator::doMechanicalPTZMove(int x, int y, int zoom)
{
    if (!m_pipeline || !m_pipeline->hasSource())
        return false;
    // The point (0, 0) is reserved for "zoom only": the camera gets no pan or tilt, and the
    // picture rectangle is not consulted. It therefore cannot be used to aim at the window's top
    // left corner.
    if (x == 0 && y == 0) {
        m_pipeline->movePtz(0, 0, int16_t(zoom));
        VIEWER_INFO(m_log, "[ViewerOperator] doMechanicalPTZMove() PTZ no move, %d", zoom);
        return true;
    }
    RECT picture;
    {
        std::lock_guard state(m_stateLock);
        // Copied so that the state lock is released before the pipeline is called.
        picture = m_pictureRect;
    }
    int pan = 0;
    int tilt = 0;
    // In a 440x440 picture at the window's origin a step is 20 pixels, so the point (320, 120)
    // gives pan (320 - 220) / 20 = 5 and tilt (220 - 120) / 20 = 5. On failure nothing is sent,
    // not even the zoom.
    if (!PtzStep(picture, x, y, kPtzGrid, kPtzLimit, pan, tilt)) {
        // A picture narrower or lower than the grid has no step to divide by.
        VIEWER_WARN(m_log, "[ViewerOperator(%d)] doMechanicalPTZMove() picture %dx%d too small for a PTZ step",
                    m_viewerId, int(picture.right - picture.left), int(picture.bottom - picture.top));
        return false;
    }
    // Pan and tilt lie within plus or minus kPtzLimit, so narrowing them loses nothing; zoom is
    // not limited here and must already fit 16 bits.
    m_pipeline->movePtz(int16_t(pan), int16_t(tilt), int16_t(zoom));
    VIEWER_INFO(m_log, "[ViewerOperator(%d)] doMechanicalPTZMove() PTZ [%d, %d, %d]", m_viewerId, pan, tilt, zoom);
    return true;
}

bool ViewerOperator::ptzMoveToCenter(int kind, POINT point)
{
    if (kind != kOptical || !m_pipeline)
        return false;
    RECT p;
    {
        std::lock_guard state(m_stateLock);
        p = m_pictureRect;
    }
    const int32_t width = p.right - p.left;
    const int32_t height = p.bottom - p.top;
    if (width <= 0 || height <= 0)
        return false;
    // The point is made relative to the picture and sent with the picture's size, so it can be
    // scaled at the other end. With a picture of 800x450 whose top is at 75, the window point
    // (400, 300) becomes (400, 225), the middle.
    m_pipeline->moveCenterPtz(point.x - p.left, point.y - p.top, width, height);
    return true;
}

// Sends the values as given, without the grid and the limit that doMechanicalPTZMove applies, so
// the caller must keep them within 16 bits.
void ViewerOperator::movePtz(int pan, int tilt, int zoom)
{
    if (m_pipeline)
        m_pipeline->movePtz(int16_t(pan), int16_t(tilt), int16_t(zoom));
}

void ViewerOperator::callPreset(int preset)
{
    if (m_pipeline)
        m_pipeline->callPreset(preset);
}

void ViewerOperator::savePreset(int preset, const std::string& name)
{
    if (m_pipeline)
        m_pipeline->savePreset(preset, name);
}

void ViewerOperator::manualRecord(double seconds)
{
    if (m_pipeline)
        m_pipeline->manualRecord(seconds);
}

void ViewerOperator::logPlayback(double time)
{
    if (m_pipeline)
        m_pipeline->logPlayback(time);
}

void ViewerOperator::logSnapshot(double time)
{
    if (m_pipeline)
        m_pipeline->logSnapshot(time);
}

void ViewerOperator::queryPtzPresets()
{
    if (!m_pipeline)
        return;
    // The answer runs on the source's thread, which the destructor joins before this goes away.
    m_pipeline->queryPtzPresets([this](bool ok, const std::map<unsigned int, std::string>& presets) {
        signal_ptzPresets.emit(ok, presets);
    });
}

void ViewerOperator::stopReading()
{
    if (m_pipeline)
        m_pipeline->stopReading();
}

void ViewerOperator::enableReadingData()
{
    if (m_pipeline)
        m_pipeline->enableReadingData();
}

void ViewerOperator::showNoPermission()
{
    if (m_pipeline)
        m_pipeline->setSourceStatus(4);
}

bool ViewerOperator::isVideoLost()
{
    std::lock_guard state(m_stateLock);
    // False until a channel state event reports that no video is received; an event without
    // attributes sets it back to false.
    return m_videoLost;
}

// ---- analytics ----

bool ViewerOperator::startMissingObjectDetection()
{
    return m_pipeline && m_pipeline->startMissingObjectDetection();
}

bool ViewerOperator::startForeignObjectDetection()
{
    return m_pipeline && m_pipeline->startForeignObjectDetection();
}

void ViewerOperator::stopObjectDetection()
{
    if (m_pipeline)
        m_pipeline->stopDetection();
}

bool ViewerOperator::prepareMissingObjectSearch(const ROIData& area, int32_t sensitivity, int32_t minTimeSeconds,
                                                int32_t intervalMs, int32_t oneShot)
{
    return m_pipeline && m_pipeline->setupMissingObjectSearch(area, sensitivity, minTimeSeconds, intervalMs, oneShot != 0);
}

bool ViewerOperator::prepareForeignObjectSearch(const std::vector<ROIData>& regions, const ROIData& smallest,
                                                const ROIData& largest, int32_t sensitivity, int32_t minTimeSeconds,
                                                int32_t intervalMs, int32_t oneShot)
{
    return m_pipeline && m_pipeline->setupForeignObjectSearch(regions, smallest, largest, sensitivity,
                                                              minTimeSeconds, intervalMs, oneShot != 0);
}

// ---- describe results and events ----

void ViewerOperator::onEventData(std::shared_ptr<EventData> event)
{
    if (!event)
        return;
    const double time = event->time;
    if (auto* e = event->eventAs<EventSerializer::motion_activity_t>()) {
        // Starting from 0 means that an event without windows reports 0. Levels 2, 7 and 5 report
        // 7.
        int32_t highest = 0;
        for (const auto& [window, level] : e->mwindows)
            highest = std::max(highest, level);
        signal_motionActivity.emit(time, highest);
    } else if (auto* e = event->eventAs<EventSerializer::ch_state_changed_t>()) {
        const LiveRecordReadyAttrs* attrs = e->attrs.get();
        ViewerChannelState channelState;
        {
            std::lock_guard state(m_stateLock);
            // Without attributes both flags become false, so an unknown state counts as no PTZ but
            // not as lost video.
            m_withPtz = attrs && attrs->with_ptz;
            m_videoLost = attrs && !attrs->av_receiving;
            channelState.withPtz = m_withPtz;
        }
        channelState.liveCodecs = attrs ? attrs->live_codecs : 0;
        signal_motionDetecting.emit(attrs && attrs->md_happening);
        signal_channelStateEvent.emit(time, *e);
        signal_channelState.emit(channelState);
    } else if (event->eventAs<EventSerializer::user_changed_device_setting_t>()) {
        bool withPtz;
        {
            std::lock_guard state(m_stateLock);
            withPtz = m_withPtz;
        }
        // The presets are asked for again because a changed device setting may have altered them.
        // The flag was copied first, so the pipeline is called without the state lock.
        if (withPtz)
            queryPtzPresets();
    } else if (auto* e = event->eventAs<EventSerializer::active_alarm_summary_t>()) {
        signal_alarmSummary.emit(*e);
    } else if (event->eventAs<EventSerializer::new_alarm_created_t>()) {
        signal_newAlarm.emit(time);
    } else if (auto* e = event->eventAs<EventSerializer::channel_pre_recording_done_t>()) {
        std::string host;
        int32_t port;
        bool file;
        {
            std::lock_guard state(m_stateLock);
            // Both fields are tested so that a file whose opening has started but which is not yet
            // connected counts as a file too. Files are not queried.
            file = m_status.connected == PlaybackStatus::kRecordingFile || m_openKind == PlaybackStatus::kRecordingFile;
            host = m_status.address;
            port = m_status.port;
        }
        if (!file && m_pipeline) {
            // The span that was pre-recorded, low and full frame rate together.
            const double begin = std::min(e->lfr_begin_time.ToSeconds(), e->ffr_begin_time.ToSeconds());
            const double end = std::max(e->lfr_end_time.ToSeconds(), e->ffr_end_time.ToSeconds());
            // Called after the lock is released, since the describe manager may be waiting for a
            // listener call that needs it. Spans of 100 to 160 and 150 to 170 seconds are queried
            // as 100 to 170.
            m_pipeline->describeQuery(host, port, this, begin, end, 0);
        }
    } else if (auto* e = event->eventAs<EventSerializer::swindow_moved_t>()) {
        signal_subWindowMoved.emit(*e);
    } else if (auto* e = event->eventAs<EventSerializer::ivs_missing_object_t>()) {
        signal_missingObject.emit(time, *e, event->snapshot);
    } else if (event->eventAs<EventSerializer::ivs_foreign_object_begin_t>()) {
        std::lock_guard state(m_stateLock);
        // Remembered until the matching end event, because the signal carries both times. A second
        // begin without an end replaces the first.
        m_foreignObjectStart = time;
    } else if (event->eventAs<EventSerializer::ivs_foreign_object_end_t>()) {
        double start;
        {
            std::lock_guard state(m_stateLock);
            // Reading and clearing in one step means a start is used once; an end event without a
            // begin reports 0 as its start.
            start = std::exchange(m_foreignObjectStart, 0.0);
        }
        signal_foreignObject.emit(start, time, event->snapshot);
    }
}

void ViewerOperator::OnEvent(const std::shared_ptr<EventData>& event) { onEventData(event); }

void ViewerOperator::OnInformation(const std::shared_ptr<InformationData>& information)
{
    if (!information)
        return;
    // Taken before the state lock, which the branch below and the slot storing the channel name
    // both take. Reversing the order could deadlock with onRenderedData.
    std::lock_guard listeners(m_listenerLock);
    if (information->code == InformationData::kChannelName) {
        signal_channelName.emit(information->text);
    } else if (information->code == 9) {
        std::lock_guard state(m_stateLock);
        m_multiSensor = information->value > 1;
    }
}

void ViewerOperator::OnQueryData(const std::shared_ptr<QueryData>& results) { signal_queryData.emit(results); }

void ViewerOperator::OnQuantizedQueryData(const std::shared_ptr<QuantizedQueryData>& results)
{
    signal_quantizedQueryData.emit(results);
}

void ViewerOperator::OnQueryIssued(const std::string&) {}
void ViewerOperator::OnQueryNotIssued(int32_t) {}

void ViewerOperator::onRenderedData(std::shared_ptr<StreamData> record)
{
    if (!record)
        return;
    // Held over the whole relay, so a listener or its region cannot be removed by another thread
    // while its slot runs. The lock is recursive, so a slot on this thread may still add or remove
    // listeners.
    std::lock_guard listeners(m_listenerLock);
    switch (record->type) {
    case StreamData::kInformation: {
        const auto* information = static_cast<const InformationData*>(record.get());
        if (information->code == InformationData::kChannelName)
            signal_channelName.emit(information->text);
        break;
    }
    case StreamData::kEndOfStream:
        onEndOfStream();
        break;
    case StreamData::kMeetBoundary:
        onMeetBoundary();
        break;
    case StreamData::kQuery:
        // The cast is unchecked and relies on the type tag: a record marked kQuery must be a
        // QueryData.
        signal_queryData.emit(std::static_pointer_cast<QueryData>(record));
        break;
    default:
        break;
    }
    // Every non-null record is relayed, including those handled above, and only after this tile
    // has reacted to it.
    signal_renderedData.emit(record);
}

// ---- listener tiles ----

int ViewerOperator::addListener(IViewerOperator* listener, const ViewerRoi* region)
{
    // A tile may not listen to itself, as its rendered records would be pushed into its own
    // pipeline again.
    if (!listener || listener == this)
        return -1;
    std::lock_guard listeners(m_listenerLock);
    // Removing first makes a repeated call replace the feed, region included; otherwise the
    // listener would get each record twice.
    removeListener(listener);
    ListenerFeed& feed = m_listeners[listener];
    if (region)
        feed.region = std::make_unique<ViewerRoi>(*region);
    region = feed.region.get(); // the copy, which lives as long as the connection
    feed.connection = signal_renderedData.connect(
        [listener, region](std::shared_ptr<StreamData> record) { listener->feedFromSource(std::move(record), region); });
    // The listener starts from this tile's current header (or a neutral one), live, at a seek mark.
    std::shared_ptr<StreamData> header = m_pipeline ? m_pipeline->currentHeader() : nullptr;
    if (header)
        header = std::make_shared<HeaderData>(static_cast<const HeaderData&>(*header));
    else
        header = std::make_shared<HeaderData>(0, 0, 1, 0, 0);
    // The feed is already connected, but onRenderedData needs the listener lock held here, so no
    // relayed record from another thread can get ahead of the header, the switch to live and the
    // seek mark.
    listener->feedFromSource(header, region);
    listener->switchToLive(0);
    listener->feedFromSource(std::make_shared<SeekData>(0.0, 0, 1, 1.0, 0), region);
    return 0;
}

void ViewerOperator::setListenerRegion(IViewerOperator* listener, const ViewerRoi& region)
{
    std::lock_guard listeners(m_listenerLock);
    auto it = m_listeners.find(listener);
    // The region is overwritten in place because the feed's slot holds its address; replacing the
    // object would leave that pointer dangling. A listener added without a region is left
    // unchanged and must be added again to get one.
    if (it != m_listeners.end() && it->second.region)
        *it->second.region = region;
}

void ViewerOperator::removeListener(IViewerOperator* listener)
{
    std::lock_guard listeners(m_listenerLock);
    auto it = m_listeners.find(listener);
    if (it == m_listeners.end())
        return;
    // Disconnecting must come before the erase: destroying a sigc::connection does not break it,
    // and the slot would go on using the deleted region. An unknown listener is ignored.
    it->second.connection.disconnect();
    m_listeners.erase(it);
}

void ViewerOperator::removeAllListeners()
{
    std::lock_guard listeners(m_listenerLock);
    for (auto& [listener, feed] : m_listeners)
        feed.connection.disconnect();
    m_listeners.clear();
    // This also drops slots that were connected to the signal directly and not through
    // addListener, so they have to be connected again after a disconnect.
    signal_renderedData.clear();
}

// Called by the source tile, usually under that tile's listener lock, which is what keeps the
// region stable during the push. Returns false without a renderer or record; a null region means
// the whole picture.
bool ViewerOperator::feedFromSource(std::shared_ptr<StreamData> record, const ViewerRoi* region)
{
    if (!m_pipeline || !m_pipeline->hasRenderer() || !record)
        return false;
    if (!region)
        return m_pipeline->push(std::move(record));
    return m_pipeline->pushWithRegion(std::move(record), *region);
}

} // namespace wq
