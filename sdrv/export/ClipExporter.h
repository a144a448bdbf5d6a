#pragma once

// The clip writers' base: an export job hands every stream record it reads to one writer (an AVI
// file or a recording file), then the alarm, event and clip lists of its window.
//
// Threads: a writer is used only from its export job's thread; getProgress and isFinished may be
// read from any thread.

#include "avaf/records.h"

#include "xutil/timestamp.h"

#include <atomic>
#include <memory>

namespace log4cpp {
class Category;
}

namespace wq {

class StreamData;

/** Seconds since 1970 as a time value; zero for a value no time value holds. */
TimeValue ExportTimeValue(double seconds);

class ClipExporter {
public:
    /** `endTime` -1.0: the window has no end. */
    ClipExporter(double startTime, double endTime);
    virtual ~ClipExporter();
    ClipExporter(const ClipExporter&) = delete;
    ClipExporter& operator=(const ClipExporter&) = delete;

    /** Takes one record of the stream; false when the export cannot go on as asked. */
    virtual bool doExport(const std::shared_ptr<StreamData>& record) = 0;
    /** Stores the window's lists (after the end-of-stream record); false on failure. */
    virtual bool writeClipInfoData(const AmfRecQueue& alarms, const AmfRecQueue& events, const CmfRecQueue& clips,
                                   double startTime, double endTime) = 0;

    /** Share of the window written, 0..1; -1.0 when it cannot be computed. */
    double getProgress() const { return m_progress.load(); }
    /** Set once the end-of-stream record has closed the file. */
    bool isFinished() const { return m_finished.load(); }

protected:
    /** A frame at `t` after the window's end: the progress up to 1.0. */
    void progressBeyondEnd(double t);
    /** The progress of a frame at `t` in the window: -1.0 without a usable end; false (and
     *  unchanged) when `t` lies before the start. */
    bool progressAt(double t);

    std::atomic<double> m_progress{0.0};
    double m_startTime;
    double m_endTime;
    log4cpp::Category& m_log;
    std::atomic<bool> m_finished{false};
    bool m_firstFrame = true;
};

} // namespace wq
