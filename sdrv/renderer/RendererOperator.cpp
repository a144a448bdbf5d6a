#include "sdrv/renderer/RendererOperator.h"

#include "sdrv/renderer/DxVideoRenderEx.h"
#include "sdrv/renderer/RendererLog.h"
#include "sdrv/renderer/TimingControl.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/viewer/ViewerRoi.h"

#include "xutil/logging.h"
#include "xutil/timestamp.h"

#include <algorithm>
#include <cstdio>

namespace wq {

namespace {
constexpr double kFeedControlGapSeconds = 0.1;

/** Whether the gap since `last` has passed at `now`; a wall clock set back counts as passed, or
 *  the flow control would keep still until the clock caught up. */
bool GapPassed(double now, double last) { return now - last > kFeedControlGapSeconds || now < last; }
} // namespace

RendererOperator::RendererOperator(const Clock* clock)
    : MessagesProcessing("wq-renderer"), m_window(std::make_shared<DxVideoRenderEx>()),
      m_clock(clock ? *clock : SystemClock())
{
    m_options.pacing = 1;
    m_timing = std::make_unique<TimingControl>(&m_playState, &m_options, &m_clock);
}

RendererOperator::~RendererOperator()
{
    stop();
    modeChanged.clear();
    playParamsChanged.clear();
    timeChanged.clear();
    resolutionChanged.clear();
    eventReceived.clear();
    bitrateChanged.clear();
    dataPresented.clear();
    feedControl.clear();
}

double RendererOperator::now() const { return m_clock.Now().ToSeconds(); }

void RendererOperator::setMarks(int low, int high)
{
    m_lowMark = low;
    m_highMark = high;
}

size_t RendererOperator::queued() const
{
    std::lock_guard queue(m_queueLock);
    return m_queue.size();
}

bool RendererOperator::pushData(std::shared_ptr<StreamData> record)
{
    bool wake = false;
    bool belowHighMark = true;
    {
        std::lock_guard render(m_renderLock);
        size_t count = 0;
        {
            std::lock_guard queue(m_queueLock);
            // A worker with nothing to wait for sleeps until a record comes, and is woken for it,
            // so that a live picture is shown as it comes rather than at the next idle cycle.
            // Behind another record the worker waits for that one's time, which this one does not
            // change. The decoding rate that follows each picture waits for the next cycle.
            wake = record->type != StreamData::kInformation &&
                   std::none_of(m_queue.begin(), m_queue.end(),
                                [](const auto& queued) { return queued->type != StreamData::kInformation; });
            m_queue.push_back(std::move(record));
            count = m_queue.size();
        }
        if (m_window)
            m_window->setQueueLength(int(count));
        if (int(count) > m_highMark) {
            belowHighMark = false; // the record stays queued
            m_moreOwed = true;
            const double t = now();
            if (GapPassed(t, m_lastStop)) {
                m_lastStop = t;
                feedControl(false);
            }
        }
    }
    // Woken once the render lock is let go: woken under it, the worker would wait for it at once.
    if (wake)
        continueAtOnce();
    return belowHighMark;
}

void RendererOperator::popData()
{
    std::lock_guard render(m_renderLock);
    size_t count = 0;
    {
        std::lock_guard queue(m_queueLock);
        count = m_queue.size();
        if (!m_queue.empty())
            m_queue.pop_front();
    }
    if (m_window)
        m_window->setQueueLength(int(count));
    requestMoreBelowLowMark(count);
}

void RendererOperator::sendOwedRequest()
{
    std::lock_guard render(m_renderLock);
    if (m_moreOwed)
        requestMoreBelowLowMark(queued());
}

void RendererOperator::requestMoreBelowLowMark(size_t count)
{
    // Only a feed this queue refused or stopped waits for the word: below the low mark with
    // nothing refused, the decoder and the source read on anyway, and a request for more at every
    // pop (ten a second a tile) only woke both threads to pass it on.
    const double t = now();
    if (m_moreOwed && int(count) < m_lowMark && GapPassed(t, m_lastResume)) {
        m_lastResume = t;
        m_moreOwed = false;
        feedControl(true);
    }
}

void RendererOperator::flush()
{
    std::lock_guard task(taskLock());
    std::lock_guard render(m_renderLock);
    {
        std::lock_guard queue(m_queueLock);
        m_queue.clear();
    }
    m_timing->reset();
    if (m_window)
        m_window->reset();
    m_roi.reset();
    m_roiSet = false;
    m_reportedWidth = 0;
    m_reportedHeight = 0;
    m_pictureShown = false;
    m_playState.speed = 1.0;
    m_playState.mode = PlayState::kModeNone;
    m_playState.direction = 0;
    m_playState.state = PlayState::kNotStarted;
    m_redraw = true;
    m_sensorIds = {};
    m_videoLoss = false;
    m_motion = false;
    m_recording = false;
    m_lastResume = 0.0;
    m_lastStop = 0.0;
    m_moreOwed = false;
    // A cycle that waits for a picture of the old stream decides on the new one at once.
    continueAtOnce();
}

bool RendererOperator::attachWindow(HWND window)
{
    std::lock_guard render(m_renderLock);
    if (m_window && !m_window->attach(window))
        m_window.reset();
    return m_window != nullptr;
}

void RendererOperator::setRects(RECT source, RECT destination)
{
    if (!m_window)
        return;
    m_window->setRects(source, destination);
    m_redraw = true;
}

void RendererOperator::setArrowTarget(int x, int y)
{
    if (m_window)
        m_window->setArrowTarget(x, y);
}

void RendererOperator::setZoomRect(RECT zoom)
{
    if (!m_window)
        return;
    m_window->setZoomRect(zoom);
    m_redraw = true;
}

bool RendererOperator::snapshot(const std::u16string& path, int type, SnapshotDone done)
{
    return m_window && m_window->snapshot(path, type, std::move(done));
}

void RendererOperator::setFlags(uint32_t bits)
{
    if (m_window)
        m_window->setFlags(bits);
}

void RendererOperator::clearFlags(uint32_t bits)
{
    if (m_window)
        m_window->clearFlags(bits);
}

void RendererOperator::showAll(bool on) { on ? setFlags(kAllFlags) : clearFlags(kAllFlags); }
void RendererOperator::showInformation(bool on)
{
    on ? setFlags(DxVideoRenderEx::kInformationBlock) : clearFlags(DxVideoRenderEx::kInformationBlock);
}
void RendererOperator::showBorder(bool on)
{
    on ? setFlags(DxVideoRenderEx::kWhiteBorder) : clearFlags(DxVideoRenderEx::kWhiteBorder);
}
void RendererOperator::showHighlight(bool on)
{
    on ? setFlags(DxVideoRenderEx::kYellowBorder) : clearFlags(DxVideoRenderEx::kYellowBorder);
}
void RendererOperator::showBit16(bool on) { on ? setFlags(0x10000) : clearFlags(0x10000); }

void RendererOperator::setRoiVisible(bool on)
{
    if (m_window)
        m_window->setRoiVisible(on);
}

void RendererOperator::setRoiList(ViewerRoiList* list)
{
    if (!m_window)
        return;
    m_window->setRoiList(list);
    m_redraw = true;
}

void RendererOperator::setMotionGrid(std::shared_ptr<MotionCellList> grid)
{
    if (m_window)
        m_window->setMotionGrid(std::move(grid));
}

void RendererOperator::showMotionGrid(bool on)
{
    if (m_window)
        m_window->showMotionGrid(on);
}

void RendererOperator::setMotionWindows(std::shared_ptr<MotionWindowList> windows)
{
    if (m_window)
        m_window->setMotionWindows(std::move(windows));
}

void RendererOperator::showMotionWindows(bool on)
{
    if (m_window)
        m_window->showMotionWindows(on);
}

void RendererOperator::getPictureSize(int* width, int* height)
{
    if (m_window) {
        m_window->getPictureSize(width, height);
        return;
    }
    if (width)
        *width = 0;
    if (height)
        *height = 0;
}

void RendererOperator::roiFromWindowRect(RECT* rect, ViewerRoi* roi)
{
    if (m_window)
        m_window->roiFromWindowRect(roi, rect);
}

void RendererOperator::showKeyboardAddress(const std::string& text)
{
    if (!m_window)
        return;
    m_window->setText(10, text);
    m_window->draw(true);
}

void RendererOperator::setIdHint(const std::string& text)
{
    if (!m_window)
        return;
    if (text.empty())
        m_window->removeText(10);
    else
        m_window->setText(10, text);
    m_window->draw(true);
}

void RendererOperator::setViewerId(int32_t id)
{
    m_viewerId = id;
    m_timing->setViewerId(id);
}

void RendererOperator::showChannelName(const std::string& text)
{
    if (m_window)
        m_window->setText(6, text);
}

void RendererOperator::setSourceStatus(int status)
{
    std::lock_guard render(m_renderLock);
    if (m_window)
        m_window->setStatus(status);
}

std::shared_ptr<HeaderData> RendererOperator::getHeader()
{
    std::lock_guard render(m_renderLock);
    return m_lastHeader;
}

bool RendererOperator::pushRoi(std::shared_ptr<StreamData> frame, const ViewerRoi& roi)
{
    pushData(std::make_shared<ROIData>(ROIData::FromEdges(roi.left, roi.top, roi.right, roi.bottom, roi.sensorIndex)));
    return pushData(std::move(frame));
}

void RendererOperator::onControlResult(const std::string& message, bool success)
{
    std::lock_guard render(m_renderLock);
    // A failure shows nothing: the viewer reports failures in its own way.
    if (success && m_window)
        m_window->showMessage(message + " " + m_successText);
}

// ---- play-state texts ----

void RendererOperator::pause()
{
    m_timing->pause();
    continueAtOnce(); // the picture waited for is due at another time now
    if (!m_window || m_roiSet)
        return;
    if (m_searchMode)
        m_window->setSearchState(0);
    else
        m_window->setText(4, "||");
    m_redraw = true;
}

void RendererOperator::setSpeed(double speed, bool apply)
{
    m_timing->setSpeed(speed, apply);
    continueAtOnce();
    if (!m_window || m_playState.mode != PlayState::kModePlayback || m_roiSet)
        return;
    if (m_searchMode) {
        m_window->setSearchState(1);
        return;
    }
    std::string text;
    if (m_playState.direction == -1)
        text = speed == 0 ? "PLAY |<" : "PLAY <<";
    else if (m_playState.direction == 1)
        text = speed == 0 ? "PLAY >|" : "PLAY >>";
    else
        return;
    if (speed != 0) {
        char number[32];
        std::snprintf(number, sizeof number, "%.17g", speed);
        text += std::string(" ") + number + "x";
    }
    m_window->setText(4, text);
}

void RendererOperator::step()
{
    if (m_window && m_playState.mode == PlayState::kModePlayback) {
        const int direction = m_playState.direction;
        if (direction != -1 && direction != 1)
            return; // no step without a direction
        if (!m_roiSet)
            m_window->setText(4, direction == -1 ? "PLAY |<" : "PLAY >|");
    }
    m_timing->step();
    continueAtOnce();
}

} // namespace wq
