// The HikVision and second-generation Pelco video pages' rules without a window. HikVision: when
// a shown stream differs from the record (the custom bandwidth counts only while "User Define" is
// chosen), what a save writes (the other bandwidth keeps its value, a list showing nothing keeps
// the record's), the custom bandwidth's range and the I-frame range of the profile. Pelco: the
// frame rates per model, the profile table and its bounds, what a save writes. Halden: the peak
// bit rate's minimums, the GOP and peak checks and mends, the rate control of a JPEG stream.
// Samsung (newer firmware): the combinations offered, the JPEG frame rates, what a save writes;
// (older firmware): the modes, ranges, compression levels, bit-rate levels and entropy codings.

#include "Pelion/settings/camera/video/VideoPageRulesC.h"
#include "TarselKernel/channels/CEleChannelHalden2.h"
#include "TarselKernel/channels/CEleChannelHikVision.h"
#include "TarselKernel/channels/CEleChannelPelco.h"
#include "TarselKernel/channels/CEleChannelSamsung.h"

#include <gtest/gtest.h>

namespace pelion::settings::video {
namespace {

// The record carries two bandwidths that differ, 1024 from the list and 3000 custom, so a check
// can tell which of them was compared or written. The argument goes unchanged into
// enable_custom_bitrate, which lets callers try N, Y and a lower-case y.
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

// Derives the page's state from a record, so a comparison made straight afterwards has to find no
// difference. The tests then alter one side, the shown state or the record, and whatever is
// reported comes from that alteration alone.
HikVisionStreamShown HikShownAsStored(const wq::CEleChannelHikVisionMpeg4Settings& stream)
{
    HikVisionStreamShown shown;
    shown.gov = stream.gov_structure;
    shown.resolution = stream.resolution;
    shown.quality = stream.quality;
    shown.fps = stream.fps;
    shown.userDefine = stream.enable_custom_bitrate != u"N";
    // With the flag N the list shows the stored 1024. With any other flag it shows the words "User
    // Define", which are not a bandwidth and must not end up in the record's bitrate. The custom
    // value is filled in either way, even while it is not in use.
    shown.bandwidth = shown.userDefine ? CString(u"User Define") : stream.bitrate;
    shown.bitrateType = stream.bitrate_type;
    shown.custom = stream.custom_bitrate;
    shown.iInterval = stream.i_interval;
    return shown;
}

TEST(VideoPageRulesCTest, AStreamShownAsStoredDiffersInNothingWhicheverBandwidthItUses)
{
    // The lower-case y has to count as User Define just as Y does, otherwise the words in the list
    // would be compared with the stored 1024 and reported as a change.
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
    // Here the record changes after the shown state was taken. The list still says "User Define",
    // so a comparison that looked at it would set those words against 2048.
    stream.bitrate = u"2048";
    EXPECT_FALSE(HikVisionStreamDiffers(shown, stream)) << "the camera value while User Define is chosen";
}

TEST(VideoPageRulesCTest, EachShownChangeDiffersAndIsWritten)
{
    // One row is one edit by the user: the flag the record starts with, the edit to the shown
    // state, and the check of the record after the save. The lambdas capture nothing, so they
    // convert to plain function pointers.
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
             // The flag and the list text change together, the same pairing that HikShownAsStored
             // produces.
             s.userDefine = false;
             s.bandwidth = u"512";
         },
         [](const wq::CEleChannelHikVisionMpeg4Settings& r) {
             EXPECT_EQ(r.enable_custom_bitrate, u"N");
             EXPECT_EQ(r.bitrate, u"512");
             // The 3000 survives although it is no longer in use, so choosing User Define again
             // can bring it back.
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
        // Each row gets a fresh record, because the save below writes into it.
        auto stream = HikStored(c.stored);
        HikVisionStreamShown shown = HikShownAsStored(stream);
        c.change(shown);
        // This has to be asked before the save. WriteHikVisionStream brings the record in line
        // with the shown state, after which the same question must be answered with no.
        EXPECT_TRUE(HikVisionStreamDiffers(shown, stream));
        WriteHikVisionStream(shown, stream);
        c.expect(stream);
        EXPECT_EQ(stream.gov_structure, u"IP") << "the camera's GOP structure goes back unchanged";
        EXPECT_FALSE(HikVisionStreamDiffers(shown, stream)) << "written: nothing differs any more";
    }
}

TEST(VideoPageRulesCTest, TheCustomBandwidthIsDigitsWithinTheProfilesRange)
{
    // The optional is asserted before it is dereferenced, since reading an empty one is undefined
    // behaviour.
    const auto range = HikVisionCustomRange(u"32~8192");
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(*range, (std::pair<long long, long long>{32, 8192}));
    struct Case {
        const char16_t* text;
        bool valid;
    };
    // Both ends belong to the range: 32 and 8192 pass, 31 and 8193 fail. "600kbps" and " 64"
    // contain numbers that lie within it, so they fail only because the whole text must be digits;
    // a parser that skips blanks or stops at the first letter would let them through.
    for (const Case c : {Case{u"32", true}, Case{u"8192", true}, Case{u"31", false}, Case{u"8193", false},
                         Case{u"", false}, Case{u"600kbps", false}, Case{u"-5", false}, Case{u" 64", false}})
        EXPECT_EQ(HikVisionCustomValid(c.text, range), c.valid) << CString(c.text).ToUtf8();
    // The last text is well formed, but its upper end is larger than a 32-bit int can hold and
    // must be refused, not wrapped. The others lack a separator, a number or one of the ends.
    for (const char16_t* bad : {u"", u"32", u"a~b", u"32~", u"~8192", u"1~99999999999"})
        EXPECT_FALSE(HikVisionCustomRange(bad).has_value()) << CString(bad).ToUtf8();
    // No range known: what the four-character box can hold.
    EXPECT_TRUE(HikVisionCustomValid(u"9999", std::nullopt));
    // Zero is refused even when no range is known, so a missing range does not switch the check
    // off entirely.
    EXPECT_FALSE(HikVisionCustomValid(u"0", std::nullopt));
}

TEST(VideoPageRulesCTest, TheIntervalRangeIsTakenAsTheProfileGivesIt)
{
    EXPECT_EQ(HikVisionIntervalRange(u"1~400"), (std::optional<std::pair<int, int>>{{1, 400}}));
    // A reversed range comes back in the order it was written, 400 first. Callers cannot assume
    // that the first number is the smaller one.
    EXPECT_EQ(HikVisionIntervalRange(u"400~1"), (std::optional<std::pair<int, int>>{{400, 1}})) << "low above high";
    EXPECT_FALSE(HikVisionIntervalRange(u"400").has_value());
    EXPECT_EQ(HikVisionSubName(u"Front"), u"Front - Sub1");
}

TEST(VideoPageRulesCTest, PelcoFrameRatesFollowTheModel)
{
    // For this model the second argument is a slash-separated list and is taken as it stands. For
    // the IP110 below it is a top rate, and the list is counted up to it from 1.0.
    const std::vector<CString> listed{u"30", u"15", u"5"};
    EXPECT_EQ(Pelco2FrameRates(u"Pelco:SD4N23-PG-E1", u"30/15/5"), listed);
    EXPECT_EQ(Pelco2FrameRates(u"pelco:sd4n23-pg-e1", u"30/15/5"), listed) << "any case";
    const std::vector<CString> counted = Pelco2FrameRates(u"Pelco:IP110", u"30");
    // The size is asserted because the lines after it read the front, the back and index 14, which
    // is the fifteenth rate, 15.0.
    ASSERT_EQ(counted.size(), 30u);
    EXPECT_EQ(counted.front(), u"1.0");
    EXPECT_EQ(counted[14], u"15.0");
    EXPECT_EQ(counted.back(), u"30.0");
    EXPECT_TRUE(Pelco2FrameRates(u"Pelco:IP110", u"").empty());
    // Counting to the number given would build almost a hundred million texts, so the list stops
    // at 120.
    EXPECT_EQ(Pelco2FrameRates(u"Pelco:IP110", u"99999999").size(), 120u) << "bounded";
}

TEST(VideoPageRulesCTest, PelcoProfileRowsTakeTwoStreamsPerProfileAndAreBoundsChecked)
{
    // The ranges are separated by bars and laid out two per profile. Profile 1, stream 0 is
    // therefore range 1 * 2 + 0 = 2, the third one, with 320x240 and 512. Two names need four
    // ranges, and "bad" still counts as the fourth.
    const Pelco2Profiles table = Pelco2ProfileTable(u"Pelco:IP110", u"High,Low", u"1,2",
                                                    u"640x480,30,2048,15|640x480,15,1024,15|320x240,30,512,30|bad");
    EXPECT_EQ(table.names, (std::vector<CString>{u"High", u"Low"}));
    ASSERT_EQ(table.rows.size(), 4u);
    const auto third = Pelco2Row(table, 1, 0);
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->size, u"320x240");
    EXPECT_EQ(third->bitrate, u"512");
    // The malformed range yields a row with empty texts. Dropping it would shift later ranges to
    // the wrong profile, so a caller has to look at the texts as well as at whether a row came
    // back.
    const auto broken = Pelco2Row(table, 1, 1);
    ASSERT_TRUE(broken.has_value()) << "a range without four parts keeps its place";
    EXPECT_TRUE(broken->size.IsEmpty());
    // The two indexes are checked separately. Profile 0 with stream 2 would work out as range 2,
    // which exists but belongs to profile 1, so a check of the combined index alone would return
    // the wrong profile's row.
    for (const auto& [profile, stream] : std::vector<std::pair<int, int>>{{2, 0}, {-1, 0}, {0, 2}, {0, -1}})
        EXPECT_FALSE(Pelco2Row(table, profile, stream).has_value()) << profile << "," << stream;

    // Another model needs twice as many ranges as names; the listed model does not.
    EXPECT_TRUE(Pelco2ProfileTable(u"Pelco:IP110", u"High,Low", u"1,2", u"a,b,c,d").names.empty());
    // "a,b,c,d" has no bar and is a single range of four parts. That is too few for two names on
    // the IP110, whose table stays empty, while this model keeps both names and simply has no row
    // for the later positions.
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
    // The saves that must change nothing share one record, so a value written by mistake would
    // also upset the checks further down.
    EXPECT_FALSE(WritePelco2Video(shown, video)) << "as stored (any case)";
    EXPECT_FALSE(WritePelco2Video(Pelco2VideoShown{}, video)) << "nothing shown keeps everything";
    // "big" has no x between two numbers, so it cannot be split into width and height. It is no
    // change, and the stored 640 stays.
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

TEST(VideoPageRulesCTest, HaldenPeakMinimumsAreTheTargetRatesTimesOnePointTwoTruncated)
{
    // Truncation shows in the last value: 4999 * 1.2 is 5998.8 and gives 5998, where rounding
    // would give 5999. Likewise 512 * 1.2 is 614.4 and gives 614, the minimum used in the checks
    // below.
    EXPECT_EQ(Halden2PeakMinimums(u"256,512,1000,4999"), (std::vector<int>{307, 614, 1200, 5998}));
    // 6000 * 1.2 is 7200, above the 6000 that Halden2PeakValid accepts at most, so no peak could
    // satisfy it. Such a rate, like 0 or a text that is no number, gets 64 and keeps its place in
    // the list.
    EXPECT_EQ(Halden2PeakMinimums(u"x,0,6000"), (std::vector<int>{64, 64, 64})) << "none the peak could reach";
    struct Case {
        const char16_t* text;
        bool gop;
        bool peak; //< against a minimum of 614
    };
    // Each text is put to both rules. A GOP runs from 1 to 90 and a peak from the given minimum to
    // 6000, ends included, so 614 is a legal peak but no legal GOP.
    for (const Case c : {Case{u"1", true, false}, Case{u"90", true, false}, Case{u"0", false, false},
                         Case{u"91", false, false}, Case{u"", false, false}, Case{u"1a", false, false},
                         Case{u"614", false, true}, Case{u"6000", false, true}, Case{u"613", false, false},
                         Case{u"6001", false, false}}) {
        EXPECT_EQ(Halden2GopValid(c.text), c.gop) << CString(c.text).ToUtf8();
        EXPECT_EQ(Halden2PeakValid(c.text, 614), c.peak) << CString(c.text).ToUtf8();
    }
    // A GOP that is too high goes to 1, not to the nearest legal value of 90.
    EXPECT_EQ(Halden2MendedGop(u"91"), u"1");
    EXPECT_EQ(Halden2MendedGop(u"45"), u"45");
    EXPECT_EQ(Halden2MendedPeak(u"600", 614), u"614");
    // A peak that is too high also falls to the minimum, 614, and not to the upper limit of 6000.
    EXPECT_EQ(Halden2MendedPeak(u"6001", 614), u"614");
    EXPECT_EQ(Halden2MendedPeak(u"700", 614), u"700");
}

TEST(VideoPageRulesCTest, AHaldenJpegStreamIsWrittenVbrAndAnUnchangedStreamWritesNothing)
{
    wq::CEleChannelHalden2_video_setting video;
    video.video_codecs = u"mpeg4";
    video.record_codec = u"mpeg4";
    video.interlace = u"on";
    video.tv_standard = u"PAL";
    // This is a reference into video, so whatever a save writes there can be read through config
    // afterwards. A copy would go on showing the old values.
    wq::CEleChannelHalden2_config_setting& config = video.config_setting;
    config.streaming_protocol = u"rtsp";
    config.resolution = u"720x576";
    config.fps = u"25";
    config.quality_mode = u"CBR";
    config.quality = u"3";
    config.target_bitrate = u"512";
    config.sequence = u"IP";
    config.gop = u"30";
    config.peak_bitrate = u"614";
    Halden2VideoShown shown{u"mpeg4", u"mpeg4", u"on", u"PAL", u"rtsp", u"720x576", u"25", false,
                            u"3", u"512", u"ip", u"30", u"614"};
    EXPECT_FALSE(WriteHalden2Video(shown, video)) << "as stored (any case)";
    // Fields that are not named here start out empty, which stands for a list with nothing chosen.
    // The GOP and the peak are given with their stored values.
    EXPECT_FALSE(WriteHalden2Video(Halden2VideoShown{.vbr = false, .gop = u"30", .peak = u"614"}, video))
        << "lists showing nothing keep the stored values";

    // Only the codec changes while vbr stays false. The save therefore has to override the shown
    // rate control and must not copy it.
    shown.videoCodecs = u"jpeg"; // CBR still checked
    EXPECT_TRUE(WriteHalden2Video(shown, video));
    EXPECT_EQ(config.quality_mode, u"VBR") << "a JPEG stream has no bit-rate control";
    EXPECT_EQ(video.video_codecs, u"jpeg");
}

TEST(VideoPageRulesCTest, SamsungOffersOnlyCombinationsAndItsJpegRatesFollowTheSharedResolutionAndTheH264Rate)
{
    // Entries that name a single codec are dropped and the pairs keep their order.
    EXPECT_EQ(Samsung33Combinations({u"jpeg", u"jpeg-mpeg4", u"H264", u"jpeg-h264", u"mpeg4"}),
              (std::vector<CString>{u"jpeg-mpeg4", u"jpeg-h264"}));
    EXPECT_EQ(Samsung33Codecs(u"mpeg4-h264"), (std::vector<CString>{u"mpeg4", u"h264"}));
    EXPECT_EQ(Samsung33Codecs(u"h264"), (std::vector<CString>{u"h264"}));
    EXPECT_TRUE(Samsung33Codecs(u"mjpeg").empty());

    // The rates run from high to low, so shortening the list from the front removes the fastest
    // ones.
    const std::vector<CString> ntsc{u"30", u"25", u"20", u"15"};
    struct Case {
        const char* what;
        const char16_t* format;
        int resolution, h264Rate;
        std::optional<std::vector<CString>> rates;
    };
    // With H.264 at size index 0 and rate index 1, the two fastest rates go and 20 and 15 remain.
    // Rate index 2 or size index 1 leaves all four. The MPEG-4 pair loses only the fastest. A
    // format without JPEG gives no value at all, which is different from an empty list.
    const Case cases[] = {
        {"the pair with H.264, first size, a top H.264 rate", u"jpeg-h264", 0, 1, std::vector<CString>{u"20", u"15"}},
        {"the pair with H.264, second size", u"jpeg-h264", 1, 1, ntsc},
        {"the pair with H.264, first size, a lower H.264 rate", u"jpeg-h264", 0, 2, ntsc},
        {"the pair with MPEG-4, any size", u"JPEG-MPEG4", 1, 0, std::vector<CString>{u"25", u"20", u"15"}},
        {"another combination", u"mpeg4-h264", 0, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Samsung33JpegRates(c.format, ntsc, c.resolution, c.h264Rate), c.rates) << c.what;
    // Two rates would have to go but there is only one. The result is an empty list, not a read
    // past its end.
    EXPECT_EQ(Samsung33JpegRates(u"jpeg-h264", {u"30"}, 0, 0), std::vector<CString>{}) << "too short a list";
}

TEST(VideoPageRulesCTest, ASamsungSaveWritesTheStreamsButNeverTheVideoSystemOrTheCodecs)
{
    wq::CEleChannelSamsung_video_setting video;
    video.video_codecs = u"jpeg-h264";
    video.record_codec = u"h264";
    video.video_system = u"NTSC";
    video.bandwidth = u"unlimited";
    video.mjpeg_setting = {u"640x480", u"15", u"5"};
    video.h264_setting.resolution = u"640x480";
    video.h264_setting.fps = u"30";
    video.h264_setting.quality = u"3";
    // A default-constructed state is empty throughout, as though no list had a selection, and must
    // not blank the record.
    Samsung33VideoShown shown;
    EXPECT_FALSE(WriteSamsung33Video(shown, video)) << "nothing shown keeps everything";
    shown.jpegResolution = u"320x240";
    EXPECT_TRUE(WriteSamsung33Video(shown, video));
    EXPECT_EQ(video.mjpeg_setting.resolution, u"320x240");
    EXPECT_EQ(video.mjpeg_setting.fps, u"15") << "kept";
    EXPECT_EQ(video.bandwidth, u"unlimited") << "kept though hidden";
    EXPECT_EQ(video.video_system, u"NTSC");
    EXPECT_EQ(video.video_codecs, u"jpeg-h264");
}

TEST(VideoPageRulesCTest, SamsungOlderFirmwareListsLevelsAndRatesAsTheProfileGivesThem)
{
    EXPECT_EQ(Samsung2ModeOf(u"IPOLIS"), Samsung2Mode::Ipolis);
    EXPECT_EQ(Samsung2ModeOf(u"neti"), Samsung2Mode::Neti);
    // "ipolis33" starts with the name of another mode, so the whole text has to be compared and
    // not just its beginning.
    EXPECT_EQ(Samsung2ModeOf(u"ipolis33"), Samsung2Mode::Ipolis33);
    EXPECT_EQ(Samsung2ModeOf(u"other"), Samsung2Mode::None);
    EXPECT_EQ(Samsung2Range(u"100~6000"), (std::pair<int, int>{100, 6000}));
    // An unreadable range becomes 0 and 0, so callers receive a pair in every case and have to
    // recognise this one.
    EXPECT_EQ(Samsung2Range(u"x~"), (std::pair<int, int>{0, 0}));

    // Each entry pairs the label with its number and the order runs from the high end down. Only
    // the two ends carry a word, so the number cannot be had by comparing labels with plain
    // digits.
    const auto levels = Samsung2CompressionLevels({1, 20});
    ASSERT_EQ(levels.size(), 20u);
    EXPECT_EQ(levels.front().first, u"20 (Worst)");
    EXPECT_EQ(levels.front().second, 20);
    EXPECT_EQ(levels[1].first, u"19");
    EXPECT_EQ(levels.back().first, u"1 (Best)");
    EXPECT_EQ(levels.back().second, 1);
    EXPECT_EQ(Samsung2Descending({10, 50}, 10), (std::vector<CString>{u"50", u"40", u"30", u"20", u"10"}));
    // Counting down by 0 would never reach the low end.
    EXPECT_TRUE(Samsung2Descending({10, 50}, 0).empty()) << "a step of 0 lists nothing";
    EXPECT_EQ(Samsung2Descending({0, 2000000000}, 1).size(), 1000u) << "bounded";

    // Level 10 first; the fifth frame rate divides by 25 on PAL (exactly that text), else 30.
    const auto pal = Samsung2BitrateLevels(false, 4, u"PAL", true);
    ASSERT_EQ(pal.size(), 10u);
    EXPECT_EQ(pal.front(), u"10 (61 Kbps)");
    // Lower-case "pal" does not match and takes the divisor 30, so the same level gives 51 Kbps
    // and not 61.
    EXPECT_EQ(Samsung2BitrateLevels(false, 4, u"pal", true).front(), u"10 (51 Kbps)");
    EXPECT_EQ(Samsung2BitrateLevels(true, 0, u"NTSC", false).front(), u"10 (4096 Kbps)");
    EXPECT_EQ(Samsung2BitrateLevels(true, 1, u"NTSC", false).back(), u"1 (128 Kbps)");

    // H.264 itself does not allow CABAC in the Baseline profile, so only CAVLC may be offered
    // there.
    EXPECT_EQ(Samsung2EntropyCodings(u"baseline"), (std::vector<CString>{u"CAVLC"}));
    EXPECT_EQ(Samsung2EntropyCodings(u"Main"), (std::vector<CString>{u"CAVLC", u"CABAC"}));
}

} // namespace
} // namespace pelion::settings::video
