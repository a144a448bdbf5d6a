// The status code of a channel.

#include "Pelion/app/services/ChannelStatus.h"
#include "TarselKernel/channels/CEleChannelArecont.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const WCHAR* state;
    const WCHAR* receiving;
    const WCHAR* recording;
    int alarms;
    int code;
};

TEST(ChannelStatusTest, StateReceivingRecordingAndAlarmMakeTheCode)
{
    const Case cases[] = {
        {u"INIT", u"Y", u"Y", 0, 0},       {u"l-ready", u"Y", u"Y", 0, 1}, {u"LR-READY", u"y", u"N", 0, 0},
        {u"L-READY", u"N", u"Y", 0, 2},    {u"L-READY", u"Y", u"Y", 2, 4}, {u"L-READY", u"Y", u"N", 1, 3},
        {u"LR-READY", u"N", u"Y", 1, 5},   {u"LR-READY", u"N", u"N", 1, 5},
    };
    for (const Case& c : cases) {
        wq::CEleChannelArecont channel(nullptr);
        channel.state = c.state;
        channel.state_attributes.SetAt(u"av.receiving", c.receiving);
        channel.state_attributes.SetAt(u"is.recording", c.recording);
        channel.alarm_count = c.alarms;
        EXPECT_EQ(ChannelStatusCode(&channel), c.code);
    }
    EXPECT_EQ(ChannelStatusCode(nullptr), 0);
}

} // namespace
