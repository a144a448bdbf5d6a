// The video pages' rules without a window: the groups of each video format, the recording codecs
// a format proposes, frame-rate limits, size texts, and each vendor's checks and writes.

#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/channels/CEleChannelAxis.h"
#include "TarselKernel/channels/CEleChannelQuiron.h"
#include "TarselKernel/channels/CEleChannelSony.h"
#include "TarselKernel/channels/CEleChannelZavio.h"

#include <gtest/gtest.h>

namespace pelion::settings::video {
namespace {

// Lets expected lists be written as literals. The result is compared as a vector, so the order and
// the letter case of the entries count in each check that uses it.
std::vector<CString> Texts(std::initializer_list<const char16_t*> texts)
{
    std::vector<CString> items;
    for (const char16_t* text : texts)
        items.emplace_back(text);
    return items;
}

TEST(VideoPageRulesTest, EachVideoFormatSwitchesOnItsGroupsAndOnlyAPairLetsTheRecordingBePicked)
{
    struct Case {
        const char16_t* format;
        bool known, recording, jpeg, mpeg4, h264;
    };
    // Letter case does not matter for a known format, but the spelling does: "mjpeg" is unknown
    // and switches every group off, as the empty text does. In each pair exactly two codec groups
    // are on together with the recording choice.
    for (const Case& c : std::vector<Case>{{u"jpeg", true, false, true, false, false},
                                           {u"MPEG4", true, false, false, true, false},
                                           {u"h264", true, false, false, false, true},
                                           {u"jpeg-mpeg4", true, true, true, true, false},
                                           {u"jpeg-h264", true, true, true, false, true},
                                           {u"mpeg4-h264", true, true, false, true, true},
                                           {u"mjpeg", false, false, false, false, false},
                                           {u"", false, false, false, false, false}}) {
        const CodecGroups groups = GroupsOfFormat(c.format);
        EXPECT_EQ(groups.known, c.known) << CString(c.format).ToUtf8();
        EXPECT_EQ(groups.recording, c.recording) << CString(c.format).ToUtf8();
        EXPECT_EQ(groups.jpeg, c.jpeg) << CString(c.format).ToUtf8();
        EXPECT_EQ(groups.mpeg4, c.mpeg4) << CString(c.format).ToUtf8();
        EXPECT_EQ(groups.h264, c.h264) << CString(c.format).ToUtf8();
    }
    EXPECT_EQ(ProposedRecording(u"mpeg4", u"jpeg"), u"mpeg4") << "a single codec is recorded as streamed";
    EXPECT_EQ(ProposedRecording(u"jpeg-mpeg4", u"jpeg"), u"jpeg") << "a pair keeps the recording shown";
    // The pair in the camera's list is no recording codec of its own: three entries leave two
    // choices. The second check also expects "H264" to come back in lower case.
    EXPECT_EQ(AxisRecordingChoices(u"jpeg,mpeg4,jpeg-mpeg4"), Texts({u"jpeg", u"mpeg4"}));
    EXPECT_EQ(AxisRecordingChoices(u"jpeg,H264,jpeg-h264"), Texts({u"jpeg", u"h264"}));
}

TEST(VideoPageRulesTest, FrameRatesFollowTheResolutionsCapabilityAndAnIndexOutsideOffersNone)
{
    // One entry for each kind of capability: two ordinary limits, a zero, and a number too large
    // for a 32-bit integer. The index passed below is that of the chosen resolution.
    const std::vector<CString> capabilities = Texts({u"30", u"15", u"0", u"99999999999"});
    // The limit is inclusive and the list counts up from 1, so a capability of 15 gives fifteen
    // rates with "15" at the end.
    EXPECT_EQ(FrameRatesUpTo(capabilities, 1).size(), 15u);
    EXPECT_EQ(FrameRatesUpTo(capabilities, 1).back(), u"15");
    EXPECT_TRUE(FrameRatesUpTo(capabilities, 2).empty()) << "below 1";
    EXPECT_EQ(FrameRatesUpTo(capabilities, 3).size(), 1000u) << "a hostile entry is bounded";
    // Index 4 is one past the last of the four entries, and -1 stands for no selected resolution.
    // Both must give an empty list without reading the vector.
    EXPECT_TRUE(FrameRatesUpTo(capabilities, 4).empty());
    EXPECT_TRUE(FrameRatesUpTo(capabilities, -1).empty());
    // From a resolution allowing 30 with 25 chosen to one allowing 15: the first rate.
    EXPECT_EQ(KeepOrFirst(FrameRatesUpTo(capabilities, 1), u"25"), u"1");
    EXPECT_EQ(KeepOrFirst(FrameRatesUpTo(capabilities, 1), u"12"), u"12");
    // With no list there is no first item to fall back to, so the result is an empty text and not
    // the old choice.
    EXPECT_EQ(KeepOrFirst({}, u"12"), u"");
}

TEST(VideoPageRulesTest, ASizeWithoutXOrWithAnEmptyOrNonNumericPartIsNoSize)
{
    struct Case {
        const char16_t* text;
        const char16_t* width; //< null: refused
        const char16_t* height;
    };
    // Both letter cases of the x separate the parts. One bad part refuses the whole size, so a
    // caller never gets a width without a height.
    for (const Case& c : std::vector<Case>{{u"1280x960", u"1280", u"960"},
                                           {u"640X480", u"640", u"480"},
                                           {u"1280", nullptr, nullptr},
                                           {u"x960", nullptr, nullptr},
                                           {u"1280x", nullptr, nullptr},
                                           {u"12a0x960", nullptr, nullptr},
                                           {u"", nullptr, nullptr}}) {
        const auto size = SplitSize(c.text);
        // An assertion and not an expectation: a mismatch ends the test here, before a null width
        // could be compared with a returned part.
        ASSERT_EQ(size.has_value(), c.width != nullptr) << CString(c.text).ToUtf8();
        if (size) {
            EXPECT_EQ(size->first, c.width);
            EXPECT_EQ(size->second, c.height);
        }
    }
}

// Builds what an untouched page would show for these settings, so writing it back must report no
// difference. Tests change single fields of the result. The H.264 maximum bit rate is not carried
// over, which is why the write tests can check that it stays.
AxisVideoShown AxisShownOf(const wq::CEleChannelAxis_video_setting& video)
{
    AxisVideoShown shown;
    shown.videoCodecs = video.video_codecs;
    shown.recordCodec = video.record_codec;
    shown.compression = video.compression;
    shown.jpegResolution = video.mjpeg_setting.resolution;
    shown.jpegFps = video.mjpeg_setting.fps;
    // A stored "0" means no limit, so the limit switch is derived from the value instead of being
    // stored on its own. The MPEG-4 bit rate below follows the same rule.
    shown.frameSizeLimited = video.mjpeg_setting.max_frame_size != u"0";
    shown.frameSize = video.mjpeg_setting.max_frame_size;
    shown.mpeg4Resolution = video.mpeg4_setting.resolution;
    shown.mpeg4Fps = video.mpeg4_setting.fps;
    shown.mpeg4GovStructure = video.mpeg4_setting.gov_structure;
    shown.mpeg4GovLength = video.mpeg4_setting.gov_length;
    shown.mpeg4BitRateLimited = video.mpeg4_setting.max_bit_rate != u"0";
    shown.mpeg4MaxBitRate = video.mpeg4_setting.max_bit_rate;
    shown.mpeg4Constant = video.mpeg4_setting.mode == u"cbr";
    shown.mpeg4Target = video.mpeg4_setting.target_bit_rate;
    shown.mpeg4Protocol = video.mpeg4_setting.streaming_protocol;
    shown.h264Protocol = video.h264_setting.streaming_protocol;
    shown.h264Resolution = video.h264_setting.resolution;
    shown.h264Fps = video.h264_setting.fps;
    shown.h264GovStructure = video.h264_setting.gov_structure;
    shown.h264GovLength = video.h264_setting.gov_length;
    shown.h264Constant = video.h264_setting.mode == u"cbr";
    shown.h264Target = video.h264_setting.target_bit_rate;
    // Not derived from the settings: it is set so that the H.264 values are checked unless a case
    // turns it off.
    shown.h264Supported = true;
    return shown;
}

wq::CEleChannelAxis_video_setting AxisStored()
{
    wq::CEleChannelAxis_video_setting video;
    video.video_codecs = u"jpeg-h264";
    video.record_codec = u"h264";
    video.compression = u"30";
    video.mjpeg_setting = {u"15", u"640x480", u"0"};
    video.mpeg4_setting.fps = u"10";
    video.mpeg4_setting.gov_length = u"32";
    video.mpeg4_setting.gov_structure = u"IP";
    video.mpeg4_setting.resolution = u"640x480";
    video.mpeg4_setting.max_bit_rate = u"0";
    video.mpeg4_setting.mode = u"vbr";
    video.mpeg4_setting.target_bit_rate = u"0";
    video.mpeg4_setting.streaming_protocol = u"rtsp";
    // Copies the MPEG-4 values, so both streams start alike. The H.264 bit rate has to be set
    // after this copy, or the "0" copied here would replace it.
    video.h264_setting = video.mpeg4_setting;
    video.h264_setting.max_bit_rate = u"4000";
    return video;
}

TEST(VideoPageRulesTest, AxisChecksOnlyWhatTheUserCanEditDigitsFirstThenRangeAndNamesTheFirstBadLabel)
{
    struct Case {
        const char* what;
        void (*edit)(AxisVideoShown&);
        int label;
    };
    // Label 0 means accepted. The out-of-range cases use values just past a bound, such as 61401
    // for the GOV length and 10001 for the target. Two cases carry two bad fields each to fix the
    // order: frame size before GOV length, GOV length before target.
    const std::vector<Case> cases = {
        {"as stored", [](AxisVideoShown&) {}, 0},
        {"frame size 0", [](AxisVideoShown& s) { s.frameSizeLimited = true, s.frameSize = u"0"; }, kAxisFrameSizeLabel},
        {"frame size empty", [](AxisVideoShown& s) { s.frameSizeLimited = true, s.frameSize = u""; }, kAxisFrameSizeLabel},
        {"frame size 100000000", [](AxisVideoShown& s) { s.frameSizeLimited = true, s.frameSize = u"100000000"; },
         kAxisFrameSizeLabel},
        {"frame size 80abc", [](AxisVideoShown& s) { s.frameSizeLimited = true, s.frameSize = u"80abc"; },
         kAxisFrameSizeLabel},
        {"unlimited frames are not checked", [](AxisVideoShown& s) { s.frameSizeLimited = false, s.frameSize = u"x"; }, 0},
        {"gov 61401", [](AxisVideoShown& s) { s.h264GovLength = u"61401"; }, kAxisGovLengthLabel},
        {"gov and target bad: the gov first",
         [](AxisVideoShown& s) { s.h264GovLength = u"0", s.h264Constant = true, s.h264Target = u"600kbps"; },
         kAxisGovLengthLabel},
        {"target 10001", [](AxisVideoShown& s) { s.h264Constant = true, s.h264Target = u"10001"; }, kAxisTargetLabel},
        {"variable rate: no target", [](AxisVideoShown& s) { s.h264Constant = false, s.h264Target = u""; }, 0},
        {"no H.264: never checked", [](AxisVideoShown& s) { s.h264Supported = false, s.h264GovLength = u"0"; }, 0},
        {"frame size before gov",
         [](AxisVideoShown& s) { s.frameSizeLimited = true, s.frameSize = u"0", s.h264GovLength = u"0"; },
         kAxisFrameSizeLabel},
    };
    for (const Case& c : cases) {
        AxisVideoShown shown = AxisShownOf(AxisStored());
        // The stored mode is variable with target 0. Starting from a constant rate of 2000 makes
        // the target part of the check in each case, and the edit comes afterwards so that a case
        // can switch it off again.
        shown.h264Constant = true;
        shown.h264Target = u"2000";
        c.edit(shown);
        EXPECT_EQ(AxisVideoRefusal(shown), c.label) << c.what;
    }
}

TEST(VideoPageRulesTest, AxisWritesEveryStreamWhenOneValueDiffersAndKeepsStoredValuesForEmptyLists)
{
    const wq::CEleChannelAxis_video_setting stored = AxisStored();
    wq::CEleChannelAxis_video_setting defaults;
    defaults.mjpeg_setting.fps = u"25";

    // The write changes its second argument, so each scenario works on a copy and starts again
    // from the constant stored settings.
    wq::CEleChannelAxis_video_setting video = stored;
    EXPECT_FALSE(WriteAxisVideo(AxisShownOf(stored), video, defaults, true)) << "nothing differs: the video bit goes";

    // Only the H.264 mode: everything is written, the H.264 maximum bit rate stays.
    AxisVideoShown shown = AxisShownOf(stored);
    shown.h264Constant = true;
    shown.h264Target = u"2000";
    EXPECT_TRUE(WriteAxisVideo(shown, video, defaults, true));
    EXPECT_EQ(video.h264_setting.mode, u"cbr");
    EXPECT_EQ(video.h264_setting.target_bit_rate, u"2000");
    EXPECT_EQ(video.h264_setting.max_bit_rate, u"4000");

    // Empty lists keep what is stored; an fps stored empty takes the default.
    video = stored;
    // The stored rate must be emptied along with the shown one: with only the list empty, the
    // stored 15 would be kept and the default of 25 would not be reached.
    video.mjpeg_setting.fps.Empty();
    shown = AxisShownOf(stored);
    shown.jpegFps.Empty();
    shown.h264Resolution.Empty();
    shown.mpeg4GovStructure.Empty();
    shown.frameSizeLimited = false;
    // The default rate replacing the empty one is itself a difference, so this counts as a write
    // although the other lists only keep what they had.
    EXPECT_TRUE(WriteAxisVideo(shown, video, defaults, true));
    EXPECT_EQ(video.mjpeg_setting.fps, u"25");
    EXPECT_EQ(video.h264_setting.resolution, u"640x480");
    EXPECT_EQ(video.mpeg4_setting.gov_structure, u"IP");
    EXPECT_EQ(video.mjpeg_setting.max_frame_size, u"0") << "unlimited saves 0";

    // Variable rate writes target 0; one protocol for both streams, the H.264 list's first.
    video = stored;
    shown = AxisShownOf(stored);
    shown.mpeg4Protocol = u"http";
    // With its list empty, the H.264 stream has no protocol of its own to offer, so the MPEG-4
    // choice is used for both and the stored rtsp is replaced in each.
    shown.h264Protocol.Empty();
    EXPECT_TRUE(WriteAxisVideo(shown, video, defaults, true));
    EXPECT_EQ(video.mpeg4_setting.streaming_protocol, u"http");
    EXPECT_EQ(video.h264_setting.streaming_protocol, u"http");
    EXPECT_EQ(video.mpeg4_setting.target_bit_rate, u"0");
    EXPECT_EQ(video.mpeg4_setting.mode, u"vbr");

    // A case-only difference of a value is none.
    video = stored;
    shown = AxisShownOf(stored);
    shown.videoCodecs = u"JPEG-H264";
    EXPECT_FALSE(WriteAxisVideo(shown, video, defaults, true));
}

TEST(VideoPageRulesTest, QuironModelsNarrowTheRatiosSizesAndRatesAndTheLargeSizeDropsTheHighestRate)
{
    struct Case {
        const char16_t* vmodel;
        std::vector<CString> ratios;
        std::vector<CString> sizes;
        std::vector<CString> largeRates; //< at 1280x960
        const char16_t* highest;         //< at 640x480
    };
    const std::vector<CString> five = Texts({u"Low", u"mid-Low", u"Standard", u"mid-High", u"High"});
    const std::vector<CString> three = Texts({u"Low", u"Standard", u"High"});
    const std::vector<CString> large = Texts({u"1280x960", u"640x480", u"320x240"});
    const std::vector<CString> small = Texts({u"640x480", u"320x240"});
    // The first two models do not offer 1280x960, yet their rates at that size are the full list.
    // QN200-A loses 30.0 there and starts at 15.0; QN210-B has a scale of its own and drops from
    // 25.0 to 12.5. QN300 offers the large size and keeps 30.0.
    for (const Case& c : std::vector<Case>{
             {u"Quiron:QZ100", three, small, Texts({u"30.0", u"15.0", u"7.5", u"3.0", u"2.0", u"1.0"}), u"30.0"},
             {u"Dorvo:DV-100", three, small, Texts({u"30.0", u"15.0", u"7.5", u"3.0", u"2.0", u"1.0"}), u"30.0"},
             {u"Quiron:QN200-A", five, large, Texts({u"15.0", u"7.5", u"3.0", u"2.0", u"1.0"}), u"30.0"},
             {u"Quiron:QN210-B", five, large, Texts({u"12.5", u"7.5", u"3.0", u"2.0", u"1.0"}), u"25.0"},
             {u"Quiron:QN300", five, large, Texts({u"30.0", u"15.0", u"7.5", u"3.0", u"2.0", u"1.0"}), u"30.0"}}) {
        const QuironModelLists lists = QuironListsFor(c.vmodel);
        EXPECT_EQ(lists.ratios, c.ratios) << CString(c.vmodel).ToUtf8();
        EXPECT_EQ(lists.monitorSizes, c.sizes) << CString(c.vmodel).ToUtf8();
        EXPECT_EQ(QuironFrameRates(lists, u"1280x960"), c.largeRates) << CString(c.vmodel).ToUtf8();
        // The rates run from high to low, so the first one is the highest. This order also makes
        // the fallback to the first rate pick the fastest one left.
        EXPECT_EQ(QuironFrameRates(lists, u"640x480").front(), c.highest) << CString(c.vmodel).ToUtf8();
    }
    // The short list skips values instead of renumbering them: Low, Standard and High are 1, 3 and
    // 5, so High has the same value whether the model shows three ratios or five.
    EXPECT_EQ(QuironListsFor(u"Quiron:QZ100").ratioValues, (std::vector<int>{1, 3, 5}));
    // A chosen 30.0 falls back to the first rate left at the large size.
    EXPECT_EQ(KeepOrFirst(QuironFrameRates(QuironListsFor(u"Quiron:QN200-A"), u"1280x960"), u"30.0"), u"15.0");
}

TEST(VideoPageRulesTest, QuironWritesTheStreamsButNeverTheCodecsAndKeepsWhatAListDoesNotShow)
{
    wq::CEleChannelQuiron_video_setting stored;
    stored.video_codecs = u"jpeg";
    stored.record_codec = u"jpeg";
    stored.mjpeg_setting = {u"640", u"480", u"15.0", u"3"};
    stored.mpeg4_setting = {u"320", u"240", u"512"};
    // The same values as stored, in the page's form: each width and height is joined into one
    // text, and the compression is a number where the settings hold text.
    const QuironVideoShown same{u"640x480", u"320x240", 3, u"15.0", u"512"};

    wq::CEleChannelQuiron_video_setting video = stored;
    EXPECT_FALSE(WriteQuironVideo(same, video)) << "nothing differs";
    QuironVideoShown shown = same;
    shown.compression = 5;
    EXPECT_TRUE(WriteQuironVideo(shown, video));
    EXPECT_EQ(video.mjpeg_setting.compression, u"5") << "High writes its value";
    EXPECT_EQ(video.video_codecs, u"jpeg");

    video = stored;
    shown = same;
    // Three ways for a page to have nothing usable: an unset compression, a size that cannot be
    // split, and an empty rate. Each must leave its stored field alone, so together they make no
    // difference.
    shown.compression.reset();
    shown.jpegSize = u"1280";
    shown.jpegFps.Empty();
    EXPECT_FALSE(WriteQuironVideo(shown, video)) << "no selection and a size without x keep the stored values";
    EXPECT_EQ(video.mjpeg_setting.width, u"640");
    EXPECT_EQ(video.mjpeg_setting.compression, u"3");
}

TEST(VideoPageRulesTest, ZavioRecordingFollowsTheVideoCodecAndAModeOutsideTheValuesKeepsTheStoredMode)
{
    EXPECT_EQ(ZavioRecordingChoices(u"h264"), Texts({u"h264"}));
    EXPECT_EQ(ZavioRecordingChoices(u"jpeg-h264"), Texts({u"jpeg", u"h264"}));
    EXPECT_TRUE(ZavioRecordingChoices(u"H264").empty()) << "letter case counts";
    struct Case {
        const char16_t* video;
        const char16_t* shown;
        const char16_t* proposed;
    };
    // The shown recording codec stays if the video format contains it, as h264 does in jpeg-h264.
    // Otherwise the first codec of the format is proposed: mpeg4 is not in jpeg-h264, so jpeg
    // comes out.
    for (const Case& c : std::vector<Case>{{u"mpeg4", u"jpeg", u"mpeg4"},
                                           {u"jpeg-h264", u"mpeg4", u"jpeg"},
                                           {u"jpeg-h264", u"h264", u"h264"},
                                           {u"mpeg4-h264", u"", u"mpeg4"}})
        EXPECT_EQ(ZavioProposedRecording(c.video, c.shown), c.proposed) << CString(c.video).ToUtf8();

    const std::vector<CString> modes = Texts({u"auto", u"quality"});
    EXPECT_EQ(ZavioModeIndex(modes, u"quality"), 1);
    // The count of modes, here 2, serves as the index for a mode that is not in the list. For an
    // empty list that is 0, so 0 alone does not prove a match; the index has to be compared with
    // the list's size.
    EXPECT_EQ(ZavioModeIndex(modes, u"Quality"), 2) << "exact match; outside: the count";
    EXPECT_EQ(ZavioModeIndex({}, u"auto"), 0);

    wq::CEleChannelZavio_video_setting video;
    video.video_codecs = u"jpeg";
    video.record_codec = u"jpeg";
    // The stored mode "vbr" is in none of the mode lists passed below, which makes it the value
    // that a write could lose.
    video.mjpeg_setting = {u"640", u"480", u"15", u"vbr", u"3"};
    video.h264_setting = {u"1280", u"720", u"10", u"auto", u"1", u"512"};
    video.mpeg4_setting.width = u"800";
    video.has_h264 = false;
    ZavioVideoShown shown;
    shown.videoCodecs = u"jpeg-mpeg4";
    shown.recordCodec = u"mpeg4";
    // Radio 2 lies one past the two modes, the same number that the index lookup gives for an
    // unlisted mode. The write must therefore treat it as no choice.
    shown.jpeg = {u"320x240", u"", u"5", u"", 2};
    // The size has no x, while the other values are good: one bad field is skipped and the rest of
    // the stream is still written, as the mode and bit rate checks show.
    shown.mpeg4 = {u"640", u"30", u"2", u"1024", 1};
    // Every H.264 value here is usable and differs from the stored one, so the width staying at
    // 1280 can be due only to the missing flag.
    shown.h264 = {u"640x480", u"5", u"2", u"2048", 1};
    WriteZavioVideo(shown, ZavioModes{modes, modes, modes}, video);
    EXPECT_EQ(video.video_codecs, u"jpeg-mpeg4");
    EXPECT_EQ(video.mjpeg_setting.width, u"320");
    EXPECT_EQ(video.mjpeg_setting.fps, u"15") << "no selection keeps the stored rate";
    EXPECT_EQ(video.mjpeg_setting.fixed_mode, u"vbr") << "a radio outside the mode values keeps the stored mode";
    EXPECT_EQ(video.mpeg4_setting.width, u"800") << "a size without x writes no empty width";
    EXPECT_EQ(video.mpeg4_setting.fixed_mode, u"quality");
    EXPECT_EQ(video.mpeg4_setting.fixed_bitrate, u"1024");
    EXPECT_EQ(video.h264_setting.width, u"1280") << "without the H.264 flag its fields stay";
}

TEST(VideoPageRulesTest, SonyLimitsCountOnlyMatchingListsAndEveryIndexOfAChainIsChecked)
{
    const std::vector<CString> jpegRates = Texts({u"30", u"25", u"15", u"10", u"5"});
    // The limit is inclusive, 15 itself stays, and the order of the list is kept. A limit of 0
    // leaves nothing, which differs from no limit at all.
    EXPECT_EQ(LimitFrameRates(jpegRates, 15), Texts({u"15", u"10", u"5"}));
    EXPECT_TRUE(LimitFrameRates(jpegRates, 0).empty());

    // Two lists belong together by position: the second argument is the length of the other list,
    // the third the position chosen in it. At length 2 and position 1 the limit is 15. At length 3
    // the positions no longer correspond, so no limit is read.
    const std::vector<CString> maxima = Texts({u"30", u"15"});
    EXPECT_EQ(ParallelLimit(maxima, 2, 1), 15);
    EXPECT_FALSE(ParallelLimit(maxima, 3, 1)) << "a list of another length imposes no limit";
    EXPECT_FALSE(ParallelLimit(maxima, 2, -1)) << "no selection";
    EXPECT_FALSE(ParallelLimit(maxima, 2, 2));

    // An entry holds one limit for each rate position, separated by slashes. Entry 0 with rate 1
    // gives 15 and with rate 2 gives 5. Entry 1 has a single part, so rate 1 finds nothing there.
    const std::vector<CString> entries = Texts({u"30/15/5", u"15"});
    struct Case {
        int entry, rate;
        std::optional<int> limit;
    };
    for (const Case& c : std::vector<Case>{{0, 1, 15}, {0, 2, 5}, {1, 0, 15}, {1, 1, std::nullopt},
                                           {2, 0, std::nullopt}, {-1, 0, std::nullopt}, {0, -1, std::nullopt}})
        EXPECT_EQ(ChainLimit(entries, c.entry, c.rate), c.limit) << c.entry << "/" << c.rate;

    // The ends may come in either order. The list runs from high to low and includes both ends, so
    // 1~10 gives ten values starting at 10. A text without the tilde is no range and gives an
    // empty list.
    EXPECT_EQ(SonyQualities(u"1~10"), SonyQualities(u"10~1"));
    EXPECT_EQ(SonyQualities(u"1~10").front(), u"10");
    EXPECT_EQ(SonyQualities(u"1~10").size(), 10u);
    EXPECT_TRUE(SonyQualities(u"10").empty());
    EXPECT_EQ(SonyQualities(u"0~99999999").size(), 1000u) << "bounded";

    // The call returns an optional result: a known format gives a list and an unknown one gives
    // none, which is different from an empty list. A caller has to test it before reading.
    EXPECT_EQ(SonyRecordingChoices(u"jpeg")->size(), 6u);
    EXPECT_EQ(*SonyRecordingChoices(u"mpeg4-h264"), Texts({u"mpeg4", u"h264"}));
    EXPECT_FALSE(SonyRecordingChoices(u"mjpeg"));
}

TEST(VideoPageRulesTest, SonyWritesSizesBandwidthAndRateControlAndNothingWhenNothingDiffers)
{
    wq::CEleChannelSony_video_setting stored;
    stored.video_codecs = u"jpeg-mpeg4";
    stored.record_codec = u"jpeg";
    stored.mjpeg_setting = {u"640", u"480", u"0.0", u"15", u"5"};
    stored.mpeg4_setting = {u"320", u"240", u"30", u"512", u"15", u"Y"};
    // The last four texts are the H.264 stream and are empty, as on a page that has none. They
    // must count as no choice; taken as values they would make this unchanged page look edited.
    SonyVideoShown same{u"jpeg-mpeg4", u"jpeg", u"640x480", u"15", u"5", u"Unlimited", u"320x240", u"15", u"512", u"Y",
                        u"", u"", u"", u""};
    wq::CEleChannelSony_video_setting video = stored;
    EXPECT_FALSE(WriteSonyVideo(same, video)) << "Unlimited is 0.0; an empty H.264 stream keeps what is stored";

    SonyVideoShown shown = same;
    // The smallest possible edit, to show that the rate control alone is enough to cause a write.
    shown.mpeg4Adaptive = u"N";
    EXPECT_TRUE(WriteSonyVideo(shown, video)) << "only the rate control";
    EXPECT_EQ(video.mpeg4_setting.adaptive_rate_control, u"N");
    EXPECT_EQ(video.mpeg4_setting.gov_length, u"30") << "not the page's";

    video = stored;
    shown = same;
    shown.jpegSize = u"1280x960";
    shown.jpegBandwidth = u"4.0";
    // A bad MPEG-4 size next to a good JPEG size: the write reports a change because of the JPEG
    // values, while the MPEG-4 width and height both stay as a pair.
    shown.mpeg4Size = u"320";
    EXPECT_TRUE(WriteSonyVideo(shown, video));
    EXPECT_EQ(video.mjpeg_setting.width, u"1280");
    EXPECT_EQ(video.mjpeg_setting.height, u"960");
    EXPECT_EQ(video.mjpeg_setting.bandwidth, u"4.0");
    EXPECT_EQ(video.mpeg4_setting.width, u"320") << "a size without x keeps the stored one";
    EXPECT_EQ(video.mpeg4_setting.height, u"240");
}

TEST(VideoPageRulesTest, ArecontSensorSizesKeepTheirOrderAndTheOffsetsTheirRange)
{
    // Largest first, the order the insertion relies on. The first entry also serves as the full
    // sensor when the offset range is worked out.
    const std::vector<CString> sizes = Texts({u"2048x1536", u"1600x1200", u"1280x1024"});
    struct Case {
        const char16_t* stored;
        int position; //< where it is inserted; -1: not
    };
    // The walk compares widths first and then heights. 1920x1080 is smaller than 2048x1536 but
    // larger than 1600x1200, so it goes to 1. 1600x1536 ties with the next width and wins by
    // height. A size already listed, or smaller than all of them, is not inserted.
    for (const Case& c : std::vector<Case>{{u"1920x1080", 1}, {u"2048x1200", 1}, {u"1600x1536", 1}, {u"1600x1200", -1},
                                           {u"640x480", -1}, {u"4096x2160", 0}, {u"1920", -1}, {u"x1080", -1}})
        EXPECT_EQ(SensorInsertPosition(sizes, c.stored), c.position) << CString(c.stored).ToUtf8();
    EXPECT_EQ(SensorInsertPosition({}, u"1920x1080"), -1) << "an empty list takes nothing";
    // The place before 1280x1024 is found before the walk reaches "big", so the malformed entry
    // does no harm here. In the next check it comes first and ends the walk with no position.
    EXPECT_EQ(SensorInsertPosition(Texts({u"2048x1536", u"1280x1024", u"big"}), u"1920x1080"), 1);
    EXPECT_EQ(SensorInsertPosition(Texts({u"big", u"2048x1536"}), u"1920x1080"), -1) << "a malformed size stops the walk";

    // The room left on each axis: 2048 - 1280 = 768 and 1536 - 1024 = 512.
    EXPECT_EQ(SensorOffsetRange(sizes, u"1280x1024"), (std::pair{768, 512}));
    EXPECT_EQ(SensorOffsetRange(Texts({u"2048x1536", u"1280x720"}), u"1280x720"), (std::pair{768, 816}));
    EXPECT_EQ(SensorOffsetRange(sizes, u"2048x1536"), (std::pair{0, 0})) << "the full sensor does not move";
    // Larger than the full sensor would give negative room, so the range becomes 0 on both axes. A
    // size that cannot be split and an empty list give the same result.
    EXPECT_EQ(SensorOffsetRange(sizes, u"4096x2160"), (std::pair{0, 0}));
    EXPECT_EQ(SensorOffsetRange(sizes, u"1280"), (std::pair{0, 0}));
    EXPECT_EQ(SensorOffsetRange({}, u"1280x1024"), (std::pair{0, 0}));

    // The limit of 768 is allowed, but 800 becomes 0 and not 768: a value out of range is
    // discarded, not moved to the nearest bound. Text that is no plain number also gives 0.
    for (const auto& [typed, kept] : std::vector<std::pair<const char16_t*, const char16_t*>>{
             {u"800", u"0"}, {u"768", u"768"}, {u"12a", u"0"}, {u"", u"0"}, {u"-5", u"0"}, {u"0", u"0"}})
        EXPECT_EQ(ClampSensorOffset(typed, 768), kept) << CString(typed).ToUtf8();

    EXPECT_EQ(SceneGridStep(u"h264"), 64);
    EXPECT_EQ(SceneGridStep(u"mjpeg"), 32);
    // The limit is read at the position of the chosen size. A position outside the list, on either
    // side, falls back to 30 instead of blocking all rates.
    EXPECT_EQ(ArecontFrameLimit(Texts({u"15", u"20", u"30"}), 1), 20);
    EXPECT_EQ(ArecontFrameLimit(Texts({u"15"}), 1), 30) << "no entry: 30";
    EXPECT_EQ(ArecontFrameLimit(Texts({u"15"}), -1), 30);
    EXPECT_EQ(SubChannelName(u"Pier", 2), u"Pier - Sub2");
}

TEST(VideoPageRulesTest, ArecontStreamsWriteTheRecordOfTheirCodecAndAnImmediateSendKeepsTheFrameRate)
{
    wq::CEleChannelArecont_video_setting stored;
    stored.enabled = u"Y";
    stored.xpos = u"0";
    stored.ypos = u"0";
    stored.width = u"1280";
    stored.height = u"1024";
    stored.video_codecs = stored.record_codec = u"h264";
    stored.mjpeg_setting = {u"F", u"10", u"15"};
    stored.h264_setting = {u"F", u"10", u"30", u"0", u"15"};
    // The stored H.264 stream as the page shows it: the bit rate of 0 appears as Unlimited, and
    // the resolution "F" becomes a half-view switch that is off. A half view is stored as "H".
    const ArecontStreamShown same{u"h264", u"h264", u"Y", u"0", u"0", u"1280", u"1024", false, u"Unlimited", u"15",
                                  u"10", u""};

    wq::CEleChannelArecont_video_setting video = stored;
    EXPECT_FALSE(WriteArecontStream(same, video, false)) << "Unlimited is 0";
    ArecontStreamShown shown = same;
    shown.halfView = true;
    shown.fps = u"12";
    // The last argument marks an immediate send. Here it is set while the codec is unchanged, so
    // the differences come from the half view and the rate.
    EXPECT_TRUE(WriteArecontStream(shown, video, true));
    EXPECT_EQ(video.h264_setting.resolution, u"H");
    EXPECT_EQ(video.h264_setting.fps, u"12") << "an immediate send keeps the rate the user chose";
    EXPECT_EQ(video.mjpeg_setting.fps, u"15") << "the other codec's record stays";

    // An M-JPEG stream: its own record; the codec list's text only with an immediate send.
    video = stored;
    shown = same;
    // The codec decides which record receives the values. The quality of 20 must therefore land in
    // the M-JPEG record while the H.264 one keeps its 10.
    shown.codec = u"mjpeg";
    shown.shownCodec = u"mjpeg";
    shown.quality = u"20";
    EXPECT_TRUE(WriteArecontStream(shown, video, false));
    EXPECT_EQ(video.mjpeg_setting.quality, u"20");
    EXPECT_EQ(video.h264_setting.quality, u"10");
    EXPECT_EQ(video.video_codecs, u"h264");
    // The quality was already stored by the call before, so this second write can differ only in
    // the codec fields, which the immediate send now updates.
    EXPECT_TRUE(WriteArecontStream(shown, video, true));
    EXPECT_EQ(video.video_codecs, u"mjpeg");
    EXPECT_EQ(video.record_codec, u"mjpeg");

    // Switched off; a bit-rate list with nothing selected keeps the stored rate.
    video = stored;
    shown = same;
    shown.enabled = u"N";
    // Switching the stream off is what makes this a write. The empty bit rate beside it must not
    // clear the stored "0", which stands for unlimited.
    shown.bitrate.Empty();
    EXPECT_TRUE(WriteArecontStream(shown, video, false));
    EXPECT_EQ(video.enabled, u"N");
    EXPECT_EQ(video.h264_setting.bitrate, u"0");
}

} // namespace
} // namespace pelion::settings::video
