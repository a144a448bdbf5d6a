/*
 * Turns an alarm's details or a search hit into the PatternInfo that a pattern window plays. Both
 * builders start from an empty pattern and append viewers through one helper, which drops a
 * channel whose id does not parse. A recorder's time text is read here too, and an alarm whose
 * begin time does not read plays from second 0. No state is kept between calls.
 */
#include "Pelion/alarm/pattern/AlarmPatternBuilder.h"

#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "xutil/timestamp.h"

namespace pelion::alarm {

namespace {

/** Viewers an alarm pattern holds at most. */
constexpr size_t kMaxViewers = 4;

// Reads exactly `count` digits, or gives -1 when the text ends early or holds another character. A
// run of digits is never negative, so -1 cannot be mistaken for a value: "07" gives 0, then 0 * 10
// + 7 = 7.
int Digits(const CString& text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        if (i >= text.GetLength() || text[i] < u'0' || text[i] > u'9')
            return -1;
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

PatternInfo EmptyPattern(const WCHAR* layout, const AlarmPatternSettings& settings)
{
    PatternInfo pattern(layout);
    pattern.kind = PatternInfo::kKindAlarmPopup;
    pattern.SetViewerCount(settings.viewerCount);
    return pattern;
}

/** Adds a viewer of `channel` when it reads; false when it does not. */
bool AddViewer(PatternInfo& pattern, const CString& address, const CString& channel, bool live, double seek,
               const AlarmPatternSettings& settings)
{
    int number = 0;
    int sub = 0;
    if (!wq::CCameraUtility::ParseChannelId(channel, number, sub))
        return false;
    // Ids count from 1 in the order of adding, and a channel that was passed over uses none up:
    // with two viewers present the next one is 3.
    ViewerInfo viewer(static_cast<int32_t>(pattern.viewers.size() + 1));
    viewer.SetViewerType(ViewerInfo::kTypeStream);
    viewer.SetConnection(address.str(), settings.streamPort,
                         wq::MakeChannel(static_cast<uint32_t>(number), static_cast<uint32_t>(sub)));
    viewer.SetLive(live);
    viewer.SetFulfilled(settings.fullView);
    // Only a recorded viewer gets a direction, a speed and a start; `seek` is ignored for a live
    // one.
    if (!live) {
        viewer.SetForward(true);
        viewer.SetSpeed(1);
        viewer.SetSeekTime(seek);
    }
    pattern.viewers.push_back(std::move(viewer));
    return true;
}

} // namespace

std::optional<double> RecorderTimeToSeconds(const CString& text)
{
    wq::TimeFields fields;
    fields.year = Digits(text, 0, 4);
    fields.month = Digits(text, 5, 2);
    fields.day = Digits(text, 8, 2);
    fields.hour = Digits(text, 11, 2);
    fields.minute = Digits(text, 14, 2);
    fields.second = Digits(text, 17, 2);
    // One failed field spoils the whole text. The separators between the fields are not looked at,
    // so "2024-05-01T10:20:30" reads like the form with a space.
    for (int32_t field : {fields.year, fields.month, fields.day, fields.hour, fields.minute, fields.second})
        if (field < 0)
            return std::nullopt;
    try {
        return static_cast<double>(fields.ToTimeValue().seconds);
    } catch (const std::exception&) {
        return std::nullopt; // fields that name no date
    }
}

std::optional<PatternInfo> BuildAlarmPattern(const wq::CAlarmObj& alarm, const AlarmPatternSettings& settings)
{
    const size_t videos = alarm.clips.size() + alarm.live_channels.size();
    if (videos == 0)
        return std::nullopt;
    // The layout follows the videos listed, not the viewers made: two channels of which one does
    // not parse still get "STANDARD-2", with one viewer in it.
    PatternInfo pattern = EmptyPattern(videos == 1 ? u"STANDARD-1" : u"STANDARD-2", settings);
    // Every clip plays from the alarm's begin, not from its own start, so the cells run together.
    const double begin = RecorderTimeToSeconds(alarm.begin_time).value_or(0);
    // Clips go first and so have the first claim on the four places: three clips and two live
    // channels give three clips and one live viewer. The test counts viewers made, so a channel
    // that does not parse leaves its place to a later one.
    for (const wq::CAlarmObjClipInfo& clip : alarm.clips)
        if (pattern.viewers.size() < kMaxViewers)
            AddViewer(pattern, alarm.recorder_address, clip.channel, /*live*/ false, begin, settings);
    for (const CString& channel : alarm.live_channels)
        if (pattern.viewers.size() < kMaxViewers)
            AddViewer(pattern, alarm.recorder_address, channel, /*live*/ true, 0, settings);
    return pattern;
}

PatternInfo BuildSearchHitPattern(const CString& address, const CString& channel, double startSeconds,
                                  const AlarmPatternSettings& settings)
{
    PatternInfo pattern = EmptyPattern(u"STANDARD-1", settings);
    AddViewer(pattern, address, channel, /*live*/ false, startSeconds, settings);
    return pattern;
}

} // namespace pelion::alarm
