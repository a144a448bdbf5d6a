#pragma once

// What a viewer window's time bar reads from the time-line profiler, and how it hears of changes.

#include <cstdint>
#include <map>

namespace wq {

/** A recorded range (its end, whole seconds) or a quantized alarm bucket (its end and count). */
struct ProfilerRange {
    double end = 0;
    int32_t count = 0;
    friend bool operator==(const ProfilerRange&, const ProfilerRange&) = default;
};

/** Maps keyed by whole seconds since 1970, and alarm marks keyed by seconds with fraction. */
using ProfilerRanges = std::map<int64_t, ProfilerRange>;
using ProfilerStates = std::map<int64_t, int32_t>;
using ProfilerActivity = std::map<int64_t, int32_t>;
using ProfilerAlarmMarks = std::map<double, bool>;
using ProfilerRecordingStarts = std::map<int64_t, double>;

/**
 * Implemented by a time bar. `onNotify` runs on the thread that delivers the profiler's news (the
 * describe operator's) and should only post the message id to the bar's own window; the setters
 * run inside `fill`, on the caller's thread, with the profiler's data lock held: the maps are
 * read during the call and must not be kept, and the bar must not call back into the profiler.
 */
class IProfilerListener {
public:
    virtual void onNotify(uint32_t messageId) = 0;
    /** Not called by the profiler. */
    virtual void onRangeShown(double begin, double end) = 0;
    virtual void onQueryPending() = 0;
    virtual void setMotionActivity(const ProfilerActivity& activity) = 0;
    virtual void setStates(const ProfilerStates& states) = 0;
    virtual void setAlarmMarks(const ProfilerAlarmMarks& marks) = 0;
    virtual void setRecordingStarts(const ProfilerRecordingStarts& starts) = 0;
    /** `typeBit`: 1 'N', 2 'S', 4 'M', 8 'A', 32 'V', 64 quantized alarms. */
    virtual void setRanges(const ProfilerRanges& ranges, int32_t typeBit) = 0;

protected:
    ~IProfilerListener() = default;
};

/** The profiler as time bars use it (user-interface thread). */
class IProfilerSource {
public:
    /** Registers (or reactivates) a bar; false for null. */
    virtual bool Reg(IProfilerListener* listener) = 0;
    /** Deactivates a bar: once this returns, the bar is not notified any more. */
    virtual void UnReg(IProfilerListener* listener) = 0;
    /** Tells every active bar. */
    virtual void notify(uint32_t messageId) = 0;
    /** The span the bar shows (seconds since 1970); queries again when it leaves what is held. */
    virtual void updateRangeOfInterest(IProfilerListener* listener, double begin, double end, bool force) = 0;
    /** Sends a query for [begin, end] and prepares for its results. */
    virtual void queryProfilerData(double begin, double end, bool clearStates) = 0;
    /** Hands the held data to the bar (or tells it a query is pending). */
    virtual void fill(IProfilerListener* listener) = 0;
    virtual ~IProfilerSource() = default;
};

} // namespace wq
