#pragma once

// What the time-line profiler holds for one viewer window: recorded ranges by recording type,
// alarm marks and quantized alarm counts from the last time-line query, and, from the live
// events of the channel, its recording and video-loss states, motion activity and recording starts.

#include "sdrv/viewer/IProfilerSource.h"

#include <memory>
#include <mutex>

namespace log4cpp {
class Category;
}

namespace wq {

class QueryData;
class QuantizedQueryData;
class LiveRecordReadyAttrs;

/**
 * Threads: query results and live events arrive on the describe operator's thread; `prepare`,
 * `fill` and `clear` run on the user-interface thread. Every operation takes the data lock.
 *
 * Bounds: motion activity keeps at most 1024 entries (the oldest go first); everything before the
 * channel's storage overdue time is dropped (those recordings are gone), both when the overdue
 * time moves and when results arrive later; a range that began before it and reaches past it is
 * cut to begin at it.
 */
class CProfilerData {
public:
    static constexpr size_t kMaxActivity = 1024;
    static constexpr int32_t kVideoLost = 32;

    /** The bit of a recording kind in the recording states: 1 → 4, 2 → 2, 4 and 5 → 8, 8 → 16,
     *  others 0. */
    static int32_t RecordingKindBit(int32_t kind);

    CProfilerData();

    /** Before a query: empties the ranges, quantized alarms, alarm marks and recording starts and
     *  the recording and video-loss states (all of them with `clearStates`, else all but the last
     *  entry of each); motion activity stays. Sets the pending flag. */
    void prepare(bool clearStates);
    /** Plain results; false for null (the pending flag then stays). */
    bool insert(const QueryData* results);
    /** Quantized results; false for null. */
    bool insert(const QuantizedQueryData* results);
    void addAlarm(double time);
    void addMotionActivity(double time, int32_t activity);
    /** Video-loss state at `time`: 0 with video, 32 without. */
    void addVideoState(double time, bool videoArrives);
    /** The recording state at `time`; true when entries were dropped because the overdue time
     *  moved. */
    bool addRecordingState(double time, const LiveRecordReadyAttrs& attrs);
    /** The channel began recording at `time`: the 29 s before it. */
    void addRecordingStart(double time);
    /** Empties every map and the pending flag; the overdue time stays. */
    void clear();

    bool pending() const;
    void setPending(bool pending);
    double overdueTime() const;

    /** Under the data lock: onQueryPending while a query is pending, else every map in the order
     *  a time bar expects them. */
    void fill(IProfilerListener& listener) const;

private:
    /** Drops (or cuts) everything before the overdue time; true when something changed. m_lock
     *  held. */
    bool trim();
    ProfilerRanges* rangesOf(char letter);

    log4cpp::Category& m_log;
    mutable std::mutex m_lock;
    ProfilerStates m_recordingStates;
    ProfilerStates m_videoStates;
    ProfilerActivity m_activity;
    ProfilerAlarmMarks m_alarms;
    ProfilerRecordingStarts m_recordingStarts;
    double m_overdueTime = 0;
    bool m_pending = false;
    ProfilerRanges m_rangesN;
    ProfilerRanges m_rangesS;
    ProfilerRanges m_rangesM;
    ProfilerRanges m_rangesE; //< kept, not given to time bars
    ProfilerRanges m_rangesA;
    ProfilerRanges m_quantizedAlarms;
    ProfilerRanges m_rangesV;
};

} // namespace wq
