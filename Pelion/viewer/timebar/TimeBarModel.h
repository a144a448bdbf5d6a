#pragma once

// Everything a time bar knows and decides, apart from its window: the ranges it shows, how times
// map to pixels, how it follows the played picture, its animations and drags, and what it asks
// of its viewer. The window (CTimeBarCtrlGdiplus) forwards its messages here and implements the
// host; tests drive the model with a host of their own. User-interface thread only.

#include "Pelion/viewer/timebar/TimeBarPivot.h"
#include "platform/win/GdiTypes.h"

#include <cstdint>

/** What the model asks of its window and viewer. */
class ITimeBarHost {
public:
    /** Wall-clock seconds since 1970, with fraction. */
    virtual double Now() = 0;
    virtual void StartTimer(uint32_t id, uint32_t ms) = 0;
    virtual void StopTimer(uint32_t id) = 0;
    /** Repaint (the dirty range is the model's). */
    virtual void Invalidate() = 0;
    /** The window exists and is visible. */
    virtual bool IsShown() = 0;
    /** Only whether the window exists. */
    virtual bool Exists() = 0;
    /** Tells the profiler source which span the bar shows. */
    virtual void RangeOfInterest(double begin, double end, bool force) = 0;
    virtual void StartLivePump() = 0;
    virtual void StopLivePump() = 0;
    /** -1 without a playback state, 0 backward, 1 forward. */
    virtual int PlayDirection() = 0;
    /** Whether a playback control is set; the two calls below do nothing without one. */
    virtual bool HasControl() = 0;
    virtual void SeekTo(double t) = 0;
    virtual void SetLooping(bool on, double begin, double end) = 0;
    virtual void Capture(bool on) = 0;

protected:
    ~ITimeBarHost() = default;
};

class TimeBarModel final : public ITimeBarPivotListener {
public:
    enum Kind { kCellBar = 0, kFullBar = 1 };
    enum Timer : uint32_t {
        kTimerUnused1 = 3001, kTimerUnused2 = 3002, kTimerOverviewAnimation = 3003, kTimerMainAnimation = 3004,
        kTimerHover = 3005, kTimerScrollLeft = 3006, kTimerScrollRight = 3007, kTimerDeferredNotice = 3008,
        kTimerHideTip = 3010, kTimerForcedRange = 50008,
    };
    static constexpr uint32_t kAnimationMs = 30;
    static constexpr uint32_t kScrollMs = 60;
    static constexpr int kArrowZone = 18;
    static constexpr int kStripHeight = 12;
    static constexpr int kButtonsWidth = 52;
    /** Timestamps at or above this are refused. */
    static constexpr double kLatestTimestamp = 2147481500.0;

    TimeBarModel(int kind, ITimeBarHost& host);
    ~TimeBarModel();
    TimeBarModel(const TimeBarModel&) = delete;
    TimeBarModel& operator=(const TimeBarModel&) = delete;

    int Kind() const { return m_kind; }
    bool IsFull() const { return m_kind == kFullBar; }
    TimeBarPivot& pivot() { return m_synced ? TimeBarPivot::Shared() : m_ownPivot; }
    const TimeBarPivot& pivot() const { return m_synced ? TimeBarPivot::Shared() : m_ownPivot; }
    TimeBarPivot& ownPivot() { return m_ownPivot; }

    // Geometry.
    void Layout(int width, int height);
    /** Shows or hides the nail strip (the main strip starts below it or at the top). */
    void SetNailBarShown(bool shown);
    int MainX(double t) const;
    double MainTime(int x) const;
    int OverviewX(double t) const;
    double OverviewTime(int x) const;
    /** Overview span for a main range of width w. */
    static double OverviewSpan(double w);

    // Ranges.
    bool setSlider(double start, double end);
    bool offsetSlider(double dStart, double dEnd);
    void setIndicator(int x);
    void resetTo(double t);
    /** Where the cursor sits in the main range: a fifth in from the side it plays towards. */
    double anchor() const;
    void centreOnCursor();
    void setMainRangeAnimated(double a, double b);
    /** The zoom buttons: the main range becomes the cursor +- half of `seconds`. */
    void Zoom(double seconds);
    void SetSync(bool on);
    bool IsSynced() const { return m_synced; }
    /** Stops the running animation and its timers (a press, a seek, a double click). */
    void StopAnimation();

    // What the viewer reports.
    /** `t` the state's current time; `haveState` false without a playback state. Returns 0, or
     *  -1 for a refused timestamp. */
    int OnTimestamp(double t, bool haveState);
    void OnState(uint32_t bits, bool videoLost);
    void OnLoop(bool looping, double start, double end);
    void OnReset();
    void OnLivePump();
    void OnSpecifySeek();
    void OnTimer(uint32_t id);
    /** The forced range of interest (timer 50008) and the one after a change. */
    void SendRangeOfInterest(bool force);

    // Mouse.
    void Press(POINT p);
    void Move(POINT p);
    void Release(POINT p);
    void DoubleClick(POINT p);
    /** `delta` > 0 zooms in. */
    void Wheel(int delta, POINT p);
    /** The loop command; false when the nail range is empty (the caller shows its box). */
    bool ToggleLoop();
    /** Main times of the two nails. */
    double NailStart() const { return MainTime(nails.left); }
    double NailEnd() const { return MainTime(nails.right); }

    // ITimeBarPivotListener
    void onPivotChanged() override;
    void onCursorChanged() override;

    // State read by the painter and the window.
    int dragMode = 0;
    bool looping = false;
    double loopStart = 0, loopEnd = 0;
    int indicatorX = 0, overviewIndicatorX = 0;
    POINT lastMouse{0, 0};
    RECT rubberBand{0, 0, 0, 0};
    POINT anchorPoint{0, 0};
    RECT nails{0, 0, 0, 0};
    RECT nailStrip{0, 0, 0, 0}, mainStrip{0, 0, 0, 0}, thumb{0, 0, 0, 0}, overviewStrip{0, 0, 0, 0};
    RECT client{0, 0, 0, 0};
    POINT draggedIndicator{0, 0};
    int animationSteps = 0;
    double cursorStep = 0, sliderStepStart = 0, sliderStepEnd = 0;
    bool showNailBar = true, showRuler = true;
    double dirtyStart = 0, dirtyEnd = 0;
    uint32_t stateBits = 0;
    bool resetOnNextTimestamp = true;
    bool userInteracting = false;
    bool indicatorValid = false;
    double liveEdge = 0;
    double sliderStart = 0, sliderEnd = 1500;

    /** Marks the span the bar shows as dirty and repaints. */
    void InvalidateShown();
    /** Keeps the nails inside the main strip (left + 20 and + 80 when one lies outside). */
    void KeepNailsInside();

private:
    void StartAnimation(uint32_t timer, double mainShift, double sliderShiftStart, double sliderShiftEnd);
    void AnimateOverviewTo(double start, double end);
    /** The overview moves to the overview span of the main range around its middle. */
    void OverviewAroundMain();
    void PressOverview(POINT p);
    void MoveNails(POINT p);
    void MoveThumb(POINT p);
    void Scroll(bool right);
    int WidthOfSeconds(double seconds) const;

    int m_kind;
    ITimeBarHost& m_host;
    TimeBarPivot m_ownPivot;
    bool m_synced = false;
};
