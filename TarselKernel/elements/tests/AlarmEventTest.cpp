// Alarm and event-log objects, object search results and the tags handed to the GUI.

#include "TarselKernel/elements/CAlarmObj.h"
#include "TarselKernel/elements/CEventLogObj.h"
#include "TarselKernel/elements/CObjectSearchResult.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/elements/tests/ElementTestSupport.h"
#include "TarselKernel/util/TarselUtility.h"

#include <string>
#include <vector>

namespace wq {
namespace {

using test::U8;

// Makes a minimal alarm; `detail` becomes detail_loaded, which GetViewInfoAlarmObj looks at.
CAlarmObj Alarm(const WCHAR* alarmId, const WCHAR* volumeId, int detail = 0)
{
    CAlarmObj a;
    a.alarm_id = alarmId;
    a.volume_id = volumeId;
    a.detail_loaded = detail;
    a.state = u"INACTIVE";
    return a;
}

TEST(AlarmObjects, AnAlarmIsNamedByItsAlarmIdAndVolumeIdExactly)
{
    // The three alarms differ in just one part of their identity each: index 0 is a1 on volume 7
    // without detail, index 1 is A1 on 7, and index 2 is a1 on 8. Lookups by alarm id alone return
    // the first exact match, or -1 when there is none.
    CAlarmObjContainer alarms;
    alarms.Push(Alarm(u"a1", u"7"));
    alarms.Push(Alarm(u"A1", u"7", 1));
    alarms.Push(Alarm(u"a1", u"8", 1));
    EXPECT_EQ(alarms.GetAlalmObjPoint(u"a1", u"07"), nullptr); // a leading zero is another volume
    ASSERT_NE(alarms.GetAlalmObjPoint(u"a1", u"8"), nullptr);
    EXPECT_EQ(alarms.GetAlalmObjPoint(u"a1", u"8")->detail_loaded, 1);
    EXPECT_EQ(alarms.GetAlalmObj(u"A1"), 1);
    EXPECT_EQ(alarms.GetAlalmObj(u"a1"), 0);
    EXPECT_EQ(alarms.GetViewInfoAlarmObj(u"a1"), 2); // the first with its detail
    EXPECT_EQ(alarms.GetAlalmObj(u"b"), -1);

    // Tests both ends, one below the first index and one past the last. Get answers with an empty
    // alarm instead of failing.
    for (const int bad : {-1, alarms.GetCount()}) {
        const CAlarmObj empty = alarms.Get(bad);
        EXPECT_TRUE(empty.alarm_id.IsEmpty() && empty.clips.empty() && empty.attributes.IsEmpty()) << bad;
    }

    // Both ids have to match for a removal; a1 alone is not enough.
    alarms.Remove(u"a1", u"9"); // no match
    EXPECT_EQ(alarms.GetCount(), 3);
    alarms.Remove(u"a1", u"7");
    ASSERT_EQ(alarms.GetCount(), 2);
    // Later alarms move down by one after a removal, so an index held from before now names
    // another alarm.
    EXPECT_EQ(alarms.Get(0).alarm_id, u"A1");
    EXPECT_EQ(alarms.Get(1).volume_id, u"8");
    alarms.Reset();
    EXPECT_EQ(alarms.GetCount(), 0);
}

TEST(AlarmObjects, AListWithinItsBytesLetsTheOldestGoAndStillFindsTheRestByTheirIds)
{
    // Bytes, not a count: ten usual alarms' worth, then alarms with long descriptions.
    const auto id = [](int i) {
        // Four padded digits keep the ids the same length, so the alarms are equal in size and the
        // bound of ten can be hit exactly.
        CString text;
        text.Format(u"a%04d", i);
        return text;
    };
    CAlarmObjContainer sized;
    sized.Push(Alarm(id(0), u"1"));
    // The size of one ordinary alarm, measured through the container itself, so the test does not
    // depend on the layout of CAlarmObj.
    const std::size_t usual = sized.Bytes();
    CAlarmObjContainer alarms;
    int dropped = 0;
    // PushWithin returns how many old alarms it dropped. The first ten pushes fit, and each of the
    // other 90 drops one, leaving a0090 to a0099.
    for (int i = 0; i < 100; ++i)
        dropped += alarms.PushWithin(Alarm(id(i), u"1"), 10 * usual);
    EXPECT_EQ(alarms.GetCount(), 10);
    EXPECT_EQ(dropped, 90);
    EXPECT_LE(alarms.Bytes(), 10 * usual);
    EXPECT_EQ(alarms.Get(0).alarm_id, id(90)); // the newest stay, in their order
    // The last one dropped is not found, while a0095 is. Dropping from the front shifts the
    // positions, so lookup by id has to keep up with it.
    EXPECT_EQ(alarms.GetAlalmObjPoint(id(89), u"1"), nullptr);
    ASSERT_NE(alarms.GetAlalmObjPoint(id(95), u"1"), nullptr);
    CAlarmObj wordy = Alarm(u"w", u"1");
    wordy.description = CString(u'x', 2000);
    alarms.PushWithin(wordy, 10 * usual);
    EXPECT_LE(alarms.Bytes(), 10 * usual);
    // A push of usual size would drop one alarm and leave ten. A count below nine means that at
    // least three went to make room for this one.
    EXPECT_LT(alarms.GetCount(), 9) << "a long alarm takes the room of several";
    // One alarm larger than the bound still stays: the newest is always listed.
    CAlarmObj huge = Alarm(u"h", u"1");
    huge.description = CString(u'x', 100000);
    alarms.PushWithin(huge, 10 * usual);
    EXPECT_EQ(alarms.GetCount(), 1);
    EXPECT_NE(alarms.GetAlalmObjPoint(u"h", u"1"), nullptr);
    // A detail that came in place is counted again.
    CAlarmObj* kept = alarms.GetAlalmObjPoint(u"h", u"1");
    const std::size_t before = alarms.Bytes();
    // Writing through the pointer bypasses the container, so its byte total is out of date until
    // Recount measures this alarm again.
    kept->clips.resize(100);
    alarms.Recount(u"h", u"1");
    EXPECT_GT(alarms.Bytes(), before);
    alarms.Remove(u"h", u"1");
    // Reaches exactly zero only if Remove subtracts the recounted size and not the size at the
    // time of the push.
    EXPECT_EQ(alarms.Bytes(), 0u);
}

TEST(AlarmObjects, AListIsReadNewestFirstInSlicesWhileItChanges)
{
    CAlarmObjContainer alarms;
    for (int i = 0; i < 10; ++i)
        alarms.Push(Alarm(CString(std::to_string(i).c_str()), u"1"));
    // A bound just past the newest alarm: reading before it starts with "9", and alarms pushed
    // later get numbers that it excludes.
    const uint64_t end = alarms.NextNumber();
    std::vector<CString> read;
    const auto take = [&](int count) {
        // The visitor returns true to go on, so a count of 3 gives true, true, false and reads
        // three alarms. `taken` belongs to the lambda, which is why each slice calls take() again
        // to start from zero.
        return [&read, taken = 0, count](const CAlarmObj& alarm) mutable {
            read.push_back(alarm.alarm_id);
            return ++taken < count;
        };
    };
    // The result is the number of the last alarm read, here that of "7". The next slice continues
    // strictly below it, so nothing is read twice.
    uint64_t cursor = alarms.ForEachBefore(end, take(3));
    EXPECT_EQ(read, (std::vector<CString>{u"9", u"8", u"7"}));
    // Between slices one that is still to come goes and a newer one comes: neither is read.
    alarms.Remove(u"5", u"1");
    // Gets a number above the cursor, so the downward reading does not meet it. Since the cursor
    // is a number and not an index, the removal of "5" does not make the reading skip or repeat an
    // alarm.
    alarms.Push(Alarm(u"new", u"1"));
    // Slices read 6, 4, 3 and then 2, 1, 0. The next one reads nothing, and this sets the cursor
    // to 0 and ends the loop; the return value of an empty slice is not relied on.
    while (cursor != 0) {
        const size_t before = read.size();
        const uint64_t last = alarms.ForEachBefore(cursor, take(3));
        cursor = read.size() > before ? last : 0;
    }
    EXPECT_EQ(read, (std::vector<CString>{u"9", u"8", u"7", u"6", u"4", u"3", u"2", u"1", u"0"}));
}

TEST(AlarmObjects, DetailTakesOnlyTheDetailFields)
{
    CAlarmObj target = Alarm(u"a", u"1");
    target.display_state = u"Inactive";
    target.begin_time = u"100";
    target.channels = {u"1:0"};
    target.clips.push_back({u"1:0", u"c", u"1", u"2", u"pre"});
    // Differs from the target in id, volume and state, so that a field copied by mistake would
    // show up below.
    CAlarmObj detail = Alarm(u"other", u"2");
    detail.state = u"REMOVED";
    detail.comment = u"seen";
    detail.description = u"line\r\nline";
    detail.acker = u"jo";
    detail.attributes[u"index.1"] = u"3";
    detail.live_channels = {u"2:0"};

    // The target keeps its identity, states, begin time and channels. Comment, acker, clips and
    // live channels come from the detail, even where the detail has none: the one clip set above
    // is gone afterwards.
    target.UpdateValues(detail);
    EXPECT_EQ(target.alarm_id, u"a");
    EXPECT_EQ(target.state, u"INACTIVE");
    EXPECT_EQ(target.display_state, u"Inactive");
    EXPECT_EQ(target.begin_time, u"100");
    EXPECT_EQ(target.channels.size(), 1u);
    EXPECT_EQ(target.comment, u"seen");
    EXPECT_EQ(target.acker, u"jo");
    EXPECT_TRUE(target.clips.empty()); // replaced, also by nothing
    EXPECT_EQ(target.live_channels, std::vector<CString>{u"2:0"});

    CSearchAlarmObjContainer search;
    search.results.Push(target);
    search.offset = search.total = search.max_records = 5;
    search.recorder_name = u"R";
    CoCreateGuid(&search.request);
    const GUID request = search.request;
    search.Reset();
    EXPECT_EQ(search.results.GetCount(), 0);
    EXPECT_EQ(search.offset + search.total + search.max_records, 0);
    EXPECT_TRUE(search.recorder_name.IsEmpty());
    // Reset clears the results, paging numbers and recorder name but keeps the request GUID.
    EXPECT_EQ(search.request, request);
}

// Builds an event in the order the code needs: the type and all parameters first, then
// createDetailSttring, which composes the text from them.
CEventLogObj Event(const WCHAR* type, std::initializer_list<const WCHAR*> parameters, const WCHAR* address = u"10.0.0.9")
{
    CEventLogObj e;
    e.recorder_address = address;
    e.insertType(type);
    int i = 1;
    for (const WCHAR* p : parameters) {
        CString key;
        // Parameter keys count from one, so {"5", "1:0"} is stored as index.1 = 5 and index.2 =
        // 1:0.
        key.Format(u"index.%d", i++);
        e.insertAttributes(key, p);
    }
    e.createDetailSttring();
    return e;
}

TEST(EventLog, TypesAndCategories)
{
    // Category and text are resolved separately: 19:2 has a known category but no known text, 22:1
    // keeps its code although the category is unknown, and 21 without a colon gives an empty code.
    const struct {
        const WCHAR* type;
        const char* code;
        const char* category;
        const char* text;
    } cases[] = {
        {u"20:6", "20", "Camera Event", "EVENT_CAM_DI_ACTIVE"},
        {u"19:16", "19", "System Event", "EVENT_SYS_HARDWARE_WARNING"},
        {u"21:23", "21", "User Event", "EVENT_ACC_PTZ_CONTROL"},
        {u"19:2", "19", "System Event", "Unknown"},
        {u"22:1", "22", "Unknown", "Unknown"},
        {u"21", "", "Unknown", "Unknown"},
    };
    for (const auto& k : cases) {
        const CEventLogObj e = Event(k.type, {});
        EXPECT_EQ(U8(e.category_code), k.code) << U8(k.type);
        EXPECT_EQ(U8(e.category_name), k.category) << U8(k.type);
        EXPECT_EQ(U8(e.type_text), k.text) << U8(k.type);
        EXPECT_EQ(e.type, k.type);
    }
    // Adding or removing an event type changes this count, so the number has to be adjusted along
    // with the table.
    EXPECT_EQ(CEventLogObj::type2gui().size(), 52u);
}

TEST(EventLog, DetailsOfEveryKindOfType)
{
    // Names are keyed by recorder address and id, with the input number after a slash. The address
    // has to equal the default one of Event(), or the lookups would fall back to ids.
    test::TableDirectory names;
    names.channels[u"10.0.0.9|1:0"] = u"Gate";
    names.channels[u"10.0.0.9|2:0"] = u"Yard";
    names.inputs[u"10.0.0.9|1:0/3"] = u"Door contact";
    names.users[u"10.0.0.9|5"] = u"jo";
    CString epoch(u"0");
    // The expected time comes from the display function itself, so the test does not depend on how
    // a time is formatted.
    const std::string time0 = U8(TarselUtility::TimeValueToDisplay(epoch));

    // Ids become names through the directory, except for type 21:23, which shows account 5 and
    // channel 1:0 as they are. An unknown account gives an empty name for 21:10, but 21:11 shows
    // the text that was tried. Action words have to match a known one: SYSTEMREBOOT is translated,
    // while reboot leaves the action empty.
    const struct {
        const WCHAR* type;
        std::initializer_list<const WCHAR*> parameters;
        std::string detail;
    } cases[] = {
        {u"19:8", {u"v1", u"r1", u"avaf", u"/data"}, "Volume ID: v1; Repository: r1; File Type: avaf; File Path: /data"},
        {u"19:10", {u"v1", u"Main", u"r2"}, "Volume ID: v1; Volume Name: Main; Repository: r2"},
        {u"19:14", {u"v1", u"Main", u"1:0", u" off"}, "Volume ID: v1; Volume Name: Main; Channel ID: 1:0 REC State off"},
        {u"19:15", {u"servicerestart"}, "Action: Restart Service"},
        {u"19:16", {u"x"}, ""},
        {u"20:13", {u"1:0"}, "Channel: Gate"},
        {u"20:6", {u"1:0", u"3"}, "Channel: Gate; DI: Door contact"},
        {u"20:7", {u"4:0", u"3"}, "Channel: 4:0; DI: 4:0"}, // unknown channel: the id in both places
        {u"20:9", {u"1:0", u"2:0", u"9:0"}, "Channel: Gate; Sub Channel1: Yard; Sub Channel2: 9:0"},
        {u"21:2", {u"5", u"1:0", u"moved"}, "User: jo; Channel: Gate; Action: moved"},
        {u"21:3", {u"5", u"2:0", u"H264"}, "User: jo; Channel: Yard; Codec: H264"},
        {u"21:5", {u"5", u"2:0", u"off"}, "User: jo; Channel: Yard; Message: off"},
        {u"21:9", {u"5", u"rights"}, "User: jo; Message: rights"},
        {u"21:10", {u"77"}, "User: "}, // an account the recorder does not hold
        {u"21:11", {u"5"}, "User: jo"},
        {u"21:11", {u"mallory"}, "User: mallory"}, // a failed log-on names what was tried
        {u"21:13", {u"5", u"1:0", u"0", u"0"}, "User: jo; Channel: Gate; Begin Time: " + time0 + "; End Time: " + time0},
        {u"21:14", {u"5", u"a9"}, "User: jo; Alarm ID: a9"},
        {u"21:16", {u"5", u"F6"}, "User: jo; Hot Key: F6"},
        {u"21:17", {u"5", u"1:0"}, "User: jo; Channel: Gate"},
        {u"21:19", {u"5", u"1:0", u"0"}, "User: jo; Channel: Gate; Seek Time: " + time0},
        {u"21:20", {u"5", u"changed", u"r1"}, "User: jo; Message: changed; Rule ID: r1"},
        {u"21:21", {u"5"}, ""},
        {u"21:22", {u"5", u"SYSTEMREBOOT"}, "User: jo; Action: Reboot Orvalis"},
        {u"21:22", {u"5", u"reboot"}, "User: jo; Action: "},
        {u"21:23", {u"5", u"10.1.1.1", u"1:0", u"left"}, "User: 5; Client IP: 10.1.1.1; Channel: 1:0; Action: left"},
        {u"19:13", {}, "Volume ID: ; Volume Name: ; Channel ID:  REC State"},
        {u"99:1", {u"x"}, ""},
    };
    // Absent parameters count as empty text, so 19:13 without any still prints its labels. In
    // 19:14 the state follows "REC State" directly, which is why the parameter " off" brings its
    // own space.
    for (const auto& k : cases)
        EXPECT_EQ(U8(Event(k.type, k.parameters).detail), k.detail) << U8(k.type);
}

TEST(EventLog, ContainersSortByBeginTimeAndReset)
{
    CEventLogObjContainer events;
    // Sorting an empty container has to be harmless.
    events.SortByBeginTime();
    // Two entries share 2024-01-01. After sorting they take indexes 0 and 1, followed by 01-02 at
    // 2 and 01-03 at 3.
    for (const WCHAR* time : {u"2024-01-03", u"2024-01-01", u"2024-01-02", u"2024-01-01"}) {
        CEventLogObj e;
        e.begin_time = time;
        e.mark = events.GetCount();
        events.Push(e);
    }
    events.SortByBeginTime();
    ASSERT_EQ(events.GetCount(), 4);
    EXPECT_EQ(events.Get(0).begin_time, u"2024-01-01");
    EXPECT_EQ(events.Get(1).begin_time, u"2024-01-01");
    EXPECT_EQ(events.Get(3).begin_time, u"2024-01-03");
    EXPECT_TRUE(events.Get(events.GetCount()).begin_time.IsEmpty());
    EXPECT_TRUE(events.Get(-1).type.IsEmpty());

    CSearchEventLogObjContainer search;
    search.results = events;
    search.total = 4;
    CSearchEventLogObjContainer copy = search;
    search.Reset();
    EXPECT_EQ(search.results.GetCount(), 0);
    EXPECT_EQ(search.total, 0);
    // The copy was taken before the Reset and has its own list of results, so it still holds all
    // four events.
    EXPECT_EQ(copy.results.GetCount(), 4);

    CEventLogObj e = events.Get(2);
    const CEventLogObj& same = e;
    e = same; // assigning to itself changes nothing
    EXPECT_EQ(e.begin_time, u"2024-01-02");
}

TEST(ObjectSearchResult, CopiesShareTheImageAndClonesOwnOne)
{
    CObjectSearchResult result;
    EXPECT_EQ(result.data_size, 0);
    EXPECT_EQ(result.data, nullptr);
    // Cloning a result without an image gives size 0 but a non-null buffer, so a null check on a
    // clone does not tell whether there is an image; data_size does.
    auto empty = result.Clone();
    EXPECT_EQ(empty->data_size, 0);
    EXPECT_NE(empty->data, nullptr);

    // All 64 bits are set, so a copy through a narrower type would change the value.
    result.value1 = 0xFFFFFFFFFFFFFFFFull;
    result.text1 = u"10.0.0.9";
    result.data_size = 3;
    result.data = std::make_shared<uint8_t[]>(3);
    result.data[0] = 'B';

    CObjectSearchResult copy(result);
    auto clone = result.Clone();
    EXPECT_EQ(clone->value1, result.value1);
    EXPECT_EQ(clone->text1, u"10.0.0.9");
    // The clone has its own bytes, so this write does not reach `result`. The write through `copy`
    // below does, because both hold the same buffer.
    clone->data[0] = 'X';
    EXPECT_EQ(result.data[0], 'B');
    copy.data[0] = 'M';
    EXPECT_EQ(result.data[0], 'M');

    // Drops only this object's share of the buffer; `result` still holds the other share, so its
    // bytes stay valid.
    copy.Reset();
    EXPECT_EQ(copy.data, nullptr);
    EXPECT_EQ(copy.value1, 0u);
    EXPECT_EQ(result.data[0], 'M');
}

TEST(KernelTags, DefaultsAndCopies)
{
    const RecordedClipInfo clip;
    EXPECT_EQ(clip.beginTime + clip.endTime + clip.size, 0);
    EXPECT_TRUE(clip.channelId.IsEmpty());
    RecordedClipInfo late;
    // Lies above 2,147,483,647, the largest signed 32-bit value, so a narrowing of the field to
    // int32_t would show here.
    late.endTime = int64_t{4102444800}; // 2100-01-01: beyond 32 bits of seconds
    EXPECT_EQ(RecordedClipInfo(late).endTime, 4102444800);

    GenericAutoFindTag found;
    found.vmodel = u"Axis:241Q";
    found.loginId = u"left empty by replies";
    found.controlType = u"Universal";
    const GenericAutoFindTag copy = found;
    EXPECT_EQ(copy.loginId, found.loginId);
    EXPECT_EQ(copy.controlType, u"Universal");

    const char bytes[] = "jpeg";
    GenericGetImageTag image;
    image.data = bytes;
    // Four bytes of image data: the array has a fifth, the terminating zero, which does not belong
    // to the image.
    image.dataSize = 4;
    const GenericGetImageTag imageCopy = image;
    // Compares addresses, not contents: the copied tag points to the same bytes.
    EXPECT_EQ(imageCopy.data, bytes);
    EXPECT_EQ(imageCopy.dataSize, 4);
    EXPECT_EQ(GenericGetImageTag().data, nullptr);

    // Aggregate initialisation depends on the field order address, name, state, seconds;
    // reordering the text fields would still compile but mix up the values.
    RPCNotifyTag notice{u"10.0.0.9", u"R", u"SystemReboot", 10};
    RPCNotifyTag assigned;
    assigned = notice;
    EXPECT_EQ(assigned.seconds, 10);
    EXPECT_EQ(assigned.state, u"SystemReboot");
}

} // namespace
} // namespace wq
