#pragma once

// How a time bar paints: the background slices of the range to redraw, the recorded ranges and
// events the profiler hands over, and the overlays (ruler, overview thumb and arrows, nail bar,
// cursor). Reads the model and the display option; draws on a canvas. User-interface thread.

#include "Pelion/viewer/timebar/TimeBarCanvas.h"
#include "sdrv/viewer/IProfilerSource.h"

#include <cstdint>

class TimeBarModel;
class TimeBarDisplayOption;

class TimeBarPainter {
public:
    static constexpr int kPaletteSize = 19;
    static constexpr uint32_t kDisabledSegment = 0xff5d6269;
    /** The palette of an enabled or a disabled bar. */
    static const uint32_t* Palette(bool enabled);

    TimeBarPainter(const TimeBarModel& model, const TimeBarDisplayOption& option, ITimeBarCanvas& canvas, bool enabled);

    /** The backgrounds of the dirty range; false (nothing drawn) when it is empty or reversed. */
    bool BeginDirty();
    /** After the segments: the rubber band and the ruler band (or the base line). */
    void EndDirty();

    // The segments, in the order the profiler hands them over.
    void RecordedRanges(const wq::ProfilerRecordingStarts& ranges);
    void Records(const wq::ProfilerRanges& ranges, int32_t type);
    void QuantizedRecords(const wq::ProfilerStates& states);
    void MotionLevels(const wq::ProfilerActivity& activity);
    void AlarmIndex(const wq::ProfilerAlarmMarks& marks);

    /** Ruler, overview overlay and nail bar, as shown. */
    void Overlays();
    /** The cursor lines (main and overview) and the dragged cursor. */
    void Cursor();

private:
    struct Strip {
        RECT rect;
        bool main;
        double from, to; //< the drawn range within the strip's range
        int x0;
    };
    int StripCount() const;
    Strip StripAt(int index) const;
    int X(const Strip& strip, double t) const;
    /** Calls fn(strip, entry) for the entries of each strip's drawn range. */
    template <class Map, class Fn>
    void EachEntry(const Map& map, int strips, Fn fn) const;
    uint32_t KindColour(int kind) const;
    bool KindVisible(int kind) const;
    /** The colour a hidden kind falls back to (schedule), or 0 when nothing is drawn. */
    uint32_t ShownColour(int kind) const;
    void Ruler();
    void OverviewOverlay();
    void NailBar();

    const TimeBarModel& m_model;
    const TimeBarDisplayOption& m_option;
    ITimeBarCanvas& m_canvas;
    bool m_enabled;
    const uint32_t* m_palette;
};
