// The many-alarm acknowledgement: every selected alarm handed over in order, the refusing
// recorders named once each in address order, with their addresses only when asked for.

#include "Pelion/alarm/list/AlarmAck.h"
#include "Pelion/alarm/records/CAlarmRecord.h"
#include "Pelion/common/dialogs/CommonResources.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace pelion::alarm;

// Builds a record in which only the id, recorder address and recorder name vary. Every record
// shares volume v1 and state ACTIVE, so the tests tell alarms apart by those three arguments
// alone.
std::unique_ptr<CAlarmRecord> Record(const WCHAR* id, const WCHAR* address, const WCHAR* name)
{
    return std::make_unique<CAlarmRecord>(0, id, u"v1", u"ACTIVE", u"Active", COleDateTime(), u"5", u"Motion", u"",
                                          COleDateTime(), u"", u"", address, name, u"1:1", u"false", u"N");
}

TEST(AlarmAckTest, EverySelectedAlarmGoesAndRefusingRecordersAreNamedOnce)
{
    auto a = Record(u"A1", u"10.0.0.9", u"Yard");
    auto b = Record(u"A2", u"10.0.0.1", u"Gate");
    auto c = Record(u"A3", u"10.0.0.9", u"Yard");
    // The predicate gets a recorder address and returns false to refuse it, so A1 and A3 are
    // refused and A2 is accepted. Refusal does not filter the tags: all three alarms are still
    // collected.
    const AckRequest request =
        CollectAck({a.get(), b.get(), c.get()}, [](const CString& address) { return address != u"10.0.0.9"; });
    ASSERT_EQ(3u, request.tags.size());
    EXPECT_EQ(CString(u"A1"), request.tags[0].alarmId);
    EXPECT_EQ(CString(u"10.0.0.9"), request.tags[0].recorderKey);
    EXPECT_EQ(CString(u"v1"), request.tags[2].volumeId);
    EXPECT_EQ((std::map<CString, CString>{{u"10.0.0.9", u"Yard"}}), request.denied);

    const CString heading = pelion::Trans(u"@#The following NVR(s) denied your acknowledge:@@2-1-100329");
    const std::map<CString, CString> two{{u"10.0.0.9", u"Yard"}, {u"10.0.0.1", u"Gate"}};
    EXPECT_EQ(heading + u"\r\nGate\r\nYard\r\n", DenialContent(two, false));
    EXPECT_EQ(heading + u"\r\nGate (10.0.0.1)\r\nYard (10.0.0.9)\r\n", DenialContent(two, true));
}

TEST(AlarmAckTest, TheCommentDialogCountsTheAlarms)
{
    EXPECT_NE(-1, AckContentText(5).Find(u"5 alarm(s)"));
}

} // namespace
