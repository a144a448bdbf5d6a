/*
 * Checks both halves of a viewer drag and drop: the texts that describe a dragged viewer,
 * sub-window or region, and what a cell is asked to do when such a text lands on it. The payload
 * tests build a text, compare it and parse it back into drop items. The action tests parse a text
 * and apply it to a recording cell that logs each request as a short string, so comparing the log
 * also checks the order of the requests. Two smaller tests cover strings stored behind a length
 * prefix and the path rules for recording files.
 */
#include "Pelion/viewer/dnd/DropActions.h"
#include "Pelion/viewer/model/ViewerInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace viewer_dnd;

namespace {

// Copies unit by unit into char, so it suits ASCII text such as the addresses and messages used
// here; other characters would be mangled.
std::string Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

// A cell that records what a drop asked of it.
class RecordingCell final : public IDropCell {
public:
    // Together with viewerId this is the cell's identity, which a payload's source_monitor and
    // source_viewer are compared with. An empty value matches no monitor.
    std::optional<int32_t> display = 1;
    int32_t viewerId = 4;
    // One entry per request, in the order made. The tests compare the whole list, so an extra,
    // missing or reordered request fails them.
    std::vector<std::string> calls;
    std::vector<ViewerInfo> loaded;
    // The answer MakeRoiViewerOf gives; false plays a region that has gone by the time of the
    // drop.
    bool regionAlive = true;

    std::optional<int32_t> DisplayNumber() override { return display; }
    int32_t ViewerId() override { return viewerId; }
    void RestartAutoToLive() override { calls.push_back("timer"); }
    void SetPlayRange(double start, bool forward, double speed, bool paused) override
    {
        // The casts drop fractions to keep the expected strings short: a start of 1500000000.5
        // would be logged as 1500000000.
        calls.push_back("range " + std::to_string(int64_t(start)) + (forward ? " F " : " B ") +
                        std::to_string(int(speed)) + (paused ? " paused" : " playing"));
    }
    void OpenStream(const std::u16string& address, int32_t port, wq::ChannelId channel) override
    {
        calls.push_back("open " + Narrow(address) + " " + std::to_string(port) + " " + std::to_string(channel.number) +
                        ":" + std::to_string(channel.sub));
    }
    void FocusViewer() override { calls.push_back("focus"); }
    void SwapViewers(int32_t source) override { calls.push_back("swap " + std::to_string(source)); }
    void LoadViewer(const ViewerInfo& info) override
    {
        // Kept as a copy because the log entry says just "load"; a test reads the details from
        // here.
        loaded.push_back(info);
        calls.push_back("load");
    }
    void OpenMap(const std::u16string& url) override { calls.push_back("map " + Narrow(url)); }
    bool MakeRoiViewerOf(int32_t viewer, int32_t region) override
    {
        calls.push_back("roi " + std::to_string(viewer) + " " + std::to_string(region));
        return regionAlive;
    }
    void ShowError(const std::u16string& text) override { calls.push_back("error " + Narrow(text)); }
};

// Returns the cell's whole log, not just what this drop added, so each case starts with a fresh
// cell.
std::vector<std::string> Drop(RecordingCell& cell, const std::u16string& text)
{
    ApplyDrop(cell, ParseDropXml(text));
    return cell.calls;
}

using Calls = std::vector<std::string>;

TEST(DragDropPayload, SwapPayloadTextsByViewerKind)
{
    ViewerInfo info(3);
    info.SetViewerType(ViewerInfo::kTypeStream);
    info.SetConnection(u"10.1.1.1", 60001, wq::ChannelId{2, 0});
    // Compared as a whole, tabs included, so a change of spacing or attribute order fails here.
    // The later checks look for the part that differs.
    EXPECT_EQ(BuildSwapPayload(1, info),
              u"<?xml version='1.0' encoding='UTF-8'?>\t\t\t\t    <wq:msgbody xmlns:wq='http://www.orvalis.example/wq'>"
              u"\t\t\t\t    <wq:swap source_monitor='1' source_viewer='3' source_action='playlive' vantorip='10.1.1.1' "
              u"port='60001' channel='2:0' />\t\t\t\t    </wq:msgbody>");
    // Once the viewer is not live, the action turns to playback and position, direction and speed
    // are added, the numbers with six decimals.
    info.SetLive(false);
    info.SetSeekTime(1500000000.5);
    info.SetSpeed(2);
    info.SetForward(false);
    EXPECT_NE(BuildSwapPayload(-1, info).find(u"source_monitor='-1' source_viewer='3' source_action='playback' "
                                              u"vantorip='10.1.1.1' port='60001' channel='2:0' "
                                              u"seek_time='1500000000.500000' direction='B' speed='2.000000' />"),
              std::u16string::npos);
    // A region viewer keeps the stream settings made above, yet its payload ends after the action:
    // no address, port or channel is written.
    info.SetViewerType(ViewerInfo::kTypeRoi);
    EXPECT_NE(BuildSwapPayload(1, info).find(u"source_viewer='3' source_action='playroi' />"), std::u16string::npos);
    // Type 0 gets no source_action at all, just the identity of its source.
    info.SetViewerType(0);
    EXPECT_NE(BuildSwapPayload(1, info).find(u"source_viewer='3' />"), std::u16string::npos);
}

TEST(DragDropPayload, EveryWrittenValueIsEscapedAndReadsBack)
{
    ViewerInfo info(3);
    info.SetViewerType(ViewerInfo::kTypeMap);
    info.SetMapUrl(u"map.htm?a=1&b='x'<y>");
    const std::u16string text = BuildSwapPayload(2, info);
    // All four special characters in the address are written as entities; the apostrophe matters
    // because attribute values stand in single quotes.
    EXPECT_NE(text.find(u"url='map.htm?a=1&amp;b=&apos;x&apos;&lt;y&gt;'"), std::u16string::npos);
    const std::vector<DropItem> items = ParseDropXml(text);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(std::get<DropSwap>(items[0]).url, u"map.htm?a=1&b='x'<y>");

    SubWindowSource sub;
    // Written raw, the apostrophe would end the attribute early and the rest would be read as a
    // second attribute.
    sub.address = u"h' evil='1";
    sub.port = 5;
    sub.channelNumber = 3;
    sub.regionNumber = 2;
    sub.live = false;
    sub.timestamp = 1.6e9;
    sub.paused = true;
    const std::u16string channel = BuildSubWindowPayload(sub);
    // Direction and speed were not set above, so forward='Y' and speed 1 are the defaults of the
    // source structure.
    EXPECT_NE(channel.find(u"\t\t\t\t\t   live='N' timestamp='1600000000.000000' forward='Y' speed='1.000000' pause='Y' />"),
              std::u16string::npos);
    const std::vector<DropItem> read = ParseDropXml(channel);
    ASSERT_EQ(read.size(), 1u);
    const DropChannel& c = std::get<DropChannel>(read[0]);
    EXPECT_EQ(c.address, u"h' evil='1");
    // The region number travels as the sub part of the channel: channel 3 with region 2 reads back
    // as 3:2.
    EXPECT_EQ(c.channel, (wq::ChannelId{3, 2}));
    EXPECT_FALSE(c.live);
    EXPECT_TRUE(c.paused);
}

TEST(DragDropPayload, ArchivedStringRoundTripsAtEveryPrefixSize)
{
    // The lengths lie on both sides of 255 and 0xFFFE, and the longest is below the cap of 100000,
    // so the cap plays no part in this loop.
    for (size_t length : {size_t(0), size_t(1), size_t(254), size_t(255), size_t(0xFFFD), size_t(0xFFFE), size_t(70000)}) {
        const std::u16string text(length, u'\u00e9');
        const std::vector<uint8_t> bytes = ArchiveString(text);
        EXPECT_EQ(ReadArchivedString(bytes, 100000), text) << length;
        // One byte less splits the last character. An empty text has none, so four bytes go
        // instead, which requires its archived form to be at least four bytes long.
        std::vector<uint8_t> cut(bytes.begin(), bytes.end() - (length ? 1 : 4));
        EXPECT_FALSE(ReadArchivedString(cut, 100000)) << length;
    }
    // A length prefix larger than the cap is refused before anything is read.
    EXPECT_FALSE(ReadArchivedString(ArchiveString(std::u16string(300, u'a')), 100));
}

TEST(DropActions, ChannelOpensLiveOrAtItsPosition)
{
    RecordingCell cell;
    // With live='Y' the timestamp is ignored: no play range is set before the stream opens.
    EXPECT_EQ(Drop(cell, u"<wq:msgbody xmlns:wq='urn:x'><wq:channel vantor_ip='1.2.3.4' vantor_stream_port='9' "
                         u"channel_id='5:0' live='Y' timestamp='1500000000'/></wq:msgbody>"),
              (Calls{"timer", "open 1.2.3.4 9 5:0", "focus"}));
    RecordingCell playback;
    // The range must be set before the stream opens, so that playback begins at the position,
    // direction and speed dropped.
    EXPECT_EQ(Drop(playback, u"<wq:msgbody xmlns:wq='urn:x'><wq:channel vantor_ip='h' vantor_stream_port='9' "
                             u"channel_id='5:0' live='N' timestamp='1500000000' forward='N' speed='2' pause='Y'/></wq:msgbody>"),
              (Calls{"timer", "range 1500000000 B 2 paused", "open h 9 5:0", "focus"}));
}

TEST(DropActions, SwapFocusesOrSwapsWithinThePatternAndCopiesFromAnother)
{
    RecordingCell own;
    // Monitor 1 and viewer 4 are the cell's own identity: a viewer dropped on itself is just
    // focused.
    EXPECT_EQ(Drop(own, u"<wq:msgbody xmlns:wq='urn:x'><wq:swap source_monitor='1' source_viewer='4'/></wq:msgbody>"),
              (Calls{"timer", "focus"}));
    RecordingCell other;
    EXPECT_EQ(Drop(other, u"<wq:msgbody xmlns:wq='urn:x'><wq:swap source_monitor='1' source_viewer='2'/></wq:msgbody>"),
              (Calls{"timer", "swap 2"}));
    RecordingCell copy;
    // Monitor 2 is not the cell's, so the viewer is loaded as a copy instead of being swapped.
    EXPECT_EQ(Drop(copy, u"<wq:msgbody xmlns:wq='urn:x'><wq:swap source_monitor='2' source_viewer='2' "
                         u"source_action='playback' vantorip='h' port='7' channel='3:0' seek_time='1500000000' "
                         u"direction='F' speed='0'/></wq:msgbody>"),
              (Calls{"timer", "load"}));
    ASSERT_EQ(copy.loaded.size(), 1u);
    EXPECT_FALSE(copy.loaded[0].IsLive());
    EXPECT_TRUE(copy.loaded[0].IsForward());
    EXPECT_EQ(copy.loaded[0].GetSpeed(), 1.0); //< 0 becomes 1
    // The source's number 2 is not taken over into the copy.
    EXPECT_EQ(copy.loaded[0].GetViewerId(), 0);

    RecordingCell roiCopy;
    const Calls refused = Drop(roiCopy, u"<wq:msgbody xmlns:wq='urn:x'><wq:swap source_monitor='2' source_viewer='2' "
                                        u"source_action='playroi'/></wq:msgbody>");
    EXPECT_EQ(refused, (Calls{"timer", "error cannot copy from ROI viewer"}));
}

TEST(DropActions, RegionLinksOnlyWithinOnePatternAndToLiveIdentities)
{
    const std::u16string payload = BuildRoiPayload(1, 17, 23);
    RecordingCell cell;
    EXPECT_EQ(Drop(cell, payload), (Calls{"timer", "roi 17 23", "focus"}));
    RecordingCell gone;
    // The link is still tried, but the failed answer keeps the cell from taking the focus.
    gone.regionAlive = false;
    EXPECT_EQ(Drop(gone, payload), (Calls{"timer", "roi 17 23"}));
    RecordingCell elsewhere;
    elsewhere.display = 2;
    EXPECT_EQ(Drop(elsewhere, payload), (Calls{"timer", "error cannot link to an ROI in different monitor"}));
    RecordingCell alone;
    // Without a display number the cell cannot be in the region's pattern, even though the payload
    // names monitor 1.
    alone.display.reset();
    EXPECT_EQ(Drop(alone, payload), (Calls{"timer", "error cannot link to an ROI in different monitor"}));
}

TEST(DropActions, MapsAndWhatIsIgnored)
{
    RecordingCell cell;
    // Items are applied in document order while the timer restarts once for the whole drop. The
    // map with an empty url and the unknown element cause no request.
    EXPECT_EQ(Drop(cell, u"<wq:msgbody xmlns:wq='urn:x'><wq:map url='m.htm'/><wq:map url='' action='d-click'/>"
                         u"<wq:map action='swap' ID='6'/><wq:other/></wq:msgbody>"),
              (Calls{"timer", "map m.htm", "swap 6"}));
    RecordingCell broken;
    // Text that does not parse yields no items, yet the timer still restarts.
    EXPECT_EQ(Drop(broken, u"<wq:msgbody><wq:channel"), (Calls{"timer"}));
    RecordingCell empty;
    // Missing attributes read as an empty address, port 0 and channel 0:0, and the channel counts
    // as live since no range is set. The double space in the log is the empty address.
    EXPECT_EQ(Drop(empty, u"<wq:msgbody xmlns:wq='urn:x'><wq:channel/></wq:msgbody>"), (Calls{"timer", "open  0 0:0", "focus"}));
}

TEST(DropActions, RecordingFilesFromTheShell)
{
    // The extension is compared with its letter case.
    EXPECT_TRUE(IsRecordingFile(u"/v/a.ava"));
    EXPECT_FALSE(IsRecordingFile(u"/v/a.AVA"));
    EXPECT_FALSE(IsRecordingFile(u"/v/a.avi"));
    // Only the final extension is replaced, not an earlier ".ava" in a folder name.
    EXPECT_EQ(IndexPathOf(u"/clips.ava/day.ava"), u"/clips.ava/day.pmf");
}

} // namespace
