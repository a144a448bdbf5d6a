/*
 * Exercises two XML formats through their readers and writers: the last state of a pattern window,
 * kept as one record per id in a file, and the text of a video popup pattern. State goes to disk
 * either directly or through a writer that queues saves, so a load of the latest state has to ask
 * that writer before the file. Popup text is built from a PatternInfo, parsed back and compared by
 * field; given the text it was read from, the writer keeps the stored spelling of what did not
 * change.
 */
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/store/PatternFiles.h"
#include "Pelion/pattern/store/PatternState.h"
#include "Pelion/pattern/store/PatternStateWriter.h"
#include "Pelion/pattern/store/VideoPopupPattern.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "testing/support/TempDir.h"
#include "xutil/xml_routine.h"

namespace {

using namespace wq::pattern;

class LastStateTest : public ::testing::Test {
protected:
    // Runs once per suite, ahead of its first test, so the XML library is ready before anything is
    // parsed. PopupTest inherits it and runs it again for its own suite.
    static void SetUpTestSuite() { wq::InitializeXmlLibrary(); }

    static PatternState State(const char16_t* id, int32_t viewer)
    {
        PatternState state;
        state.id = id;
        state.active_viewer = viewer;
        return state;
    }

    // Has to stay above m_path, whose initializer calls m_dir.path(): members are initialized in
    // declaration order.
    wq::testing::TempDir m_dir{"wq-pattern"};
    std::string m_path = m_dir.path("last_state.xml");
};

TEST_F(LastStateTest, RecordsAreKeptPerIdWithoutCase)
{
    PatternState first = State(u"u1:1", 3);
    first.touring = true;
    ASSERT_TRUE(SavePatternState(m_path, first));
    ASSERT_TRUE(SavePatternState(m_path, State(u"u2:1", 5)));
    // Differs from the first id in case alone, so it replaces that record, and the new one goes to
    // the end, after u2:1.
    ASSERT_TRUE(SavePatternState(m_path, State(u"U1:1", 4)));
    std::string text;
    ASSERT_EQ(ReadTextFile(m_path, text), FileRead::Read);
    // The kept record as the DOM gives it back, then the new one as written.
    EXPECT_EQ(text, MessageBodyHead()
                        + "<wq:pattern_state id=\"u2:1\" show_vcp=\"N\" touring=\"N\" is_1x1_display=\"N\" "
                          "in_workspace=\"N\" is_full_screen=\"N\" show_debug_osd=\"N\" active_viewer=\"5\" "
                          "current_pattern=\"-1\"/>\n"
                          "<wq:pattern_state id='U1:1' show_vcp='N' touring='N' is_1x1_display='N' in_workspace='N' "
                          "is_full_screen='N' show_debug_osd='N' active_viewer='4' current_pattern='-1' />\n"
                          "</wq:msgbody>");
    // touring reads back false although the first save set it: a save replaces the whole record
    // and merges nothing from the old one.
    PatternState read = State(u"u1:1", 0);
    ASSERT_TRUE(LoadPatternState(m_path, read));
    EXPECT_EQ(read.active_viewer, 4);
    EXPECT_FALSE(read.touring);
    // With no record for the id the load reports false and leaves the caller's 9 in place.
    PatternState absent = State(u"u3:1", 9);
    EXPECT_FALSE(LoadPatternState(m_path, absent));
    EXPECT_EQ(absent.active_viewer, 9);
}

TEST_F(LastStateTest, TheWriterWritesTheNewestStateOfEachIdAndALoadSeesItAtOnce)
{
    PatternStateWriter writer;
    PatternState touring = State(u"u1:1", 3);
    touring.touring = true;
    writer.Save(m_path, touring);
    writer.Save(m_path, State(u"u2:1", 5));
    writer.Save(m_path, State(u"U1:1", 4)); // the same window, without case
    // Whether written yet or still waiting, the newest state is what a load finds.
    std::optional<PatternState> waiting = writer.Waiting(m_path, u"u1:1");
    // The record may already be on disk, in which case nothing waits, so the value is checked only
    // when there is one.
    if (waiting)
        EXPECT_EQ(waiting->active_viewer, 4);
    ASSERT_TRUE(writer.Flush(std::chrono::seconds(60)));
    EXPECT_FALSE(writer.Waiting(m_path, u"u1:1"));
    PatternState first = State(u"u1:1", 0);
    ASSERT_TRUE(LoadPatternState(m_path, first));
    EXPECT_EQ(first.active_viewer, 4);
    EXPECT_FALSE(first.touring);
    PatternState second = State(u"u2:1", 0);
    ASSERT_TRUE(LoadPatternState(m_path, second));
    EXPECT_EQ(second.active_viewer, 5);

    // The process's writer is asked first by a load.
    PatternStateWriter::Instance().Save(m_path, State(u"u3:1", 7));
    PatternState third = State(u"u3:1", 0);
    ASSERT_TRUE(LoadLatestPatternState(m_path, third));
    EXPECT_EQ(third.active_viewer, 7);
    EXPECT_EQ(third.id, u"u3:1");
    // This writer outlives the test, so its queue is drained before the fixture goes away.
    ASSERT_TRUE(PatternStateWriter::Instance().Flush(std::chrono::seconds(60)));
    // A file the writer cannot write is logged, and the writer goes on.
    writer.Save(m_dir.path("missing/last_state.xml"), State(u"u4:1", 1));
    // The same id as in the save that fails, but under another path: this file must still receive
    // viewer 2, and Flush returns true although one write failed.
    writer.Save(m_path, State(u"u4:1", 2));
    ASSERT_TRUE(writer.Flush(std::chrono::seconds(60)));
    PatternState fourth = State(u"u4:1", 0);
    ASSERT_TRUE(LoadPatternState(m_path, fourth));
    EXPECT_EQ(fourth.active_viewer, 2);
}

TEST_F(LastStateTest, FlagsNumbersEmptyAndBrokenFiles)
{
    PatternState state = State(u"a&'b:2", 0);
    // The id in the text, 'x', does not replace the caller's. A flag accepts lower-case 'y' but
    // not '1', so touring is set and show_vcp is not.
    ASSERT_TRUE(ParsePatternState(u"<wq:pattern_state id='x' touring='y' show_vcp='1' active_viewer='7'/>", state));
    EXPECT_TRUE(state.touring);
    EXPECT_FALSE(state.show_vcp);
    EXPECT_EQ(state.active_viewer, 7);
    EXPECT_EQ(state.current_pattern, 0); // absent reads 0, not -1
    EXPECT_EQ(state.id, u"a&'b:2");
    EXPECT_FALSE(ParsePatternState(u"", state));

    // An empty file counts as a successful load that changes nothing, unlike the empty text above,
    // which the parser refuses.
    ASSERT_TRUE(WriteTextFile(m_path, ""));
    PatternState unchanged = State(u"a:1", 6);
    EXPECT_TRUE(LoadPatternState(m_path, unchanged));
    EXPECT_EQ(unchanged.active_viewer, 6);

    // An id with reserved characters survives; a broken file is kept aside, not overwritten.
    ASSERT_TRUE(WriteTextFile(m_path, "<wq:msgbody><wq:pattern_state"));
    EXPECT_FALSE(LoadPatternState(m_path, unchanged));
    // Saving over the unreadable file succeeds: its old bytes end up under the same name with .bad
    // appended, and the file itself starts afresh with this record.
    ASSERT_TRUE(SavePatternState(m_path, state));
    std::string kept;
    ASSERT_EQ(ReadTextFile(m_path + ".bad", kept), FileRead::Read);
    EXPECT_EQ(kept, "<wq:msgbody><wq:pattern_state");
    PatternState back = State(u"A&'B:2", 0);
    ASSERT_TRUE(LoadPatternState(m_path, back));
    EXPECT_EQ(back.active_viewer, 7);
    EXPECT_FALSE(SavePatternState(m_dir.path("missing/last_state.xml"), state));
}

class PopupTest : public LastStateTest {};

TEST_F(PopupTest, ThePopupTextKeepsExactSpeedsAndEveryField)
{
    PatternInfo pattern(u"STANDARD-2");
    pattern.duration = 8000;
    pattern.AddViewers(4);
    pattern.SetViewerCount(4);
    pattern.viewers[0].SetViewerType(ViewerInfo::kTypeStream);
    pattern.viewers[0].SetConnection(u"10.0.0.1", 60002, wq::MakeChannel(2, 0));
    ViewerInfo& playback = pattern.viewers[1];
    playback.SetViewerType(ViewerInfo::kTypeStream);
    playback.SetConnection(u"10.0.0.1", 60002, wq::MakeChannel(5, 1));
    playback.SetLive(false);
    playback.SetSpeed(0.5);
    // A quarter has an exact binary form and fits in six decimals, so the value read back can be
    // compared with plain equality.
    playback.SetSeekTime(1700000000.25);
    playback.SetForward(true);
    // The link points outside the table, so it is written as id 0 and comes back as 0.
    ViewerRoi roi;
    roi.linkedViewer = 9; // not in the table
    roi.type = 2;
    roi.channel = 1;
    playback.Rois().push_back(roi);
    // Viewer 3 was given no type and so has no element in the text below, yet reading back yields
    // four viewers, with the map still at index 3.
    pattern.viewers[3].SetViewerType(ViewerInfo::kTypeMap);
    pattern.viewers[3].SetMapUrl(u"a<b");

    const std::u16string text = VideoPopupPatternToXml(pattern);
    EXPECT_EQ(ToUtf8(text),
              "<wq:video_pattern_popup pattern_id='STANDARD-2' pattern_speed='H' duration='8000'>"
              "<wq:playlive id='1' channel='2:0' />"
              "<wq:playback id='2' channel='5:1' seek_time='1700000000.250000' direction='F' speed='X05' />"
              "<wq:playroi id='0' src_id='2' type='2' channel='1' params='0.00000000,0.00000000,1.00000000,1.00000000' />\n"
              "<wq:playmap id='4' url='a&lt;b' />"
              "</wq:video_pattern_popup>");

    PatternInfo read = ParseVideoPopupPattern(text, 16);
    EXPECT_EQ(read.kind, PatternInfo::kKindAlarmPopup);
    EXPECT_EQ(read.viewerIds.size(), 16u);
    EXPECT_EQ(read.duration, 8000);
    ASSERT_EQ(read.viewers.size(), 4u);
    EXPECT_TRUE(read.viewers[0].IsLive());
    // Address and port are not part of the text; the reader supplies these, and SetAddressForAll
    // later replaces the address without touching the channel.
    EXPECT_EQ(read.viewers[0].Connection().address, u"127.0.0.1");
    EXPECT_EQ(read.viewers[0].Connection().port, 60002);
    const ViewerInfo& back = read.viewers[1];
    EXPECT_FALSE(back.IsLive());
    EXPECT_EQ(back.GetSpeed(), 0.5);
    EXPECT_EQ(back.GetSeekTime(), 1700000000.25);
    EXPECT_TRUE(back.IsForward());
    EXPECT_EQ(back.Connection().channel, wq::MakeChannel(5, 1));
    ASSERT_EQ(back.Rois().size(), 1u);
    EXPECT_EQ(back.Rois()[0].type, 2);
    EXPECT_EQ(back.Rois()[0].channel, 1);
    EXPECT_EQ(back.Rois()[0].linkedViewer, 0);
    EXPECT_EQ(read.viewers[3].GetMapUrl(), u"a<b");
    read.SetAddressForAll(u"192.168.1.9", 60010);
    EXPECT_EQ(read.viewers[1].Connection().address, u"192.168.1.9");
    EXPECT_EQ(read.viewers[1].Connection().channel, wq::MakeChannel(5, 1));
}

TEST_F(PopupTest, ReaderToleratesOlderAndBrokenTexts)
{
    const struct {
        const char16_t* speed;
        double expected; //< 0: the viewer's default
    } speeds[] = {{u"X025", 0.25}, {u"X05", 0.5}, {u"X2", 2}, {u"X24", 0}, {u"G1", 0}, {u"X0", 0}};
    // A leading 0 after the X marks a fraction: X025 is 0.25 and X05 is 0.5, while X2 is 2. X24,
    // G1 and X0 are not accepted and leave the viewer's own default.
    for (const auto& s : speeds) {
        const PatternInfo p = ParseVideoPopupPattern(
            u"<wq:video_pattern_popup pattern_id='STANDARD-1' pattern_speed='Q'><wq:playback id='1' channel='1:0' "
            u"speed='" + std::u16string(s.speed) + u"'/><wq:playmap id='5' url='x'/></wq:video_pattern_popup>",
            4);
        // The map's id 5 lies beyond the 4 viewers asked for, so it is dropped and the playback
        // alone remains.
        ASSERT_EQ(p.viewers.size(), 1u);
        EXPECT_EQ(p.speed, 0);
        EXPECT_EQ(p.duration, 0);
        EXPECT_FALSE(p.viewers[0].IsForward()); // no direction: backward
        EXPECT_EQ(p.viewers[0].GetSpeed(), s.expected == 0 ? ViewerInfo(1).GetSpeed() : s.expected) << ToUtf8(s.speed);
    }
    // Empty text, a foreign root element and a cut-off tag each give an empty pattern, which
    // callers can recognise by its empty layout.
    for (const char16_t* broken : {u"", u"<wq:other/>", u"<wq:video_pattern_popup"}) {
        const PatternInfo p = ParseVideoPopupPattern(broken, 4);
        EXPECT_TRUE(p.layout.empty());
        EXPECT_TRUE(p.viewers.empty());
    }
    PatternInfo odd(u"STANDARD-1");
    // 7 has no letter, so the attribute is written empty and not left out.
    odd.speed = 7;
    EXPECT_NE(VideoPopupPatternToXml(odd).find(u"pattern_speed=''"), std::u16string::npos);
}

TEST_F(PopupTest, ALayoutSavedAgainUnchangedKeepsItsChannelAndSpeedTexts)
{
    // Each stored text, read and written back from what it was read from, comes back byte for
    // byte; the plain writer would have made "2:0" of "2" and "H" of "X1".
    const char16_t* stored[] = {
        u"<wq:video_pattern_popup pattern_id='STANDARD-1' pattern_speed='X1' duration='5000'>"
        u"<wq:playlive id='1' channel='2' /></wq:video_pattern_popup>",
        u"<wq:video_pattern_popup pattern_id='STANDARD-2' pattern_speed='m' duration='0'>"
        u"<wq:playlive id='1' channel='2:0' /><wq:playlive id='3' channel='07' /></wq:video_pattern_popup>",
        u"<wq:video_pattern_popup pattern_id='STANDARD-1' pattern_speed='L' duration='9000'>"
        u"<wq:playback id='1' channel='5' seek_time='12.500000' direction='F' speed='X2' /></wq:video_pattern_popup>",
        u"<wq:video_pattern_popup pattern_id='STANDARD-1' pattern_speed='H' duration='1'>"
        u"<wq:playlive id='1' channel='3&amp;' /></wq:video_pattern_popup>",
    };
    for (const char16_t* text : stored) {
        // The text serves twice: it is parsed into read, then given to the writer as the source of
        // the stored spelling. '07' for channel 7 and a lower-case 'm' survive because the values
        // behind them are still those that were read.
        const PatternInfo read = ParseVideoPopupPattern(text, 16);
        EXPECT_EQ(ToUtf8(VideoPopupPatternToXml(read, text)), ToUtf8(text));
    }

    // What the user changed is written in the writer's own form.
    PatternInfo changed = ParseVideoPopupPattern(stored[1], 16);
    changed.speed = 2;
    changed.viewers[0].SetConnection(u"127.0.0.1", 60002, wq::MakeChannel(4, 0));
    // The choice is made value by value: viewer 1 moved to channel 4 and is rewritten as '4:0',
    // speed 2 becomes 'L', and the untouched viewer 3 keeps its '07'.
    EXPECT_EQ(ToUtf8(VideoPopupPatternToXml(changed, stored[1])),
              "<wq:video_pattern_popup pattern_id='STANDARD-2' pattern_speed='L' duration='0'>"
              "<wq:playlive id='1' channel='4:0' /><wq:playlive id='3' channel='07' /></wq:video_pattern_popup>");
    PatternInfo faster = ParseVideoPopupPattern(stored[0], 16);
    faster.speed = 1;
    EXPECT_NE(VideoPopupPatternToXml(faster, stored[0]).find(u"pattern_speed='M'"), std::u16string::npos);
}

} // namespace
