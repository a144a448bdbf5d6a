// The Lilin, FlexWATCH and the other M-JPEG vendors' video pages' rules without a window: the
// profile's range lists, the bit rates a frame rate allows, the sizes and rates that follow the
// light frequency, the Toshiba rates that follow the size, and what a save writes.

#include "Pelion/settings/camera/video/VideoPageRulesL.h"
#include "TarselKernel/channels/CEleChannelDynaColor.h"
#include "TarselKernel/channels/CEleChannelFlexWATCH.h"
#include "TarselKernel/channels/CEleChanneliCanTek.h"
#include "TarselKernel/channels/CEleChannelLilin.h"
#include "TarselKernel/channels/CEleChannelToshiba.h"

#include <gtest/gtest.h>

namespace pelion::settings::video {
namespace {

// Checks the rules behind several camera video pages by calling free functions on literal texts
// and comparing what comes back. Three kinds of rule recur: a profile or size text becomes list
// items, a codec or mode text decides which controls apply, and a save function compares the shown
// texts with a camera record and updates that record in place. The range reader tested first also
// supplies expected values in the iCanTek test, so changing it moves those expectations too.
// Within a save test one record is carried from call to call, so the statements there depend on
// their order. LilinTexts builds the expected lists for several vendors, not just Lilin.
std::vector<CString> LilinTexts(std::initializer_list<const char16_t*> texts)
{
    std::vector<CString> items;
    for (const char16_t* text : texts)
        items.emplace_back(text);
    return items;
}

// A range is two plain whole numbers around "~". Both ends are included and the larger one comes
// first, so 7~7 gives a single item.
TEST(LilinVideoRules, RangesCountDownAndAreBounded)
{
    EXPECT_EQ(RangeItemsDescending(u"1~5"), LilinTexts({u"5", u"4", u"3", u"2", u"1"}));
    EXPECT_EQ(RangeItemsDescending(u"5~1"), LilinTexts({u"5", u"4", u"3", u"2", u"1"})) << "either order";
    EXPECT_EQ(RangeItemsDescending(u"7~7"), LilinTexts({u"7"}));
    // A range that cannot be read in full gives no items at all, rather than a partial list. A
    // lone number is refused here, although ICanTekFrameRates accepts one.
    for (const char16_t* bad : {u"", u"5", u"a~5", u"1~", u"~3", u"-1~3", u"1.5~3"})
        EXPECT_TRUE(RangeItemsDescending(bad).empty()) << CString(bad).ToUtf8();
    // The item limit keeps one profile text from asking for two billion strings.
    const std::vector<CString> huge = RangeItemsDescending(u"1~2000000000");
    // This has to be an ASSERT: it leaves the test on failure, and front() on an empty vector is
    // undefined.
    ASSERT_EQ(huge.size(), size_t(kRangeItemLimit));
    EXPECT_EQ(huge.front(), u"2000000000") << "from the top";
    // 2000000000 still fits a signed 32-bit integer, whose maximum is 2147483647; 99999999999 does
    // not, and it must be refused rather than wrap to some smaller number.
    EXPECT_TRUE(RangeItemsDescending(u"1~99999999999").empty()) << "beyond any number the camera can mean";
}

// Ranges and bit rate lists are both separated by "/" and are paired by position: the range that
// holds the frame rate picks the list at the same place.
TEST(LilinVideoRules, TheFrameRatePicksItsBitRates)
{
    struct Case {
        const char16_t* ranges;
        const char16_t* lists;
        const char16_t* fps;
        // nullopt means that no list could be chosen, which is a different answer from a list that
        // has no items.
        std::optional<std::vector<CString>> rates;
    };
    // For 20 the second range, 16~30, matches, so the second list is split at its commas into 1024
    // and 2048. The rows for 15 and 16 pin both range ends as inclusive. With x~30 the range that
    // would have held 20 is unreadable, so nothing matches.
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
    // The codec text is matched without regard to letter case.
    EXPECT_TRUE(LilinGroupsOf(u"JPEG").jpeg);
    EXPECT_FALSE(LilinGroupsOf(u"jpeg").h264);
    EXPECT_FALSE(LilinGroupsOf(u"jpeg").recording);
    EXPECT_TRUE(LilinGroupsOf(u"h264").h264);
    EXPECT_FALSE(LilinGroupsOf(u"h264").jpeg);
    // The pair turns on both codec groups and recording, while jpeg alone leaves recording off.
    const LilinCodecGroups both = LilinGroupsOf(u"jpeg-h264");
    EXPECT_TRUE(both.known && both.recording && both.jpeg && both.h264);
    // A caller has to look at known before it applies the other flags, since false flags alone do
    // not tell an unknown codec from a group that is off.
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
    // A copy taken before any save, so that the last part of the test can start again from these
    // values.
    const wq::CEleChannelLilin_video_setting stored = video;

    // The nine texts are bound by position: codecs, recorded codec, M-JPEG size and quality, then
    // H.264 size, rate, bit rate, mode and entropy coding. As they are all texts, reordering the
    // members would still compile but would compare the wrong fields.
    LilinVideoShown shown{u"JPEG", u"jpeg", u"640X480", u"3", u"1280x720", u"10", u"512", u"VBR", u"cabac"};
    EXPECT_FALSE(WriteLilinVideo(shown, video)) << "letter case is no change";
    EXPECT_EQ(video.video_codecs, u"jpeg");

    // A profile that never came leaves every list empty and the radios unticked: nothing written.
    EXPECT_FALSE(WriteLilinVideo(LilinVideoShown{}, video));
    EXPECT_EQ(video.h264_setting.mode, u"vbr");

    // Three values now really differ. That releases the whole set, so even the texts that differ
    // only in letter case replace the stored ones.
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
    // Only the quality is shown, 5 against the stored 3. The other eight texts are empty and must
    // be skipped when writing as well as when comparing, or the stored 512 would be wiped.
    LilinVideoShown partial;
    partial.quality = u"5";
    EXPECT_TRUE(WriteLilinVideo(partial, video));
    EXPECT_EQ(video.mjpeg_setting.quality, u"5");
    EXPECT_EQ(video.h264_setting.bitrate, u"512");
    EXPECT_EQ(video.video_codecs, u"jpeg");
}

} // namespace
} // namespace pelion::settings::video

namespace pelion::settings::video {
namespace {

// A pair of sizes is written as "60 Hz size/50 Hz size". The light frequency picks the half, and a
// text with one size serves both frequencies.
TEST(FlexVideoRules, ResolutionItemsFollowTheLightFrequencyAndTheModel)
{
    const FlexCamera pal{u"FlexWATCH:FW-3440", u"50"};
    const FlexCamera ntsc{u"FlexWATCH:FW-3440", u"60"};
    const FlexCamera unknown{u"FlexWATCH:FW-3440", u""};
    // There is no light frequency here, yet the size is still found, because the model decides
    // that its items are not pairs. The model is given in lower case.
    const FlexCamera single{u"flexwatch:fw-1170-vo", u""};
    EXPECT_EQ(FlexResolutionOf(u"720x480/720x576", pal), CString(u"720x576"));
    EXPECT_EQ(FlexResolutionOf(u"720x480/720x576", ntsc), CString(u"720x480"));
    EXPECT_EQ(FlexResolutionOf(u"640x480", pal), CString(u"640x480")) << "one size for both";
    // Without a frequency neither half can be chosen, so there is no answer instead of a default.
    EXPECT_EQ(FlexResolutionOf(u"720x480/720x576", unknown), std::nullopt);
    EXPECT_EQ(FlexResolutionOf(u"640x480", single), CString(u"640x480")) << "the model's items are whole";
    EXPECT_EQ(FlexStandard(u"50"), u"PAL");
    EXPECT_EQ(FlexStandard(u"60"), u"NTSC");
    EXPECT_TRUE(FlexStandard(u"55").IsEmpty());
}

// Each item is the M-JPEG rate divided by the next whole number of the range, written with two
// decimals: 30 / 7 gives 4.29 and 30 / 8 gives 3.75.
TEST(FlexVideoRules, H264RatesAreFractionsOfTheMjpegRate)
{
    const std::vector<CString> thirty = FlexH264FrameRates(u"30", u"1~10");
    const char16_t* expected[] = {u"30.00", u"15.00", u"10.00", u"7.50", u"6.00",
                                  u"5.00",  u"4.29",  u"3.75",  u"3.33", u"3.00"};
    // The loop below indexes expected by the size of thirty, so a longer result must stop the test
    // here.
    ASSERT_EQ(thirty.size(), std::size(expected));
    for (size_t i = 0; i < thirty.size(); ++i)
        EXPECT_EQ(thirty[i], expected[i]);
    // The range allows thirty divisors, but 25 / 26 is about 0.96, so the list ends at 25 / 25.
    const std::vector<CString> pal = FlexH264FrameRates(u"25", u"1~30");
    ASSERT_EQ(pal.size(), 25u) << "ends before the first rate below 1";
    EXPECT_EQ(pal.back(), u"1.00");
    EXPECT_EQ(pal[4], u"5.00");
    // Starting from 1 avoids a division by zero: 12.5 / 1 and 12.5 / 2 are the two items.
    EXPECT_EQ(FlexH264FrameRates(u"12.5", u"0~2"), LilinTexts({u"12.50", u"6.25"})) << "a low bound 0 counts from 1";
    EXPECT_TRUE(FlexH264FrameRates(u"fast", u"1~10").empty());
    EXPECT_TRUE(FlexH264FrameRates(u"30", u"").empty());
    // With so high a rate the quotients would stay at 1 or above for a billion divisors, so only
    // the item limit ends the list.
    EXPECT_EQ(FlexH264FrameRates(u"1e9", u"1~2000000000").size(), size_t(kRangeItemLimit)) << "bounded";

    struct Case {
        const char16_t* stored;
        int count;
        int position;
    };
    // The stored value counts from 1 and the list position from 0, so 5 becomes 4. Anything
    // unreadable or outside 1 to count falls back to the first item; 26 of 25 does so.
    for (const Case& c : {Case{u"5", 25, 4}, Case{u"1", 25, 0}, Case{u"0", 25, 0}, Case{u"26", 25, 0},
                          Case{u"x", 25, 0}, Case{u"", 3, 0}})
        EXPECT_EQ(FlexH264Position(c.stored, c.count), c.position) << CString(c.stored).ToUtf8();
    // Rates are compared as numbers, so the number of decimals does not matter.
    EXPECT_TRUE(FlexSameRate(u"15", u"15.00"));
    EXPECT_FALSE(FlexSameRate(u"15", u"12.5"));
}

TEST(FlexVideoRules, CodecAndModeDecideTheControls)
{
    // Quality goes with vbr and bit rate with cbr, but only where H.264 is present. For jpeg alone
    // both stay off, even though the mode is vbr.
    const FlexCodecControls jpeg = FlexControlsOf(u"jpeg", u"vbr");
    EXPECT_TRUE(jpeg.known && jpeg.jpeg && !jpeg.h264 && !jpeg.recording && !jpeg.quality && !jpeg.bitrate);
    const FlexCodecControls h264 = FlexControlsOf(u"h264", u"cbr");
    EXPECT_TRUE(h264.known && !h264.jpeg && h264.h264 && !h264.quality && h264.bitrate);
    const FlexCodecControls both = FlexControlsOf(u"jpeg-h264", u"vbr");
    EXPECT_TRUE(both.recording && both.jpeg && both.h264 && both.quality && !both.bitrate);
    EXPECT_FALSE(FlexControlsOf(u"jpeg-h264", u"abr").modeKnown) << "quality and bit rate stay as they are";
    EXPECT_FALSE(FlexControlsOf(u"mpeg4", u"vbr").known);
}

TEST(FlexVideoRules, SavesWriteWhatDiffersAndNeverWhatCannotBeRead)
{
    wq::CEleChannelFlexWATCH_mjpeg_setting mjpeg{u"720", u"576", u"25", u"Medium"};
    const FlexCamera pal{u"FlexWATCH:FW-3440", u"50"};
    // At 50 Hz the second half, 352x288, is taken and split into width and height. Unlike the
    // Lilin save, this one writes field by field: 25.0 equals 25, so the stored spelling survives
    // while the quality changes.
    EXPECT_TRUE(WriteFlexMjpeg({u"352x240/352x288", u"25.0", u"Low"}, pal, mjpeg));
    EXPECT_EQ(mjpeg.width, u"352");
    EXPECT_EQ(mjpeg.height, u"288");
    EXPECT_EQ(mjpeg.fps, u"25") << "the same rate is no change";
    EXPECT_EQ(mjpeg.quality, u"Low");

    const wq::CEleChannelFlexWATCH_mjpeg_setting before = mjpeg;
    // The size must be resolved before anything is written. 55 selects neither half, so the
    // readable rate and quality are held back too and the record is not left half updated.
    EXPECT_FALSE(WriteFlexMjpeg({u"720x480/720x576", u"5", u"High"}, {u"FlexWATCH:FW-3440", u"55"}, mjpeg))
        << "no light frequency to read the size by";
    EXPECT_EQ(mjpeg.width, before.width);
    EXPECT_EQ(mjpeg.quality, before.quality) << "nothing more is written";
    // Here false reports a size that could not be read, not the absence of a change, so a save
    // with nothing shown still returns true.
    EXPECT_TRUE(WriteFlexMjpeg({}, pal, mjpeg)) << "lists showing nothing keep the camera's values";
    EXPECT_EQ(mjpeg.fps, u"25");

    wq::CEleChannelFlexWATCH_h264_setting h264{u"352", u"288", u"5", u"vbr", u"1024", u"2", u"30"};
    FlexH264Shown shown;
    // Position 1 is the second item and is stored as 2, the reverse of FlexH264Position. The size
    // and bit rate are not shown and keep their stored values.
    shown.position = 1;
    shown.mode = u"cbr";
    shown.gop = u"45";
    EXPECT_TRUE(WriteFlexH264(shown, pal, h264));
    EXPECT_EQ(h264.fps, u"2") << "the rate is stored as its position";
    EXPECT_EQ(h264.mode, u"cbr");
    EXPECT_EQ(h264.gop_length, u"45");
    EXPECT_EQ(h264.bitrate, u"1024");
    EXPECT_EQ(h264.width, u"352");
}

} // namespace
} // namespace pelion::settings::video

namespace pelion::settings::video {
namespace {

TEST(MobotixVideoRules, CustomSizesAreCheckedAgainstTheFirstListedSize)
{
    // Only the first entry of the comma-separated list sets the limits; if it cannot be read, both
    // limits are 0.
    const auto limits = MobotixCustomLimits(u"1280x960,640x480");
    // The outer parentheses keep the macro from taking the commas in the template and braces as
    // argument separators.
    EXPECT_EQ(limits, (std::pair<int, int>{1280, 960}));
    EXPECT_EQ(MobotixCustomLimits(u""), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(MobotixCustomLimits(u"wide"), (std::pair<int, int>{0, 0}));
    struct Case {
        const char16_t* custom;
        MobotixCustomRefusal refusal;
    };
    // Each side must be all digits and lie between 1 and its limit, both included. A text without
    // "x" is a format refusal; with an "x", an empty or unreadable side is blamed on that side, so
    // "x960" is refused for its width and "640x48 " for its height because of the trailing space.
    const Case cases[] = {
        {u"1280x960", MobotixCustomRefusal::None},   {u"1x1", MobotixCustomRefusal::None},
        {u"1281x960", MobotixCustomRefusal::Width},  {u"0x960", MobotixCustomRefusal::Width},
        {u"1280x0", MobotixCustomRefusal::Height},   {u"1280x961", MobotixCustomRefusal::Height},
        {u"1280960", MobotixCustomRefusal::Format},  {u"", MobotixCustomRefusal::Format},
        {u"x960", MobotixCustomRefusal::Width},      {u"12ax960", MobotixCustomRefusal::Width},
        {u"640x", MobotixCustomRefusal::Height},     {u"640x48 ", MobotixCustomRefusal::Height},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MobotixCustomCheck(c.custom, limits), c.refusal) << CString(c.custom).ToUtf8();
}

TEST(MobotixVideoRules, ListedAndCustomSizesAreWrittenAsTheCameraKeepsThem)
{
    CMapStringToString video;
    for (const auto& [key, value] : {std::pair{u"video_codecs", u"jpeg"}, std::pair{u"record_codec", u"jpeg"},
                                     std::pair{u"enabled_custom_size", u"N"}, std::pair{u"width", u"640"},
                                     std::pair{u"height", u"480"}, std::pair{u"custom_size_width", u"800"},
                                     std::pair{u"custom_size_height", u"600"}, std::pair{u"fps", u"10"}})
        video.SetAt(key, value);
    // The members not set here show nothing, and that does not count as a difference from the
    // stored codecs and rate.
    MobotixVideoShown shown;
    shown.size = u"640x480";
    shown.custom = u"800x600";
    EXPECT_FALSE(WriteMobotixVideo(shown, video)) << "nothing differs";

    shown.size = u"320x240";
    shown.custom = u"1024x768";
    EXPECT_TRUE(WriteMobotixVideo(shown, video));
    // Captures the map by reference, so each call reads the state after the latest save.
    const auto value = [&](const WCHAR* key) {
        CString text;
        video.Lookup(key, text);
        return text;
    };
    EXPECT_EQ(value(u"width"), u"320");
    EXPECT_EQ(value(u"enabled_custom_size"), u"N");
    EXPECT_EQ(value(u"custom_size_width"), u"1024") << "written whatever size is chosen";
    EXPECT_EQ(value(u"fps"), u"10") << "a list showing nothing keeps the stored value";

    // The custom marker takes the place of a listed size: it switches the flag to Y and supplies
    // no width or height of its own.
    shown.size = kMobotixCustomSize;
    EXPECT_TRUE(WriteMobotixVideo(shown, video));
    EXPECT_EQ(value(u"enabled_custom_size"), u"Y");
    EXPECT_EQ(value(u"width"), u"320") << "the listed size stays";
}

} // namespace
} // namespace pelion::settings::video

namespace pelion::settings::video {
namespace {

TEST(ICanTekVideoRules, RatesFollowTheResolutionAndTheirTable)
{
    // frameRates holds one entry for each pair of resolution and rate, resolution by resolution: 2
    // x 3 = 6. The index is resolution * 3 + the position in rates, so resolution 1 with 2000
    // reads entry 4, "15~5".
    ICanTekTables tables;
    tables.resolutions = LilinTexts({u"1280x1024", u"640x480"});
    tables.maxRates = LilinTexts({u"2000,4000", u"1000,2000"});
    tables.rates = LilinTexts({u"1000", u"2000", u"4000"});
    tables.frameRates = LilinTexts({u"1~5", u"1~10", u"1~15", u"5~15", u"15~5", u"30"});
    EXPECT_EQ(ICanTekVideoRates(tables, 1), LilinTexts({u"1000", u"2000"}));
    EXPECT_EQ(ICanTekVideoRates(tables, -1), std::nullopt) << "no resolution chosen";
    EXPECT_EQ(ICanTekVideoRates(tables, 2), std::nullopt) << "a size the profile does not list";
    ICanTekTables uneven = tables;
    uneven.maxRates.pop_back();
    // The table is refused as a whole: entry 0 still exists, but with the counts unequal the
    // pairing cannot be relied on.
    EXPECT_EQ(ICanTekVideoRates(uneven, 0), std::nullopt) << "not one entry a resolution";

    EXPECT_EQ(ICanTekFrameRates(tables, 1, u"1000"), RangeItemsDescending(u"5~15"));
    EXPECT_EQ(ICanTekFrameRates(tables, 1, u"2000"), RangeItemsDescending(u"5~15")) << "either order";
    // Entry 5 is used even though 4000 is not among the bit rates of resolution 1, because this
    // lookup searches rates and not maxRates.
    EXPECT_EQ(ICanTekFrameRates(tables, 1, u"4000"), LilinTexts({u"30"})) << "one number";
    EXPECT_EQ(ICanTekFrameRates(tables, 0, u"3000"), std::nullopt) << "a rate the profile does not have";
    uneven = tables;
    // Five entries no longer match 2 x 3, so even entry 0 is not used.
    uneven.frameRates.pop_back();
    EXPECT_EQ(ICanTekFrameRates(uneven, 0, u"1000"), std::nullopt) << "not one entry a pair";
    uneven = tables;
    uneven.frameRates[0] = u"fast";
    EXPECT_EQ(ICanTekFrameRates(uneven, 0, u"1000"), std::nullopt);

    // The record starts with rate and bit rate and ends with the size, while the save function
    // takes the size first.
    wq::CEleChanneliCanTek_mjpeg_setting mjpeg{u"5", u"2000", u"1280", u"1024"};
    EXPECT_FALSE(WriteICanTekVideo(u"1280X1024", u"5", u"2000", mjpeg)) << "letter case is no change";
    EXPECT_TRUE(WriteICanTekVideo(u"1280x1024", u"10", u"", mjpeg));
    EXPECT_EQ(mjpeg.fps, u"10");
    EXPECT_EQ(mjpeg.bitrate, u"2000") << "a list showing nothing keeps the stored value";
}

} // namespace
} // namespace pelion::settings::video

namespace pelion::settings::video {
namespace {

TEST(DynaColorVideoRules, FrameRatesCodecSetsAndSaves)
{
    // The items are the top rate, that rate less 2, that rate less 5, and 1. For 5 the third would
    // be 0 and is dropped, leaving 5, 3 and 1.
    EXPECT_EQ(DynaColorFrameRates(u"30"), LilinTexts({u"30.0", u"28.0", u"25.0", u"1.0"}));
    EXPECT_EQ(DynaColorFrameRates(u"25"), LilinTexts({u"25.0", u"23.0", u"20.0", u"1.0"}));
    EXPECT_EQ(DynaColorFrameRates(u"5"), LilinTexts({u"5.0", u"3.0", u"1.0"})) << "no step at or below 1";
    for (const char16_t* bad : {u"", u"0", u"-5", u"fast"})
        EXPECT_EQ(DynaColorFrameRates(bad), std::nullopt) << CString(bad).ToUtf8();

    const DynaColorRecording single = DynaColorRecordingOf(u"MPEG4", false);
    EXPECT_TRUE(single.known && !single.pick && single.mpeg4 && !single.jpeg);
    EXPECT_EQ(single.choices, LilinTexts({u"mpeg4"}));
    // The flag widens a single codec's choices to all three. A pair such as mpeg4-h264 keeps its
    // own two choices even with the flag set.
    EXPECT_EQ(DynaColorRecordingOf(u"mpeg4", true).choices, LilinTexts({u"jpeg", u"mpeg4", u"h264"}));
    const DynaColorRecording pair = DynaColorRecordingOf(u"mpeg4-h264", true);
    EXPECT_TRUE(pair.pick && pair.mpeg4 && pair.h264 && !pair.jpeg);
    EXPECT_EQ(pair.choices, LilinTexts({u"mpeg4", u"h264"}));
    EXPECT_FALSE(DynaColorRecordingOf(u"mjpeg", false).known);

    wq::CEleChannelDynaColor_video_setting video;
    video.mjpeg_setting.fps = u"30";
    video.mjpeg_setting.resolution = u"640x480";
    DynaColorStreamsShown shown;
    // Streams are addressed by slot number: slot 1 meets the M-JPEG size, slot 2 its rate and slot
    // 3 its compression. Renumbering the slots would compare unrelated fields without a compile
    // error.
    shown[1] = u"640X480";
    shown[2] = u"30.0";
    EXPECT_FALSE(WriteDynaColorStreams(shown, video)) << "30 and 30.0 are one rate; letter case no change";
    shown[3] = u"low";
    EXPECT_TRUE(WriteDynaColorStreams(shown, video));
    EXPECT_EQ(video.mjpeg_setting.compress, u"low");
    // The rate was equal as a number and no reason to save, but once the compression differs its
    // shown spelling replaces 30.
    EXPECT_EQ(video.mjpeg_setting.fps, u"30.0") << "all sixteen are written as shown";
    EXPECT_TRUE(video.video_codecs.IsEmpty()) << "the codecs are not written here";
}

} // namespace
} // namespace pelion::settings::video

namespace pelion::settings::video {
namespace {

TEST(ToshibaVideoRules, TheLargestSizeAllowsOnlyTheSlowerRates)
{
    // The order matters: the rates run from fastest to slowest, and the largest size loses the
    // first two.
    const std::vector<CString> all = LilinTexts({u"30.0", u"15.0", u"7.5", u"3.0", u"2.0", u"1.0"});
    EXPECT_EQ(ToshibaFrameRates(u"640x480"), all);
    EXPECT_EQ(ToshibaFrameRates(u""), all) << "no size shown";
    EXPECT_EQ(ToshibaFrameRates(u"1280x960"), LilinTexts({u"7.5", u"3.0", u"2.0", u"1.0"}));
    EXPECT_EQ(ToshibaFrameRates(u"1280X960"), LilinTexts({u"7.5", u"3.0", u"2.0", u"1.0"})) << "any case";

    // Choosing a size: the rate shown stays unless the largest size does not allow it.
    struct SizeCase {
        const char16_t* size;
        const char16_t* previous;
        const char16_t* shown;
    } sizes[] = {
        {u"1280x960", u"15.0", u"7.5"}, {u"1280x960", u"30.0", u"7.5"}, {u"1280x960", u"3.0", u"3.0"},
        {u"1280x960", u"", u"7.5"},     {u"640x480", u"15.0", u"15.0"}, {u"160x120", u"12.5", u"12.5"},
    };
    // A rate that is too fast, or missing, drops to 7.5, the fastest one the largest size allows.
    // At other sizes the rate is not checked against the list, so 12.5 stays.
    for (const SizeCase& c : sizes)
        EXPECT_EQ(ToshibaFrameRateAfter(c.size, c.previous), c.shown)
            << CString(c.size).ToUtf8() << " " << CString(c.previous).ToUtf8();

    // Choosing a rate: a fast one at the largest size takes the next smaller size.
    struct RateCase {
        const char16_t* size;
        const char16_t* rate;
        const char16_t* shown;
    } rates[] = {
        {u"1280x960", u"30.0", u"640x480"}, {u"1280x960", u"15.0", u"640x480"}, {u"1280x960", u"7.5", u"1280x960"},
        {u"640x480", u"30.0", u"640x480"},  {u"320x240", u"15.0", u"320x240"},
    };
    // The same conflict settled from the other side: the value just chosen wins and the other
    // gives way. Choosing 15.0 at 1280x960 lowers the size to 640x480, where choosing 1280x960 at
    // 15.0 lowers the rate.
    for (const RateCase& c : rates)
        EXPECT_EQ(ToshibaResolutionAfter(c.size, c.rate), c.shown)
            << CString(c.size).ToUtf8() << " " << CString(c.rate).ToUtf8();

    EXPECT_EQ(ToshibaResolutions().size(), 4u);
    EXPECT_EQ(ToshibaCompressions(), LilinTexts({u"Low", u"mid-Low", u"Standard", u"mid-High", u"High"}));
}

TEST(ToshibaVideoRules, ASaveSplitsTheSizeAndWritesTheStreamWhenOneValueDiffers)
{
    // The record holds width, height, rate and compression, while the shown values come as size,
    // compression and rate.
    wq::CEleChannelToshiba_mjpeg_setting mjpeg{u"640", u"480", u"15.0", u"Standard"};
    EXPECT_FALSE(WriteToshibaVideo({u"640X480", u"standard", u"15.0"}, mjpeg)) << "letter case is no change";
    EXPECT_EQ(mjpeg.width, u"640");

    EXPECT_TRUE(WriteToshibaVideo({u"1280x960", u"High", u"7.5"}, mjpeg));
    EXPECT_EQ(mjpeg.width, u"1280");
    EXPECT_EQ(mjpeg.height, u"960");
    EXPECT_EQ(mjpeg.compression, u"High");
    EXPECT_EQ(mjpeg.fps, u"7.5");

    // A list showing nothing keeps what the camera holds; the size is split at its first "x".
    EXPECT_TRUE(WriteToshibaVideo({u"320x240x2", u"", u""}, mjpeg));
    EXPECT_EQ(mjpeg.width, u"320");
    // Everything after the first "x" goes into the height as text, with no check that it is a
    // number.
    EXPECT_EQ(mjpeg.height, u"240x2");
    EXPECT_EQ(mjpeg.compression, u"High");
    EXPECT_EQ(mjpeg.fps, u"7.5");
    // An empty size must not be split and stored, or the width and height would be cleared. Unlike
    // WriteFlexMjpeg, this save returns false when nothing is shown.
    EXPECT_FALSE(WriteToshibaVideo({u"", u"", u""}, mjpeg)) << "nothing shown, nothing written";
    EXPECT_EQ(mjpeg.width, u"320");
}

} // namespace
} // namespace pelion::settings::video
