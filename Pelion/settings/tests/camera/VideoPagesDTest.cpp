// The recording pages of the maker's virtual and generic devices: the codec priority and packet
// switches as the save writes them (without a window), the source's information grid, and the
// pages in the page container dialog against the simulated recorder: the codecs moved, a switch
// changed, Apply, the recorder's device holds it; an edit of a codec's name puts the stored order
// back; opened again the page shows what the recorder holds.

#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/video/CPageIQEyeVideo.h"
#include "Pelion/settings/camera/video/CPageWQDVideo.h"
#include "Pelion/settings/camera/video/CPageWqFakeAdvance.h"
#include "Pelion/settings/camera/video/CPageWqFakeBasic.h"
#include "Pelion/settings/camera/video/VideoPageResourceD.h"
#include "Pelion/settings/camera/video/VideoPageRulesD.h"
#include "Pelion/settings/tests/camera/CameraPageSimFixture.h"
#include "Pelion/settings/tests/camera/VideoCamerasD.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"
#include "TarselKernel/channels/CEleChannelWqFake.h"
#include "TarselKernel/channels/CEleChannelWqVirtual.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/mfc/Controls2.h"
#include "platform/mfc/tests/TypeKeys.h"
#include "platform/toolkit/controls/CXTEditListBox.h"
#include "avaf/tests/RecordingFixture.h"
#include "avaf/writer.h"
#include "testing/support/TempDir.h"
#include "xutil/tests/ScopedTimeZone.h"

#include <QApplication>
#include <QTest>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;
using namespace pelion::settings::video;
using Items = std::vector<CString>;

// Reads one key of a device's map without adding it, as the map is const. Lookup leaves the string
// alone when the key is missing, so a missing key and a stored empty value both come back empty; a
// test that must tell them apart cannot use this.
CString DeviceValue(const CMapStringToString& map, const WCHAR* key)
{
    CString value;
    map.Lookup(key, value);
    return value;
}

// WriteDeviceVideo compares what the page shows with the map and returns whether it wrote
// anything. Letter case does not count as a difference, but once something differs all values are
// written in the page's own form.
TEST(VideoPageRulesDTest, CodecPriorityAndPacketsAreWrittenWhenOneDiffersIgnoringCase)
{
    CMapStringToString video;
    video[u"codec_priority"] = u"H264,MPEG4,MJPEG";
    video[u"with_alarm"] = u"Y";
    video[u"with_audio"] = u"y";
    video[u"with_event"] = u"N";
    video[u"with_sub_frame"] = u"n";
    DeviceVideoShown shown = DeviceVideoOf(video);
    EXPECT_EQ(shown.codecs, (Items{u"H264", u"MPEG4", u"MJPEG"}));
    EXPECT_TRUE(shown.packets[0]);
    // The switches are kept by position: 0 is the alarm, 1 the audio and 3 the sub-frame packets,
    // as the stored values here show.
    EXPECT_TRUE(shown.packets[1]) << "a lower-case y is set";
    EXPECT_FALSE(shown.packets[3]);
    EXPECT_FALSE(WriteDeviceVideo(shown, video)) << "unchanged, whatever the letter case";
    // A save without a change must not tidy up the stored letter, or opening and saving a page
    // would alter the device.
    EXPECT_EQ(DeviceValue(video, u"with_audio"), u"y");

    shown.codecs = {u"MJPEG", u"H264", u"MPEG4"};
    EXPECT_TRUE(WriteDeviceVideo(shown, video));
    EXPECT_EQ(DeviceValue(video, u"codec_priority"), u"MJPEG,H264,MPEG4") << "the list's order, no trailing comma";
    // Only the codec order was changed, yet the audio switch goes from y to Y: the write covers
    // the whole set and not just the value that differed.
    EXPECT_EQ(DeviceValue(video, u"with_audio"), u"Y");

    // Nothing stored: an empty list and clear switches store what they show, once.
    CMapStringToString missing;
    const DeviceVideoShown none = DeviceVideoOf(missing);
    EXPECT_TRUE(none.codecs.empty());
    // A missing key counts as different from a clear switch, so the first save writes N. The
    // second call finds N in the map and returns false, which keeps later saves quiet.
    EXPECT_TRUE(WriteDeviceVideo(none, missing));
    EXPECT_EQ(DeviceValue(missing, u"codec_priority"), u"");
    EXPECT_EQ(DeviceValue(missing, u"with_sub_frame"), u"N");
    EXPECT_FALSE(WriteDeviceVideo(none, missing));
    EXPECT_EQ(JoinCodecs({}), u"");
    EXPECT_EQ(JoinCodecs({u"H264"}), u"H264");
}

// The grid is built from categories: one for the channel itself, then one for each parameter map
// that has entries. Only the H.264 map is filled here, so two are expected.
TEST(VideoPageRulesDTest, TheGridShowsTheSourceAndOnlyItsParameterMapsThatHoldValues)
{
    wq::CEleChannelWqVirtual_ChannelInfo info;
    info.id = u"4:0";
    info.vmodel = u"Axis:P1344";
    info.h264_setting[u"resolution"] = u"1280x720";
    info.h264_setting[u"fps"] = u"30";
    const std::vector<DeviceInfoCategory> categories = DeviceInfoCategories(info);
    ASSERT_EQ(categories.size(), 2u) << "no video, MJPEG or MPEG4 parameters: no such category";
    EXPECT_EQ(CString(categories[0].titleKey), u"@#Channel Information@@2-70-090428");
    EXPECT_EQ(categories[0].rows[0].second, u"4:0");
    EXPECT_EQ(categories[0].rows[1].second, u"Axis:P1344");
    EXPECT_EQ(CString(categories[1].titleKey), u"@#H264 Settings@@2-70-090428");
    ASSERT_EQ(categories[1].rows.size(), 2u);
    // The resolution was put in first but fps comes first in the grid, so the order does not
    // depend on how the map was filled.
    EXPECT_EQ(categories[1].rows[0].first, u"fps") << "ascending key order";
    EXPECT_EQ(categories[1].rows[1].first, u"resolution");
}

// The page has three places, while the stored list may hold other ids and the same id twice.
// FakeSourcesOf sorts the records into places by id, and FakeStreamsOf turns filled places back
// into records.
TEST(VideoPageRulesDTest, SimulatedCameraSourcesComeFromStreamsOneToThreeAndOnlyFilledOnesAreSaved)
{
    using Stream = wq::CEleChannelWqFake_CameraStream;
    const std::vector<Stream> stored = {{u"1", u"/a.ava", u"10", u"20", u"F", u"X1", u"Y", u"Y", u"Y", u"Y"},
                                        {u"4", u"/d.ava", u"1", u"2", u"F", u"X1", u"Y", u"Y", u"Y", u"Y"},
                                        {u"1", u"/b.ava", u"30", u"40", u"F", u"X1", u"Y", u"Y", u"Y", u"Y"}};
    const std::array<FakeSource, 3> sources = FakeSourcesOf(stored);
    // Id 1 occurs twice, with times 10 to 20 and 30 to 40. The second record replaces the first as
    // a whole, so path and start both come from it.
    EXPECT_EQ(sources[0].path, u"/b.ava") << "a later record of the same id wins";
    EXPECT_EQ(sources[0].begin, u"30");
    EXPECT_TRUE(sources[1].path.IsEmpty());
    EXPECT_TRUE(sources[2].path.IsEmpty()) << "id 4 is no source";

    EXPECT_TRUE(FakeTimesInOrder(u"10", u"10"));
    // The start may equal the end but not exceed it. A missing start passes, so an unset time does
    // not block a save.
    EXPECT_FALSE(FakeTimesInOrder(u"11", u"10"));
    EXPECT_TRUE(FakeTimesInOrder(u"", u"10"));

    const std::vector<Stream> saved = FakeStreamsOf({FakeSource{}, FakeSource{}, FakeSource{u"/c.ava", u"5", u"6"}});
    ASSERT_EQ(saved.size(), 1u) << "only source 3 is filled";
    // The id comes from the place in the array, not from a running count: the third place gives 3
    // even though the first two are empty.
    EXPECT_EQ(saved[0].id, u"3");
    EXPECT_EQ(saved[0].ava_path, u"/c.ava");
    EXPECT_EQ(saved[0].begin_time + u"/" + saved[0].end_time, u"5/6");
    // The source given above has just a path and two times; the remaining fields of the record are
    // filled in by FakeStreamsOf with fixed values.
    EXPECT_EQ(saved[0].direction + saved[0].speed + saved[0].video + saved[0].audio + saved[0].alarm + saved[0].event,
              u"FX1YYYY");
}

// The page shows local time while the recorder stores seconds in UTC, so going there and back must
// give the same number. A mistake in the daylight saving rule would shift it by an hour.
TEST(VideoPageRulesDTest, PickerTimesRoundTripThroughUtcSecondsInAnyZone)
{
    // In these zone strings the sign is reversed: JST-9 lies nine hours east of UTC. The list has
    // zones without daylight saving as well as one on each hemisphere with it.
    for (const char* zone : {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "JST-9", "NZST-12NZDT,M9.5.0,M4.1.0/3"}) {
        const wq::test::ScopedTimeZone scoped(zone);
        // The first two values fall in November and June, so in the zones with daylight saving one
        // is in summer time and the other is not. Zero is the first second of 1970 in UTC and
        // still 1969 in the American zone.
        for (const char16_t* seconds : {u"1700000000", u"1688000000", u"0"}) {
            SYSTEMTIME local{};
            ASSERT_TRUE(FakeLocalTimeOf(seconds, local)) << zone;
            EXPECT_EQ(FakeSecondsOf(local), CString(seconds)) << zone << " " << CString(seconds).ToUtf8();
        }
    }
    const wq::test::ScopedTimeZone japan("JST-9");
    SYSTEMTIME local{};
    ASSERT_TRUE(FakeLocalTimeOf(u"1700000000", local));
    // (22 + 9) % 24 = 7, the next morning in Japan. The round trip alone would also succeed if
    // both directions ignored the zone, so this checks the local hour itself.
    EXPECT_EQ(local.wHour, (22 + 9) % 24) << "shown in local time (22:13 UTC)";
}

// An event that is switched on needs a period of digits alone, not below its minimum; anything
// else is refused. For an event that is off, a bad period is replaced without bothering the
// operator, and a good one such as 60 is kept.
TEST(VideoPageRulesDTest, SimulatedEventPeriodsAreDigitsFromTheirMinimumAndAnUnusedBadOneIsReplaced)
{
    struct Case {
        bool on;
        const char16_t* period;
        int minimum;
        FakePeriod check;
    };
    for (const Case& c : std::vector<Case>{{true, u"3", 3, FakePeriod::Passes},     {true, u"2", 3, FakePeriod::Refused},
                                           {true, u"2", 2, FakePeriod::Passes},     {true, u"1", 2, FakePeriod::Refused},
                                           {true, u"2s", 2, FakePeriod::Refused},   {true, u"", 2, FakePeriod::Refused},
                                           {true, u"-5", 2, FakePeriod::Refused},   {true, u"99999999999", 2, FakePeriod::Refused},
                                           {false, u"", 3, FakePeriod::Replaced},   {false, u"x", 2, FakePeriod::Replaced},
                                           {false, u"60", 2, FakePeriod::Passes}})
        EXPECT_EQ(CheckFakePeriod(c.on, c.period, c.minimum), c.check) << c.on << " " << CString(c.period).ToUtf8();
}

TEST(VideoPageRulesDTest, IQEyeCroppingIsCentredOnTheSensorAndItsFrameRateComesFromTheProfile)
{
    const auto window = IQEyeCentredWindow(u"1280x720", u"1600", u"1200");
    ASSERT_TRUE(window);
    // The margins are split evenly: (1600 - 1280) / 2 = 160 and (1200 - 720) / 2 = 240. A size
    // that cannot be read as width and height gives no window at all.
    EXPECT_EQ(window->xpos + u"," + window->ypos + u"," + window->width + u"," + window->height, u"160,240,1280,720");
    EXPECT_FALSE(IQEyeCentredWindow(u"wide", u"1600", u"1200"));
    const std::vector<CString> sizes = {u"1600x1200", u"1280x720"};
    // Sizes and rates are matched by position: 1280x720 is the second size, so its rate is the
    // second entry. The capital X shows that letter case does not matter in the search.
    EXPECT_EQ(IQEyeFrameLimit(sizes, {u"15", u"30"}, u"1280X720"), 30);
    // With a single rate, the second size has no partner, and 30 is used in its place. An unlisted
    // size gets the same value.
    EXPECT_EQ(IQEyeFrameLimit(sizes, {u"15"}, u"1280x720"), 30) << "no entry";
    EXPECT_EQ(IQEyeFrameLimit(sizes, {u"15", u"30"}, u"800x600"), 30) << "not listed";
    // The one case whose result differs from the fallback, and so the proof that the rate is read
    // from the list.
    EXPECT_EQ(IQEyeFrameLimit(sizes, {u"15", u"30"}, u"1600x1200"), 15);
}

// The side the operator changed keeps its value and the other gives way if the two do not fit,
// which means that the video codec has to contain the recorded one.
TEST(VideoPageRulesDTest, IQEyeCodecPairsFollowTheSideThatChanged)
{
    struct Case {
        bool videoSide;
        const char16_t *video, *recording, *newVideo, *newRecording;
    };
    // With the video side changed, h264 does not contain jpeg, so recording becomes h264, while
    // jpeg-h264 contains it and nothing moves. With the recording side changed, jpeg turns a video
    // codec of h264 into jpeg.
    for (const Case& c : std::vector<Case>{{true, u"h264", u"jpeg", u"h264", u"h264"},
                                           {true, u"jpeg-h264", u"jpeg", u"jpeg-h264", u"jpeg"},
                                           {false, u"h264", u"jpeg", u"jpeg", u"jpeg"},
                                           {false, u"jpeg-h264", u"h264", u"jpeg-h264", u"h264"},
                                           {false, u"JPEG", u"jpeg", u"jpeg", u"jpeg"}}) { //< containment counts case
        // In the last case JPEG does not contain jpeg because letters are compared as they stand,
        // so the video codec is rewritten in lower case.
        const auto [video, recording] = IQEyeCodecPair(c.videoSide, c.video, c.recording);
        EXPECT_EQ(video, CString(c.newVideo)) << CString(c.video).ToUtf8() << "/" << CString(c.recording).ToUtf8();
        EXPECT_EQ(recording, CString(c.newRecording));
    }
}

// The codec decides which streams a save looks at. Values of a stream that is not in use are
// neither compared nor written, so they cannot mark the page as changed.
TEST(VideoPageRulesDTest, IQEyeSaveComparesOnlyTheStreamsOfItsCodec)
{
    wq::CEleChannelIQEye_video_setting video;
    video.mjpeg_setting.fps = u"10";
    video.mjpeg_setting.quality = u"3";
    video.mjpeg_setting.downsampling = u"1";
    video.h264_setting.bitrate = u"2000";
    // The first three values equal the stored JPEG settings, and 5000 stands against a stored bit
    // rate of 2000, so the H.264 part alone differs.
    IQEyeVideoShown shown{u"10", u"3", u"1", u"25", u"5000", u"60", u"VBR", u"Quality", u"ON"};
    EXPECT_FALSE(WriteIQEyeVideo(shown, u"jpeg", video)) << "only the H.264 bit rate differs";
    EXPECT_EQ(video.h264_setting.bitrate, u"2000");
    EXPECT_TRUE(WriteIQEyeVideo(shown, u"jpeg-h264", video));
    EXPECT_EQ(video.h264_setting.bitrate, u"5000");
    // An empty quality stands for a list without a selection. The new frame rate forces a write,
    // which must skip the empty value; the capital letters of the codec do not prevent it.
    shown.quality = u"";
    shown.jpegFps = u"12";
    EXPECT_TRUE(WriteIQEyeVideo(shown, u"JPEG", video));
    EXPECT_EQ(video.mjpeg_setting.quality, u"3") << "no selection keeps the stored quality";
    EXPECT_FALSE(WriteIQEyeVideo(shown, u"mpeg4", video)) << "a codec the page does not know writes nothing";
}

// Runs the pages of the devices added by AddVideoDevicesD. It relies on the base's Open, which
// hands over the whole catalogue and returns how the dialog ended; IDCANCEL is expected in several
// tests because they save with Apply and then leave without OK. Keys go to whichever widget has
// the focus, so a test sets the focus before it types.
class VideoPagesDSimTest : public CameraPageSimFixture {
protected:
    bool AddCameras(wq::sim::SimCameraModel& model) override { return AddVideoDevicesD(model); }
    std::vector<std::pair<const char16_t*, bool>> Awaited() const override
    {
        return {{u"31:0", false}, {u"32:0", false}, {u"34:0", true}};
    }
    /** Clicks a check box: it turns over. */
    static void Click(CWnd& page, int box) { Tick(page, box, page.IsDlgButtonChecked(box) == 0); }
};

// Saves an unchanged page, then a new codec order, then tries to rename a codec, and finally opens
// a second dialog to see what was stored.
TEST_F(VideoPagesDSimTest, VirtualDeviceCodecOrderAndPacketsReachTheRecorderAndAnEditedNamePutsTheOrderBack)
{
    EXPECT_EQ(Open(u"31:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        // One page class stands behind two catalogue names: this one here and CPageWQDGVideo for
        // the generic device.
        auto& page = static_cast<CPageWQDVideo&>(*catalogue.Page(u"CPageWQDVVideo"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_EQ(page.Codecs(), (Items{u"H264", u"MPEG4", u"MJPEG"}));
        EXPECT_TRUE(page.Checked(IDC_DEVICE_WITH_ALARM));
        EXPECT_TRUE(page.Checked(IDC_DEVICE_WITH_AUDIO)) << "stored as a lower-case y";
        EXPECT_FALSE(page.Checked(IDC_DEVICE_WITH_EVENT));
        EXPECT_FALSE(page.GetDlgItem(IDC_CAMERA_LINK)->IsWindowVisible());
        // The title line of a category is counted along with its rows: the channel part gives 3
        // for a title, an id and a model. With 2, 2 and 3 for the others, the sum is 10.
        EXPECT_EQ(page.Grid().GetCount(), 10) << "the source (3 rows), its video (2), JPEG (2) and H.264 (3) parameters";
        EXPECT_FALSE(page.IsModified());

        // Saved unchanged: no video section is marked.
        EXPECT_TRUE(dialog.Apply());
        EXPECT_EQ(Stored(u"31:0")->modified_sections & 0x8u, 0u);

        // The operator moves MJPEG to the top with the keyboard and drops the audio packets.
        page.CodecList().SetFocus();
        // Index 2 is MJPEG, the last entry. Two presses bring it to the top only because the
        // selection travels with the moved item.
        page.CodecList().SetCurSel(2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::AltModifier);
        EXPECT_EQ(page.Codecs(), (Items{u"MJPEG", u"H264", u"MPEG4"}));
        EXPECT_TRUE(page.IsModified());
        Click(page, IDC_DEVICE_WITH_AUDIO);
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("31:0", "codec_priority='MJPEG,H264,MPEG4'")) << cameras.Detail("31:0");
        EXPECT_TRUE(RecorderHas("31:0", "with_audio='N'"));
        EXPECT_TRUE(RecorderHas("31:0", "with_alarm='Y'"));

        // A codec's name is not changed here: the end of an in-place edit puts the stored order back.
        // Return in the list's editor ends the edit (it neither reaches the dialog's default button
        // nor goes nowhere).
        page.CodecList().SetFocus();
        page.CodecList().SetCurSel(0);
        // This move is left unsaved on purpose: the list now differs from the stored order, so the
        // check after the edit can tell a real reset from a list that was merely left alone.
        page.CodecList().MoveItemDown();
        EXPECT_EQ(page.Codecs(), (Items{u"H264", u"MJPEG", u"MPEG4"}));
        wq::mfc::test::Press(Qt::Key_F2);
        ASSERT_TRUE(page.CodecList().IsEditing());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("H265"));
        wq::mfc::test::Press(Qt::Key_Return);
        EXPECT_FALSE(page.CodecList().IsEditing()) << "Return did not reach the editor";
        EXPECT_TRUE(dialog.IsWindowVisible()) << "Return pressed the dialog's button";
        // Neither the typed H265 nor the unsaved move may survive. The order that returns is the
        // one saved by the last Apply, not the one the dialog opened with.
        EXPECT_EQ(page.Codecs(), (Items{u"MJPEG", u"H264", u"MPEG4"})) << "the stored order, unsaved moves undone";
    }), IDCANCEL);

    // The recorder already has the change, but a new dialog reads the local element, so the test
    // waits until that has caught up. The cast is made anew on each try and a null result just
    // means not yet.
    ASSERT_TRUE(PumpUntil([&] {
        auto* device = dynamic_cast<wq::CEleChannelWqRemote*>(Stored(u"31:0"));
        return device != nullptr && DeviceValue(device->video, u"with_audio") == u"N";
    }));
    Open(u"31:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageWQDVideo&>(*catalogue.Page(u"CPageWQDVVideo"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_EQ(page.Codecs(), (Items{u"MJPEG", u"H264", u"MPEG4"}));
        EXPECT_FALSE(page.Checked(IDC_DEVICE_WITH_AUDIO));
        EXPECT_FALSE(page.IsModified());
    });
}

// Device 32:0 starts without any stored video values, the same situation as the empty map in the
// rule test above.
TEST_F(VideoPagesDSimTest, GenericDeviceWithoutStoredPacketsStoresThemAsShownOnItsFirstSave)
{
    Open(u"32:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageWQDVideo&>(*catalogue.Page(u"CPageWQDGVideo"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_TRUE(page.Codecs().empty());
        EXPECT_FALSE(page.Checked(IDC_DEVICE_WITH_ALARM));
        EXPECT_EQ(page.Grid().GetCount(), 3) << "a source without parameters: its id and model only";
        Click(page, IDC_DEVICE_WITH_EVENT);
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("32:0", "with_event='Y'")) << cameras.Detail("32:0");
        // The operator touched the event switch alone. One difference makes the save write the
        // full set, so the alarm switch is stored as N although it was never clicked.
        EXPECT_TRUE(RecorderHas("32:0", "with_alarm='N'")) << "missing switches are stored as shown";
    });
}

// Takes the three sources of camera 33:0 through typing, clearing and two kinds of refusal. A
// source counts as present when its path has text, and its time pickers are enabled accordingly.
TEST_F(VideoPagesDSimTest, SimulatedCameraSourcesAndTimesReachTheRecorderAndASaveNeedsOneSource)
{
    EXPECT_EQ(Open(u"33:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageWqFakeBasic&>(*catalogue.Page(u"CPageWqFakeBasic"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        CString text;
        page.GetDlgItemText(CPageWqFakeBasic::kSources[0], text);
        EXPECT_EQ(text, u"/recordings/dock.ava");
        // The pickers are compared as UTC seconds, so the check does not depend on the time zone
        // of the machine running the test.
        EXPECT_EQ(page.PickerSeconds(CPageWqFakeBasic::kStarts[0]), u"1700000000");
        EXPECT_EQ(page.PickerSeconds(CPageWqFakeBasic::kEnds[0]), u"1700003600");
        EXPECT_FALSE(page.GetDlgItem(CPageWqFakeBasic::kStarts[1])->IsWindowEnabled()) << "no second source";
        EXPECT_FALSE(page.GetDlgItem(IDC_FAKE_MODEL)->IsWindowEnabled());
        page.GetDlgItemText(IDC_FAKE_MODEL, text);
        EXPECT_EQ(text, u"WQD:fake");

        // A recording chosen as the second source shows its first and last time stamps.
        wq::testing::TempDir folder("wq-fake-page");
        {
            wq::AVAFUnlimitedWriter writer;
            ASSERT_EQ(writer.open(folder / "yard.ava", folder / "yard.pmf", wq::ChannelOf(1, 0), nullptr, false), 'p');
            ASSERT_NE(writer.appendPacket(wq::test::GopFormat(), wq::test::MakePacket(wq::kPacketVideoI, 1600000000, 0, 300)), '0');
            for (int32_t s = 1; s < 5; ++s)
                wq::test::AppendSecond(writer, 1600000000 + s, 3);
            ASSERT_EQ(writer.close(), 'p');
        }
        page.GetDlgItem(CPageWqFakeBasic::kSources[1])->SetFocus();
        // The path is typed key by key into the focused box. The times can be read from the file
        // only when the whole path stands there.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(folder / "yard.ava"));
        EXPECT_EQ(page.PickerSeconds(CPageWqFakeBasic::kStarts[1]), u"1600000000");
        EXPECT_EQ(page.PickerSeconds(CPageWqFakeBasic::kEnds[1]), u"1600000004");
        page.GetDlgItem(CPageWqFakeBasic::kSources[1])->SetFocus();
        // Select all and delete empties the second source again, so the recording in the temporary
        // folder does not become part of the save.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);

        // A third source typed in (a file the library does not read: the times stay); the first
        // taken away: only the third is played.
        page.GetDlgItem(CPageWqFakeBasic::kSources[2])->SetFocus();
        QTest::keyClicks(QApplication::focusWidget(), "/recordings/yard.avi");
        EXPECT_TRUE(page.GetDlgItem(CPageWqFakeBasic::kStarts[2])->IsWindowEnabled());
        page.GetDlgItem(CPageWqFakeBasic::kSources[0])->SetFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        EXPECT_FALSE(page.GetDlgItem(CPageWqFakeBasic::kStarts[0])->IsWindowEnabled());
        EXPECT_TRUE(page.IsModified());
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("33:0", "ava_path='/recordings/yard.avi'")) << cameras.Detail("33:0");
        // The first source was cleared, so its old path must be gone from the stored list and not
        // just hidden on the page.
        EXPECT_EQ(cameras.Detail("33:0").find("dock.ava"), std::string::npos);
        EXPECT_EQ(cameras.Detail("33:0").find("other.ava"), std::string::npos) << "the fourth stream is dropped";

        // A source that ends before it starts is refused, named by its start.
        SYSTEMTIME local{};
        ASSERT_TRUE(FakeLocalTimeOf(u"1500000000", local));
        // The end is set to 1500000000 and the start to 1600000000, so the start lies after the
        // end. SendMessage returns once the picker has handled the message, so the same variable
        // can be filled again for the second one.
        page.GetDlgItem(CPageWqFakeBasic::kEnds[2])->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&local));
        ASSERT_TRUE(FakeLocalTimeOf(u"1600000000", local));
        page.GetDlgItem(CPageWqFakeBasic::kStarts[2])->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&local));
        boxes.texts.clear();
        EXPECT_FALSE(dialog.Apply());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"Start Time"), -1) << boxes.texts[0].ToUtf8();

        // Without any source the save is refused, named.
        page.GetDlgItem(CPageWqFakeBasic::kSources[2])->SetFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        boxes.texts.clear();
        EXPECT_FALSE(dialog.Apply());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Please select at least one video source!");
        // Two saves were refused after the last good one, and the recorder still has the earlier
        // path: a refused save sends nothing.
        EXPECT_TRUE(RecorderHas("33:0", "yard.avi"));
    }), IDCANCEL);
}

// The boxes and periods are parallel arrays, so one index names an event: 0 is the video loss and
// 2 the DI alarm. The cases of CheckFakePeriod appear here as the operator meets them.
TEST_F(VideoPagesDSimTest, SimulatedCameraEventsAreCheckedByTheirSwitchesAndReachTheRecorder)
{
    EXPECT_EQ(Open(u"33:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageWqFakeAdvance&>(*catalogue.Page(u"CPageWqFakeAdvance"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        const auto text = [&](int id) {
            CString value;
            page.GetDlgItemText(id, value);
            return value;
        };
        const auto enabled = [&](int id) { return page.GetDlgItem(id)->IsWindowEnabled() != FALSE; };
        const auto checked = [&](int id) { return page.IsDlgButtonChecked(id) != 0; };
        EXPECT_FALSE(checked(CPageWqFakeAdvance::kBoxes[0]));
        EXPECT_FALSE(enabled(CPageWqFakeAdvance::kPeriods[0])) << "the period follows its switch";
        EXPECT_TRUE(checked(CPageWqFakeAdvance::kBoxes[1]));
        EXPECT_EQ(text(CPageWqFakeAdvance::kPeriods[1]), u"10");
        EXPECT_TRUE(checked(CPageWqFakeAdvance::kBoxes[2])) << "a lower-case y";
        EXPECT_TRUE(enabled(CPageWqFakeAdvance::kPeriods[2]));

        // A switched-on event without a period is refused, named by its switch.
        EXPECT_EQ(text(CPageWqFakeAdvance::kPeriods[2]), u"20");
        // The period is emptied while its switch stays on, the case that must be refused and not
        // silently repaired.
        page.GetDlgItem(CPageWqFakeAdvance::kPeriods[2])->SetFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        boxes.texts.clear();
        EXPECT_FALSE(dialog.Apply());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"Trigger DI alarm every"), -1) << boxes.texts[0].ToUtf8();

        // Video loss switched on at 2 seconds: below its minimum of 3.
        Click(page, CPageWqFakeAdvance::kBoxes[0]);
        EXPECT_TRUE(enabled(CPageWqFakeAdvance::kPeriods[0]));
        page.GetDlgItem(CPageWqFakeAdvance::kPeriods[0])->SetFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "2");
        page.GetDlgItem(CPageWqFakeAdvance::kPeriods[2])->SetFocus();
        // The emptied DI period is filled in first; otherwise two events would be wrong at once
        // and the single message could not be tied to the video loss.
        QTest::keyClicks(QApplication::focusWidget(), "5");
        boxes.texts.clear();
        EXPECT_FALSE(dialog.Apply());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"Trigger video loss every"), -1) << boxes.texts[0].ToUtf8();
        // Switched off again, the bad period becomes the minimum and the save goes through.
        Click(page, CPageWqFakeAdvance::kBoxes[0]);
        EXPECT_TRUE(dialog.Apply());
        // The 2 that was just refused is harmless once its event is off, so it is replaced by the
        // minimum of 3 and the replacement is saved too, as the recorder check shows.
        EXPECT_EQ(text(CPageWqFakeAdvance::kPeriods[0]), u"3");
        EXPECT_TRUE(RecorderHas("33:0", "vl_alarm_dur='3'")) << cameras.Detail("33:0");
        EXPECT_TRUE(RecorderHas("33:0", "di_dur='5'"));
        // This page leaves a lower-case y as it is even in a save that changes other values,
        // whereas WriteDeviceVideo rewrites all its switches.
        EXPECT_TRUE(RecorderHas("33:0", "enable_di='y'")) << "a switch left as shown keeps what the camera holds";
        EXPECT_TRUE(RecorderHas("33:0", "enable_vl_alarm='N'"));
    }), IDCANCEL);
}

// On camera 34:0 stream settings wait for Apply, while the cropping size and the codecs are asked
// and sent at once. The steps build on one another, so the test lets the recorder's notices come
// in between them.
TEST_F(VideoPagesDSimTest, IQEyeStreamsReachTheRecorderAndTheCroppingSizeAndCodecAreAskedAndSentAtOnce)
{
    EXPECT_EQ(Open(u"34:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageIQEyeVideo&>(*catalogue.Page(u"CPageIQEyeVideo"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        const auto text = [&](int id) {
            CString value;
            page.GetDlgItemText(id, value);
            return value;
        };
        const auto enabled = [&](int id) { return page.GetDlgItem(id)->IsWindowEnabled() != FALSE; };
        EXPECT_EQ(page.Shown(IDC_IQEYE_CROPPING), u"1600x1200");
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"jpeg");
        EXPECT_EQ(page.Items(CCameraVideoPage::kRecordingFormatList), (Items{u"jpeg", u"h264"})) << "single codecs only";
        EXPECT_EQ(text(IDC_IQEYE_JPEG_FPS_TEXT), u"10");
        EXPECT_EQ(page.SliderPosition(IDC_IQEYE_JPEG_FPS), 10);
        EXPECT_TRUE(enabled(IDC_IQEYE_QUALITY));
        EXPECT_FALSE(enabled(IDC_IQEYE_BITRATE)) << "JPEG only: no H.264 stream";
        EXPECT_FALSE(page.IsModified());

        // A slider's value shows when the drag ends; the quality list marks the page.
        page.EndDrag(IDC_IQEYE_JPEG_FPS, 14);
        EXPECT_EQ(text(IDC_IQEYE_JPEG_FPS_TEXT), u"14");
        Pick(page, IDC_IQEYE_QUALITY, u"4");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("34:0", "<wq:mjpeg_setting quality='4' downsampling='1' fps='14'")) << cameras.Detail("34:0");

        // The recorder's notice of the change has come back before the operator goes on.
        ASSERT_TRUE(PumpUntil([&] {
            // The element is looked up again on each try, and a missing or different one counts as
            // not yet.
            auto* iqeye = dynamic_cast<wq::CEleChannelIQEye*>(Stored(u"34:0"));
            return iqeye != nullptr && iqeye->video.mjpeg_setting.quality == u"4";
        }));
        // The condition is never true, so this pumps messages for the full time; the result is
        // ignored. It lets the page handle what follows the notice, so that a late reload does not
        // undo the next pick.
        PumpUntil([] { return false; }, 300);

        // The cropping size: No restores it; Yes centres the window, switches the motion windows
        // off and sends at once.
        boxes.answer = IDNO;
        Pick(page, IDC_IQEYE_CROPPING, u"1280x720");
        EXPECT_EQ(page.Shown(IDC_IQEYE_CROPPING), u"1600x1200");
        boxes.answer = IDYES;
        Pick(page, IDC_IQEYE_CROPPING, u"1280x720");
        // The rate of 14 saved before gives way to the highest rate of the new size, which is
        // looked up in the camera's profile as in IQEyeFrameLimit.
        EXPECT_EQ(text(IDC_IQEYE_JPEG_FPS_TEXT), u"30") << "the size's highest rate";
        EXPECT_EQ(page.Shown(IDC_IQEYE_JPEG_SIZE), u"1280x720");
        // The same numbers as in the rule test: a 1280x720 window in the middle of a 1600x1200
        // sensor leaves 160 at the side and 240 above.
        EXPECT_TRUE(RecorderHas("34:0", "xpos='160' ypos='240' width='1280' height='720'"));
        EXPECT_TRUE(RecorderHas("34:0", "mode='DISABLED'"));

        // The recorder's notice of the new window has come back before the operator goes on.
        ASSERT_TRUE(PumpUntil([&] {
            auto* iqeye = dynamic_cast<wq::CEleChannelIQEye*>(Stored(u"34:0"));
            return iqeye != nullptr && iqeye->video.width == u"1280";
        }));
        PumpUntil([] { return false; }, 300);

        // The recording side names H.264: the video codec follows it before the question.
        boxes.texts.clear();
        Pick(page, CCameraVideoPage::kRecordingFormatList, u"h264");
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to h264, [Recording Codec] to h264 ?");
        // jpeg does not contain h264, so the video side gives way to the recording side, and both
        // codecs go to the recorder in one send.
        EXPECT_TRUE(RecorderHas("34:0", "video_codecs='h264' record_codec='h264'"));
        EXPECT_TRUE(enabled(IDC_IQEYE_BITRATE));
        EXPECT_FALSE(enabled(IDC_IQEYE_QUALITY));
        // With H.264 in use the bit rate can be edited. It is a stream setting again, so it
        // reaches the recorder through Apply and not at once.
        page.EndDrag(IDC_IQEYE_BITRATE, 4000);
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("34:0", "bitrate='4000'"));
    }), IDCANCEL);
}

} // namespace
} // namespace pelion::settings::test
