// The renderer operator's cycle and what each presented record does to the tile's window.

#include "sdrv/renderer/RendererOperator.h"

#include "sdrv/renderer/DxVideoRenderEx.h"
#include "sdrv/renderer/RendererLog.h"
#include "sdrv/renderer/TimingControl.h"
#include "sdrv/stream_source/EventData.h"
#include "sdrv/stream_source/StreamData.h"

#include "avaf/live_ready_attrs.h"
#include "xutil/logging.h"
#include "xutil/timestamp.h"

#include <algorithm>
#include <chrono>

namespace wq {

namespace {
const char* const kDispatchSource = "sdrv/renderer/renderer_operator";
constexpr uint32_t kMaxWaitMs = 3000;
/** The cycle of a worker with nothing queued: a record wakes it; the cycle only retries a
 *  request for more that its rate limit held back (then every 30 ms). */
constexpr int kIdleWaitMs = 250;
constexpr int kOwedWaitMs = 30;

void info(const char* text)
{
    LogLine line(RendererLog());
    line.Format("%s", text);
    line.Emit(600, kRendererInfo, kDispatchSource, __LINE__);
}

bool multiPictureType(const PacketType& type) { return type.typeClass == 1 && (type.subType == 10 || type.subType == 11); }
} // namespace

// Each cycle looks at the front record only, presents or drops it as the timing decides, draws if
// something changed and then sets how long the worker sleeps. At most one record leaves the queue
// per cycle. The task lock is held throughout, so flush cannot empty the queue between the reading
// of the front record and its pop.
bool RendererOperator::process()
{
    std::lock_guard task(taskLock());
    const auto start = std::chrono::steady_clock::now();
    setWaitTime(33);
    // Copies the shared pointer under the queue lock, so the record outlives its removal and the
    // lock is not held during timing or dispatch.
    auto front = [this]() -> std::shared_ptr<StreamData> {
        std::lock_guard queue(m_queueLock);
        return m_queue.empty() ? nullptr : m_queue.front();
    };
    std::shared_ptr<StreamData> record = front();
    int32_t decision = TimingControl::kNotYet;
    const bool readFirst = record != nullptr;
    if (record) {
        decision = m_timing->decide(record);
        // The pop comes after the dispatch, so a record still counts in the queue length while it
        // is being presented.
        if (decision == TimingControl::kPresent) {
            dispatch(record);
            popData();
        } else if (decision == TimingControl::kDiscard || decision == TimingControl::kDiscardDropAll) {
            popData();
        }
    }
    sendOwedRequest();
    if (m_redraw && m_window) {
        m_window->draw(m_pictureShown);
        m_redraw = false;
    }
    // If the queue was empty at the start, a record may have come in since; looking again makes
    // the wait follow that record's time instead of the idle cycle.
    if (!readFirst)
        record = front();
    int waitMs = kIdleWaitMs;
    {
        std::lock_guard render(m_renderLock);
        // Still set here means that sendOwedRequest could not send: the queue is not below the low
        // mark yet, or the gap since the last request has not passed.
        if (m_moreOwed)
            waitMs = kOwedWaitMs;
    }
    if (record) {
        // A picture due much later (a gap in the recording, slow playback) is waited for in
        // bounded steps, each ending in a new decision: a speed change, a pause or a flush
        // meanwhile wakes the cycle at once.
        waitMs = int(std::min<uint32_t>(m_timing->delayMs(record), kMaxWaitMs));
        // A record held back with no delay to wait out (a paused tile's next picture) is looked
        // at again in a millisecond: a wait of 0 runs the next cycle at once, and would spin.
        if (waitMs == 0 && decision == TimingControl::kNotYet)
            waitMs = 1;
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    m_lastDecision = decision;
    // Time already spent in this cycle counts towards the wait: 40 ms to wait with 12 ms spent
    // leaves 28, and with 50 ms spent the result is held at 0.
    setWaitTime(std::max<int32_t>(0, waitMs - int32_t(elapsed)));
    return true;
}

// Applies one due record to the tile. No case returns early, so dataPresented follows for each
// dispatched record, even for a picture skipped because rendering is off.
void RendererOperator::dispatch(const std::shared_ptr<StreamData>& record)
{
    switch (record->type) {
    case StreamData::kHeader: {
        auto header = StreamDataCast<HeaderData>(record);
        // Only a live header announces its mode here; playback is announced by the seek record,
        // which also brings the position. Text kind 4 is the play-state caption, which a live
        // picture does not show.
        if (header->playMode == PlayState::kModeLive) {
            modeChanged(PlayState::kModeLive);
            if (m_window)
                m_window->removeText(4);
            applyChannelState();
        }
        // Taken only after modeChanged has been emitted: the mutex is not recursive, so a handler
        // calling getHeader under it would deadlock.
        std::lock_guard render(m_renderLock);
        m_lastHeader = header;
        break;
    }
    case StreamData::kVideo:
        if (m_renderEnabled)
            presentVideo(record);
        break;
    case StreamData::kAudio:
        break; // no audio output in this system: the timing discards audio anyway
    case StreamData::kEvent: {
        auto event = StreamDataCast<EventData>(record);
        handleEventData(event);
        // While a region of interest is set, events still reach the tile's own display but are not
        // passed on to listeners.
        if (!m_roi)
            eventReceived(event);
        break;
    }
    case StreamData::kSeek:
        presentSeek(*record);
        break;
    case StreamData::kInformation:
        presentInformation(*record);
        break;
    case StreamData::kEndOfStream: {
        // Forgetting the reported size makes the next picture announce its resolution again, even
        // when it is the same as before.
        m_reportedWidth = 0;
        m_reportedHeight = 0;
        if (m_window) {
            std::lock_guard render(m_renderLock);
            if (m_searchMode)
                m_window->setSearchState(2);
            else
                m_window->setStatus(DxVideoRenderEx::kStatusNoRecordedData);
            m_redraw = true;
        }
        break;
    }
    case StreamData::kMeetBoundary:
        if (m_window) {
            std::lock_guard render(m_renderLock);
            if (m_searchMode)
                m_window->setSearchState(2);
            m_redraw = true;
        }
        break;
    case StreamData::kRoi:
        // pushRoi queues this record ahead of its frame, so the region is in place when that frame
        // is presented. It then applies to later pictures too, until flush clears it.
        m_roi = StreamDataCast<ROIData>(record);
        m_roiSet = true;
        break;
    default:
        break;
    }
    dataPresented(record);
}

// Measures the picture, reports a changed size, rebuilds the information text and hands the
// picture to the window renderer. Drawing is left to the redraw step of the same cycle, which the
// two flags set at the end control.
void RendererOperator::presentVideo(const std::shared_ptr<StreamData>& record)
{
    if (!m_window)
        return;
    const auto& frame = static_cast<const VideoData&>(*record);
    timeChanged(frame.time);
    // A zero word leaves the earlier id of that slot in place, so the list can fill up over
    // several frames; flush empties it.
    for (size_t i = 0; i < 4; ++i)
        if (frame.lensWords[i] != 0)
            m_sensorIds[i] = int(frame.lensWords[i]);
    int width = 0;
    int height = 0;
    m_window->measure(frame, m_sensorLayout, &width, &height, m_roi != nullptr);
    m_multiPicture = multiPictureType(frame.packetType);
    if (m_roi) {
        // Clearing the lowest bit rounds down to an even size: a ratio of 0.33 on a width of 1920
        // gives 633.6, cut to 633, then 632.
        width = int(m_roi->width * width) & ~1;
        height = int(m_roi->height * height) & ~1;
    }
    if (width != m_reportedWidth || height != m_reportedHeight) {
        resolutionChanged(width, height);
        m_reportedWidth = width;
        m_reportedHeight = height;
    }
    std::shared_ptr<HeaderData> header = getHeader();
    std::string text = "Resolution = " + std::to_string(width) + "X" + std::to_string(height);
    // The header's size is added only when it differs: a measured 960 x 540 under a 1920 x 1080
    // header reads "Resolution = 960X540, H( 1920 , 1080 )".
    if (header && (header->width != width || header->height != height))
        text += ", H( " + std::to_string(header->width) + " , " + std::to_string(header->height) + " )";
    text += "\n";
    if (header)
        text += "Codec = " + CodecSetToText(header->codec);
    if (m_multiPicture) {
        text += "\nSensor ID = ";
        for (int id : m_sensorIds)
            text += std::to_string(id) + " ";
    }
    m_window->setText(8, text);
    m_window->setPicture(frame, m_roi.get());
    m_redraw = true;
    m_pictureShown = true;
}

// A seek to time 0, or any seek while a region is set, puts the tile in live mode; another time
// means playback. The mode must be set before setSpeed is called at the end, because setSpeed
// writes its caption only in playback mode.
void RendererOperator::presentSeek(const StreamData& record)
{
    const auto& seek = static_cast<const SeekData&>(record);
    if (seek.time == 0.0 || m_roi) {
        m_playState.mode = PlayState::kModeLive;
        modeChanged(PlayState::kModeLive);
        m_options.dropAll = 0;
        setMarks(10, 30);
        applyChannelState();
    } else {
        m_playState.mode = PlayState::kModePlayback;
        modeChanged(PlayState::kModePlayback);
        playParamsChanged(m_playState.direction, m_playState.speed, seek.time);
        m_options.dropAll = 0;
        // Forward playback stops the feed above 60 queued records and asks for more below 15. Any
        // other direction, including 0 for none chosen yet, uses 120 and 90 and so keeps a longer
        // queue.
        if (m_playState.direction == 1)
            setMarks(15, 60);
        else
            setMarks(90, 120);
        // The motion icon, status text and record mark describe the live channel, so they are
        // taken down for recorded pictures.
        if (m_window) {
            m_window->clearFlags(DxVideoRenderEx::kMotionIcon);
            m_window->removeText(0);
            m_window->removeText(5);
        }
    }
    // The current speed wins, and flush leaves it at 1.0; the seek's own speed counts only when
    // the current one is 0.
    const double speed = m_playState.speed;
    setSpeed(speed != 0.0 ? speed : seek.speed, true);
}

// Codes that return here skip the frame-rate check at the end; those that break go on to it.
void RendererOperator::presentInformation(const StreamData& record)
{
    const auto& information = static_cast<const InformationData&>(record);
    switch (information.code) {
    case InformationData::kBitrate:
        m_bitrate = information.value;
        bitrateChanged(information.value);
        if (m_window && !m_roi) {
            const int value = information.value;
            m_window->setText(9, value >= 1000 ? "Bitrate = " + std::to_string(value / 1024) + " kbit/s"
                                               : "Bitrate = " + std::to_string(value) + " bit/s");
        }
        return;
    case 2:
        return;
    case InformationData::kSourceFrameRate:
        m_sourceFps = information.value;
        break;
    case InformationData::kDecodeFrameRate:
        m_decodeFps = information.value;
        break;
    case InformationData::kChannelName:
        if (m_window)
            m_window->setText(6, information.text);
        break;
    case InformationData::kDisconnected:
    case InformationData::kChannelRemoved:
        if (m_window) {
            // DISCONNECTED, DATA CORRUPTED and VIDEO LOSS share text kind 0, so removing that kind
            // takes down whichever of them is shown.
            m_window->setText(0, "DISCONNECTED");
            info("[RendererOperator] Set SourceStatus OSDText <DISCONNECTED>");
            m_redraw = true;
        }
        break;
    case InformationData::kDataCorrupted:
        if (m_window) {
            if (information.value != 0) {
                m_window->setText(0, "DATA CORRUPTED");
                info("[RendererOperator] Set SourceStatus OSDText <DATA CORRUPTED>");
                m_redraw = true;
            } else {
                m_window->removeText(0);
            }
        }
        break;
    default:
        break;
    }
    // The two rates arrive in separate records, so the caption waits for both: a source rate of 25
    // alone shows nothing, and a decode rate of 24 after it shows the pair. Both are then zeroed,
    // so the next caption needs a new pair.
    if (information.code >= 3 && information.code <= 10 && m_sourceFps > 0 && m_decodeFps > 0 && !m_roi) {
        if (m_window)
            m_window->setText(2, "Source FPS = " + std::to_string(m_sourceFps) +
                                     "\nDecode FPS = " + std::to_string(m_decodeFps));
        m_sourceFps = 0;
        m_decodeFps = 0;
    }
}

// Shows a channel state that came within the stream. It does not store the state; only
// onChannelStateChanged does that.
void RendererOperator::handleEventData(const std::shared_ptr<EventData>& event)
{
    if (!m_window) {
        WQ_LOG(RendererLog(), 300, kRendererError, "[RendererOperator::handleEventData], videoRender is NULL");
        return;
    }
    const auto* state = event->eventAs<EventSerializer::ch_state_changed_t>();
    if (!state || m_playState.mode != PlayState::kModeLive)
        return; // motion activity, video lost and window moves show nothing here
    showChannelState(state->attrs.get());
}

// Callers must have checked m_window, which is used here without a test. Loss is handled first,
// since without video neither the motion icon nor the record mark applies.
void RendererOperator::showChannelState(const LiveRecordReadyAttrs* attributes)
{    const bool receiving = !attributes || attributes->av_receiving;
    if (!receiving) {
        m_window->setText(0, "VIDEO LOSS");
        m_window->clearFlags(DxVideoRenderEx::kMotionIcon);
        m_window->removeText(5);
        m_redraw = true;
        return;
    }
    m_window->removeText(0);
    // With a region set, only the loss caption follows the channel; the motion icon and record
    // mark stay as they are.
    if (m_roi || m_roiSet) {
        m_redraw = true;
        return;
    }
    if (attributes && attributes->md_happening)
        m_window->setFlags(DxVideoRenderEx::kMotionIcon);
    else
        m_window->clearFlags(DxVideoRenderEx::kMotionIcon);
    if (attributes && !attributes->rec_types.empty())
        m_window->setText(5, "REC.[" + CodecSetToText(attributes->rec_codec) + "]");
    else
        m_window->removeText(5);
    m_redraw = true;
}

// Remembers the state even during playback, when it is not shown, so that applyChannelState can
// bring it back once the tile goes live.
void RendererOperator::onChannelStateChanged(double, const EventSerializer::ch_state_changed_t* state)
{
    std::lock_guard render(m_renderLock);
    if (!m_window)
        return;
    if (!state) {
        WQ_LOG(RendererLog(), 300, kRendererError, "[RendererOperator : onChannelStateChanged] cstate is NULL");
        return;
    }
    const LiveRecordReadyAttrs* attributes = state->attrs.get();
    const bool receiving = !attributes || attributes->av_receiving;
    m_videoLoss = !receiving;
    // Video arriving while a region is set matches neither branch, so the remembered motion and
    // recording stay as they were.
    if (receiving && !m_roiSet) {
        m_motion = attributes && attributes->md_happening;
        m_recording = attributes && !attributes->rec_types.empty();
    } else if (!receiving) {
        m_motion = false;
        m_recording = false;
    }
    if (m_playState.mode != PlayState::kModePlayback)
        showChannelState(attributes);
}

// Puts the remembered channel state back on the tile after a live header or a seek to live. Only
// flags were kept, so the record mark reads plain "REC"; the codec appears with the next state
// passed to showChannelState.
void RendererOperator::applyChannelState()
{
    if (!m_window)
        return;
    if (m_videoLoss) {
        m_window->setText(0, "VIDEO LOSS");
        m_window->clearFlags(DxVideoRenderEx::kMotionIcon);
        m_window->removeText(5);
        return;
    }
    if (m_motion)
        m_window->setFlags(DxVideoRenderEx::kMotionIcon);
    if (m_recording)
        m_window->setText(5, "REC");
}

} // namespace wq
