// What a drag of alarm rows hands to the spooler: hits always, alarms only with clips, disabled
// rows never, values escaped.

#include "Pelion/alarm/list/AlarmDragPayload.h"
#include "Pelion/alarm/records/CAlarmRecord.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using pelion::alarm::AlarmDragPayload;

// The last record argument is the hit flag: "Y" makes a video search hit, "N" an alarm. Time,
// channel 1:4 and volume v1 are fixed, so the expected elements below can be written out
// literally.
std::unique_ptr<CAlarmRecord> Row(const WCHAR* id, const WCHAR* hit, const WCHAR* address = u"10.0.0.2")
{
    return std::make_unique<CAlarmRecord>(1, id, u"v1", u"", u"", COleDateTime(2026, 12, 17, 8, 0, 0), u"", u"Lobby",
                                          u"", COleDateTime(), u"", u"", address, u"Gate house", u"1:4", u"false",
                                          hit);
}

TEST(AlarmDragPayloadTest, HitsAlwaysAlarmsWithClipsOnlyDisabledNever)
{
    auto withClips = Row(u"A1", u"N");
    auto withoutClips = Row(u"A2", u"N");
    auto hit = Row(u"7", u"Y");
    auto disabled = Row(u"A3", u"N");
    // A3 would pass hasClips, so its disabled mark is the only thing that keeps it out of the
    // payload.
    disabled->MarkDisabled();
    const auto hasClips = [](const CAlarmRecord& r) { return r.GetAlarmId() != u"A2"; };

    EXPECT_EQ(CString(u"<wq:video_search_clip vantor_ip='10.0.0.2' channel_id='1:4' "
                      u"trigger_time='2026-12-17 08:00:00'/>"),
              AlarmDragPayload({withoutClips.get(), hit.get()}, hasClips));
    EXPECT_EQ(CString(), AlarmDragPayload({withoutClips.get(), disabled.get()}, hasClips));
    // Elements follow the order of the rows passed in, with nothing between them. An alarm is
    // identified by its id and volume, a hit by its channel and trigger time.
    EXPECT_EQ(CString(u"<wq:alarm_clip vantor_ip='10.0.0.2' alarm_id='A1' volume_id='v1'/>"
                      u"<wq:video_search_clip vantor_ip='10.0.0.2' channel_id='1:4' "
                      u"trigger_time='2026-12-17 08:00:00'/>"),
              AlarmDragPayload({withClips.get(), hit.get()}, hasClips));
}

TEST(AlarmDragPayloadTest, ARecordersTextsCannotAddElements)
{
    // The id closes its attribute and its element, then opens a second one. Written raw, it would
    // make the count below 2 instead of 1.
    auto sly = Row(u"A1' x='1'/><wq:alarm_clip alarm_id='B", u"N", u"10.0.0.2&<>");
    const CString payload = AlarmDragPayload({sly.get()}, [](const CAlarmRecord&) { return true; });
    EXPECT_EQ(1, [&] {
        int count = 0;
        // The search resumes one character past the last match; starting at the match itself would
        // find it again without end.
        for (int at = payload.Find(u"<wq:"); at != -1; at = payload.Find(u"<wq:", at + 1))
            ++count;
        return count;
    }());
    EXPECT_NE(-1, payload.Find(u"10.0.0.2&amp;&lt;&gt;"));
    EXPECT_EQ(-1, payload.Find(u"A1' "));
}

} // namespace
