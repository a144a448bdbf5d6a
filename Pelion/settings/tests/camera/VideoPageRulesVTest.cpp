// The ActiVS and Vivotek video pages' rules without a window: the profile's frame-rate entries,
// the ActiVS capability tables read from a profile and compared against a dump, the recording
// lists a codec allows, the bit-rate controls a mode leaves editable, the frame-rate modes of a
// streaming method; the Vivotek frame rates under the quality-first cap, the intra periods of a
// frame rate, custom values; and what each save writes or keeps.

#include "Pelion/settings/camera/video/VideoPageRulesV.h"
#include "Pelion/settings/tests/camera/VideoCamerasV.h"
#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/channels/CEleChannelActi.h"
#include "TarselKernel/channels/CEleChannelVivotek.h"
#include "TarselKernel/elements/EleXml.h"

#include <gtest/gtest.h>

#include <string>

namespace pelion::settings::video {
namespace {

using Items = std::vector<CString>;

// The separator depends on whether any text has been gathered yet, so an empty list gives "" and
// {5, 3} gives "5,3". Comparing one joined string checks the items, their number and their order
// together.
std::string Joined(const Items& items)
{
    std::string text;
    for (const CString& item : items)
        text += (text.empty() ? "" : ",") + item.ToUtf8();
    return text;
}

// A plain number counts down to 1, slash-separated pieces keep their written order, and a range is
// listed from its upper end. An entry that fits none of these forms, or would give too long a
// list, yields no items at all rather than a partial list.
TEST(VideoPageRulesVTest, ProfileEntriesListCountsPiecesAndRanges)
{
    struct Case {
        const char16_t* entry;
        const char* items;
    };
    for (const Case& c : std::vector<Case>{{u"5", "5,4,3,2,1"},
                                           {u"30/15/5", "30,15,5"},
                                           {u"3~6", "6,5,4,3"},
                                           {u"0", ""},
                                           {u"", ""},
                                           {u"1~2~3", ""},
                                           {u"1~100000", ""}, //< bounded: no list of a hundred thousand
                                           {u"99999999", ""}}) {
        // The rows share this one expectation, so the entry is streamed into the message to tell
        // which row failed.
        EXPECT_EQ(Joined(ProfileRateItems(c.entry)), c.items) << CString(c.entry).ToUtf8();
    }
    // The range rule reads a lone number differently from the rate rule: "5" as a rate counts down
    // from 5, while "7" here is not expanded.
    EXPECT_EQ(Joined(ProfileRangeItems(u"1~5")), "5,4,3,2,1");
    EXPECT_EQ(Joined(ProfileRangeItems(u"7")), "0") << "a quality without a range lists the single item 0";
}

/** The ActiVS tables as LoadProfile fills them, from the test camera's profile. */
ActiTables ActiTablesOfProfile()
{
    wq::CXMLParser parser;
    // An XML document needs a single root and a declaration for each prefix in use. The wrapping
    // element supplies both for the profile fragment.
    const CString document = CString(u"<wq:p xmlns:wq='urn:t'>") + CString(test::kActiVideoProfile) + u"</wq:p>";
    // The function returns a value, and the ASSERT macros only work in functions returning void,
    // so a parse failure is reported here without stopping.
    EXPECT_TRUE(parser.LoadXML(document));
    ActiTables tables;
    // The position in this array is the first index of tables.single. The order must stay the same
    // as the names used for the dump, where 0 prints as jpeg although the element is called
    // mjpeg_setting.
    const WCHAR* streams[] = {u"wq:mjpeg_setting", u"wq:mpeg4_setting", u"wq:h264_setting"};
    const WCHAR* systems[] = {u"NTSC", u"PAL"};
    const WCHAR* modes[] = {u"constant", u"variable"};
    // The setting elements sit two levels below the wrapping root, hence one walk inside the
    // other.
    wq::ele::ForEachChildElement(parser.GetRoot(), [&](const CComPtr<IXMLDOMNode>& video) {
        wq::ele::ForEachChildElement(video, [&](const CComPtr<IXMLDOMNode>& tag) {
            const CString name = wq::ele::NodeName(tag);
            // One setting element fills four tables, two systems by two modes. For NTSC and
            // constant the attributes read are resolution_NTSC and fps_NTSC_constant. The
            // resolution attribute carries no mode, so both modes of a system get the same sizes.
            for (int s = 0; s < 3; ++s)
                if (name == streams[s])
                    for (int v = 0; v < 2; ++v)
                        for (int m = 0; m < 2; ++m)
                            tables.single[s][v][m].Fill(
                                wq::ele::Attr(tag, CString(u"resolution_") + systems[v]),
                                wq::ele::Attr(tag, CString(u"fps_") + systems[v] + u"_" + modes[m]));
            // The pair elements have jpeg as their first half, so the index only tells the second
            // codec: 0 for mpeg4, 1 for h264.
            for (int d = 0; d < 2; ++d) {
                const CString second = d == 0 ? u"mpeg4" : u"h264";
                // The name compared is, for example, wq:jpeg-h264_setting. Single-codec elements
                // never match it and fall through.
                if (name != u"wq:jpeg-" + second + u"_setting")
                    continue;
                for (int v = 0; v < 2; ++v) {
                    const CString at = systems[v];
                    // Pairs read only the constant rates, which is why the dual tables have no
                    // mode index. For PAL with h264 the rates come from fps_PAL_constant_jpeg and
                    // fps_PAL_constant_h264.
                    tables.dual[d][v].Fill(wq::ele::Attr(tag, u"resolution_" + at + u"_jpeg"),
                                           wq::ele::Attr(tag, u"resolution_" + at + u"_" + second),
                                           wq::ele::Attr(tag, u"fps_" + at + u"_constant_jpeg"),
                                           wq::ele::Attr(tag, u"fps_" + at + u"_constant_" + second));
                }
            }
        });
    });
    return tables;
}

// The dump covers every table in one comparison, so a table filled from the wrong attribute shows
// up even if no lookup below touches it. The lookups then check how names select a table and a
// size selects its entry.
TEST(VideoPageRulesVTest, ActiTablesMatchTheirDumpAndLookUpByCodecSystemAndMode)
{
    const ActiTables tables = ActiTablesOfProfile();
    // The dump: every table, resolutions then entries.
    std::string dump;
    const char* streams[] = {"jpeg", "mpeg4", "h264"};
    for (int s = 0; s < 3; ++s)
        for (int v = 0; v < 2; ++v)
            for (int m = 0; m < 2; ++m) {
                // The index order here is codec, system, mode, the same as in the filling loops.
                // Swapping two of them would print a table under another's label.
                const ResolutionRateTable& t = tables.single[s][v][m];
                dump += std::string(streams[s]) + (v == 0 ? " NTSC " : " PAL ") + (m == 0 ? "C " : "V ") +
                        Joined(t.resolutions) + " | " + Joined(t.rates) + "\n";
            }
    for (int d = 0; d < 2; ++d)
        for (int v = 0; v < 2; ++v) {
            const DualResolutionRateTable& t = tables.dual[d][v];
            dump += std::string(d == 0 ? "jpeg-mpeg4" : "jpeg-h264") + (v == 0 ? " NTSC " : " PAL ") +
                    Joined(t.jpegResolutions) + " | " + Joined(t.jpegRates) + " | " + Joined(t.secondResolutions) +
                    " | " + Joined(t.secondRates) + "\n";
        }
    // Commas separate the entries and the nth entry belongs to the nth size. Slashes and tildes
    // stay inside an entry: "25/12/6,12/6" is two entries, the first for 720x576 and the second
    // for 352x288.
    EXPECT_EQ(dump, "jpeg NTSC C 640x480,320x240,160x120 | 30,15,5\n"
                    "jpeg NTSC V 640x480,320x240,160x120 | 1~30,1~15,1~5\n"
                    "jpeg PAL C 720x576,352x288 | 25,12\n"
                    "jpeg PAL V 720x576,352x288 | 25/12/6,12/6\n"
                    "mpeg4 NTSC C 640x480,320x240,160x120 | 30,15,5\n"
                    "mpeg4 NTSC V 640x480,320x240,160x120 | 30/20/10,15/10/5,5/3/1\n"
                    "mpeg4 PAL C 720x576,352x288 | 25,12\n"
                    "mpeg4 PAL V 720x576,352x288 | 25/12,12/6\n"
                    "h264 NTSC C 1280x720,640x480 | 30,30\n"
                    "h264 NTSC V 1280x720,640x480 | 1~30,1~30\n"
                    "h264 PAL C 1280x720,720x576 | 25,25\n"
                    "h264 PAL V 1280x720,720x576 | 1~25,1~25\n"
                    "jpeg-mpeg4 NTSC 320x240,160x120 | 5,3 | 640x480,320x240 | 15,10\n"
                    "jpeg-mpeg4 PAL 352x288 | 5 | 720x576 | 12\n"
                    "jpeg-h264 NTSC 320x240 | 5 | 1280x720,640x480 | 15,30\n"
                    "jpeg-h264 PAL 352x288 | 5 | 1280x720 | 12\n");

    struct Case {
        const char16_t *codec, *system, *mode, *resolution;
        const char* rates; //< null: not found
    };
    for (const Case& c : std::vector<Case>{
             {u"mpeg4", u"NTSC", u"Variable", u"160x120", "5,3,1"}, //< the third entry of the variable list
             {u"MPEG4", u"ntsc", u"variable", u"160X120", "5,3,1"}, //< any case
             {u"mpeg4", u"NTSC", u"Constant", u"160x120", "5,4,3,2,1"},
             {u"jpeg", u"PAL", u"anything", u"720x576", "25,12,6"}, //< any other mode is variable
             {u"jpeg", u"NTSC", u"Variable", u"320x240", "15,14,13,12,11,10,9,8,7,6,5,4,3,2,1"},
             {u"h264", u"PAL", u"Constant", u"640x480", nullptr},   //< not listed for PAL
             {u"jpeg-h264", u"NTSC", u"Constant", u"320x240", nullptr}, //< a pair has no single table
             {u"jpeg", u"SECAM", u"Constant", u"640x480", nullptr}}) {
        // A missing table and a table without the size both end as an empty entry. The SECAM row
        // has no table to ask, while the h264 PAL row has one that lists only 1280x720 and
        // 720x576.
        const ResolutionRateTable* table = tables.Single(c.codec, c.system, c.mode);
        const std::optional<CString> entry = table != nullptr ? table->Lookup(c.resolution) : std::nullopt;
        EXPECT_EQ(entry.has_value(), c.rates != nullptr) << CString(c.codec).ToUtf8() << " " << CString(c.resolution).ToUtf8();
        // The expectation above does not stop the test on a mismatch, so the entry is checked
        // again before it is dereferenced.
        if (entry && c.rates != nullptr) {
            // The raw entry is expanded before comparing. For mpeg4, NTSC and constant, 160x120 is
            // the third size, its entry is "5", and that becomes 5,4,3,2,1.
            EXPECT_EQ(Joined(ProfileRateItems(*entry)), c.rates);
        }
    }
    const DualResolutionRateTable* pal = tables.Dual(u"jpeg-h264", u"PAL");
    // The lookups below go through this pointer, so a null must end the test here.
    ASSERT_NE(pal, nullptr);
    // The codec argument, in any letter case, picks which half of the pair is searched. Each half
    // has its own sizes and rates, so 352x288 gives 5 under JPEG and nothing under h264.
    EXPECT_EQ(pal->Lookup(u"352x288", u"JPEG"), CString(u"5"));
    EXPECT_EQ(pal->Lookup(u"1280x720", u"h264"), CString(u"12"));
    EXPECT_FALSE(pal->Lookup(u"352x288", u"h264")) << "the second pair does not list the JPEG size";
    EXPECT_EQ(tables.Dual(u"mpeg4-h264", u"PAL"), nullptr);
}

// Sizes and rates are matched by position only, so lists of different length decide what a lookup
// may return.
TEST(VideoPageRulesVTest, TablesWithMissingOrUnevenEntriesFindNothing)
{
    ResolutionRateTable single;
    // Three sizes meet two rates. The single table still answers for positions that have an entry:
    // 320x240 is second and gets 15.
    single.Fill(u"640x480,320x240,160x120", u"30,15");
    EXPECT_EQ(single.Lookup(u"320x240"), CString(u"15"));
    EXPECT_FALSE(single.Lookup(u"160x120")) << "no entry at its position";
    single.Clear();
    EXPECT_FALSE(single.Lookup(u"640x480"));
    DualResolutionRateTable dual;
    // The pair table is stricter: its JPEG half has two sizes and one rate, so even 320x240, whose
    // position does have a rate, finds nothing. The second half is judged separately and still
    // answers.
    dual.Fill(u"320x240,160x120", u"640x480", u"5", u"15");
    EXPECT_FALSE(dual.Lookup(u"320x240", u"jpeg")) << "the JPEG pair differs in length";
    EXPECT_EQ(dual.Lookup(u"640x480", u"mpeg4"), CString(u"15"));
}

// ActiRecordingList gives the recording codecs for a video codec, and ActiProposeRecording gives
// the items, the selection and the enabled state after a new choice. An unknown codec yields an
// empty optional from both.
TEST(VideoPageRulesVTest, ActiRecordingListsFollowTheCodec)
{
    EXPECT_EQ(Joined(*ActiRecordingList(u"h264")), "jpeg,mpeg4,h264,jpeg-mpeg4,jpeg-h264");
    EXPECT_EQ(Joined(*ActiRecordingList(u"JPEG-MPEG4")), "jpeg,mpeg4");
    EXPECT_EQ(Joined(*ActiRecordingList(u"jpeg-h264")), "jpeg,h264");
    EXPECT_FALSE(ActiRecordingList(u"mpeg4-h264"));
    struct Case {
        const char16_t *video, *loaded;
        const char* items;
        const char16_t* selected;
        bool enabled;
    };
    for (const Case& c : std::vector<Case>{{u"mpeg4", u"h264", "mpeg4", u"mpeg4", false},
                                           {u"jpeg-mpeg4", u"h264", "jpeg,mpeg4", u"jpeg", true},
                                           {u"jpeg-mpeg4", u"MPEG4", "jpeg,mpeg4", u"mpeg4", true},
                                           {u"jpeg-h264", u"h264", "jpeg,h264", u"h264", true}}) {
        // The loaded recording codec stays selected if the new pair contains it, in any letter
        // case; otherwise the first half is taken. From h264 to jpeg-mpeg4 the selection becomes
        // jpeg, from MPEG4 it is mpeg4. A single codec leaves one item and a disabled list.
        const auto proposal = ActiProposeRecording(c.video, c.loaded);
        ASSERT_TRUE(proposal) << CString(c.video).ToUtf8();
        EXPECT_EQ(Joined(proposal->items), c.items);
        EXPECT_EQ(proposal->selected, CString(c.selected)) << CString(c.video).ToUtf8() << " from " << CString(c.loaded).ToUtf8();
        EXPECT_EQ(proposal->enabled, c.enabled);
    }
    EXPECT_FALSE(ActiProposeRecording(u"mjpeg", u"jpeg"));
}

TEST(VideoPageRulesVTest, ActiBitRateModesDecideWhichListsAreEditable)
{
    using S = std::optional<bool>;
    struct Case {
        const char16_t *mode, *maximum;
        bool allowed;
        S quality, maximumOn, bitrate;
    };
    // An empty state is a third answer besides on and off: the control stays as it is.
    const S keep = std::nullopt;
    // Variable mode, which an empty mode counts as, turns quality on and the other two off.
    // Constant mode turns quality off and the maximum on, and the bit rate on only if the maximum
    // is unlimited. Where editing is not allowed, each state that would be on becomes "keep",
    // while those that would be off stay off.
    for (const Case& c : std::vector<Case>{
             {u"Variable Bit Rate", u"UNLIMITED", true, true, false, false},
             {u"", u"1M", true, true, false, false},
             {u"Constant Bit Rate", u"1M", true, false, true, false},
             {u"constant bit rate", u"unlimited", true, false, true, true},
             {u"Constant Bit Rate", u"UNLIMITED", false, false, keep, keep},
             {u"Variable Bit Rate", u"1M", false, keep, false, false}}) {
        const BitRateStates states = ActiBitRateStates(c.mode, c.maximum, c.allowed);
        EXPECT_EQ(states.quality, c.quality) << CString(c.mode).ToUtf8() << "/" << CString(c.maximum).ToUtf8();
        EXPECT_EQ(states.maximum, c.maximumOn) << CString(c.mode).ToUtf8() << "/" << CString(c.maximum).ToUtf8();
        EXPECT_EQ(states.bitrate, c.bitrate) << CString(c.mode).ToUtf8() << "/" << CString(c.maximum).ToUtf8();
    }
}

// The first argument counts the streaming methods. With two, the protocol decides the modes; with
// none, only the constant mode is offered; with exactly one, the empty result tells the caller to
// leave its list alone.
TEST(VideoPageRulesVTest, ActiStreamingMethodsGiveTheirFrameRateModes)
{
    EXPECT_EQ(Joined(*ActiFrameRateModes(2, u"tcp")), "Constant,Variable");
    EXPECT_EQ(Joined(*ActiFrameRateModes(2, u"UDP")), "Constant") << "only TCP streams a variable rate";
    EXPECT_EQ(Joined(*ActiFrameRateModes(0, u"")), "Constant");
    EXPECT_FALSE(ActiFrameRateModes(1, u"UDP")) << "one method: the modes stay";
}

// The twenty-two values are the video system, five for JPEG and eight each for MPEG-4 and H.264.
// The codec is not among them.
TEST(VideoPageRulesVTest, ActiSaveWritesAllTwentyTwoOnOneChangeAndKeepsWhatNoListShows)
{
    wq::CEleChannelActi_video_setting video;
    video.video_system = u"NTSC";
    video.video_codecs = u"jpeg";
    video.mjpeg_setting = {u"320x240", u"TCP", u"3", u"10", u"Variable"};
    video.mpeg4_setting = {u"640x480", u"TCP", u"3", u"512K", u"UNLIMITED", u"30", u"Constant", u"Constant Bit Rate"};
    video.h264_setting = {u"1280x720", u"UDP", u"2", u"2M", u"2M", u"30", u"Constant", u"Variable Bit Rate"};
    ActiVideoShown shown;
    shown.videoSystem = u"ntsc";
    // The three streams share one shown type, so JPEG leaves the fields it does not have blank:
    // both bit rates and the bit-rate mode.
    shown.jpeg = {u"320X240", u"tcp", u"3", u"", u"", u"10", u"variable", u""};
    shown.mpeg4 = {u"640x480", u"TCP", u"3", u"512K", u"UNLIMITED", u"30", u"Constant", u"Constant Bit Rate"};
    shown.h264 = {u"1280x720", u"UDP", u"2", u"2M", u"2M", u"30", u"Constant", u"Variable Bit Rate"};
    // The unchanged save runs on a copy, so the changing save below starts from the stored values
    // as first set.
    wq::CEleChannelActi_video_setting kept = video;
    EXPECT_FALSE(WriteActiVideo(shown, kept)) << "the same values in other letter case";
    // The stored spelling proves that nothing was written: the shown value has a capital X.
    EXPECT_EQ(kept.mjpeg_setting.resolution, u"320x240");

    // This is the only real change. The two blanks that follow stand for lists without a selection
    // and must not count as changes or overwrite stored values.
    shown.h264.fps = u"15";
    shown.mpeg4.bitrate = u""; //< a list with no selection
    shown.videoSystem = u"";
    EXPECT_TRUE(WriteActiVideo(shown, video));
    EXPECT_EQ(video.h264_setting.fps, u"15");
    EXPECT_EQ(video.mpeg4_setting.bitrate, u"512K") << "nothing selected keeps the stored rate";
    EXPECT_EQ(video.video_system, u"NTSC");
    // The size differs only in letter case and would not trigger a save by itself, but once
    // something else changes it is written as shown.
    EXPECT_EQ(video.mjpeg_setting.resolution, u"320X240") << "all are written on one change";
    EXPECT_EQ(video.video_codecs, u"jpeg");
}

TEST(VideoPageRulesVTest, ActiMotionWindowsAreSwitchedOffAndEmptied)
{
    wq::CEleChannelActi_motion_setting motion;
    motion.groups = {{u"1", u"Y", u"100", u"100", u"300", u"200", u"50", u"40"},
                     {u"2", u"Y", u"1", u"2", u"3", u"4", u"5", u"6"}};
    ResetActiMotionWindows(motion);
    for (const auto& window : motion.groups) {
        EXPECT_EQ(window.enabled, u"N");
        // The four values are strings, so adding them concatenates. Four times "0" gives "0000",
        // which checks them all at once.
        EXPECT_EQ(window.xpos + window.ypos + window.width + window.height, u"0000");
        EXPECT_EQ(window.sensitivity, u"70");
        EXPECT_EQ(window.threshold, u"10");
    }
    // The reset leaves the window's id alone, so each window can still be told apart.
    EXPECT_EQ(motion.groups[1].id, u"2");
}

// A single codec has two different lists: only itself for a stored choice, but all three codecs
// after the user's choice, with itself selected and the list disabled. Pairs give their two halves
// in both cases.
TEST(VideoPageRulesVTest, VivotekRecordingListsFollowTheCodec)
{
    struct Case {
        const char16_t* video;
        const char* stored;   //< the codec choice's list
        const char* proposed; //< after the user's choice
        const char16_t* selected;
        bool enabled;
    };
    for (const Case& c : std::vector<Case>{{u"mpeg4", "mpeg4", "jpeg,mpeg4,h264", u"mpeg4", false},
                                           {u"JPEG", "jpeg", "jpeg,mpeg4,h264", u"jpeg", false},
                                           {u"jpeg-mpeg4", "jpeg,mpeg4", "jpeg,mpeg4", u"jpeg", true},
                                           {u"jpeg-h264", "jpeg,h264", "jpeg,h264", u"jpeg", true},
                                           {u"mpeg4-h264", "mpeg4,h264", "mpeg4,h264", u"mpeg4", true}}) {
        EXPECT_EQ(Joined(*VivotekRecordingList(c.video)), c.stored) << CString(c.video).ToUtf8();
        // Unlike the ActiVS rule, this one takes no loaded recording codec, so a pair always
        // selects its first half: mpeg4-h264 gives mpeg4.
        const auto proposal = VivotekProposeRecording(c.video);
        ASSERT_TRUE(proposal);
        EXPECT_EQ(Joined(proposal->items), c.proposed);
        EXPECT_EQ(proposal->selected, CString(c.selected));
        EXPECT_EQ(proposal->enabled, c.enabled);
    }
    EXPECT_FALSE(VivotekRecordingList(u"h265"));
    EXPECT_FALSE(VivotekProposeRecording(u""));
}

TEST(VideoPageRulesVTest, VivotekFrameRatesFollowTheSizeAndTheQualityFirstCap)
{
    // Sizes and maxima are parallel lists: 1280x1024 goes up to 15 and 640x480 up to 30. The
    // result counts down from that maximum to 1.
    const Items sizes = {u"1280x1024", u"640x480"};
    const Items maxima = {u"15", u"30"};
    // The cap of 15 is passed but has no effect while the quality-first flag is false, so all
    // thirty rates remain.
    EXPECT_EQ(VivotekFrameRates(sizes, maxima, u"640X480", false, u"15").size(), 30u);
    EXPECT_EQ(VivotekFrameRates(sizes, maxima, u"640x480", false, u"15").front(), u"30");
    EXPECT_EQ(Joined(VivotekFrameRates(sizes, maxima, u"1280x1024", false, u"")), "15,14,13,12,11,10,9,8,7,6,5,4,3,2,1");
    EXPECT_EQ(VivotekFrameRates(sizes, maxima, u"640x480", true, u"15").front(), u"15") << "the cap whatever the size allows";
    EXPECT_TRUE(VivotekFrameRates(sizes, {u"15"}, u"640x480", false, u"").empty()) << "no entry for the size";
    EXPECT_TRUE(VivotekFrameRates(sizes, maxima, u"320x240", false, u"").empty());

    const Items thirty = VivotekFrameRates(sizes, maxima, u"640x480", false, u"");
    // The cut drops everything before the first item that begins with the prefix. From 30 down to
    // 1, cutting at "15" leaves 15 to 1, fifteen items.
    EXPECT_EQ(CutBeforePrefix(thirty, u"15").front(), u"15");
    EXPECT_EQ(CutBeforePrefix(thirty, u"15").size(), 15u);
    const Items ten = {u"10", u"9", u"8"};
    // Without a matching item the list is returned whole, not emptied.
    EXPECT_EQ(CutBeforePrefix(ten, u"15"), ten) << "a list below the cap stays";
    EXPECT_EQ(Joined(CutBeforePrefix({u"1280x1024", u"640x480", u"320x240"}, u"640x480")), "640x480,320x240");
    EXPECT_EQ(CutBeforePrefix(ten, u""), ten);
}

TEST(VideoPageRulesVTest, VivotekIntraPeriodsComeFromTheRangeOfTheFrameRate)
{
    // The nth range belongs to the nth group. A rate of 10 lies in 6~30, the second range, and so
    // gets the second group, 10 and 30. Both ends of a range are included, and 31 is outside them
    // all.
    const Items ranges = {u"1~5", u"6~30"};
    const Items groups = {u"1,2", u"10,30"};
    struct Case {
        const char16_t* fps;
        const char* periods; //< null: none
    };
    for (const Case& c : std::vector<Case>{{u"4", "1,2"}, {u"10", "10,30"}, {u"30", "10,30"}, {u"31", nullptr}}) {
        const auto periods = VivotekIntraPeriods(ranges, groups, c.fps);
        EXPECT_EQ(periods.has_value(), c.periods != nullptr) << CString(c.fps).ToUtf8();
        if (periods && c.periods != nullptr) {
            EXPECT_EQ(Joined(*periods), c.periods);
        }
    }
    EXPECT_EQ(Joined(*VivotekIntraPeriods({u"8"}, {u"1,4"}, u"8")), "1,4") << "a single number is 0 to n";
    // The first range does contain 4 and has a group, but lists of different length are refused as
    // a whole.
    EXPECT_FALSE(VivotekIntraPeriods(ranges, {u"1,2"}, u"4")) << "ranges and groups differ in count";
}

TEST(VideoPageRulesVTest, VivotekCustomValuesKeepDigitsInRangeAndOtherwiseTakeTheMaximum)
{
    const VivotekRange range = VivotekRangeOf(u"1~99");
    EXPECT_EQ(range.low, 1);
    EXPECT_EQ(range.high, 99);
    // A value below the range also ends at the upper limit, not the nearer one: "0" becomes 99.
    // Signs and letters fail the digits check before any range matters.
    for (const auto& [text, kept] : std::vector<std::pair<const char16_t*, const char16_t*>>{
             {u"55", u"55"}, {u"0", u"99"}, {u"100", u"99"}, {u"", u"99"}, {u"5x", u"99"}, {u"-3", u"99"}})
        EXPECT_EQ(VivotekCustomValue(text, range), CString(kept)) << CString(text).ToUtf8();
    // The entry "Customize" stands for the typed text; any other selection is itself the value and
    // the typed text is ignored.
    EXPECT_EQ(VivotekChosen(u"Customize", u"55"), u"55");
    EXPECT_EQ(VivotekChosen(u"2", u"55"), u"2");
}

// The eighteen values are the option, three for JPEG and seven each for MPEG-4 and H.264. The
// codec stays outside this save.
TEST(VideoPageRulesVTest, VivotekSaveWritesAllEighteenOnOneChangeAndKeepsWhatNoListShows)
{
    wq::CEleChannelVivotek_video_setting video;
    video.video_codecs = u"mpeg4-h264";
    video.option = u"framerate";
    video.mjpeg_setting = {u"640x480", u"20", u"2"};
    video.mpeg4_setting = {u"640x480", u"10", u"30", u"vbr", u"512", u"55", u"udp"};
    video.h264_setting = {u"640x480", u"30", u"500", u"cbr", u"3000", u"2", u"tcp"};
    VivotekVideoShown shown;
    shown.option = u"framerate";
    shown.jpegResolution = u"640x480";
    shown.jpegFps = u"20";
    shown.jpegQuality = u"2";
    // The mode differs from the stored one only in letter case and the protocol is blank, so
    // neither counts as a change.
    shown.mpeg4 = {u"640x480", u"10", u"30", u"VBR", u"512", u"55", u""};
    shown.h264 = {u"640x480", u"30", u"500", u"cbr", u"3000", u"2", u"TCP"};
    wq::CEleChannelVivotek_video_setting same = video;
    EXPECT_FALSE(WriteVivotekVideo(shown, same));
    shown.h264.bitrate = u"4000";
    EXPECT_TRUE(WriteVivotekVideo(shown, video));
    EXPECT_EQ(video.h264_setting.bitrate, u"4000");
    EXPECT_EQ(video.mpeg4_setting.streaming_protocol, u"udp") << "no protocol shown keeps the stored one";
    // Only the bit rate changed, yet the protocol now has the shown spelling, because one change
    // writes every value that is not blank.
    EXPECT_EQ(video.h264_setting.streaming_protocol, u"TCP");
    EXPECT_EQ(video.video_codecs, u"mpeg4-h264");
}

} // namespace
} // namespace pelion::settings::video
