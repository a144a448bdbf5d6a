// The HikVision video pages' rules without a window: when a shown stream differs from the record
// (the custom bandwidth counts only while "User Define" is chosen), what a save writes (the other
// bandwidth keeps its value, a list showing nothing keeps the record's), the custom bandwidth's
// range and the I-frame range of the profile.

#include "Pelion/settings/camera/video/VideoPageRulesC.h"
#include "TarselKernel/channels/CEleChannelHikVision.h"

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

} // namespace
} // namespace pelion::settings::video
