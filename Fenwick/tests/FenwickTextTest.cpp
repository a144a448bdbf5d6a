// The texts of the inspection tool: index paths, kind names, the three-line time form, the
// summary and the storage index's times.

#include "Fenwick/FenwickText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using namespace fenwick;

// Compares the tool's text functions with literal strings; no window or recording is involved. The
// tests are independent, and only the time test touches process-wide state, the TZ variable, which
// it puts back.
TEST(FenwickText, IndexPathReplacesOnlyTheFileNamesLastExtension)
{
    // The dot in "/data/v1.2/clip" belongs to a folder, so the extension is appended there instead
    // of replacing "2/clip".
    const struct {
        const char* data;
        const char* index;
    } cases[] = {
        {"/data/ava/0001.ava", "/data/ava/0001.pmf"},
        {"/data/clip.2021.ava", "/data/clip.2021.pmf"},
        {"/data/v1.2/clip", "/data/v1.2/clip.pmf"},
        {"clip.AVA", "clip.pmf"},
        {"clip", "clip.pmf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndexPathOf(c.data), c.index) << c.data;
}

TEST(FenwickText, KindsOfPackets)
{
    EXPECT_STREQ(KindText(wq::kPacketVideoI), "VIDEO_I");
    EXPECT_STREQ(KindText(wq::kPacketVideoP), "VIDEO_P");
    EXPECT_STREQ(KindText(wq::kPacketVideoB), "VIDEO_P"); // a B frame shows as a P frame
    EXPECT_STREQ(KindText(wq::kPacketVideoBP), "OTHER");
    EXPECT_STREQ(KindText(wq::kPacketCamMotionBegin), "OTHER");
    EXPECT_STREQ(KindText(wq::kPacketAudioGeneric), "OTHER");
}

TEST(FenwickText, TimesInLocalUtcAndRawForms)
{
    const char* saved = std::getenv("TZ");
    // Copied because setenv may invalidate the text getenv returned. The pointer is afterwards
    // only tested for null, which tells an unset TZ from an empty one.
    const std::string before = saved ? saved : "";
    ::setenv("TZ", "JST-9", 1);
    ::tzset();
    // In POSIX notation "JST-9" lies nine hours ahead of UTC. The raw line holds seconds,
    // milliseconds (1262304000 * 1000 + 123) and the microseconds within the second.
    EXPECT_EQ(TimeText(PacketTime{1262304000, 123456}),
        "\t2010\\01\\01 09:00:00.123 (Local)\r\n\t2010\\01\\01 00:00:00.123 (UTC)\r\n"
        "\t1262304000-1262304000123-123456 (Rawdata)");
    if (saved)
        ::setenv("TZ", before.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();

    // 3723 s is 1 h, 2 min and 3 s after a UTC midnight.
    EXPECT_EQ(SecondText(1262304000 + 3723), "01:02:03");
    // Zero means no time in an index and gives an empty text, while UtcDateTime shows it as the
    // epoch.
    EXPECT_EQ(IndexTimeText(0), "");
    EXPECT_EQ(IndexTimeText(1262304000), "2010\\01\\01 00:00:00");
    EXPECT_EQ(UtcDateTime(0), "1970/01/01 00:00:00");
}

TEST(FenwickText, SummaryOfAFileWithoutStatusOrGops)
{
    FileRecord file;
    EXPECT_EQ(SummaryText(file), "Size = 0 B(0.0 MB)\r\nGroup = 0 \r\nI Packet = 0 \r\nParse Tiem=0 ms \r\n"
                                 "Last Access Time = 1970/01/01 00:00:00\r\nChannel = \r\nState = \r\n");
    // 3145728 + 524288 = 3670016 bytes, exactly 3.5 times 1048576.
    file.status.size = 3 * 1048576 + 524288;
    file.gopCount = 2;
    file.channelText = "7:0";
    file.stateText = "U";
    const std::string text = SummaryText(file);
    EXPECT_NE(text.find("Size = 3670016 B(3.5 MB)"), std::string::npos);
    EXPECT_NE(text.find("Group = 2 \r\n"), std::string::npos);
    EXPECT_NE(text.find("Channel = 7:0\r\nState = U\r\n"), std::string::npos);
}

} // namespace
