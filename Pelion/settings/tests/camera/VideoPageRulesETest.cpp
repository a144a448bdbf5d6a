// The rules of the Pelco, Samsung, Panasonic, Halden and Tessar video pages without a window: the
// built-in Pelco model tables against their written dump, the table a model gets, the one lookup,
// how a size narrows the frame rates, a frame rate the bit rates and a bit rate the GOV range, the
// Qos check; the Samsung option ranges, the SNC-M300's frame-rate chain, the quality matrix
// slices; the Panasonic frame rates and bit rates per resolution; the Halden profile lists and
// bit-rate bounds; the Tessar standards and bit rates; what each save writes or keeps.

#include "Pelion/settings/camera/video/PelcoCapabilities.h"
#include "Pelion/settings/camera/video/VideoPageRulesE.h"
#include "TarselKernel/channels/CEleChannelHalden.h"
#include "TarselKernel/channels/CEleChannelPanasonic.h"
#include "TarselKernel/channels/CEleChannelPelco.h"
#include "TarselKernel/channels/CEleChannelSamsung.h"
#include "TarselKernel/channels/CEleChannelTessar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <tuple>
#include <sstream>

namespace pelion::settings::video {
namespace {

using Texts = std::vector<CString>;

// Reads the whole file into one string. A file that cannot be opened raises no exception and gives
// an empty string, so the caller has to check for that.
std::string PelcoReadDump()
{
    std::ifstream file(WQ_PELCO_DUMP);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(VideoPageRulesETest, PelcoTablesHoldExactlyTheWrittenEntries)
{
    // The three tables are joined under "# " headings in a fixed order and compared as one text.
    // The dump file must hold the same headings in the same order, and a change to any table entry
    // needs the same change there.
    std::string dump;
    for (const auto& [name, kind] : {std::pair{"IXE30DN", PelcoTableKind::IXE30DN},
                                     std::pair{"IXE20DN", PelcoTableKind::IXE20DN},
                                     std::pair{"Default", PelcoTableKind::Default}})
        dump += std::string("# ") + name + "\n" + DumpPelcoCapabilityTable(BuildPelcoCapabilityTable(kind)).ToUtf8();
    const std::string expected = PelcoReadDump();
    // Stops with the path in the message when the file could not be read; otherwise the comparison
    // below would print all three tables as one large difference.
    ASSERT_FALSE(expected.empty()) << WQ_PELCO_DUMP;
    EXPECT_EQ(dump, expected);
}

TEST(VideoPageRulesETest, PelcoModelPicksItsTableByTheWholeTextInAnyCase)
{
    // "Pelco:IXE30DN2" begins with a known model and still gets the default table, so a prefix is
    // not a match. The empty text gets the default too, which means every model has some table.
    const std::pair<const char16_t*, PelcoTableKind> cases[] = {
        {u"Pelco:IXE30DN", PelcoTableKind::IXE30DN}, {u"pelco:ixe30dn", PelcoTableKind::IXE30DN},
        {u"Pelco:IXE20DN", PelcoTableKind::IXE20DN}, {u"Pelco:IXE30DN2", PelcoTableKind::Default},
        {u"Pelco:IXS0C", PelcoTableKind::Default},   {u"Pelco:IP110", PelcoTableKind::Default},
        {u"", PelcoTableKind::Default}};
    for (const auto& [model, kind] : cases)
        EXPECT_EQ(PelcoTableKindOf(model), kind) << CString(model).ToUtf8();
}

TEST(VideoPageRulesETest, PelcoLookupOffersNothingForAMissingKeyAndLeavesTheTableAlone)
{
    const PelcoCapabilityTable ixe30 = BuildPelcoCapabilityTable(PelcoTableKind::IXE30DN);
    // The copy is taken before any lookup. A lookup that used operator[] of a std::map would
    // insert each missing key, and the comparison at the end of this block would then fail.
    const PelcoCapabilityTable before = ixe30;
    EXPECT_EQ(PelcoStreamCount(ixe30, u"mpeg4"), 0u) << "no MPEG-4 on the IXE models";
    EXPECT_TRUE(PelcoSizes(ixe30, u"mpeg4", 0, u"mpeg4").empty());
    EXPECT_TRUE(PelcoSizes(ixe30, u"h264", 0, u"jpeg").empty()) << "a codec the stream lacks";
    // Streams count from 0. A pair has the indexes 0 and 1, so index 2 is the first one that does
    // not exist.
    EXPECT_TRUE(PelcoSizes(ixe30, u"jpeg-h264", 2, u"jpeg").empty()) << "a stream the format lacks";
    EXPECT_TRUE(PelcoFrameRates(ixe30, u"h264", 0, u"h264", u"640x480").empty()) << "a size the codec lacks";
    EXPECT_EQ(ixe30, before);

    const PelcoCapabilityTable standard = BuildPelcoCapabilityTable(PelcoTableKind::Default);
    const PelcoFrameRateMap& mpeg4 = PelcoFrameRates(standard, u"mpeg4", 0, u"mpeg4", u"704x576");
    // The rates are looked up as numbers by exact equality. That works here because 3.5 and 8.0
    // have exact binary forms, so the parsed text and the literal give the same key.
    EXPECT_EQ(mpeg4.count(PelcoNumber(u"3.5")), 1u);
    EXPECT_EQ(mpeg4.count(8.0), 0u);
    // The same size offers different rates per codec: 8 fps exists for H.264 but not for MPEG-4,
    // so the codec has to be part of the lookup.
    EXPECT_EQ(PelcoFrameRates(standard, u"h264", 0, u"h264", u"704x576").count(8.0), 1u);
    EXPECT_EQ(PelcoFrameRates(standard, u"h264", 0, u"h264", u"704x576").count(30.0), 0u);
    EXPECT_EQ(PelcoRateText(12.5), u"12.5");
    // Whole rates keep one decimal. This is the list spelling, and a stored "30" has to be matched
    // to it by value and not by text.
    EXPECT_EQ(PelcoRateText(30), u"30.0");
}

TEST(VideoPageRulesETest, PelcoFormatsRecordingCodecsAndPartners)
{
    EXPECT_EQ(PelcoVideoFormats(PelcoTableKind::IXE20DN), (Texts{u"jpeg", u"h264", u"jpeg-h264"}));
    EXPECT_EQ(PelcoVideoFormats(PelcoTableKind::Default),
              (Texts{u"jpeg", u"mpeg4", u"h264", u"jpeg-h264", u"jpeg-mpeg4", u"mpeg4-h264"}));
    // The partner is the codec that shares the format with the one asked about, and it is empty
    // when the format has no second codec.
    struct Case {
        const char16_t* format;
        Texts recording;
        const char16_t* partnerOfH264;
        const char16_t* partnerOfJpeg;
    };
    // In MPEG4-H264 the question about jpeg gives an empty text, because jpeg is not part of that
    // pair and neither half may be returned. The unknown h265 is passed through as its own
    // recording codec and has no partner.
    const Case cases[] = {
        {u"h264", {u"h264"}, u"", u""},
        {u"jpeg", {u"jpeg"}, u"", u""},
        {u"jpeg-h264", {u"jpeg", u"h264"}, u"jpeg", u"h264"},
        {u"MPEG4-H264", {u"mpeg4", u"h264"}, u"mpeg4", u""},
        {u"jpeg-mpeg4", {u"jpeg", u"mpeg4"}, u"", u"mpeg4"},
        {u"h265", {u"h265"}, u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatRecordingCodecs(c.format), c.recording) << CString(c.format).ToUtf8();
        EXPECT_EQ(PelcoPartner(c.format, u"h264"), c.partnerOfH264) << CString(c.format).ToUtf8();
        EXPECT_EQ(PelcoPartner(c.format, u"jpeg"), c.partnerOfJpeg) << CString(c.format).ToUtf8();
    }
}

TEST(VideoPageRulesETest, PelcoLoadShowsTheStoredChoicesAndTheirNarrowedLists)
{
    const PelcoCapabilityTable ixe30 = BuildPelcoCapabilityTable(PelcoTableKind::IXE30DN);
    // The arguments after the table are the format, the codec, and then the stored size, rate, bit
    // rate and GOV. Each stored value selects its entry and narrows the next list: at 2048x1536
    // only 3.0 is left here, and its GOV range of 4 to 12 contains the stored 10.
    PelcoGroupShown h264 = PelcoLoadGroup(ixe30, u"jpeg-h264", u"h264", u"2048x1536", u"3.0", u"1024", u"10");
    EXPECT_EQ(h264.sizes, (Texts{u"1920x1080", u"2048x1536"}));
    EXPECT_EQ(h264.rates, (Texts{u"3.0"}));
    EXPECT_EQ(h264.bitRates, (Texts{u"2048", u"1536", u"1024", u"768", u"512"}));
    EXPECT_EQ(h264.bitRate, u"1024");
    EXPECT_EQ(std::pair(h264.govMin, h264.govMax), std::pair(4, 12));
    EXPECT_EQ(h264.gov, u"10");
    const PelcoGroupShown jpeg = PelcoLoadGroup(ixe30, u"jpeg-h264", u"jpeg", u"1280x720", u"2.5", u"", u"");
    // The sizes are in text order and not in order of area, so 800x608 comes last because 8 sorts
    // after 1.
    EXPECT_EQ(jpeg.sizes, (Texts{u"1280x720", u"1280x960", u"1920x1080", u"800x608"}));
    EXPECT_EQ(jpeg.bitRates, (Texts{u"4096", u"3072", u"2048", u"1536", u"1024"}));
    EXPECT_EQ(jpeg.bitRate, u"4096") << "nothing stored: the first";

    const PelcoCapabilityTable standard = BuildPelcoCapabilityTable(PelcoTableKind::Default);
    // A stored rate in another spelling is the same rate, with its own bit rates.
    const PelcoGroupShown thirty = PelcoLoadGroup(standard, u"jpeg", u"jpeg", u"640x480", u"30", u"6144", u"");
    EXPECT_EQ(thirty.rate, u"30.0");
    EXPECT_EQ(thirty.rates.size(), 16u);
    EXPECT_EQ(thirty.bitRate, u"6144");
    // What the lists lack is shown as the camera holds it, not replaced by the first item.
    const PelcoGroupShown odd = PelcoLoadGroup(standard, u"h264", u"h264", u"704x576", u"7", u"999", u"200");
    EXPECT_EQ(odd.rate, u"7");
    EXPECT_EQ(odd.rates.back(), u"7");
    EXPECT_EQ(odd.bitRate, u"999");
    EXPECT_EQ(odd.bitRates.front(), u"2048") << "the bit rates of the first rate beside it";
    EXPECT_EQ(odd.gov, u"200") << "a stored GOV outside the range is not clamped at load";
    // The table does not offer 1280x720 here, so there is nothing to narrow by. The rate and
    // bit-rate lists then contain just the stored value.
    const PelcoGroupShown unknownSize = PelcoLoadGroup(standard, u"h264", u"h264", u"1280x720", u"25.0", u"2048", u"");
    EXPECT_EQ(unknownSize.size, u"1280x720");
    EXPECT_EQ(unknownSize.rates, (Texts{u"25.0"}));
    EXPECT_EQ(unknownSize.bitRates, (Texts{u"2048"}));
    const PelcoGroupShown noSize = PelcoLoadGroup(standard, u"jpeg-h264", u"jpeg", u"", u"", u"", u"");
    EXPECT_EQ(noSize.size, u"640x480") << "nothing stored: the first size with its rates";
    EXPECT_EQ(noSize.rate, u"1.0");
    // A codec the model lacks gives no sizes at all, so the fallback to a first size has nothing
    // to pick from.
    EXPECT_TRUE(PelcoLoadGroup(ixe30, u"mpeg4", u"mpeg4", u"", u"", u"", u"").sizes.empty());
}

TEST(VideoPageRulesETest, PelcoChoicesNarrowEachOtherAndTheGovFollows)
{
    const PelcoCapabilityTable standard = BuildPelcoCapabilityTable(PelcoTableKind::Default);
    PelcoGroupShown mpeg4 = PelcoLoadGroup(standard, u"mpeg4-h264", u"mpeg4", u"640x512", u"5.0", u"512", u"30");
    EXPECT_EQ(mpeg4.sizes, (Texts{u"640x512", u"704x576"}));
    // The choice is put into the group first and the rebuild is called after it, because the
    // rebuild reads the new size from there. PelcoRebuildRates then carries on to the bit rates
    // and the GOV range.
    mpeg4.size = u"704x576";
    PelcoRebuildRates(standard, u"mpeg4-h264", u"mpeg4", mpeg4);
    EXPECT_EQ(mpeg4.rates, (Texts{u"1.0", u"2.5"}));
    // A rate that is no longer offered falls back to the first in the list, unlike at load, where
    // an unknown stored value stays. The bit rate follows the same rule, and 512 survives only
    // because the new list still contains it.
    EXPECT_EQ(mpeg4.rate, u"1.0") << "5 fps is not offered at this size";
    EXPECT_EQ(mpeg4.bitRates, (Texts{u"1024", u"768", u"512", u"256"}));
    EXPECT_EQ(mpeg4.bitRate, u"512") << "kept while offered";
    EXPECT_EQ(std::pair(mpeg4.govMin, mpeg4.govMax), std::pair(4, 72));
    EXPECT_EQ(PelcoTickFrequency(mpeg4.govMin, mpeg4.govMax), 8);
    // The GOV is held twice, as a number for the position and as text, and the two have to agree
    // after each rebuild.
    EXPECT_EQ(std::pair(mpeg4.govPosition, mpeg4.gov), std::pair(30, CString(u"30")));

    const PelcoCapabilityTable ixe20 = BuildPelcoCapabilityTable(PelcoTableKind::IXE20DN);
    PelcoGroupShown h264 = PelcoLoadGroup(ixe20, u"h264", u"h264", u"1600x1200", u"20.0", u"5120", u"90");
    EXPECT_EQ(std::pair(h264.govMin, h264.govMax), std::pair(4, 96));
    // The smaller offer at this size affects every level: 20.0 is gone because the list ends at
    // 15.0, 5120 becomes 4096, and the GOV range shrinks from 4 to 96 down to 4 to 36.
    h264.size = u"1920x1080";
    PelcoRebuildRates(ixe20, u"h264", u"h264", h264);
    EXPECT_EQ(h264.rates.size(), 13u);
    EXPECT_EQ(h264.rates.back(), u"15.0");
    EXPECT_EQ(h264.rate, u"1.0");
    EXPECT_EQ(h264.bitRates, (Texts{u"4096", u"3072", u"2048", u"1536"}));
    EXPECT_EQ(h264.bitRate, u"4096") << "5120 is not offered at this size";
    EXPECT_EQ(std::pair(h264.govMin, h264.govMax), std::pair(4, 36));
    // A GOV outside the new range goes to the lower end, even when it was above the upper one: 90
    // becomes 4, not 36.
    EXPECT_EQ(std::pair(h264.govPosition, h264.gov), std::pair(4, CString(u"4"))) << "90 is outside 4~36";
    // A new rate enters the chain one step later than a new size. The list of rates stays as it
    // is, and the bit rates and the GOV range are worked out again.
    h264.rate = u"8.0";
    PelcoRebuildBitRates(ixe20, u"h264", u"h264", h264);
    EXPECT_EQ(h264.bitRate, u"4096");
    EXPECT_EQ(std::pair(h264.govMin, h264.govMax), std::pair(4, 36));
    h264.rate = u"15.0";
    // Only the text is set here and the position still holds 4, so the rebuild has to derive the
    // position from the text. The 60 fits the 4 to 72 offered at 15.0; in the 4 to 36 of the
    // previous rate it would have been reset.
    h264.gov = u"60";
    PelcoRebuildGovRange(ixe20, u"h264", u"h264", h264);
    EXPECT_EQ(std::pair(h264.govMin, h264.govMax), std::pair(4, 72));
    EXPECT_EQ(h264.govPosition, 60) << "inside the range: kept";

    const PelcoCapabilityTable ixe30 = BuildPelcoCapabilityTable(PelcoTableKind::IXE30DN);
    PelcoGroupShown wide = PelcoLoadGroup(ixe30, u"h264", u"h264", u"1920x1080", u"5.0", u"2048", u"24");
    wide.size = u"2048x1536";
    PelcoRebuildRates(ixe30, u"h264", u"h264", wide);
    EXPECT_EQ(wide.rates, (Texts{u"1.0", u"2.0", u"2.5", u"3.0"}));
    EXPECT_EQ(wide.rate, u"1.0");
    EXPECT_EQ(std::pair(wide.govMin, wide.govMax), std::pair(4, 8));
    EXPECT_EQ(wide.gov, u"4");
    // A narrow range gives a tick frequency of 0, so callers have to expect that value and must
    // not divide by it.
    EXPECT_EQ(PelcoTickFrequency(4, 8), 0);

    PelcoGroupShown missing = PelcoLoadGroup(standard, u"h264", u"h264", u"704x576", u"25.0", u"2048", u"");
    // This sets a rate that the list for 704x576 does not contain. The bit rates are emptied, so
    // those of the previous rate, 25.0, do not stay on offer beside it.
    missing.rate = u"30.0";
    PelcoRebuildBitRates(standard, u"h264", u"h264", missing);
    EXPECT_TRUE(missing.bitRates.empty()) << "a rate the size lacks offers no bit rate";
}

TEST(VideoPageRulesETest, PelcoQosIsDigitsFromOneTo255)
{
    // The last text is all digits but too large for a 32-bit int; it must be refused and not
    // wrapped into a value that happens to be legal. The leading blank and the minus sign fail
    // because only digits count.
    for (const char16_t* bad : {u"0", u"256", u"12a", u"", u" 5", u"-1", u"99999999999999"})
        EXPECT_FALSE(PelcoQosLegal(bad)) << CString(bad).ToUtf8();
    for (const char16_t* good : {u"1", u"255", u"30"})
        EXPECT_TRUE(PelcoQosLegal(good)) << CString(good).ToUtf8();
}

// The groups are filled by position and do not share one order: the GOV of 30 is third for MPEG-4
// and fifth for H.264. Reordering the text members of a record would still compile here but put
// values in the wrong fields.
wq::CEleChannelPelco_video_setting PelcoStoredVideo()
{
    wq::CEleChannelPelco_video_setting video;
    video.mjpeg_setting = {u"640", u"480", u"6144", u"30"};
    video.mpeg4_setting = {u"704", u"576", u"30", u"1024", u"25", u"10", u"simple", u"2"};
    video.h264_setting = {u"704", u"576", u"2048", u"25", u"30", u"CBR", u"IP", u"Main", u"20"};
    return video;
}

// Matches PelcoStoredVideo value for value, except that the rates have the list spelling, "30.0"
// for a stored "30". A save that compared them as text would see a change that nobody made. Fields
// a codec does not show stay empty.
PelcoVideoShown PelcoShownAsStored()
{
    PelcoVideoShown shown;
    shown.jpeg = {u"640x480", u"30.0", u"6144", u"", u"", u"", u"", u""};
    shown.mpeg4 = {u"704x576", u"25.0", u"1024", u"30", u"10", u"", u"", u""};
    shown.h264 = {u"704x576", u"25.0", u"2048", u"30", u"20", u"CBR", u"IP", u"Main"};
    return shown;
}

TEST(VideoPageRulesETest, PelcoSaveWritesTheLoadedFormatsGroupsWhenOneValueDiffers)
{
    // The functions are held in std::function so that check can be left null. The loop at the end
    // treats a null check as a row that must not write.
    struct Case {
        const char* name;
        const char16_t* format;
        std::function<void(PelcoVideoShown&)> edit;
        bool writes;
        std::function<void(const wq::CEleChannelPelco_video_setting&)> check;
    };
    const Case cases[] = {
        {"nothing changed (a rate in its list spelling is the stored one)", u"jpeg-mpeg4", [](PelcoVideoShown&) {},
         false, nullptr},
        {"the MPEG-4 Qos of a pair writes both groups", u"jpeg-mpeg4", [](PelcoVideoShown& s) { s.mpeg4.qos = u"40"; },
         true,
         [](const wq::CEleChannelPelco_video_setting& v) {
             EXPECT_EQ(v.mpeg4_setting.qos, u"40");
             // The Qos of MPEG-4 is the only edit, but one difference writes all the groups of the
             // format. The JPEG rate therefore changes its spelling from "30" to "30.0" although
             // its value is the same.
             EXPECT_EQ(v.mjpeg_setting.fps, u"30.0") << "written as shown";
             // The shown MPEG-4 group has no profile, and the empty text must not replace the
             // stored one.
             EXPECT_EQ(v.mpeg4_setting.profile, u"simple") << "left alone";
             EXPECT_EQ(v.h264_setting.qos, u"20");
         }},
        {"a group the format does not use is neither compared nor written", u"jpeg",
         [](PelcoVideoShown& s) { s.h264.qos = u"99"; }, false, nullptr},
        {"a size is split at its x", u"h264", [](PelcoVideoShown& s) { s.h264.size = u"1920x1080"; }, true,
         [](const wq::CEleChannelPelco_video_setting& v) {
             EXPECT_EQ(v.h264_setting.width, u"1920");
             EXPECT_EQ(v.h264_setting.height, u"1080");
             EXPECT_EQ(v.h264_setting.i_frame_interval, u"30");
         }},
        {"a list showing nothing keeps the stored value", u"h264",
         [](PelcoVideoShown& s) {
             // Two lists are emptied and the bit rate really changes, so the save does write. This
             // shows that empty texts are skipped during a write and not only during the
             // comparison.
             s.h264.size.Empty();
             s.h264.profile.Empty();
             s.h264.bitrate = u"1024";
         },
         true,
         [](const wq::CEleChannelPelco_video_setting& v) {
             EXPECT_EQ(v.h264_setting.width, u"704");
             EXPECT_EQ(v.h264_setting.profile, u"Main");
             EXPECT_EQ(v.h264_setting.bitrate, u"1024");
         }},
        {"an unknown format writes nothing and is no change", u"h265",
         [](PelcoVideoShown& s) { s.h264.qos = u"99"; }, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides are built anew for each row, since the edit alters the shown state and the
        // save alters the record.
        wq::CEleChannelPelco_video_setting video = PelcoStoredVideo();
        PelcoVideoShown shown = PelcoShownAsStored();
        c.edit(shown);
        EXPECT_EQ(WritePelcoVideo(c.format, shown, video), c.writes);
        // Rows without a check expect nothing to be written. The H.264 Qos has to be still 20,
        // even in the rows where the shown one was set to 99.
        if (c.check)
            c.check(video);
        else
            EXPECT_EQ(video.h264_setting.qos, u"20");
    }
}

} // namespace
} // namespace pelion::settings::video

namespace pelion::settings::video {
namespace {

TEST(VideoPageRulesETest, SamsungRangesStepFromLowToHigh)
{
    // The high end is included when the step lands on it: 1 to 10 by 3 ends with 10, while 2 to 8
    // by 4 stops at 6 because 10 would pass the end. A step of 0 counts as 1. Equal ends such as
    // 5~5 list nothing, unlike PanasonicRangeRates, which gives one item.
    const std::tuple<const char16_t*, int, Texts> cases[] = {
        {u"1~10", 3, {u"1", u"4", u"7", u"10"}}, {u"1~5", 0, {u"1", u"2", u"3", u"4", u"5"}},
        {u"2~8", 4, {u"2", u"6"}},              {u"5~5", 1, {}},
        {u"9~1", 1, {}},                        {u"", 1, {}},
        {u"abc", 1, {}},
    };
    for (const auto& [range, step, items] : cases)
        EXPECT_EQ(SamsungRangeItems(range, step), items) << CString(range).ToUtf8() << " step " << step;
}

TEST(VideoPageRulesETest, SamsungM300Mpeg4RatesFollowTheJpegRateAndResolution)
{
    // When refill is false the list on the page stays as it is, so the empty items must not be
    // taken as an instruction to clear it. When choosable is false there is an entry to show but
    // none to choose.
    struct Case {
        const char16_t* jpegFps;
        int resolution;
        bool refill;
        Texts items;
        bool choosable;
    };
    // The JPEG rate and the resolution index together select the list: 6 at index 0 gives 12, 6, 3
    // and 1, and 10 at index 1 starts from 19. The indexes -1 and 3 lie outside the known
    // resolutions and cause no refill. "Auto" leaves a single fixed entry.
    const Case cases[] = {
        {u"Auto", 1, true, {u"Auto"}, false},         {u"19", 0, true, {u"3", u"1"}, true},
        {u"12", 2, true, {u"3", u"1"}, true},         {u"6", 0, true, {u"12", u"6", u"3", u"1"}, true},
        {u"10", 1, true, {u"19", u"10", u"3", u"1"}, true}, {u"13", 2, true, {u"25", u"13", u"3", u"1"}, true},
        {u"10", -1, false, {}, true},                 {u"10", 3, false, {}, true},
    };
    for (const Case& c : cases) {
        const SamsungMpeg4Rates rates = SamsungM300Mpeg4Rates(c.jpegFps, c.resolution);
        EXPECT_EQ(rates.refill, c.refill) << CString(c.jpegFps).ToUtf8() << " at " << c.resolution;
        EXPECT_EQ(rates.items, c.items) << CString(c.jpegFps).ToUtf8() << " at " << c.resolution;
        EXPECT_EQ(rates.choosable, c.choosable) << CString(c.jpegFps).ToUtf8();
    }
    EXPECT_EQ(SamsungM300RateList(u"1600x1200"), 1);
    // A size without a list of its own gives -1, an index that makes SamsungM300Mpeg4Rates leave
    // the list alone.
    EXPECT_EQ(SamsungM300RateList(u"640x480"), -1);
}

TEST(VideoPageRulesETest, SamsungQualitySliceIsBoundedByTheMatrix)
{
    // The twelve entries are four rows of three qualities. The row is the resolution times the
    // number of rates plus the rate: resolution 1, rate 1 and two rates give row 3, which starts
    // at index 9 with "j".
    const Texts matrix = {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j", u"k", u"l"};
    using Slice = std::optional<Texts>;
    EXPECT_EQ(SamsungQualitySlice(matrix, 3, false, 1, 1, 2, u""), Slice(Texts{u"j", u"k", u"l"}));
    EXPECT_EQ(SamsungQualitySlice(matrix, 3, false, 0, 1, 2, u""), Slice(Texts{u"d", u"e", u"f"}));
    // Resolution 2 gives row 4, which would start at index 12, one past the last entry. The result
    // is no slice, not a shortened one.
    EXPECT_EQ(SamsungQualitySlice(matrix, 3, false, 2, 0, 2, u""), std::nullopt) << "past the end";
    EXPECT_EQ(SamsungQualitySlice(matrix, 3, false, -1, 0, 2, u""), std::nullopt) << "no resolution chosen";
    EXPECT_EQ(SamsungQualitySlice(matrix, 0, false, 0, 0, 2, u""), std::nullopt) << "no qualities";
    // With the flag set, the row comes from the rate text and the two indexes are ignored, which
    // is why -1 does no harm here. "Auto" is row 0, "19" row 1 and "3" row 3.
    EXPECT_EQ(SamsungQualitySlice(matrix, 3, true, -1, -1, 0, u"19"), Slice(Texts{u"d", u"e", u"f"}));
    EXPECT_EQ(SamsungQualitySlice(matrix, 3, true, -1, -1, 0, u"3"), Slice(Texts{u"j", u"k", u"l"}));
    EXPECT_EQ(SamsungQualitySlice(matrix, 3, true, -1, -1, 0, u"1"), std::nullopt) << "row 4 lies past the end";
    EXPECT_EQ(SamsungQualitySlice(matrix, 3, true, -1, -1, 0, u"Auto"), Slice(Texts{u"a", u"b", u"c"}));
    // An empty matrix has no row 0 either, so even the first position gives no slice.
    EXPECT_EQ(SamsungQualitySlice({}, 2, false, 0, 0, 1, u""), std::nullopt);
}

TEST(VideoPageRulesETest, SamsungSaveWritesBothStreamsWhenOneValueDiffersAndNeverTheVideoSystem)
{
    wq::CEleChannelSamsung_video_setting stored;
    stored.video_system = u"NTSC";
    stored.bandwidth = u"Unlimited";
    stored.mjpeg_setting = {u"640x480", u"15", u"3"};
    stored.mpeg4_setting.resolution = u"640x480";
    stored.mpeg4_setting.fps = u"15";
    stored.mpeg4_setting.quality = u"3";
    stored.mpeg4_setting.compression = u"4";
    SamsungVideoShown same{u"NTSC", u"Unlimited", u"640x480", u"3", u"15", u"640x480", u"3", u"15", u"4", u"", u"", u""};

    // The save works on a copy, and the copy is renewed from stored before the later cases so that
    // one case's writes do not leak into the next.
    wq::CEleChannelSamsung_video_setting video = stored;
    EXPECT_FALSE(WriteSamsungVideo(same, video)) << "nothing differs (an empty list keeps its value)";

    SamsungVideoShown quality = same;
    quality.mpeg4Quality = u"1";
    EXPECT_TRUE(WriteSamsungVideo(quality, video));
    EXPECT_EQ(video.mpeg4_setting.quality, u"1");
    EXPECT_EQ(video.mjpeg_setting.resolution, u"640x480");

    video = stored;
    SamsungVideoShown system = same;
    system.videoSystem = u"PAL";
    // The return value reports the difference although video_system keeps NTSC. A caller cannot
    // learn the newly chosen system from the record and has to take it from the shown state.
    EXPECT_TRUE(WriteSamsungVideo(system, video)) << "another video system writes the streams";
    EXPECT_EQ(video.video_system, u"NTSC") << "but not itself";

    video = stored;
    SamsungVideoShown noQuality = same;
    noQuality.mpeg4Quality.Empty();
    // The emptied quality alone would be no change. The new JPEG rate triggers the write, in which
    // the empty text has to be skipped.
    noQuality.jpegFps = u"5";
    EXPECT_TRUE(WriteSamsungVideo(noQuality, video));
    EXPECT_EQ(video.mpeg4_setting.quality, u"3") << "no selection keeps the stored quality";
    EXPECT_EQ(video.mjpeg_setting.fps, u"5");
}

} // namespace
} // namespace pelion::settings::video

namespace pelion::settings::video {
namespace {

TEST(VideoPageRulesETest, PanasonicRatesAndBitRatesFollowTheResolutionsEntry)
{
    // Both ends are included, and equal ends give exactly one rate.
    EXPECT_EQ(PanasonicRangeRates(u"1~4"), (Texts{u"1", u"2", u"3", u"4"}));
    EXPECT_EQ(PanasonicRangeRates(u"5~5"), (Texts{u"5"}));
    for (const char16_t* bad : {u"9~1", u"", u"15", u"~15", u"1~"})
        EXPECT_TRUE(PanasonicRangeRates(bad).empty()) << CString(bad).ToUtf8();
    // The range is valid but would ask for two billion texts. The same limit applies to
    // SamsungRangeItems below.
    EXPECT_EQ(PanasonicRangeRates(u"1~2000000000").size(), static_cast<size_t>(kRangeItemLimit))
        << "the camera's text does not decide how much is built";
    EXPECT_EQ(SamsungRangeItems(u"0~2000000000", 1).size(), static_cast<size_t>(kRangeItemLimit));

    // The four lists run in parallel, one entry per resolution. Index 1 takes 1~15, 64/128 and
    // 128/256, which gives 15 rates and two bit rates on each side.
    const Texts resolutions = {u"640x480", u"320x240"};
    const Texts ranges = {u"1~30", u"1~15"};
    const Texts minimums = {u"64/128/256", u"64/128"};
    const Texts maximums = {u"256/512/1024", u"128/256"};
    const auto second = PanasonicChoicesAt(resolutions, ranges, minimums, maximums, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->rates.size(), 15u);
    EXPECT_EQ(second->minimums, (Texts{u"64", u"128"}));
    EXPECT_EQ(second->maximums, (Texts{u"128", u"256"}));
    // Index 0 exists in all four lists, but there are two resolutions and only one range. Lists of
    // unequal length are refused as a whole, because their entries can no longer be matched up
    // reliably.
    EXPECT_FALSE(PanasonicChoicesAt(resolutions, {u"1~30"}, minimums, maximums, 0)) << "lists that do not line up";
    EXPECT_FALSE(PanasonicChoicesAt(resolutions, ranges, minimums, maximums, 2)) << "a resolution the profile lacks";
    EXPECT_FALSE(PanasonicChoicesAt(resolutions, ranges, minimums, maximums, -1));
    EXPECT_FALSE(PanasonicChoicesAt({}, {}, {}, {}, 0));

    // The result is the new maximum, or an empty text when the maximum can stay. A minimum of 512
    // over a maximum of 256 moves it to 512; an equal or a missing minimum changes nothing.
    EXPECT_EQ(PanasonicBitRateFollow(u"512", u"256"), u"512") << "the maximum follows a minimum raised above it";
    EXPECT_EQ(PanasonicBitRateFollow(u"128", u"256"), u"");
    EXPECT_EQ(PanasonicBitRateFollow(u"256", u"256"), u"");
    EXPECT_EQ(PanasonicBitRateFollow(u"", u"256"), u"");
}

TEST(VideoPageRulesETest, PanasonicSaveWritesBothStreamsWhenOneValueDiffers)
{
    wq::CEleChannelPanasonic_video_setting stored;
    stored.mjpeg_setting = {u"640", u"480", u"Fine"};
    stored.mpeg4_setting = {u"320", u"240", u"256", u"128", u"25", u"UDP"};
    // The order of the values differs from the record's: the record lists 256 before 128 and the
    // transport last, while the shown state has the transport first and 128 before 256.
    const PanasonicVideoShown same{u"640x480", u"Fine", u"320x240", u"UDP", u"25", u"128", u"256"};
    wq::CEleChannelPanasonic_video_setting video = stored;
    EXPECT_FALSE(WritePanasonicVideo(same, video));

    PanasonicVideoShown rate = same;
    rate.fps = u"10";
    // The emptied JPEG size travels with a real change of the rate, so both streams are written
    // and the stored 640 must survive that write.
    rate.jpegResolution.Empty();
    EXPECT_TRUE(WritePanasonicVideo(rate, video));
    EXPECT_EQ(video.mpeg4_setting.fps, u"10");
    EXPECT_EQ(video.mjpeg_setting.width, u"640") << "a list with nothing shown keeps the stored size";

    video = stored;
    PanasonicVideoShown size = same;
    // A size is one text on the page but two fields in the record, so both width and height have
    // to follow.
    size.mpeg4Resolution = u"640x480";
    EXPECT_TRUE(WritePanasonicVideo(size, video));
    EXPECT_EQ(video.mpeg4_setting.width, u"640");
    EXPECT_EQ(video.mpeg4_setting.height, u"480");
}

} // namespace
} // namespace pelion::settings::video

namespace pelion::settings::video {
namespace {

TEST(VideoPageRulesETest, HaldenProfileListsAndBitRateBoundsHaveSafeDefaults)
{
    const HaldenBitRates none = HaldenBitRateBounds(u"");
    EXPECT_EQ(std::pair(none.minimum, none.maximum), std::pair(kHaldenBitRateMin, kHaldenBitRateMax))
        << "bounds before any profile";
    const HaldenBitRates profile = HaldenBitRateBounds(u"128~4000");
    EXPECT_EQ(std::pair(profile.minimum, profile.maximum), std::pair(128, 4000));
    // With the ends reversed, the 128 is not accepted as the maximum and the default upper bound
    // is used, so the page does not work with a maximum below its minimum.
    const HaldenBitRates backwards = HaldenBitRateBounds(u"4000~128");
    EXPECT_EQ(backwards.maximum, kHaldenBitRateMax);

    // Commas separate the items and slashes the entries inside one. The ranges must come as a
    // single item, so a comma between them gives an empty list and not half of one.
    EXPECT_EQ(HaldenFrameRanges(u"1~15/1~30"), (Texts{u"1~15", u"1~30"}));
    EXPECT_TRUE(HaldenFrameRanges(u"1~15,1~30").empty()) << "not exactly one item";
    // Three comma-separated items give three lists, each split again at its slashes. With two
    // items nothing is assigned, since it would be unclear which list is missing.
    const auto lists = HaldenResolutions(u"1280x720/640x480,640x480,320x240");
    EXPECT_EQ(lists[0], (Texts{u"1280x720", u"640x480"}));
    EXPECT_EQ(lists[2], (Texts{u"320x240"}));
    EXPECT_TRUE(HaldenResolutions(u"1280x720,640x480")[0].empty()) << "not exactly three items";

    // The bit rate counts only when the codec is H.264 and the mode is CBR at the same time;
    // either one alone is not enough.
    EXPECT_TRUE(HaldenUsesBitRate(u"h264", u"CBR"));
    EXPECT_FALSE(HaldenUsesBitRate(u"H264", u"vbr"));
    EXPECT_FALSE(HaldenUsesBitRate(u"mjpeg", u"CBR"));
}

TEST(VideoPageRulesETest, HaldenStreamWritesEveryFieldWhenOneDiffersAndBothCodecsRecords)
{
    wq::CEleChannelHalden_video_setting stored;
    stored.enabled = u"Y";
    stored.width = u"640";
    stored.height = u"480";
    stored.video_codecs = u"h264";
    stored.record_codec = u"h264";
    stored.mjpeg = {u"30", u"15", u"3"};
    stored.h264 = {u"30", u"15", u"CBR", u"3", u"2000"};
    HaldenStreamShown same;
    // The shown state holds one rate and one quality, whereas the record has a separate group for
    // each codec.
    same.enabled = u"Y";
    same.codec = u"h264";
    same.size = u"640x480";
    same.gop = u"30";
    same.quality = u"3";
    same.mode = u"CBR";
    same.bitrate = u"2000";
    same.fps = u"15";
    wq::CEleChannelHalden_video_setting video = stored;
    EXPECT_FALSE(WriteHaldenStream(same, video));

    HaldenStreamShown changed = same;
    // The rate and the codec change together. The rate has to reach both codec groups, and the
    // record codec has to follow the new stream codec.
    changed.fps = u"25";
    changed.codec = u"mjpeg";
    changed.quality.Empty();
    EXPECT_TRUE(WriteHaldenStream(changed, video));
    EXPECT_EQ(video.mjpeg.FPS, u"25");
    EXPECT_EQ(video.h264.FPS, u"25") << "the frame rate goes to both records";
    EXPECT_EQ(video.record_codec, u"mjpeg");
    EXPECT_EQ(video.mjpeg.Compression, u"3") << "a list showing nothing keeps its value";

    video = stored;
    HaldenStreamShown off = same;
    off.enabled = u"N";
    // Switching the stream off is a difference like any other and is reported and written even
    // though all the other values match.
    EXPECT_TRUE(WriteHaldenStream(off, video));
    EXPECT_EQ(video.enabled, u"N");
}

} // namespace
} // namespace pelion::settings::video

namespace pelion::settings::video {
namespace {

TEST(VideoPageRulesETest, TessarStandardsQuadListsAndBitRates)
{
    EXPECT_EQ(TessarStandard(u"pal"), 1);
    EXPECT_EQ(TessarStandard(u"SECAM"), -1);
    // Each standard has two lists, MUX before QUAD: NTSC uses 0 and 1, PAL 2 and 3. An unknown
    // mode or an empty second text gives -1, which must not be used as an index.
    const std::tuple<const char16_t*, const char16_t*, int> quads[] = {
        {u"NTSC", u"MUX", 0}, {u"NTSC", u"quad", 1}, {u"PAL", u"MUX", 2}, {u"PAL", u"QUAD", 3},
        {u"VGA", u"QUAD", -1}, {u"PAL", u"", -1}};
    for (const auto& [mode, mux, list] : quads)
        EXPECT_EQ(TessarQuadList(mode, mux), list) << CString(mode).ToUtf8() << " " << CString(mux).ToUtf8();

    // A text with a tilde is a range into which a number is typed, while a text with commas is a
    // list to choose from. The ends of the range are legal, so 6000 passes and 6001 and 63 do not.
    const TessarBitRate typed = TessarBitRateOf(u"64~6000");
    EXPECT_TRUE(typed.typed);
    EXPECT_TRUE(TessarBitRateLegal(typed, u"6000"));
    for (const char16_t* bad : {u"6001", u"63", u"", u"12a"})
        EXPECT_FALSE(TessarBitRateLegal(typed, bad)) << CString(bad).ToUtf8();
    const TessarBitRate listed = TessarBitRateOf(u"512,1024,2048");
    EXPECT_FALSE(listed.typed);
    EXPECT_EQ(listed.items, (Texts{u"512", u"1024", u"2048"}));
    // A default-constructed value has no bounds yet. Testing against them would reject every
    // number, so only the digits are checked and "2k" still fails.
    const TessarBitRate unknown;
    EXPECT_TRUE(unknown.typed) << "before a profile: typed";
    EXPECT_TRUE(TessarBitRateLegal(unknown, u"2000")) << "but checked for digits only, not against 0..0";
    EXPECT_FALSE(TessarBitRateLegal(unknown, u"2k"));
}

TEST(VideoPageRulesETest, TessarSaveWritesThePresentStreamsAndKeepsWhatTheListsCannotShow)
{
    wq::CEleChannelTessar_video_setting stored;
    stored.video_mode = u"NTSC";
    stored.mjpeg_setting = {u"720x480", u"High", u"15"};
    stored.mpeg4_setting = {u"352x240", u"Normal", u"5", u"0", u"2000", u"15", u"30"};
    TessarVideoShown shown;
    shown.videoMode = u"NTSC";
    shown.jpegResolution = u"720x480";
    shown.jpegQuality = u"High";
    shown.jpegFps = u"15";
    shown.mpeg4Resolution = u"352x240";
    shown.mpeg4Quality = u"Normal";
    shown.customizeQuality = u"5";
    shown.mpeg4EnableBitrate = u"0";
    shown.mpeg4Bitrate = u"2000";
    shown.mpeg4Fps = u"15";
    shown.gov = u"30";
    // H.264 gets values that differ from the empty stored group while its flag is not set below.
    // Only a save that respects the flags will ignore them.
    shown.h264Resolution = u"720x480";
    shown.h264EnableBitrate = u"1";
    // These flags say which streams the camera has, and a stream without its flag is neither
    // compared nor written.
    shown.jpeg = shown.mpeg4 = true;
    wq::CEleChannelTessar_video_setting video = stored;
    EXPECT_FALSE(WriteTessarVideo(shown, video)) << "H.264 differs, but the camera has no H.264 stream";

    TessarVideoShown empty = shown;
    empty.videoMode.Empty();
    empty.jpegResolution.Empty();
    empty.mpeg4Fps.Empty();
    EXPECT_FALSE(WriteTessarVideo(empty, video)) << "lists showing nothing keep the stored settings";

    TessarVideoShown changed = shown;
    changed.videoMode = u"PAL";
    // The emptied JPEG size goes along with the new video mode, so the stored 720x480 must survive
    // a save that really writes.
    changed.jpegResolution.Empty();
    EXPECT_TRUE(WriteTessarVideo(changed, video));
    EXPECT_EQ(video.video_mode, u"PAL");
    EXPECT_EQ(video.mjpeg_setting.resolution, u"720x480");
    // Even a save that writes must leave the absent stream alone; the shown 720x480 for H.264 must
    // not appear in the record.
    EXPECT_TRUE(video.h264_setting.resolution.IsEmpty());
}

} // namespace
} // namespace pelion::settings::video
