// The Bosch and Infinova video pages' rules without a window: the size lists of PAL and NTSC, the
// edit checks (digits first, then range), the maximum data rate that follows the target, the
// encoding interval's frame rate, the second-generation Quiron's stream choices per codec
// combination, bit-rate ranges and mirror forms, and what a save writes or keeps.

#include "Pelion/settings/camera/video/VideoPageResourceB.h"
#include "Pelion/settings/camera/video/VideoPageRulesB.h"
#include "TarselKernel/channels/CEleChannelBosch.h"
#include "TarselKernel/channels/CEleChannelInfinova.h"
#include "TarselKernel/channels/CEleChannelQuiron2.h"

#include <gtest/gtest.h>

namespace pelion::settings::video {
namespace {

using namespace res;

// Keeps only the stored form of each item, such as 464x576, and drops the label shown to the
// operator, so that whole lists can be compared at once.
std::vector<CString> BoschSizesOf(const std::vector<BoschSizeItem>& items)
{
    std::vector<CString> sizes;
    for (const BoschSizeItem& item : items)
        sizes.emplace_back(item.size);
    return sizes;
}

TEST(VideoPageRulesBTest, BoschResolutionsFollowTheVideoSystemAndTheJpegSizesDoNot)
{
    // The order counts as well as the content, since comparing vectors goes item by item.
    const std::vector<CString> pal = {u"704x576", u"704x288", u"464x576", u"352x576", u"352x288", u"176x144"};
    const std::vector<CString> ntsc = {u"704x480", u"704x240", u"464x480", u"352x480", u"352x240", u"176x120"};
    struct Case {
        const char16_t* system;
        const std::vector<CString>* sizes;
        int highest;
    };
    // Only PAL, in either letter case, gives the 576-line sizes and 25 frames. An empty or unknown
    // system such as SECAM falls back to the NTSC list and 30.
    for (const Case& c : std::vector<Case>{{u"PAL", &pal, 25}, {u"pal", &pal, 25}, {u"NTSC", &ntsc, 30},
                                           {u"", &ntsc, 30}, {u"SECAM", &ntsc, 30}}) {
        EXPECT_EQ(BoschSizesOf(BoschMpeg4Resolutions(c.system)), *c.sizes) << CString(c.system).ToUtf8();
        EXPECT_EQ(BoschHighestRate(c.system), c.highest) << CString(c.system).ToUtf8();
    }
    // The JPEG list takes no video system, so it has the 576 and 288 line sizes for every camera.
    EXPECT_EQ(BoschSizesOf(BoschJpegSizes()), (std::vector<CString>{u"704x576", u"704x288", u"352x288", u"176x144"}));
    // An item's label differs from its size: spaces around the x and a note on the fraction of D1.
    // The label must not be used where a stored size is expected.
    EXPECT_EQ(CString(BoschMpeg4Resolutions(u"PAL")[2].shown), u"464 x 576 (2/3 D1)");
}

TEST(VideoPageRulesBTest, BoschEditsKeepDigitsInRangeAndOtherwiseTakeTheirReplacement)
{
    struct Case {
        int control;
        const char16_t* text;
        const char16_t* kept;
    };
    for (const Case& c : std::vector<Case>{{IDC_BOSCH_QUALITY, u"32", u"32"},     {IDC_BOSCH_QUALITY, u"33", u"1"},
                                           {IDC_BOSCH_FPS, u"30", u"30"},         {IDC_BOSCH_FPS, u"31", u"1"},
                                           {IDC_BOSCH_FPS, u"0", u"1"},           {IDC_BOSCH_FPS, u"", u"1"},
                                           {IDC_BOSCH_TARGET_RATE, u"600kbps", u"1"},
                                           {IDC_BOSCH_TARGET_RATE, u"32767", u"32767"},
                                           {IDC_BOSCH_MAX_RATE, u"32768", u"1"},
                                           {IDC_BOSCH_MAX_RATE, u"-5", u"1"},
                                           {IDC_BOSCH_I_DISTANCE, u" 30", u"1"},
                                           {IDC_BOSCH_I_QUALITY, u"3", u"4"},     {IDC_BOSCH_I_QUALITY, u"31", u"31"},
                                           {IDC_BOSCH_P_QUALITY, u"32", u"4"},    {IDC_BOSCH_P_QUALITY, u"4", u"4"}}) {
        // The rule is dereferenced on the next check, so a control without one has to end the test
        // here.
        const BoschEditRule* rule = BoschEditRuleOf(c.control);
        ASSERT_NE(rule, nullptr) << c.control;
        EXPECT_EQ(BoschCheckedEdit(*rule, c.text), c.kept) << c.control << " " << CString(c.text).ToUtf8();
    }
    // The interval's limit depends on the video system, which a fixed rule per control cannot
    // express. BoschEncodingInterval does that check.
    EXPECT_EQ(BoschEditRuleOf(IDC_BOSCH_INTERVAL), nullptr) << "checked as it changes, not on leaving";
}

TEST(VideoPageRulesBTest, BoschMaximumRateRisesToElevenTenthsOfTheTargetRoundedDown)
{
    struct Case {
        const char16_t* target;
        const char16_t* maximum;
        const char16_t* result;
    };
    // The maximum is raised only when it lies below the target times 11/10, and never lowered:
    // 1000 gives 1100, so 1050 rises and 1200 stays. Fractions are cut off: 1001 gives 1101.1 and
    // becomes 1101, 9 gives 9.9 and stays 9. The result may pass the 32767 that the edit check
    // accepts, as 36043 shows. A target that is no number, or an empty maximum, changes nothing.
    for (const Case& c : std::vector<Case>{{u"1000", u"1050", u"1100"}, {u"1000", u"1200", u"1200"},
                                           {u"1000", u"1100", u"1100"}, {u"1001", u"1000", u"1101"},
                                           {u"9", u"1", u"9"},           {u"32767", u"1", u"36043"},
                                           {u"abc", u"1", u"1"},         {u"1000", u"", u""}}) {
        EXPECT_EQ(BoschRaisedMaxRate(c.target, c.maximum), c.result)
            << CString(c.target).ToUtf8() << " " << CString(c.maximum).ToUtf8();
    }
}

TEST(VideoPageRulesBTest, BoschEncodingIntervalOutsideTheVideoSystemsRateBecomesOne)
{
    struct Case {
        const char16_t* interval;
        const char16_t* system;
        const char16_t* kept;
        const char16_t* rate;
    };
    // The shown rate is the system's highest rate divided by the interval, with two decimals: 30 /
    // 4 is 7.50 and 30 / 26 is 1.15. The highest rate is also the largest interval allowed, so 26
    // stands for NTSC but becomes 1 for PAL, which then shows 25.00. Zero, empty and mixed text
    // become 1 too.
    for (const Case& c : std::vector<Case>{{u"4", u"NTSC", u"4", u"7.50 ips"},   {u"40", u"PAL", u"1", u"25.00 ips"},
                                           {u"26", u"PAL", u"1", u"25.00 ips"},  {u"26", u"NTSC", u"26", u"1.15 ips"},
                                           {u"25", u"PAL", u"25", u"1.00 ips"},  {u"0", u"NTSC", u"1", u"30.00 ips"},
                                           {u"", u"PAL", u"1", u"25.00 ips"},    {u"3x", u"PAL", u"1", u"25.00 ips"}}) {
        const BoschInterval result = BoschEncodingInterval(c.interval, c.system);
        EXPECT_EQ(result.interval, c.kept) << CString(c.interval).ToUtf8();
        EXPECT_EQ(result.rate, c.rate) << CString(c.interval).ToUtf8();
        // The flag must be set exactly when the kept text differs from the given one, so that a
        // caller can tell whether the edit has to be rewritten.
        EXPECT_EQ(result.replaced, CString(c.interval) != c.kept) << CString(c.interval).ToUtf8();
    }
}

wq::CEleChannelBosch_video_setting BoschStored()
{
    wq::CEleChannelBosch_video_setting video;
    video.video_codecs = u"jpeg";
    video.record_codec = u"jpeg";
    video.mjpeg_setting = {u"352", u"288", u"15", u"10"};
    video.mpeg4_setting = {u"704", u"576", u"1000", u"1", u"1200", u"30", u"0", u"12"};
    return video;
}

// Builds the page state that matches a stored record exactly. Saving it unchanged must write
// nothing, so whatever a case then changes is the only difference.
BoschVideoShown BoschShownOf(const wq::CEleChannelBosch_video_setting& video)
{
    BoschVideoShown shown;
    // Width and height are joined into one text, 352x288, the form of the size lists.
    // WriteBoschVideo has to split it again.
    shown.jpegSize = video.mjpeg_setting.width + u"x" + video.mjpeg_setting.height;
    shown.mpeg4Size = video.mpeg4_setting.width + u"x" + video.mpeg4_setting.height;
    shown.quality = video.mjpeg_setting.quality;
    shown.fps = video.mjpeg_setting.fps;
    shown.targetRate = video.mpeg4_setting.target_data_rate;
    shown.interval = video.mpeg4_setting.encoding_interval;
    shown.maxRate = video.mpeg4_setting.max_data_rate;
    shown.iFrameDistance = video.mpeg4_setting.i_frame_distance;
    // A stored quality of 0 means automatic, so the manual switch comes from the value and is not
    // stored on its own.
    shown.iManual = video.mpeg4_setting.i_frame_quality != u"0";
    shown.pManual = video.mpeg4_setting.p_frame_quality != u"0";
    shown.iQuality = video.mpeg4_setting.i_frame_quality;
    shown.pQuality = video.mpeg4_setting.p_frame_quality;
    return shown;
}

TEST(VideoPageRulesBTest, BoschWritesTheStreamsWhenOneValueDiffersKeepsUnselectedSizesAndNeverTheCodecs)
{
    struct Case {
        const char* name;
        // Plain function pointers are enough because no lambda in the table captures anything.
        void (*change)(BoschVideoShown&);
        bool written;
        void (*check)(const wq::CEleChannelBosch_video_setting&);
    };
    const Case cases[] = {
        {"nothing changed", [](BoschVideoShown&) {}, false, [](const wq::CEleChannelBosch_video_setting&) {}},
        {"letter case only", [](BoschVideoShown& s) { s.jpegSize = u"352X288"; }, false,
         [](const wq::CEleChannelBosch_video_setting&) {}},
        {"the frame rate", [](BoschVideoShown& s) { s.fps = u"25"; }, true,
         [](const wq::CEleChannelBosch_video_setting& v) {
             EXPECT_EQ(v.mjpeg_setting.fps, u"25");
             EXPECT_EQ(v.mpeg4_setting.width, u"704") << "the rest written as shown";
         }},
        {"no size selected, a rate changed", [](BoschVideoShown& s) {
             // An empty size means nothing is selected in the list. Here the quality forces a
             // write, and the stored 352x288 and 704x576 must survive it. The next case shows that
             // an empty size alone is not a difference.
             s.jpegSize.Empty();
             s.mpeg4Size.Empty();
             s.quality = u"20";
         }, true,
         [](const wq::CEleChannelBosch_video_setting& v) {
             EXPECT_EQ(v.mjpeg_setting.width, u"352") << "the stored size stays";
             EXPECT_EQ(v.mjpeg_setting.height, u"288");
             EXPECT_EQ(v.mpeg4_setting.width, u"704");
             EXPECT_EQ(v.mpeg4_setting.height, u"576");
             EXPECT_EQ(v.mjpeg_setting.quality, u"20");
         }},
        {"no size selected only", [](BoschVideoShown& s) { s.jpegSize.Empty(); }, false,
         [](const wq::CEleChannelBosch_video_setting&) {}},
        {"manual P quality to auto", [](BoschVideoShown& s) { s.pManual = false; }, true,
         [](const wq::CEleChannelBosch_video_setting& v) { EXPECT_EQ(v.mpeg4_setting.p_frame_quality, u"0"); }},
        {"auto I quality ignores its edit", [](BoschVideoShown& s) { s.iQuality = u"17"; }, false,
         [](const wq::CEleChannelBosch_video_setting&) {}},
        {"manual I quality", [](BoschVideoShown& s) {
             // Both are needed: the case before this one changes only the number, and with the
             // switch on automatic that number is ignored.
             s.iManual = true;
             s.iQuality = u"17";
         }, true,
         [](const wq::CEleChannelBosch_video_setting& v) { EXPECT_EQ(v.mpeg4_setting.i_frame_quality, u"17"); }},
        {"another resolution", [](BoschVideoShown& s) { s.mpeg4Size = u"176x144"; }, true,
         [](const wq::CEleChannelBosch_video_setting& v) {
             // The single text 176x144 must arrive as two separate fields.
             EXPECT_EQ(v.mpeg4_setting.width, u"176");
             EXPECT_EQ(v.mpeg4_setting.height, u"144");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh record, and the shown state is derived from it before the
        // change, so the order of the cases does not matter.
        wq::CEleChannelBosch_video_setting video = BoschStored();
        BoschVideoShown shown = BoschShownOf(video);
        c.change(shown);
        EXPECT_EQ(WriteBoschVideo(shown, video), c.written);
        c.check(video);
        // Checked after every case, written or not: the page state carries no codec, and a save of
        // the streams must leave both codec fields as they were.
        EXPECT_EQ(video.video_codecs, u"jpeg");
        EXPECT_EQ(video.record_codec, u"jpeg");
        // For a case that reports no write, one field is sampled to see that the record was left
        // alone.
        if (!c.written) {
            EXPECT_EQ(video.mjpeg_setting.width, u"352") << "nothing written";
        }
    }
}

TEST(VideoPageRulesBTest, InfinovaShowsTheHighestRateAsTheFirstItemAndAnUnlistedRateAsStored)
{
    struct Case {
        const char16_t* stored;
        const char16_t* maxFps;
        const char16_t* shown;
    };
    // A stored rate equal to the camera's highest is shown as the combined first item, whether
    // that is 30 or 25, and so is an empty stored rate. Other rates appear as stored. With the
    // highest rate unknown there is nothing to compare with, so 30 stays 30.
    for (const Case& c : std::vector<Case>{{u"30", u"30", u"30N/25P"}, {u"25", u"25", u"30N/25P"},
                                           {u"", u"30", u"30N/25P"},   {u"10", u"30", u"10"},
                                           {u"15", u"30", u"15"},      {u"30", u"", u"30"}}) {
        EXPECT_EQ(InfinovaShownRate(c.stored, c.maxFps), c.shown) << CString(c.stored).ToUtf8();
    }
    // The ends of the lists matter: the first rate must be the very text that stands for the
    // highest rate, both when it is shown and when it is written.
    EXPECT_EQ(InfinovaFrameRates().front(), u"30N/25P");
    EXPECT_EQ(InfinovaResolutions().size(), 4u);
    EXPECT_EQ(InfinovaIpRates().back(), u"0");
    EXPECT_EQ(InfinovaQpRatios().front(), u"Highest");
}

TEST(VideoPageRulesBTest, InfinovaWritesTheHighestRateForTheFirstItemAndKeepsWhatAListDoesNotShow)
{
    struct Case {
        const char* name;
        InfinovaVideoShown shown;
        const char16_t* maxFps;
        bool written;
        // The record expected after the call, given in full even where nothing is written, so a
        // value changed by mistake is caught in every case.
        const char16_t *resolution, *fps, *ipRate, *qpRatio;
    };
    // The first item is turned back into the camera's highest rate: with 30 it equals the stored
    // 30 and nothing is written, with 25 it is a change. If the highest rate is unknown, the
    // stored 30 stays, and the last case is written only because D1 becomes CIF. An empty text
    // means no selection and keeps the stored value.
    const Case cases[] = {
        {"the first item is the highest rate held", {u"D1", u"30N/25P", u"15", u"Average"}, u"30", false,
         u"D1", u"30", u"15", u"Average"},
        {"the first item on a PAL camera", {u"D1", u"30N/25P", u"15", u"Average"}, u"25", true,
         u"D1", u"25", u"15", u"Average"},
        {"a lower rate", {u"D1", u"10", u"15", u"Average"}, u"30", true, u"D1", u"10", u"15", u"Average"},
        {"no selection anywhere", {u"", u"", u"", u""}, u"30", false, u"D1", u"30", u"15", u"Average"},
        {"no resolution, a QP ratio", {u"", u"30N/25P", u"15", u"Low"}, u"30", true, u"D1", u"30", u"15", u"Low"},
        {"the first item, highest rate unknown", {u"CIF", u"30N/25P", u"15", u"Average"}, u"", true,
         u"CIF", u"30", u"15", u"Average"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wq::CEleChannelInfinova_video_setting video;
        video.video_codecs = u"mpeg4";
        // The order here is rate, IP rate, QP ratio, resolution, while the shown values start with
        // the resolution. Mind this when adding a case.
        video.mpeg4_setting = {u"30", u"15", u"Average", u"D1"};
        EXPECT_EQ(WriteInfinovaVideo(c.shown, c.maxFps, video), c.written);
        EXPECT_EQ(video.mpeg4_setting.resolution, c.resolution);
        EXPECT_EQ(video.mpeg4_setting.fps, c.fps);
        EXPECT_EQ(video.mpeg4_setting.ip_rate, c.ipRate);
        EXPECT_EQ(video.mpeg4_setting.qp_ratio, c.qpRatio);
        EXPECT_EQ(video.video_codecs, u"mpeg4");
    }
}

TEST(VideoPageRulesBTest, Quiron2RecordingChoicesAndProfileTagsFollowTheCodecCombination)
{
    // The combination is split at the hyphen, in its own order and in lower case, so H264 gives
    // h264. A name that is not a known combination, such as mjpeg, gives no choices at all.
    EXPECT_EQ(Quiron2RecordingChoices(u"jpeg-h264"), (std::vector<CString>{u"jpeg", u"h264"}));
    EXPECT_EQ(Quiron2RecordingChoices(u"mpeg4-h264"), (std::vector<CString>{u"mpeg4", u"h264"}));
    EXPECT_EQ(Quiron2RecordingChoices(u"H264"), (std::vector<CString>{u"h264"}));
    EXPECT_TRUE(Quiron2RecordingChoices(u"mjpeg").empty());
    const Quiron2Combination pair = Quiron2CombinationOf(u"jpeg-mpeg4");
    ASSERT_NE(pair.tag, nullptr);
    EXPECT_EQ(CString(pair.tag), u"wq:jpeg-mpeg4_setting");
    // Guards the index below, which reads the second stream.
    ASSERT_EQ(pair.streams.size(), 2u);
    EXPECT_EQ(pair.streams[1].stream, 1);
    // In a combination the profile names carry the codec, as in mpeg4_fps, while a single codec
    // uses the plain name, as in resolution below.
    EXPECT_EQ(CString(pair.streams[1].rates), u"mpeg4_fps");
    EXPECT_EQ(CString(Quiron2CombinationOf(u"h264").streams[0].resolutions), u"resolution");
    // A null tag is the sign for no known combination, so callers have to test it before they use
    // it as text.
    EXPECT_EQ(Quiron2CombinationOf(u"").tag, nullptr);
}

TEST(VideoPageRulesBTest, Quiron2RatesAreTheEntryOfTheShownResolutionAndStoredValuesAreShownAsHeld)
{
    struct Case {
        const char* name;
        // Resolutions are separated by commas. Rates have one comma-separated entry per
        // resolution, in the same order, and slashes between the rates of an entry.
        const char16_t *resolutions, *rates, *storedResolution, *storedRate;
        std::vector<CString> resolutionsShown;
        const char16_t* resolution;
        std::vector<CString> ratesShown;
        const char16_t* rate;
    };
    const std::vector<CString> three = {u"1280x1024", u"640x480", u"320x240"};
    // In the first case 640x480 is the second size, so its rates are the second entry, 25/15/5. A
    // stored rate or size missing from its list is added at the end. If the entries do not match
    // the sizes in number, no rate is offered, not even the stored one; with no entries at all, or
    // for a size the profile lacks, the stored rate stands alone.
    const Case cases[] = {
        {"the entry at the stored size", u"1280x1024,640x480,320x240", u"10/5,25/15/5,30/20/10", u"640x480", u"15",
         three, u"640x480", {u"25", u"15", u"5"}, u"15"},
        {"a rate the entry lacks is shown as held", u"1280x1024,640x480,320x240", u"10/5,25/15/5,30/20/10", u"320x240",
         u"25", three, u"320x240", {u"30", u"20", u"10", u"25"}, u"25"},
        {"two entries for three sizes: no rates", u"1280x1024,640x480,320x240", u"10/5,25/15/5", u"640x480", u"15",
         three, u"640x480", {}, u""},
        {"no entries: the stored rate alone", u"640x480", u"", u"640x480", u"15", {u"640x480"}, u"640x480", {u"15"},
         u"15"},
        {"a size the profile lacks is shown as held", u"640x480", u"30/15", u"800x600", u"15",
         {u"640x480", u"800x600"}, u"800x600", {u"15"}, u"15"},
        {"nothing stored: the first of each", u"640x480,320x240", u"30/15,15/5", u"", u"", {u"640x480", u"320x240"},
         u"640x480", {u"30", u"15"}, u"30"},
        {"letter case of the stored size", u"640x480", u"30/15", u"640X480", u"15", {u"640x480"}, u"640x480",
         {u"30", u"15"}, u"15"},
        {"an empty profile", u"", u"", u"640x480", u"15", {u"640x480"}, u"640x480", {u"15"}, u"15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The four results are the two lists and the item selected in each. An empty selected rate
        // goes with an empty list of rates.
        const Quiron2StreamChoices choices = Quiron2Choices(c.resolutions, c.rates, c.storedResolution, c.storedRate);
        EXPECT_EQ(choices.resolutions, c.resolutionsShown);
        EXPECT_EQ(choices.resolution, c.resolution);
        EXPECT_EQ(choices.rates, c.ratesShown);
        EXPECT_EQ(choices.rate, c.rate);
    }
}

TEST(VideoPageRulesBTest, Quiron2BitRateRangeIsKnownBeforeAProfileAndTakenFromAGoodOne)
{
    struct Case {
        const char16_t* text;
        long long low, high;
    };
    // Both ends must be whole numbers with the lower one first; spaces around them are accepted.
    // Anything else, including a missing end, a unit or a reversed pair such as 8192~64, gives the
    // whole default range of 512 to 10240 and never half of the text.
    for (const Case& c : std::vector<Case>{{u"64~8192", 64, 8192},   {u" 128 ~ 16384 ", 128, 16384},
                                           {u"", 512, 10240},        {u"8192~64", 512, 10240},
                                           {u"64kbps~8192", 512, 10240}, {u"~8192", 512, 10240},
                                           {u"64~", 512, 10240}}) {
        const Quiron2Range range = Quiron2RangeOf(c.text);
        EXPECT_EQ(range.low, c.low) << CString(c.text).ToUtf8();
        EXPECT_EQ(range.high, c.high) << CString(c.text).ToUtf8();
    }
}

TEST(VideoPageRulesBTest, Quiron2MirrorAndFlipKeepTheFormTheCameraHolds)
{
    struct Case {
        const char16_t *mirror, *flip;
        // The first pair is what the page shows for the held values. The second pair is what the
        // operator then leaves ticked, chosen apart from the first so that reading and writing are
        // tested separately.
        bool mirrorShown, flipShown;
        bool mirrorChecked, flipChecked;
        const char16_t *mirrorStored, *flipStored;
    };
    // There are two forms. With words, the mirror field tells everything: HORIZONTAL is mirror,
    // VERTICAL is flip, BOTH is both, and the flip field is ignored on reading and written as N.
    // With Y or N each field speaks for itself. A small y is read like Y, but only the capital
    // letters keep the Y/N form on writing, so y becomes HORIZONTAL.
    for (const Case& c : std::vector<Case>{
             {u"VERTICAL", u"N", false, true, true, true, u"BOTH", u"N"},
             {u"HORIZONTAL", u"N", true, false, false, false, u"OFF", u"N"},
             {u"BOTH", u"N", true, true, false, true, u"VERTICAL", u"N"},
             {u"OFF", u"Y", false, false, true, false, u"HORIZONTAL", u"N"},
             {u"Y", u"N", true, false, true, true, u"Y", u"Y"},
             {u"N", u"Y", false, true, false, false, u"N", u"N"},
             {u"y", u"n", true, false, true, false, u"HORIZONTAL", u"N"}}) {
        const auto shown = Quiron2MirrorShown(c.mirror, c.flip);
        EXPECT_EQ(shown.first, c.mirrorShown) << CString(c.mirror).ToUtf8();
        EXPECT_EQ(shown.second, c.flipShown) << CString(c.mirror).ToUtf8();
        // Only the held mirror value is passed, since it alone decides the form. The held flip
        // value plays no part in what is written.
        const auto stored = Quiron2MirrorStored(c.mirror, c.mirrorChecked, c.flipChecked);
        EXPECT_EQ(stored.first, c.mirrorStored) << CString(c.mirror).ToUtf8();
        EXPECT_EQ(stored.second, c.flipStored) << CString(c.mirror).ToUtf8();
    }
}

TEST(VideoPageRulesBTest, Quiron2WritesEverythingWhenOneValueDiffersAndKeepsUnselectedLists)
{
    wq::CEleChannelQuiron2_video_setting stored;
    stored.video_codecs = u"jpeg-h264";
    stored.record_codec = u"h264";
    stored.rate_control = u"cbr";
    stored.mirror = u"N";
    stored.flip = u"N";
    stored.mjpeg_setting = {u"640", u"480", u"3", u"15"};
    stored.mpeg4_setting = {u"640", u"480", u"512", u"30"};
    stored.h264_setting = {u"640", u"480", u"2048", u"30"};
    // Matches the stored record in every value, apart from the capitals in the rate control, which
    // must not count as a change.
    Quiron2VideoShown same;
    same.jpegResolution = u"640x480";
    same.jpegQuality = u"3";
    same.jpegFps = u"15";
    same.mpeg4Resolution = u"640x480";
    same.mpeg4Bitrate = u"512";
    same.mpeg4Fps = u"30";
    same.h264Resolution = u"640x480";
    same.h264Bitrate = u"2048";
    same.h264Fps = u"30";
    same.rateControl = u"CBR";

    wq::CEleChannelQuiron2_video_setting video = stored;
    EXPECT_FALSE(WriteQuiron2Video(same, video)) << "letter case is no change";

    // Works on the same record as the call before, which is sound because that call wrote nothing.
    // Empty texts stand for lists without a selection.
    Quiron2VideoShown unselected = same;
    unselected.jpegResolution.Empty();
    unselected.h264Fps.Empty();
    unselected.rateControl.Empty();
    EXPECT_FALSE(WriteQuiron2Video(unselected, video)) << "nothing selected keeps what is stored";

    // Two real changes on top of the three empty lists: the save must now write, and still leave
    // the stored values of those lists alone.
    unselected.h264Bitrate = u"4096";
    unselected.flip = true;
    EXPECT_TRUE(WriteQuiron2Video(unselected, video));
    EXPECT_EQ(video.h264_setting.bitrate, u"4096");
    // The record holds N in its mirror field, so the flip is stored in the Y/N form and not as a
    // word.
    EXPECT_EQ(video.flip, u"Y");
    EXPECT_EQ(video.mjpeg_setting.width, u"640");
    // The rate list was empty in the same save that wrote the new bit rate, so each field is
    // decided separately.
    EXPECT_EQ(video.h264_setting.fps, u"30");
    // Still in small letters: an empty selection keeps the stored text and does not take the
    // capitals of the page state used earlier.
    EXPECT_EQ(video.rate_control, u"cbr");
    EXPECT_EQ(video.video_codecs, u"jpeg-h264") << "codecs only through the codec change";
    EXPECT_EQ(video.record_codec, u"h264");
}

} // namespace
} // namespace pelion::settings::video
