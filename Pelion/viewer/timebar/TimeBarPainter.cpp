/*
 * Draws a time bar onto a canvas from a model it only reads. BeginDirty lays the backgrounds of
 * the range between dirtyStart and dirtyEnd, the segment methods add recordings and events,
 * EndDirty adds the ruler band, and Overlays and Cursor go on top, so the order of calls decides
 * what covers what. The segment methods share one path: EachEntry takes a strip from StripAt,
 * finds the map entries near its drawn range with Window, and hands them to a lambda that turns
 * times into pixels through X. Strip 0 is the main strip; the overview is added only for a full
 * bar.
 */
#include "Pelion/viewer/timebar/TimeBarPainter.h"

#include "Pelion/viewer/timebar/TimeBarDisplayOption.h"
#include "Pelion/viewer/timebar/TimeBarModel.h"
#include "sdrv/viewer/FormatTimeValue.h"
#include "xutil/wq_unicode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <type_traits>

namespace {

// Both palettes are indexed by the Colour enumerators below, so the order must match in all three
// places and a new colour needs a value in each table and a larger kPaletteSize. Values are
// 0xAARRGGBB.
constexpr uint32_t kEnabledPalette[TimeBarPainter::kPaletteSize] = {
    0xff004072, 0xff001d63, 0xff13436b, 0xffc4dff0, 0xff7caed3, 0xffa5e1fa, 0xff00062a, 0xffca3d00, 0xffa5e1fa, 0xff00062a,
    0xffa5e1fa, 0x50b4c8ff, 0xc8b4c8ff, 0xffffff00, 0xff000c19, 0xff020d4f, 0xffa5e1fa, 0x9b1e3c5a, 0x9ba5e1fa,
};
constexpr uint32_t kDisabledPalette[TimeBarPainter::kPaletteSize] = {
    0xff627d9a, 0xff445566, 0xff536980, 0xffaab9ce, 0xff7c93b4, 0xffa5e1fa, 0xff0c1a3d, 0xff879aa6, 0xff879aa6, 0xff0c1a3d,
    0xff879aa6, 0x50bfc9cf, 0xc8aeb2b3, 0xffa8c0da, 0xff0b0d0e, 0xff0b0d0e, 0xff879aa6, 0x9b343f46, 0x9b879aa6,
};

enum Colour {
    kMainTop = 0, kMainBottom, kOverviewBack, kRangeTop, kRangeBottom, kRubberBand, kRulerBand, kNailLooping, kNail,
    kNailStrip, kNailLabel, kThumbTop, kThumbBottom, kCursorInner, kCursorOuter, kTicks, kLabels, kArrowBox, kArrow,
};

constexpr int kRuler = 12;

// A COLORREF keeps red in its lowest byte while the canvas colours keep blue there, so the two
// trade places and alpha becomes 0xFF: 0x00112233 turns into 0xFF332211. The result is therefore
// never 0.
uint32_t Opaque(uint32_t windowColour)
{
    return 0xFF000000u | (windowColour & 0xFF) << 16 | (windowColour & 0xFF00) | (windowColour >> 16 & 0xFF);
}

// The entries of a map that touch [from, to]: from the one before the first at or after `from`
// to the one after the last at or before `to`.
template <class Map, class Key>
std::pair<typename Map::const_iterator, typename Map::const_iterator> Window(const Map& map, Key from, Key to)
{
    // The entry before `from` may still reach into the window, hence the step back. With keys 10,
    // 20, 30, 40 and a window of 22 to 28, `first` becomes 20 and `last`, which is exclusive,
    // becomes 40, so 20 and 30 are visited.
    auto first = map.lower_bound(from);
    if (first != map.begin())
        --first;
    auto last = map.upper_bound(to);
    if (last != map.end())
        ++last;
    return {first, last};
}

// Integral keys are rounded outwards, down here and up in HighKey, so that a range of 99.4 to
// 100.2 is looked up as 99 to 101 and loses no entry to truncation.
template <class Key>
Key LowKey(double t)
{
    if constexpr (std::is_integral_v<Key>)
        return Key(std::floor(t));
    else
        return t;
}

template <class Key>
Key HighKey(double t)
{
    if constexpr (std::is_integral_v<Key>)
        return Key(std::ceil(t));
    else
        return t;
}

int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
}

} // namespace

const uint32_t* TimeBarPainter::Palette(bool enabled)
{
    return enabled ? kEnabledPalette : kDisabledPalette;
}

// The model, option and canvas are held by reference and must outlive the painter. The palette is
// chosen once, from static tables.
TimeBarPainter::TimeBarPainter(const TimeBarModel& model, const TimeBarDisplayOption& option, ITimeBarCanvas& canvas,
                               bool enabled)
    : m_model(model), m_option(option), m_canvas(canvas), m_enabled(enabled), m_palette(Palette(enabled))
{
}

bool TimeBarPainter::BeginDirty()
{
    const TimeBarModel& m = m_model;
    const double d = m.dirtyEnd - m.dirtyStart;
    // The negated test also refuses a NaN span, which a plain `d <= 0` would let through.
    if (!(d > 0))
        return false;
    const RECT& main = m.mainStrip;
    const double mainRange = m.pivot().tMainEnd - m.pivot().tMainStart;
    // The dirty span is scaled by pixels per second: 60 seconds of a 300 second range on a 600
    // pixel strip fill 120 pixels. An empty range would divide by zero.
    if (mainRange > 0) {
        const int width = int(d * Width(main) / mainRange);
        if (width != 0)
            m_canvas.FillVerticalGradient(m.MainX(m.dirtyStart), main.top, width, Height(main), m_palette[kMainTop],
                                          m_palette[kMainBottom], false);
    }
    if (m.IsFull()) {
        const RECT& over = m.overviewStrip;
        const double overviewRange = m.sliderEnd - m.sliderStart;
        if (overviewRange > 0)
            m_canvas.FillRect(m.OverviewX(m.dirtyStart), over.top, int(d * Width(over) / overviewRange), Height(over),
                              m_palette[kOverviewBack]);
        // Only the part of the dirty range inside the main range gets the gradient, which marks on
        // the overview the stretch that the main strip shows.
        const double from = std::max(m.dirtyStart, m.pivot().tMainStart);
        const double to = std::min(m.dirtyEnd, m.pivot().tMainEnd);
        if (to > from)
            m_canvas.FillVerticalGradient(m.OverviewX(from), m.thumb.top, m.OverviewX(to) - m.OverviewX(from),
                                          Height(m.thumb), m_palette[kRangeTop], m_palette[kRangeBottom], false);
    }
    return true;
}

void TimeBarPainter::EndDirty()
{
    const TimeBarModel& m = m_model;
    const RECT& main = m.mainStrip;
    if (m.IsFull() && m.dragMode == 4)
        m_canvas.DrawRect(m.rubberBand.left, m.rubberBand.top, Width(m.rubberBand), Height(m.rubberBand),
                          m_palette[kRubberBand], true);
    // The dirty range may reach past the main strip on either side, so the band is cut to the
    // strip.
    const int left = std::max(int(main.left), m.MainX(m.dirtyStart));
    const int right = std::min(int(main.right), m.MainX(m.dirtyEnd));
    if (right <= left)
        return;
    if (m.showRuler)
        m_canvas.FillRect(left, main.bottom - kRuler, right - left, kRuler, m_palette[kRulerBand]);
    else
        m_canvas.DrawLine(left, main.bottom - 1, right, main.bottom - 1, m_palette[kRulerBand], 1);
}

int TimeBarPainter::StripCount() const
{
    return m_model.IsFull() ? 2 : 1;
}

// Cuts the dirty range to the strip's own time range. If the two do not meet, `from` lands at or
// after `to`, which callers must test. x0 is the pixel of `from` and serves as the left limit for
// entries that began earlier.
TimeBarPainter::Strip TimeBarPainter::StripAt(int index) const
{
    const TimeBarModel& m = m_model;
    if (index == 0) {
        const double from = std::max(m.dirtyStart, m.pivot().tMainStart);
        return Strip{m.mainStrip, true, from, std::min(m.dirtyEnd, m.pivot().tMainEnd), m.MainX(from)};
    }
    const double from = std::max(m.dirtyStart, m.sliderStart);
    return Strip{m.overviewStrip, false, from, std::min(m.dirtyEnd, m.sliderEnd), m.OverviewX(from)};
}

int TimeBarPainter::X(const Strip& strip, double t) const
{
    return strip.main ? m_model.MainX(t) : m_model.OverviewX(t);
}

// Window adds a neighbour on both sides, so fn may get an entry outside the drawn range and has to
// clip or drop it. A return inside fn ends that entry only.
template <class Map, class Fn>
void TimeBarPainter::EachEntry(const Map& map, int strips, Fn fn) const
{
    using Key = typename Map::key_type;
    for (int i = 0; i < strips; ++i) {
        const Strip s = StripAt(i);
        if (!(s.to > s.from))
            continue;
        const auto [first, last] = Window(map, LowKey<Key>(s.from), HighKey<Key>(s.to));
        for (auto it = first; it != last; ++it)
            fn(s, it);
    }
}

bool TimeBarPainter::KindVisible(int kind) const
{
    return m_option.visible[kind];
}

uint32_t TimeBarPainter::KindColour(int kind) const
{
    return m_enabled ? Opaque(m_option.colours[kind]) : kDisabledSegment;
}

// With alarms hidden and schedule shown, an alarm recording is still drawn, in the schedule
// colour. 0 cannot clash with a real colour, since KindColour results are opaque.
uint32_t TimeBarPainter::ShownColour(int kind) const
{
    if (KindVisible(kind))
        return KindColour(kind);
    return KindVisible(TimeBarDisplayOption::kSchedule) ? KindColour(TimeBarDisplayOption::kSchedule) : 0;
}

// Maps start times to end times. Whether it draws depends on the schedule kind, but the colour is
// that of the normal kind.
void TimeBarPainter::RecordedRanges(const wq::ProfilerRecordingStarts& ranges)
{
    if (ranges.empty() || !KindVisible(TimeBarDisplayOption::kSchedule))
        return;
    const uint32_t colour = KindColour(TimeBarDisplayOption::kNormal);
    EachEntry(ranges, StripCount(), [&](const Strip& s, auto it) {
        const int left = X(s, std::max(double(it->first), s.from));
        const int right = X(s, it->second);
        if (right > left)
            m_canvas.FillRect(left, s.rect.top, right - left, Height(s.rect) - 1, colour);
    });
}

// `type` settles one colour for the whole map, and an unlisted value draws nothing. Type 16
// ignores the visibility options. Bars grow up from the foot of the strip with the entry's count.
void TimeBarPainter::Records(const wq::ProfilerRanges& ranges, int32_t type)
{
    if (ranges.empty())
        return;
    uint32_t colour = 0;
    switch (type) {
    case 1:
    case 2: colour = ShownColour(TimeBarDisplayOption::kSchedule); break;
    case 4: colour = ShownColour(TimeBarDisplayOption::kManual); break;
    case 8: colour = ShownColour(TimeBarDisplayOption::kAlarm); break;
    case 32: colour = ShownColour(TimeBarDisplayOption::kNoVideo); break;
    case 64: colour = ShownColour(TimeBarDisplayOption::kAlarmIndex); break;
    case 16: colour = m_enabled ? 0xff000000 : kDisabledSegment; break;
    default: return;
    }
    if (colour == 0)
        return;
    const TimeBarModel& m = m_model;
    EachEntry(ranges, StripCount(), [&](const Strip& s, auto it) {
        // A range that began before the drawn part is cut at x0. One that ended before it gets a
        // negative width and is dropped, while a width of 0 is later raised to one pixel.
        const int left = std::max(s.x0, X(s, double(it->first)));
        const int width = X(s, it->second.end) - left;
        if (width < 0)
            return;
        const int level = it->second.count;
        int height;
        // Heights are in 256ths, 16 per level, with 35 added on the overview. On a full bar with
        // ruler and nail bar, a main strip 40 pixels high at level 3 gives 28 * 48 / 256 = 5, plus
        // 12 for the ruler band, so 17. An overview 10 high gives 10 * 83 / 256 = 3.
        if (s.main)
            height = (Height(s.rect) - (m.showNailBar && m.IsFull() ? kRuler : 0)) * std::min(16 * level, 256) / 256 +
                     (m.showRuler ? kRuler : 0);
        else
            height = Height(s.rect) * std::min(16 * level + 35, 256) / 256;
        // Without the nail bar the ruler band is added to an unreduced height, so a full level on
        // a 40 pixel strip gives 52 and is cut back to 40.
        height = std::min(height, Height(s.rect));
        m_canvas.FillRect(left, s.rect.bottom - height, std::max(width, 1), height, colour);
    });
}

void TimeBarPainter::QuantizedRecords(const wq::ProfilerStates& states)
{
    if (states.empty())
        return;
    const TimeBarModel& m = m_model;
    EachEntry(states, StripCount(), [&](const Strip& s, auto it) {
        // An entry may carry several bits but gets one colour, by falling priority: 0x0C holds
        // both 8 and 4 and is drawn as alarm.
        const int flags = it->second;
        int kind;
        if (flags & 0x20)
            kind = TimeBarDisplayOption::kNoVideo;
        else if (flags & 8)
            kind = TimeBarDisplayOption::kAlarm;
        else if (flags & 4)
            kind = TimeBarDisplayOption::kManual;
        else if (flags & 3)
            kind = TimeBarDisplayOption::kSchedule;
        else
            return;
        const uint32_t colour = ShownColour(kind);
        if (colour == 0)
            return;
        const int left = std::max(s.x0, std::min(X(s, double(it->first)), int(s.rect.right)));
        // A state lasts until the next key in the whole map, so the next entry counts even when it
        // lies beyond the drawn range.
        const auto next = std::next(it);
        int right;
        if (next != states.end())
            right = X(s, double(next->first));
        else
            right = m.liveEdge > 0 ? X(s, m.liveEdge) : left + 1; // the last entry runs to the live edge
        const int width = std::min(right, int(s.rect.right)) - left;
        if (width >= 0)
            m_canvas.FillRect(left, s.rect.top, std::max(width, 1), Height(s.rect), colour);
    });
}

void TimeBarPainter::MotionLevels(const wq::ProfilerActivity& activity)
{
    if (activity.empty() || !KindVisible(TimeBarDisplayOption::kMotion))
        return;
    const Strip s = StripAt(0);
    if (!(s.to > s.from))
        return;
    const uint32_t colour = KindColour(TimeBarDisplayOption::kMotion);
    const int y1 = s.rect.bottom - (m_model.IsFull() && m_model.showRuler ? kRuler : 0);
    EachEntry(activity, 1, [&](const Strip& strip, auto it) {
        const int x = X(strip, double(it->first));
        if (x < strip.x0 || x >= strip.rect.right)
            return;
        // Levels are percentages, clamped so that a line stays within the strip. With y1 at 50 and
        // the top at 10, level 25 ends at 50 - 25 * 40 / 100 = 40.
        const int level = std::clamp(it->second, 0, 100);
        m_canvas.DrawLine(x, y1, x, y1 - level * (y1 - strip.rect.top) / 100, colour, 1);
    });
}

void TimeBarPainter::AlarmIndex(const wq::ProfilerAlarmMarks& marks)
{
    if (marks.empty() || !KindVisible(TimeBarDisplayOption::kAlarmIndex))
        return;
    const uint32_t colour = KindColour(TimeBarDisplayOption::kAlarmIndex);
    EachEntry(marks, StripCount(), [&](const Strip& s, auto it) {
        const int x = X(s, it->first);
        // A mark has no length, so one outside the drawn part is dropped rather than cut.
        if (x >= s.x0 && x < s.rect.right)
            m_canvas.DrawLine(x, s.rect.top, x, s.main ? s.rect.bottom - 1 : s.rect.bottom, colour, 1);
    });
}

void TimeBarPainter::Overlays()
{
    if (m_model.showRuler)
        Ruler();
    if (m_model.IsFull()) {
        OverviewOverlay();
        if (m_model.showNailBar)
            NailBar();
    }
}

void TimeBarPainter::Ruler()
{
    const TimeBarModel& m = m_model;
    const int64_t s = int64_t(m.pivot().tMainStart);
    const int64_t e = int64_t(m.pivot().tMainEnd);
    const int64_t span = e - s;
    const int64_t step = span <= 300 ? 60 : span <= 1800 ? 300 : span <= 3600 ? 900 : 1800;
    const RECT& main = m.mainStrip;
    int labelEnd = -1000000;
    // The division rounds the start down to a multiple of step, so the first tick can lie before
    // the main range. The pixel test lets ticks slightly left of the strip through, as part of
    // their label may still show.
    for (int64_t t = (s / step) * step + 1; t <= e; t += step) {
        const int x = m.MainX(double(t));
        if (x <= -32 || x >= main.right)
            continue;
        // A cell bar has no room for labels: its ticks are longer instead.
        m_canvas.DrawLine(x, main.top, x, main.top + (m.IsFull() ? 4 : 8), m_palette[kTicks], 1);
        if (!m.IsFull())
            continue;
        // A label is taken to run from x - 16 to x + 32. After one at 100, labelEnd is 132 and the
        // next label needs x above 148; ticks in between keep only the short line.
        if (labelEnd < x - 16) {
            m_canvas.DrawText(wq::FormatTimeValue(double(t), u"%H:%M"), x - 16, main.bottom - kRuler, m_palette[kLabels], 8);
            m_canvas.DrawLine(x, main.top, x, main.bottom - kRuler, m_palette[kTicks], 1);
            labelEnd = x + 32;
        }
    }
}

void TimeBarPainter::OverviewOverlay()
{
    const TimeBarModel& m = m_model;
    const RECT& over = m.overviewStrip;
    const RECT& thumb = m.thumb;
    m_canvas.FillVerticalGradient(thumb.left, thumb.top, Width(thumb), Height(thumb), m_palette[kThumbTop],
                                  m_palette[kThumbBottom], true);
    m_canvas.DrawRect(thumb.left, thumb.top - 1, Width(thumb), Height(thumb) + 1, 0xff000000, false);
    // The arrow boxes come after the thumb so that they cover it where it reaches an end of the
    // strip.
    m_canvas.FillRect(over.left, over.top, TimeBarModel::kArrowZone, Height(over), m_palette[kArrowBox]);
    m_canvas.FillRect(over.right - TimeBarModel::kArrowZone, over.top, TimeBarModel::kArrowZone, Height(over),
                      m_palette[kArrowBox]);
    m_canvas.DrawText(u"\u25c4", over.left, over.top - 7, m_palette[kArrow], 13);
    m_canvas.DrawText(u"\u25ba", over.right - TimeBarModel::kArrowZone, over.top - 7, m_palette[kArrow], 13);
}

void TimeBarPainter::NailBar()
{
    const TimeBarModel& m = m_model;
    m_canvas.FillRect(m.nailStrip.left, m.nailStrip.top, Width(m.nailStrip), Height(m.nailStrip), m_palette[kNailStrip]);
    const uint32_t colour = m_palette[m.looping ? kNailLooping : kNail];
    const auto nail = [&](int x) { m_canvas.FillTriangle(POINT{x - 4, 1}, POINT{x, 10}, POINT{x + 5, 1}, colour); };
    nail(m.nails.left);
    // This 59 is in pixels, the room the label needs; the one below is in seconds. A span of 75
    // seconds reads 1:15, one of 40 reads 40 seconds.
    if (m.nails.right - m.nails.left > 59) {
        const int seconds = int(m.MainTime(m.nails.right) - m.MainTime(m.nails.left));
        char text[32];
        if (seconds > 59)
            std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
        else
            std::snprintf(text, sizeof text, "%d seconds", seconds);
        m_canvas.DrawTextCentred(wq::Utf8ToUtf16(text), RECT{m.nails.left, m.nailStrip.top, m.nails.right, m.nailStrip.bottom},
                                 m_palette[kNailLabel]);
    }
    nail(m.nails.right);
}

void TimeBarPainter::Cursor()
{
    const TimeBarModel& m = m_model;
    const RECT& main = m.mainStrip;
    if (m.indicatorValid) {
        // The 7 pixel line must come first: the 3 pixel line over it then leaves a rim of 2 pixels
        // on both sides.
        const auto line = [&](int x, int top, int bottom) {
            m_canvas.DrawLine(x + 2, top, x + 2, bottom, m_palette[kCursorOuter], 7);
            m_canvas.DrawLine(x + 2, top, x + 2, bottom, m_palette[kCursorInner], 3);
        };
        if (m.indicatorX >= main.left && m.indicatorX <= main.right) {
            if (m.IsFull())
                line(m.indicatorX, main.top - 2, main.bottom - (m.showRuler ? 8 : 0));
            else
                line(m.indicatorX, main.top, main.bottom);
        }
        const RECT& over = m.overviewStrip;
        if (m.IsFull() && m.overviewIndicatorX >= over.left && m.overviewIndicatorX <= over.right)
            line(m.overviewIndicatorX, over.top, over.bottom);
    }
    // Does not depend on indicatorValid, so a dragged cursor shows even when the steady one does
    // not. Its colours are fixed and partly transparent.
    if (m.dragMode == 5) {
        m_canvas.DrawLine(m.draggedIndicator.x, m.client.top, m.draggedIndicator.x, m.client.bottom, 0x82000c19, 7);
        m_canvas.DrawLine(m.draggedIndicator.x, m.client.top, m.draggedIndicator.x, m.client.bottom, 0x82ffff80, 3);
    }
}
