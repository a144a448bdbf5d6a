// The Lilin video page's rules without a window: the profile's range lists, the bit rates a frame
// rate allows and what a save writes.

#include "Pelion/settings/camera/video/VideoPageRulesL.h"
#include "TarselKernel/channels/CEleChannelLilin.h"

#include <gtest/gtest.h>

namespace pelion::settings::video {
namespace {

std::vector<CString> LilinTexts(std::initializer_list<const char16_t*> texts)
{
    std::vector<CString> items;
    for (const char16_t* text : texts)
        items.emplace_back(text);
    return items;
}

TEST(LilinVideoRules, RangesCountDownAndAreBounded)
{
    EXPECT_EQ(RangeItemsDescending(u"1~5"), LilinTexts({u"5", u"4", u"3", u"2", u"1"}));
    EXPECT_EQ(RangeItemsDescending(u"5~1"), LilinTexts({u"5", u"4", u"3", u"2", u"1"})) << "either order";
    EXPECT_EQ(RangeItemsDescending(u"7~7"), LilinTexts({u"7"}));
    for (const char16_t* bad : {u"", u"5", u"a~5", u"1~", u"~3", u"-1~3", u"1.5~3"})
        EXPECT_TRUE(RangeItemsDescending(bad).empty()) << CString(bad).ToUtf8();
    const std::vector<CString> huge = RangeItemsDescending(u"1~2000000000");
    ASSERT_EQ(huge.size(), size_t(kRangeItemLimit));
    EXPECT_EQ(huge.front(), u"2000000000") << "from the top";
    EXPECT_TRUE(RangeItemsDescending(u"1~99999999999").empty()) << "beyond any number the camera can mean";
}

TEST(LilinVideoRules, TheFrameRatePicksItsBitRates)
{
    struct Case {
        const char16_t* ranges;
        const char16_t* lists;
        const char16_t* fps;
        std::optional<std::vector<CString>> rates;
    };
    const Case cases[] = {
        {u"1~15/16~30", u"256,512/1024,2048", u"20", LilinTexts({u"1024", u"2048"})},
        {u"1~15/16~30", u"256,512/1024,2048", u"10", LilinTexts({u"256", u"512"})},
        {u"1~15/16~30", u"256,512/1024,2048", u"15", LilinTexts({u"256", u"512"})},
        {u"1~15/16~30", u"256,512/1024,2048", u"16", LilinTexts({u"1024", u"2048"})},
        {u"1~15/16~30", u"256,512", u"20", std::nullopt},        // lists of different lengths
        {u"1~15/16~30", u"256,512/1024,2048", u"31", std::nullopt}, // no range holds it
        {u"1~15/16~30", u"256,512/1024,2048", u"", std::nullopt},   // no frame rate shown
        {u"1~15/x~30", u"256,512/1024,2048", u"20", std::nullopt},  // a malformed range holds nothing
        {u"", u"", u"20", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LilinBitRatesFor(c.ranges, c.lists, c.fps), c.rates) << CString(c.fps).ToUtf8();
}

TEST(LilinVideoRules, CodecsEnableTheirGroups)
{
    EXPECT_TRUE(LilinGroupsOf(u"JPEG").jpeg);
    EXPECT_FALSE(LilinGroupsOf(u"jpeg").h264);
    EXPECT_FALSE(LilinGroupsOf(u"jpeg").recording);
    EXPECT_TRUE(LilinGroupsOf(u"h264").h264);
    EXPECT_FALSE(LilinGroupsOf(u"h264").jpeg);
    const LilinCodecGroups both = LilinGroupsOf(u"jpeg-h264");
    EXPECT_TRUE(both.known && both.recording && both.jpeg && both.h264);
    EXPECT_FALSE(LilinGroupsOf(u"mpeg4").known) << "a codec this page does not know changes nothing";
}

TEST(LilinVideoRules, ASaveWritesAllNineOnlyWhenOneDiffers)
{
    wq::CEleChannelLilin_video_setting video;
    video.video_codecs = u"jpeg";
    video.record_codec = u"jpeg";
    video.mjpeg_setting.resolution = u"640x480";
    video.mjpeg_setting.quality = u"3";
    video.h264_setting.resolution = u"1280x720";
    video.h264_setting.fps = u"10";
    video.h264_setting.bitrate = u"512";
    video.h264_setting.mode = u"vbr";
    video.h264_setting.entropy_coding_mode = u"CABAC";
    const wq::CEleChannelLilin_video_setting stored = video;

    LilinVideoShown shown{u"JPEG", u"jpeg", u"640X480", u"3", u"1280x720", u"10", u"512", u"VBR", u"cabac"};
    EXPECT_FALSE(WriteLilinVideo(shown, video)) << "letter case is no change";
    EXPECT_EQ(video.video_codecs, u"jpeg");

    // A profile that never came leaves every list empty and the radios unticked: nothing written.
    EXPECT_FALSE(WriteLilinVideo(LilinVideoShown{}, video));
    EXPECT_EQ(video.h264_setting.mode, u"vbr");

    shown.fps = u"20";
    shown.bitrate = u"1024";
    shown.mode = u"cbr";
    EXPECT_TRUE(WriteLilinVideo(shown, video));
    EXPECT_EQ(video.h264_setting.fps, u"20");
    EXPECT_EQ(video.h264_setting.bitrate, u"1024");
    EXPECT_EQ(video.h264_setting.mode, u"cbr");
    EXPECT_EQ(video.video_codecs, u"JPEG") << "all nine are written as shown";
    EXPECT_EQ(video.mjpeg_setting.resolution, u"640X480");

    // One change among lists that show nothing: the empty ones keep the stored values.
    video = stored;
    LilinVideoShown partial;
    partial.quality = u"5";
    EXPECT_TRUE(WriteLilinVideo(partial, video));
    EXPECT_EQ(video.mjpeg_setting.quality, u"5");
    EXPECT_EQ(video.h264_setting.bitrate, u"512");
    EXPECT_EQ(video.video_codecs, u"jpeg");
}

} // namespace
} // namespace pelion::settings::video
