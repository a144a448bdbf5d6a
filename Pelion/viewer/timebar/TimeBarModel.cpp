/*
 * Turns times into pixels, and mouse, timer and playback events into changes of the cursor, the
 * main range and the overview span. Cursor and main range live in a pivot, either the bar's own or
 * the shared one when synced, while the overview span belongs to the model. After a range change
 * onPivotChanged recomputes the thumb, loop nails and indicators and asks for a repaint.
 * Animations advance by timer ticks in OnTimer; a drag runs from Press through Move to Release,
 * with dragMode telling what was grabbed. Layout must give the strips a width before pixels and
 * times can be converted.
 */
#include "Pelion/viewer/timebar/TimeBarModel.h"

#include "xutil/logging.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr uint32_t kLogCode = 0x02010120;

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.pattern");
}

// The right and bottom edges are excluded, so two adjoining strips never both claim a point.
bool Inside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Whole seconds of a time value, its microseconds rounded half up first.
double WholeSeconds(double t)
{
    // For 10.9999997 the fraction rounds to 1000000 microseconds, which carries to 11; 10.7 stays
    // 10.
    const double seconds = std::trunc(t);
    const double micro = std::floor((t - seconds) * 1e6 + 0.5);
    return seconds + std::floor(micro / 1e6);
}

} // namespace

TimeBarModel::TimeBarModel(int kind, ITimeBarHost& host) : m_kind(kind), m_host(host)
{
    // The flag marks which pivot this bar follows; SetSync swaps the two. resetTo already calls
    // the host, so the host must be able to answer while the model is being built. The reset
    // request is set afterwards because resetTo clears it.
    m_ownPivot.listeners[this] = true;
    TimeBarPivot::Shared().listeners[this] = false;
    resetTo(m_host.Now());
    resetOnNextTimestamp = true;
}

TimeBarModel::~TimeBarModel()
{
    // The shared pivot holds a raw pointer to this model, which would dangle if it stayed
    // registered. The own pivot goes away with the model.
    TimeBarPivot::Shared().listeners.erase(this);
}

// --- geometry ---------------------------------------------------------------------------------

void TimeBarModel::Layout(int width, int height)
{
    // Measured before the strips change, because the nail times are computed from the old main
    // strip. On the first layout that strip has no width, so the span is 0 and both nails land on
    // the same pixel.
    const double nailWidthTime = IsFull() ? NailEnd() - NailStart() : 0;
    client = RECT{0, 0, width, height};
    if (!IsFull()) {
        mainStrip = client;
        nailStrip = overviewStrip = thumb = RECT{0, 0, 0, 0};
    } else {
        const int left = kButtonsWidth;
        nailStrip = RECT{left, 0, width, kStripHeight};
        overviewStrip = RECT{left, height - kStripHeight, width, height};
        mainStrip = RECT{left, showNailBar ? kStripHeight : 0, width, height - kStripHeight};
        if (!showNailBar)
            nailStrip.bottom = 0;
        thumb = RECT{OverviewX(pivot().tMainStart), overviewStrip.top, OverviewX(pivot().tMainEnd), overviewStrip.bottom};
        // The nails keep the span of time they held, from 20 pixels into the strip.
        nails.top = 0;
        nails.bottom = kStripHeight;
        nails.left = mainStrip.left + 20;
        nails.right = nails.left + std::max(0, MainX(pivot().tMainStart + nailWidthTime) - mainStrip.left);
    }
    onPivotChanged();
}

void TimeBarModel::SetNailBarShown(bool shown)
{
    showNailBar = shown;
    if (!IsFull())
        return;
    mainStrip.top = shown ? kStripHeight : 0;
    nailStrip.bottom = shown ? kStripHeight : 0;
    InvalidateShown();
}

// With a strip from 52 to 852 and a range of 1000 to 1800, time 1200 maps to 200 * 800 / 800 + 52
// = 252. Times outside the range give pixels outside the strip, since nothing is clamped; an empty
// range gives 0.
int TimeBarModel::MainX(double t) const
{
    const double range = pivot().tMainEnd - pivot().tMainStart;
    if (!(range > 0))
        return 0;
    return int((t - pivot().tMainStart) * (mainStrip.right - mainStrip.left) / range + mainStrip.left);
}

double TimeBarModel::MainTime(int x) const
{
    // A strip without width gives time 0, which DoubleClick takes as nothing to seek to.
    const int width = mainStrip.right - mainStrip.left;
    if (width <= 0)
        return 0;
    return pivot().tMainStart + double(x - mainStrip.left) * (pivot().tMainEnd - pivot().tMainStart) / width;
}

int TimeBarModel::OverviewX(double t) const
{
    const double range = sliderEnd - sliderStart;
    if (!(range > 0))
        return 0;
    return int((t - sliderStart) * (overviewStrip.right - overviewStrip.left) / range + overviewStrip.left);
}

double TimeBarModel::OverviewTime(int x) const
{
    const int width = overviewStrip.right - overviewStrip.left;
    if (width <= 0)
        return 0;
    return sliderStart + double(x - overviewStrip.left) * (sliderEnd - sliderStart) / width;
}

double TimeBarModel::OverviewSpan(double w)
{
    // The factor shrinks as the main range grows: a 2700 s range gets 5 times its width, 13500 s,
    // and an 86400 s range about 4.02 times. From 259200 s on it stays at 2, so the overview is
    // always wider than the main range.
    return w * std::max(2.0, 5.0 + (2700.0 - w) / 85500.0);
}

int TimeBarModel::WidthOfSeconds(double seconds) const
{
    const double range = sliderEnd - sliderStart;
    return range > 0 ? int(seconds * (overviewStrip.right - overviewStrip.left) / range) : 0;
}

// --- ranges -----------------------------------------------------------------------------------

bool TimeBarModel::setSlider(double start, double end)
{
    // The overview must enclose the main range, so callers that change both set the main range
    // first. A refused span is logged and leaves the old one in place.
    const char* refusal = nullptr;
    if (start >= end)
        refusal = "[ CTimeBarCtrlGdiplus::setSlider] start >= end";
    else if (start > pivot().tMainStart)
        refusal = "[ CTimeBarCtrlGdiplus::setSlider] start > pivot().tMainStart";
    else if (end < pivot().tMainEnd)
        refusal = "[ CTimeBarCtrlGdiplus::setSlider] end < pivot().tMainEnd";
    else if (start < TimeBarPivot::kEarliest)
        refusal = "[ CTimeBarCtrlGdiplus::setSlider] start < TimeValue::earliest.sec()";
    if (refusal) {
        WQ_LOG(Log(), 300, kLogCode, "%s", refusal);
        return false;
    }
    sliderStart = start;
    sliderEnd = end;
    onPivotChanged();
    return true;
}

bool TimeBarModel::offsetSlider(double dStart, double dEnd)
{
    // Only the lower bound is checked here, not whether the main range is still enclosed, so
    // animation steps can pass through spans that setSlider would refuse.
    if (sliderStart + dStart < TimeBarPivot::kEarliest) {
        WQ_LOG(Log(), 300, kLogCode, "[ CTimeBarCtrlGdiplus::offsetSlider] start out-of-bound");
        return false;
    }
    sliderStart += dStart;
    sliderEnd += dEnd;
    onPivotChanged();
    return true;
}

void TimeBarModel::setIndicator(int x)
{
    // The right edge itself is accepted and maps to the end of the main range. A refused position
    // leaves the cursor where it was.
    if (x < mainStrip.left || x > mainStrip.right) {
        WQ_LOG(Log(), 600, kLogCode, "[ CTimeBarCtrlGdiplus::setIndicator] pt out-of-range");
        return;
    }
    pivot().setCursor(MainTime(x));
}

void TimeBarModel::resetTo(double t)
{
    resetOnNextTimestamp = false;
    userInteracting = false;
    TimeBarPivot& p = pivot();
    // The cursor goes first because both ranges are centred on it, and the main range precedes the
    // overview because setSlider tests against it. Both widths are kept. The main range stays put
    // if centring would start it before the earliest time.
    p.setCursor(t);
    const double width = p.tMainEnd - p.tMainStart;
    if (width > 0 && p.tCursor - width / 2 >= TimeBarPivot::kEarliest)
        p.setMainRange(p.tCursor - width / 2, p.tCursor + width / 2);
    const double overview = sliderEnd - sliderStart;
    setSlider(p.tCursor - overview / 2, p.tCursor + overview / 2);
    // An animation timer still running finds no steps left on its next tick and is stopped in
    // OnTimer.
    animationSteps = 0;
}

// For a main range of 1000 to 2000 this is 1500 without a playback state, 1800 when playing
// backward and 1200 when playing forward, which leaves four fifths of the range ahead of the
// cursor.
double TimeBarModel::anchor() const
{
    const TimeBarPivot& p = pivot();
    switch (m_host.PlayDirection()) {
    case -1: return (p.tMainStart + p.tMainEnd) / 2;
    case 0: return 0.2 * p.tMainStart + 0.8 * p.tMainEnd;
    default: return 0.8 * p.tMainStart + 0.2 * p.tMainEnd;
    }
}

void TimeBarModel::centreOnCursor()
{
    // A synced cell bar leaves the shared range to the full bar; otherwise each following bar
    // would add its own shift to the same pivot.
    if ((m_synced && !IsFull()) || !m_host.Exists())
        return;
    userInteracting = false;
    const double overviewShift = pivot().tCursor - (sliderStart + sliderEnd) / 2;
    // The main range moves until its anchor meets the cursor, the overview until the cursor is in
    // its middle. Playing forward with the cursor at 1990 in 1000 to 2000, the shift is 1990 -
    // 1200 = 790, giving 1790 to 2790.
    StartAnimation(kTimerMainAnimation, pivot().tCursor - anchor(), overviewShift, overviewShift);
}

void TimeBarModel::StartAnimation(uint32_t timer, double mainShift, double sliderShiftStart, double sliderShiftEnd)
{
    // Ten ticks of 30 ms make a glide of about 300 ms. There is one set of steps, so a new
    // animation replaces the rest of an unfinished one.
    animationSteps = 10;
    cursorStep = mainShift / 10;
    sliderStepStart = sliderShiftStart / 10;
    sliderStepEnd = sliderShiftEnd / 10;
    m_host.StartTimer(timer, kAnimationMs);
}

void TimeBarModel::AnimateOverviewTo(double start, double end)
{
    // Without a window the target is applied at once rather than through a timer.
    if (m_host.Exists())
        StartAnimation(kTimerOverviewAnimation, 0, start - sliderStart, end - sliderEnd);
    else
        setSlider(start, end);
}

void TimeBarModel::setMainRangeAnimated(double a, double b)
{
    // The main range jumps to its new bounds immediately; only the overview glides after it.
    pivot().setMainRange(a, b);
    OverviewAroundMain();
}

void TimeBarModel::OverviewAroundMain()
{
    const double middle = (pivot().tMainStart + pivot().tMainEnd) / 2;
    const double span = OverviewSpan(pivot().tMainEnd - pivot().tMainStart);
    AnimateOverviewTo(middle - span / 2, middle + span / 2);
}

void TimeBarModel::Zoom(double seconds)
{
    setMainRangeAnimated(pivot().tCursor - seconds / 2, pivot().tCursor + seconds / 2);
}

void TimeBarModel::SetSync(bool on)
{
    if (on == m_synced)
        return;
    TimeBarPivot& shared = TimeBarPivot::Shared();
    // The full bar brings its own view into the shared pivot, while a cell bar adopts what is
    // there. This must happen before m_synced changes. Nothing is copied back when syncing ends,
    // so the bar returns to the view its own pivot still holds.
    if (on && IsFull()) {
        shared.tCursor = m_ownPivot.tCursor;
        shared.tMainStart = m_ownPivot.tMainStart;
        shared.tMainEnd = m_ownPivot.tMainEnd;
    }
    m_synced = on;
    // Exactly one of the two flags is on, matching the pivot that pivot() returns. The pixels are
    // then recomputed, since they came from the other pivot.
    m_ownPivot.listeners[this] = !on;
    shared.listeners[this] = on;
    onPivotChanged();
    centreOnCursor();
}

void TimeBarModel::StopAnimation()
{
    // The scroll timers are not among these; Release and MoveThumb end those.
    for (uint32_t id : {kTimerMainAnimation, kTimerUnused1, kTimerUnused2, kTimerOverviewAnimation})
        m_host.StopTimer(id);
    animationSteps = 0;
}

void TimeBarModel::InvalidateShown()
{
    dirtyStart = IsFull() ? sliderStart : pivot().tMainStart;
    dirtyEnd = IsFull() ? sliderEnd : pivot().tMainEnd;
    m_host.Invalidate();
}

void TimeBarModel::KeepNailsInside()
{
    // Nails placed by a loop can lie outside the strip, where they could not be grabbed once the
    // loop ends.
    if (nails.left < mainStrip.left || nails.right > mainStrip.right) {
        nails.left = mainStrip.left + 20;
        nails.right = mainStrip.left + 80;
    }
}

// The full bar reports its whole overview span, a cell bar only its main range.
void TimeBarModel::SendRangeOfInterest(bool force)
{
    if (IsFull())
        m_host.RangeOfInterest(sliderStart, sliderEnd, force);
    else
        m_host.RangeOfInterest(pivot().tMainStart, pivot().tMainEnd, force);
}

// --- pivot listener ---------------------------------------------------------------------------

void TimeBarModel::onPivotChanged()
{
    // Steps in the middle of an animation report no range. OnTimer lowers the counter before it
    // moves the ranges, so the last step arrives here with 0 and the final range is reported.
    if (animationSteps == 0 && m_host.IsShown())
        SendRangeOfInterest(false);
    thumb.left = OverviewX(pivot().tMainStart);
    thumb.right = OverviewX(pivot().tMainEnd);
    // While looping the nails are tied to the loop times, so their pixels must follow every range
    // change.
    if (looping) {
        nails.left = MainX(loopStart);
        nails.right = MainX(loopEnd);
    }
    onCursorChanged();
    InvalidateShown();
}

void TimeBarModel::onCursorChanged()
{
    indicatorX = MainX(pivot().tCursor);
    overviewIndicatorX = OverviewX(pivot().tCursor);
}

// --- what the viewer reports ------------------------------------------------------------------

int TimeBarModel::OnTimestamp(double t, bool haveState)
{
    if (!m_host.IsShown())
        return 0;
    if (!haveState) {
        WQ_LOG(Log(), 300, kLogCode, "[ CTimeBarCtrlGdiplus::onMsgVideoTimestamp] pPlaybackState is NULL");
        return -1;
    }
    if (t <= 0) {
        WQ_LOG(Log(), 300, kLogCode, "[ CTimeBarCtrlGdiplus::onMsgVideoTimestamp] timestamp <= 0");
        return -1;
    }
    if (t >= kLatestTimestamp) {
        WQ_LOG(Log(), 300, kLogCode, "[ CTimeBarCtrlGdiplus::onMsgVideoTimestamp] timestamp >= 2147481500");
        return -1;
    }
    indicatorValid = true;
    // The cursor moves in whole seconds, so further pictures within the same second end at the
    // comparison below and cause no work.
    t = WholeSeconds(t);
    TimeBarPivot& p = pivot();
    if (t == p.tCursor)
        return 0;
    const bool live = stateBits & 1;
    if (live && t < p.tCursor)
        WQ_LOG(Log(), 400, kLogCode, "[ CTimeBarCtrlGdiplus::onMsgVideoTimestamp] timestamp decreases when play live");
    p.setCursor(t);
    if (live) {
        liveEdge = t;
        m_host.Invalidate();
        // OnLivePump subtracts this lag from the clock. With the clock at 1000.6 and a picture of
        // 997 the lag is 3, so at 1005.2 the live edge is put at 1002.
        m_ownPivot.tLiveLag = std::floor(m_host.Now()) - t;
    }
    if (resetOnNextTimestamp) {
        resetTo(t);
        m_host.StartTimer(kTimerForcedRange, 2000);
    }
    // The cursor may roam between 2% and 98% of the range, 1020 to 1980 for 1000 to 2000. Beyond
    // that the view follows, unless the user is interacting or an animation is already running.
    const double low = 0.98 * p.tMainStart + 0.02 * p.tMainEnd;
    const double high = 0.98 * p.tMainEnd + 0.02 * p.tMainStart;
    if ((t < low || t > high) && !userInteracting && animationSteps == 0)
        centreOnCursor();
    return 0;
}

void TimeBarModel::OnState(uint32_t bits, bool videoLost)
{
    const uint32_t previous = stateBits;
    stateBits = bits;
    // The bits are stored even when nothing else happens, as OnTimestamp reads bit 1 from them. A
    // changed videoLost with unchanged bits has no effect here.
    if (!(bits & (16 | 32)) || bits == previous)
        return;
    if (bits & 1) {
        userInteracting = false;
        m_host.StartTimer(kTimerForcedRange, 1000);
        // During live play the timestamps move the live edge. When video is lost the clock
        // supplies it instead, kept going by the pump.
        if (videoLost) {
            liveEdge = m_host.Now();
            m_host.StartLivePump();
        } else {
            m_host.StopLivePump();
        }
        return;
    }
    // Outside live play OnTimestamp leaves the live edge alone, so the pump has to advance it.
    m_host.StartLivePump();
}

void TimeBarModel::OnLoop(bool isLooping, double start, double end)
{
    looping = isLooping;
    loopStart = start;
    loopEnd = end;
    if (looping) {
        nails.left = MainX(loopStart);
        nails.right = MainX(loopEnd);
    } else {
        KeepNailsInside();
    }
    m_host.Invalidate();
}

void TimeBarModel::OnReset()
{
    m_host.StopLivePump();
    // A synced bar leaves the shared view alone, because other bars may be showing it. The request
    // below must follow resetTo, which clears it.
    if (!m_synced)
        resetTo(m_host.Now());
    resetOnNextTimestamp = true;
    indicatorValid = false;
    looping = false;
    KeepNailsInside();
    InvalidateShown();
    liveEdge = 0;
}

void TimeBarModel::OnLivePump()
{
    liveEdge = std::floor(m_host.Now()) - m_ownPivot.tLiveLag;
    InvalidateShown();
}

void TimeBarModel::OnSpecifySeek()
{
    StopAnimation();
    userInteracting = false;
}

void TimeBarModel::OnTimer(uint32_t id)
{
    switch (id) {
    case kTimerOverviewAnimation:
    case kTimerMainAnimation:
        // Covers a tick that arrives after resetTo or StopAnimation has cleared the steps.
        if (animationSteps <= 0) {
            m_host.StopTimer(id);
            return;
        }
        --animationSteps;
        if (id == kTimerMainAnimation)
            pivot().shiftMainRange(cursorStep);
        offsetSlider(sliderStepStart, sliderStepEnd);
        InvalidateShown();
        if (animationSteps > 0)
            m_host.StartTimer(id, kAnimationMs);
        else
            m_host.StopTimer(id);
        return;
    case kTimerScrollLeft:
    case kTimerScrollRight:
        // This timer is not stopped here, so scrolling repeats until the drag ends or returns from
        // the edge.
        Scroll(id == kTimerScrollRight);
        return;
    case kTimerForcedRange:
        m_host.StopTimer(id);
        SendRangeOfInterest(true);
        return;
    default:
        return;
    }
}

void TimeBarModel::Scroll(bool right)
{
    // Overview and main range move by the same 1/80 of the overview span, 18.75 s for 1500 s, so
    // the thumb keeps its place while time runs past beneath it.
    const double d = (sliderEnd - sliderStart) / 80 * (right ? 1 : -1);
    offsetSlider(d, d);
    pivot().shiftMainRange(d);
}

// --- mouse ------------------------------------------------------------------------------------

void TimeBarModel::Press(POINT p)
{
    // Stopping the animation first keeps the strips still while the grabbed item is worked out
    // from pixels.
    StopAnimation();
    // Drag modes: 0 none, 1 left nail, 2 right nail, 3 both nails, 4 rubber band, 5 cursor
    // indicator, 6 and 7 left and right thumb edge, 8 top edge of the overview strip, 9 whole
    // thumb or scrolling at an end.
    dragMode = 0;
    if (Inside(mainStrip, p)) {
        dragMode = std::abs(p.x - indicatorX) <= 4 ? 5 : 4;
    } else if (IsFull() && showNailBar && Inside(nailStrip, p)) {
        if (std::abs(p.x - nails.left) <= 4)
            dragMode = 1;
        else if (std::abs(p.x - nails.right) <= 4)
            dragMode = 2;
        else if (p.x > nails.left && p.x < nails.right)
            dragMode = 3;
    } else if (IsFull() && Inside(overviewStrip, p)) {
        PressOverview(p);
    }
    if (dragMode == 0)
        return;
    // Keeps OnTimestamp from pulling the view back to the cursor while the user selects or pans.
    if (dragMode == 4 || dragMode == 9)
        userInteracting = true;
    if (dragMode == 3 || dragMode == 9)
        lastMouse = p;
    if (dragMode == 4) {
        anchorPoint = p;
        rubberBand = RECT{p.x, p.y, p.x, p.y};
    }
    if (dragMode == 5)
        draggedIndicator = p;
    m_host.Capture(true);
}

void TimeBarModel::PressOverview(POINT p)
{
    // Edges are tested before the body, within 4 pixels, so a thumb from 100 to 106 pressed at 103
    // is resized from its left edge, not moved. The strip's top edge can be grabbed only beside
    // the thumb.
    if (std::abs(p.x - thumb.left) <= 4)
        dragMode = 6;
    else if (std::abs(p.x - thumb.right) <= 4)
        dragMode = 7;
    else if (p.x > thumb.left && p.x < thumb.right)
        dragMode = 9;
    else if (std::abs(p.y - overviewStrip.top) <= 1)
        dragMode = 8;
    else if (p.x < overviewStrip.left + kArrowZone) {
        dragMode = 9;
        m_host.StartTimer(kTimerScrollLeft, kScrollMs);
    } else if (p.x >= overviewStrip.right - kArrowZone) {
        dragMode = 9;
        m_host.StartTimer(kTimerScrollRight, kScrollMs);
    }
}

void TimeBarModel::Move(POINT p)
{
    switch (dragMode) {
    case 1:
        if (p.x > nailStrip.left) {
            nails.left = p.x;
            // Dragging one nail past the other swaps the drag mode, which keeps left <= right.
            // With nails at 100 and 160, moving the left one to 170 puts both at 170, and the
            // right nail is dragged from there.
            if (nails.right < p.x) {
                nails.right = p.x;
                dragMode = 2;
            }
            m_host.Invalidate();
        }
        break;
    case 2:
        if (p.x < nailStrip.right) {
            nails.right = p.x;
            if (p.x < nails.left) {
                nails.left = p.x;
                dragMode = 1;
            }
            m_host.Invalidate();
        }
        break;
    case 3:
        MoveNails(p);
        break;
    case 4:
        if (p.x > mainStrip.left && p.x < mainStrip.right) {
            // The band is stored with ordered corners whichever way it is drawn, so Release can
            // read left as the earlier time.
            const int y = std::clamp(int(p.y), int(mainStrip.top), int(mainStrip.bottom));
            rubberBand = RECT{std::min(anchorPoint.x, p.x), std::min(int(anchorPoint.y), y), std::max(anchorPoint.x, p.x),
                              std::max(int(anchorPoint.y), y)};
            InvalidateShown();
        }
        break;
    case 5:
        // Only the drawn position moves; the cursor and playback change on release.
        if (p.x != draggedIndicator.x) {
            draggedIndicator = p;
            m_host.Invalidate();
        }
        break;
    case 6:
        // The thumb cannot be dragged narrower than 60 s, which is 32 pixels for a 1500 s overview
        // on 800 pixels.
        if (p.x < thumb.right - WidthOfSeconds(60))
            pivot().setMainRange(OverviewTime(p.x), pivot().tMainEnd);
        break;
    case 7:
        if (p.x > thumb.left + WidthOfSeconds(60))
            pivot().setMainRange(pivot().tMainStart, OverviewTime(p.x));
        break;
    case 8:
        if (p.y <= overviewStrip.bottom - 9 && p.y >= overviewStrip.bottom - 20) {
            // All three edges move together so that the main strip still ends where the overview
            // begins.
            mainStrip.bottom = thumb.top = overviewStrip.top = p.y;
            InvalidateShown();
        }
        break;
    case 9:
        MoveThumb(p);
        break;
    default:
        break;
    }
}

void TimeBarModel::MoveNails(POINT p)
{
    const int dx = p.x - lastMouse.x;
    lastMouse = p;
    // The test rectangle is one pixel wider on both sides, so the nails stop just short of the
    // strip's ends. A step that would not fit is dropped whole.
    const RECT moved{nails.left - 1 + dx, nails.top + 1, nails.right + 1 + dx, nails.bottom - 1};
    const auto inStrip = [&](int x, int y) {
        return x >= nailStrip.left && x <= nailStrip.right && y >= nailStrip.top && y <= nailStrip.bottom;
    };
    if (inStrip(moved.left, moved.top) && inStrip(moved.right, moved.bottom)) {
        nails.left += dx;
        nails.right += dx;
    }
    m_host.Invalidate();
}

void TimeBarModel::MoveThumb(POINT p)
{
    if (p.x >= overviewStrip.right)
        m_host.StartTimer(kTimerScrollRight, kScrollMs);
    else if (p.x <= overviewStrip.left)
        m_host.StartTimer(kTimerScrollLeft, kScrollMs);
    const int dx = p.x - lastMouse.x;
    if (dx == 0)
        return;
    lastMouse = p;
    const int left = thumb.left + dx;
    const int right = thumb.right + dx;
    // Clear of both arrow zones the pixels become overview time: 4 pixels of 800 over 1500 s shift
    // the main range by 7.5 s. Nearer an end the thumb is not shifted here, and the scroll timer
    // moves the ranges instead.
    if (left > overviewStrip.left + kArrowZone && right < overviewStrip.right - kArrowZone) {
        m_host.StopTimer(kTimerScrollLeft);
        m_host.StopTimer(kTimerScrollRight);
        const int width = overviewStrip.right - overviewStrip.left;
        if (width > 0)
            pivot().shiftMainRange((sliderEnd - sliderStart) * dx / width);
    } else if (right >= overviewStrip.right - kArrowZone) {
        m_host.StartTimer(kTimerScrollRight, kScrollMs);
    } else if (left <= overviewStrip.left + kArrowZone) {
        m_host.StartTimer(kTimerScrollLeft, kScrollMs);
    }
}

void TimeBarModel::Release(POINT p)
{
    // The mode is saved and cleared before the capture is released, so anything that runs
    // meanwhile sees no drag.
    const int mode = dragMode;
    dragMode = 0;
    m_host.Capture(false);
    switch (mode) {
    case 1:
    case 2:
    case 3:
        // ToggleLoop requests the opposite of this flag, so it is cleared first to make the
        // request "on".
        if (looping) {
            looping = false;
            ToggleLoop(); // restarts the loop over the new nail range
        }
        break;
    case 4: {
        const double f = MainTime(rubberBand.left);
        const double l = MainTime(rubberBand.right);
        // Less than 10 s counts as a click and does not zoom. From 10 s up to 60 s the selection
        // is widened around its middle: 1000 to 1020 becomes 980 to 1040.
        if (l - f < 10) {
            m_host.Invalidate();
            break;
        }
        if (l - f < 60)
            pivot().setMainRange((f + l) / 2 - 30, (f + l) / 2 + 30);
        else
            pivot().setMainRange(f, l);
        OverviewAroundMain();
        break;
    }
    case 6:
    case 7:
        OverviewAroundMain();
        break;
    case 5: {
        setIndicator(p.x);
        // The picked time glides to the cursor's anchor; the overview stays where it is.
        StartAnimation(kTimerMainAnimation, MainTime(p.x) - anchor(), 0, 0);
        m_host.SeekTo(pivot().tCursor);
        break;
    }
    case 9: {
        m_host.StopTimer(kTimerScrollLeft);
        m_host.StopTimer(kTimerScrollRight);
        // Both ends get the same shift, so the overview keeps its span and centres on the main
        // range.
        const double shift = (pivot().tMainStart + pivot().tMainEnd) / 2 - (sliderStart + sliderEnd) / 2;
        AnimateOverviewTo(sliderStart + shift, sliderEnd + shift);
        break;
    }
    default:
        break;
    }
}

void TimeBarModel::DoubleClick(POINT p)
{
    if (!m_host.HasControl() || (IsFull() && showNailBar && Inside(nailStrip, p)))
        return;
    double t = 0;
    if (Inside(mainStrip, p))
        t = MainTime(p.x);
    else if (IsFull() && Inside(overviewStrip, p) && p.x >= overviewStrip.left + kArrowZone &&
             p.x < overviewStrip.right - kArrowZone)
        t = OverviewTime(p.x);
    else
        return;
    StopAnimation();
    userInteracting = false;
    if (t != 0) {
        pivot().setCursor(t);
        m_host.SeekTo(t);
    }
}

void TimeBarModel::Wheel(int delta, POINT p)
{
    if (IsFull() && showNailBar && Inside(nailStrip, p))
        return;
    StopAnimation();
    // A step takes or adds a tenth at each side: 3600 s becomes 2880 or 4320. The limits are
    // tested against the width before the step, and a delta of 0 counts as zooming out.
    const double w = pivot().tMainEnd - pivot().tMainStart;
    if (delta > 0 && w > 60)
        setMainRangeAnimated(pivot().tMainStart + w / 10, pivot().tMainEnd - w / 10);
    else if (delta <= 0 && w < 86400)
        setMainRangeAnimated(pivot().tMainStart - w / 10, pivot().tMainEnd + w / 10);
}

bool TimeBarModel::ToggleLoop()
{
    // Returns true although nothing is done, since false is kept for an empty nail range.
    if (!m_host.HasControl())
        return true;
    const bool on = !looping;
    const double start = NailStart();
    const double end = NailEnd();
    if (start == end)
        return false;
    // The looping flag is not set here; it changes when the viewer reports back through OnLoop.
    m_host.SetLooping(on, start, end);
    const int direction = m_host.PlayDirection();
    // The loop range just computed: the nails' times, not a range reported before.
    if (on && direction >= 0)
        m_host.SeekTo(direction == 1 ? start : end);
    return true;
}
