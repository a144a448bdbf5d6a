// The HikVision and second-generation Pelco video pages' rules without a window. HikVision: when
// a shown stream differs from the record (the custom bandwidth counts only while "User Define" is
// chosen), what a save writes (the other bandwidth keeps its value, a list showing nothing keeps
// the record's), the custom bandwidth's range and the I-frame range of the profile. Pelco: the
// frame rates per model, the profile table and its bounds, what a save writes.

#include "Pelion/settings/camera/video/VideoPageRulesC.h"
#include "TarselKernel/channels/CEleChannelHikVision.h"
#include "TarselKernel/channels/CEleChannelPelco.h"

#include <gtest/gtest.h>

namespace pelion::settings::video {
namespace {

wq::CEleChannelHikVisionMpeg4Settings HikStored(const char16_t* custom)
{
    wq::CEleChannelHikVisionMpeg4Settings stream;
    stream.gov_structure = u"IP";
    stream.resolution = u"704x576";
    stream.quality = u"Good";
    stream.fps = u"25";
    stream.bitrate = u"1024";
    stream.bitrate_type = u"VBR";
    stream.enable_custom_bitrate = custom;
    stream.custom_bitrate = u"3000";
    stream.i_interval = u"50";
    return stream;
}

HikVisionStreamShown HikShownAsStored(const wq::CEleChannelHikVisionMpeg4Settings& stream)
{
    HikVisionStreamShown shown;
    shown.gov = stream.gov_structure;
    shown.resolution = stream.resolution;
    shown.quality = stream.quality;
    shown.fps = stream.fps;
    shown.userDefine = stream.enable_custom_bitrate != u"N";
    shown.bandwidth = shown.userDefine ? CString(u"User Define") : stream.bitrate;
    shown.bitrateType = stream.bitrate_type;
    shown.custom = stream.custom_bitrate;
    shown.iInterval = stream.i_interval;
    return shown;
}

TEST(VideoPageRulesCTest, AStreamShownAsStoredDiffersInNothingWhicheverBandwidthItUses)
{
    for (const char16_t* custom : {u"N", u"Y", u"y"}) {
        const auto stream = HikStored(custom);
        HikVisionStreamShown shown = HikShownAsStored(stream);
        EXPECT_FALSE(HikVisionStreamDiffers(shown, stream)) << CString(custom).ToUtf8();
        // Letter case is no change; a list that shows nothing keeps the stored value.
        shown.quality = u"GOOD";
        shown.resolution.Empty();
        EXPECT_FALSE(HikVisionStreamDiffers(shown, stream)) << CString(custom).ToUtf8();
    }
    // The bandwidth not in use is not compared.
    auto stream = HikStored(u"N");
    HikVisionStreamShown shown = HikShownAsStored(stream);
    shown.custom = u"9";
    EXPECT_FALSE(HikVisionStreamDiffers(shown, stream)) << "the custom box while a camera value is chosen";
    stream = HikStored(u"Y");
    shown = HikShownAsStored(stream);
    stream.bitrate = u"2048";
    EXPECT_FALSE(HikVisionStreamDiffers(shown, stream)) << "the camera value while User Define is chosen";
}

TEST(VideoPageRulesCTest, EachShownChangeDiffersAndIsWritten)
{
    struct Case {
        const char* what;
        const char16_t* stored; //< enable_custom_bitrate
        void (*change)(HikVisionStreamShown&);
        void (*expect)(const wq::CEleChannelHikVisionMpeg4Settings&);
    };
    const Case cases[] = {
        {"resolution", u"N", [](HikVisionStreamShown& s) { s.resolution = u"352x288"; },
         [](const wq::CEleChannelHikVisionMpeg4Settings& r) { EXPECT_EQ(r.resolution, u"352x288"); }},
        {"frame rate", u"N", [](HikVisionStreamShown& s) { s.fps = u"12"; },
         [](const wq::CEleChannelHikVisionMpeg4Settings& r) { EXPECT_EQ(r.fps, u"12"); }},
        {"I-frame", u"N", [](HikVisionStreamShown& s) { s.iInterval = u"75"; },
         [](const wq::CEleChannelHikVisionMpeg4Settings& r) { EXPECT_EQ(r.i_interval, u"75"); }},
        {"a camera bandwidth after User Define", u"Y",
         [](HikVisionStreamShown& s) {
             s.userDefine = false;
             s.bandwidth = u"512";
         },
         [](const wq::CEleChannelHikVisionMpeg4Settings& r) {
             EXPECT_EQ(r.enable_custom_bitrate, u"N");
             EXPECT_EQ(r.bitrate, u"512");
             EXPECT_EQ(r.custom_bitrate, u"3000") << "kept";
         }},
        {"User Define after a camera bandwidth", u"N",
         [](HikVisionStreamShown& s) {
             s.userDefine = true;
             s.bandwidth = u"User Define";
             s.custom = u"2500";
         },
         [](const wq::CEleChannelHikVisionMpeg4Settings& r) {
             EXPECT_EQ(r.enable_custom_bitrate, u"Y");
             EXPECT_EQ(r.custom_bitrate, u"2500");
             EXPECT_EQ(r.bitrate, u"1024") << "kept";
         }},
        {"a new custom bandwidth", u"Y", [](HikVisionStreamShown& s) { s.custom = u"2800"; },
         [](const wq::CEleChannelHikVisionMpeg4Settings& r) {
             EXPECT_EQ(r.enable_custom_bitrate, u"Y");
             EXPECT_EQ(r.custom_bitrate, u"2800");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stream = HikStored(c.stored);
        HikVisionStreamShown shown = HikShownAsStored(stream);
        c.change(shown);
        EXPECT_TRUE(HikVisionStreamDiffers(shown, stream));
        WriteHikVisionStream(shown, stream);
        c.expect(stream);
        EXPECT_EQ(stream.gov_structure, u"IP") << "the camera's GOP structure goes back unchanged";
        EXPECT_FALSE(HikVisionStreamDiffers(shown, stream)) << "written: nothing differs any more";
    }
}

TEST(VideoPageRulesCTest, TheCustomBandwidthIsDigitsWithinTheProfilesRange)
{
    const auto range = HikVisionCustomRange(u"32~8192");
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(*range, (std::pair<long long, long long>{32, 8192}));
    struct Case {
        const char16_t* text;
        bool valid;
    };
    for (const Case c : {Case{u"32", true}, Case{u"8192", true}, Case{u"31", false}, Case{u"8193", false},
                         Case{u"", false}, Case{u"600kbps", false}, Case{u"-5", false}, Case{u" 64", false}})
        EXPECT_EQ(HikVisionCustomValid(c.text, range), c.valid) << CString(c.text).ToUtf8();
    for (const char16_t* bad : {u"", u"32", u"a~b", u"32~", u"~8192", u"1~99999999999"})
        EXPECT_FALSE(HikVisionCustomRange(bad).has_value()) << CString(bad).ToUtf8();
    // No range known: what the four-character box can hold.
    EXPECT_TRUE(HikVisionCustomValid(u"9999", std::nullopt));
    EXPECT_FALSE(HikVisionCustomValid(u"0", std::nullopt));
}

TEST(VideoPageRulesCTest, TheIntervalRangeIsTakenAsTheProfileGivesIt)
{
    EXPECT_EQ(HikVisionIntervalRange(u"1~400"), (std::optional<std::pair<int, int>>{{1, 400}}));
    EXPECT_EQ(HikVisionIntervalRange(u"400~1"), (std::optional<std::pair<int, int>>{{400, 1}})) << "low above high";
    EXPECT_FALSE(HikVisionIntervalRange(u"400").has_value());
    EXPECT_EQ(HikVisionSubName(u"Front"), u"Front - Sub1");
}

TEST(VideoPageRulesCTest, PelcoFrameRatesFollowTheModel)
{
    const std::vector<CString> listed{u"30", u"15", u"5"};
    EXPECT_EQ(Pelco2FrameRates(u"Pelco:SD4N23-PG-E1", u"30/15/5"), listed);
    EXPECT_EQ(Pelco2FrameRates(u"pelco:sd4n23-pg-e1", u"30/15/5"), listed) << "any case";
    const std::vector<CString> counted = Pelco2FrameRates(u"Pelco:IP110", u"30");
    ASSERT_EQ(counted.size(), 30u);
    EXPECT_EQ(counted.front(), u"1.0");
    EXPECT_EQ(counted[14], u"15.0");
    EXPECT_EQ(counted.back(), u"30.0");
    EXPECT_TRUE(Pelco2FrameRates(u"Pelco:IP110", u"").empty());
    EXPECT_EQ(Pelco2FrameRates(u"Pelco:IP110", u"99999999").size(), 120u) << "bounded";
}

TEST(VideoPageRulesCTest, PelcoProfileRowsTakeTwoStreamsPerProfileAndAreBoundsChecked)
{
    const Pelco2Profiles table = Pelco2ProfileTable(u"Pelco:IP110", u"High,Low", u"1,2",
                                                    u"640x480,30,2048,15|640x480,15,1024,15|320x240,30,512,30|bad");
    EXPECT_EQ(table.names, (std::vector<CString>{u"High", u"Low"}));
    ASSERT_EQ(table.rows.size(), 4u);
    const auto third = Pelco2Row(table, 1, 0);
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->size, u"320x240");
    EXPECT_EQ(third->bitrate, u"512");
    const auto broken = Pelco2Row(table, 1, 1);
    ASSERT_TRUE(broken.has_value()) << "a range without four parts keeps its place";
    EXPECT_TRUE(broken->size.IsEmpty());
    for (const auto& [profile, stream] : std::vector<std::pair<int, int>>{{2, 0}, {-1, 0}, {0, 2}, {0, -1}})
        EXPECT_FALSE(Pelco2Row(table, profile, stream).has_value()) << profile << "," << stream;

    // Another model needs twice as many ranges as names; the listed model does not.
    EXPECT_TRUE(Pelco2ProfileTable(u"Pelco:IP110", u"High,Low", u"1,2", u"a,b,c,d").names.empty());
    const Pelco2Profiles listed = Pelco2ProfileTable(u"Pelco:SD4N23-PG-E1", u"High,Low", u"1,2", u"a,b,c,d");
    EXPECT_EQ(listed.names.size(), 2u);
    EXPECT_FALSE(Pelco2Row(listed, 1, 1).has_value()) << "beyond its one range";
}

TEST(VideoPageRulesCTest, APelcoSaveWritesOnlyWhatDiffersAndKeepsWhatNothingShows)
{
    wq::CEleChannelPelco_video_setting video;
    video.video_codecs = u"jpeg-mpeg4";
    video.record_codec = u"mpeg4";
    video.mjpeg_setting.width = u"640";
    video.mjpeg_setting.height = u"480";
    video.mjpeg_setting.fps = u"15.0";
    video.mpeg4_setting.profile = u"High";
    video.mpeg4_setting.streamid = u"1";
    Pelco2VideoShown shown{u"640x480", u"15.0", u"high", u"1"};
    EXPECT_FALSE(WritePelco2Video(shown, video)) << "as stored (any case)";
    EXPECT_FALSE(WritePelco2Video(Pelco2VideoShown{}, video)) << "nothing shown keeps everything";
    EXPECT_FALSE(WritePelco2Video(Pelco2VideoShown{u"big", u"", u"", u""}, video)) << "no size text is written";
    EXPECT_EQ(video.mjpeg_setting.width, u"640");

    shown.size = u"320x240";
    EXPECT_TRUE(WritePelco2Video(shown, video));
    EXPECT_EQ(video.mjpeg_setting.width, u"320");
    EXPECT_EQ(video.mjpeg_setting.height, u"240");
    EXPECT_EQ(video.mjpeg_setting.fps, u"15.0");
    EXPECT_EQ(video.video_codecs, u"jpeg-mpeg4") << "codecs only by a codec change";
    EXPECT_EQ(video.record_codec, u"mpeg4");
}

} // namespace
} // namespace pelion::settings::video
