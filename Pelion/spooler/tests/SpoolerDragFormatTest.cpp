/*
 * Checks the text that carries spooler items in a drag: a string is archived to bytes and read
 * back, and alarm and search elements are built, wrapped in a payload and parsed again.
 */
#include "Pelion/spooler/drag/SpoolerDragFormat.h"
#include "Pelion/viewer/dnd/DragDropPayload.h"

#include <gtest/gtest.h>

namespace drag = wq::spooler_drag;

TEST(SpoolerDragFormatTest, TheTextIsArchivedWithAOneOrThreeByteCount)
{
    const auto archived = viewer_dnd::ArchiveString(std::u16string(300, u'x'));
    // Three bytes of prefix, three of count, then 600 bytes for 300 UTF-16 units. A count of 300
    // does not fit one byte, so 0xFF announces a two-byte count, low byte first: 0x2C, 0x01.
    ASSERT_EQ(archived.size(), 3u + 3u + 600u);
    EXPECT_EQ(std::vector<uint8_t>(archived.begin(), archived.begin() + 6),
              (std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0xFF, 300 & 0xFF, 300 >> 8}));
    const auto shorter = viewer_dnd::ArchiveString(std::u16string(200, u'x'));
    // 200 still fits the single count byte, so no marker precedes it.
    ASSERT_EQ(shorter.size(), 3u + 1u + 400u);
    EXPECT_EQ(shorter[3], 200);
    EXPECT_EQ(viewer_dnd::ReadArchivedString(archived), std::u16string(300, u'x'));
}

TEST(SpoolerDragFormatTest, BothLayoutsGiveTheSameItemsAndValuesAreEscaped)
{
    wq::TimeFields trigger;
    trigger.year = 2010;
    trigger.month = 4;
    trigger.day = 1;
    trigger.hour = 12;
    const std::u16string alarm = drag::AlarmClipElement({u"10.0.0.5", u"42'<&", u"7"});
    const std::u16string search = drag::VideoSearchClipElement({u"10.0.0.6", u"3:0", trigger});
    EXPECT_NE(search.find(u"trigger_time='2010-04-01 12:00:00'"), std::u16string::npos);

    const drag::Items flat = drag::Parse(drag::Payload({alarm, search}));
    // Line breaks and tabs around the elements must not change what is parsed.
    const drag::Items spaced = drag::Parse(drag::Payload({u"\r\n\t" + alarm + u"\r\n", u"\r\n\t" + search + u"\r\n"}));
    for (const drag::Items* items : {&flat, &spaced}) {
        ASSERT_EQ(items->alarms.size(), 1u);
        EXPECT_EQ(items->alarms[0].alarmId, u"42'<&");
        EXPECT_EQ(items->alarms[0].volumeId, u"7");
        ASSERT_EQ(items->searches.size(), 1u);
        EXPECT_EQ(items->searches[0].channelId, u"3:0");
        EXPECT_EQ(items->searches[0].trigger, drag::ReadTimeText(u"2010-04-01 12:00:00"));
    }
    EXPECT_EQ(drag::Parse(drag::ThumbnailPayload(search)).searches.size(), 1u);
    // Broken or empty text yields empty lists, not an error the caller must handle.
    EXPECT_TRUE(drag::Parse(u"<wq:msgbody><unclosed").alarms.empty());
    EXPECT_TRUE(drag::Parse(u"").searches.empty());
}
