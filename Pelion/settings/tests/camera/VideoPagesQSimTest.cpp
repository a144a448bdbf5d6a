// The video page of IQEye cameras with sub-channels in the page container dialog against the
// simulated recorder, as an operator uses it: the catalogue's choice of page, the three streams
// as loaded, a rename and a stream's encoder values changed in the per-stream dialog reaching the
// recorder on Apply, the codec change, the sub-stream switch and the sensor window sent at once,
// and the snapshot kept for the cropping dialog.

#include "Pelion/common/dialogs/CDlgHdVideoPosAdjust.h"
#include "Pelion/settings/camera/video/CPageIQEyeVideo.h"
#include "Pelion/settings/camera/video/CPageIQEyeVideoV2.h"
#include "Pelion/settings/camera/video/VideoPageResourceD.h"
#include "Pelion/settings/camera/video/VideoPageResourceQ.h"
#include "Pelion/settings/dialogs/CDlgSensorSettings.h"
#include "Pelion/settings/tests/camera/CameraPageSimFixture.h"
#include "Pelion/settings/tests/camera/VideoCamerasQ.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/mfc/QtBridge.h"
#include "platform/win/MessagePump.h"

#include <QTimer>
#include <algorithm>

#include <deque>
#include <functional>
#include <utility>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

// Shared ground for the tests on cameras 35 (a main stream and two sub-streams) and 36 (one
// stream). A test opens a camera's pages with Open and works the controls inside the callback,
// while the dialog is up. It then checks three places: the questions shown (boxes.texts), the
// page's own elements, and what the recorder was sent or the camera detail holds. Answers must be
// in place before the control is worked, because the questions come up during that call.
class VideoPagesQSimTest : public CameraPageSimFixture {
protected:
    bool AddCameras(wq::sim::SimCameraModel& model) override { return AddVideoCamerasQ(model); }
    std::vector<std::pair<const char16_t*, bool>> Awaited() const override
    {
        // The main streams of the two cameras. The sub-streams 35:1 and 35:2 are not in this list,
        // so SetUp waits for them itself.
        return {{u"35:0", true}, {u"36:0", true}};
    }
    void SetUp() override
    {
        CameraPageSimFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function. Without this check the
        // wait below would go on and use a camera that may not have arrived.
        if (HasFatalFailure())
            return;
        // The page tests read both sub-streams, so their details have to be there before a page is
        // opened. The count is tested first, which keeps GetSubChannel(1) from being called while
        // the list is shorter. Sub-channels count from 0 here: index 0 is sub-stream 1.
        ASSERT_TRUE(PumpUntil([&] {
            const wq::CEleChannel* camera = Stored(u"35:0");
            return camera->GetSubChannelCount() == 2 && camera->GetSubChannel(0)->has_detail &&
                   camera->GetSubChannel(1)->has_detail;
        }));
    }
    /** The modal dialog of that class open now (null: none). */
    template <class Dialog>
    static Dialog* Modal()
    {
        // Qt knows the modal widget, the tests need its MFC object. The window handle kept as a
        // number in the widget's wqHwnd property leads from one to the other.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return nullptr;
        const auto hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(modal->property("wqHwnd").toULongLong()));
        // A modal window of another class gives null as well, so callers assert on the result
        // before using it.
        return dynamic_cast<Dialog*>(CWnd::FromHandle(hwnd));
    }
    // The count runs over everything the broker has received since the recorder started with this
    // test. Callers therefore note it before an action and compare with that number afterwards.
    size_t ScheduleEvents() const
    {
        size_t events = 0;
        for (const wq::sim::ReceivedRequest& request : recorder->broker().received())
            events += request.name == "Control.Vantor.Alarm.ConfirmUserEvent" ? 1 : 0;
        return events;
    }
    // SendMessage returns when the handler has finished. If the button opens a modal dialog, that
    // is after the dialog has closed, so whatever is to work the dialog must be queued before
    // Click.
    static void Click(CWnd& page, int button) { page.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0); }
    /** Opens the camera's page, whose sub-stream 1 records, clears that sub-stream's box with
     *  these answers to the questions, then runs `then` on the page. */
    void SwitchRecordingSub1Off(std::deque<int> answers, const std::function<void(CPageIQEyeVideoV2&)>& then)
    {
        // `then` runs inside this callback because the page reference it gets belongs to the open
        // dialog. The answers are moved out of the parameter, so the callback is good for one run.
        Open(u"35:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
            auto* page = ShowPage<CPageIQEyeVideoV2>(catalogue, u"CPageIQEyeVideoV2");
            ASSERT_NE(page, nullptr);
            // Precondition for the callers: a sub-stream with schedule '1' records, and this is
            // what brings up the second question about stopping the recording.
            ASSERT_EQ(page->StreamElement(1)->common[u"rec_schedule"], u"1");
            boxes.answers = std::move(answers);
            Tick(*page, kIQEyeStreamsQ[1].enable, false);
            then(*page);
        });
    }
    /** Opens a stream's encoder parameters, runs `act` on the dialog, then presses `button`. */
    static void EditStream(CPageIQEyeVideoV2& page, int stream, const std::function<void(CDlgIQEyeVideoSettings&)>& act,
                           int button)
    {
        // The timer is queued first and fires in the event loop of the modal dialog that Click
        // opens below. `act` and `button` are copied into it; the page is held by reference and
        // outlives the call, since Click waits for the dialog to end.
        QTimer::singleShot(0, [&page, act, button] {
            CDlgIQEyeVideoSettings& dialog = page.StreamDialog();
            ASSERT_NE(dialog.GetSafeHwnd(), nullptr);
            act(dialog);
            // Ends the modal loop. Click, and with it EditStream, returns only after this.
            dialog.SendMessage(WM_COMMAND, button, 0);
        });
        Click(page, kIQEyeStreamsQ[stream].params);
    }
};

TEST_F(VideoPagesQSimTest, ACameraWithSubChannelsGetsTheThreeStreamPageShowingEachStream)
{
    Open(u"36:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto* single = ShowPage<CPageIQEyeVideo>(catalogue, u"CPageIQEyeVideo");
        ASSERT_NE(single, nullptr) << "one stream: the first page";
        // A stored H.264 value selects the choice it begins with.
        EXPECT_EQ(single->Shown(IDC_IQEYE_RATE_CONTROL), u"VBR mode");
        EXPECT_EQ(single->Shown(IDC_IQEYE_PREFERENCE), u"Quality first");
        EXPECT_EQ(single->Shown(IDC_IQEYE_H264_SIZE), u"1280x720 (HD)");
        EXPECT_EQ(single->Shown(IDC_IQEYE_DEBLOCKING), u"ON");
        // ShowPage gives null for a page the catalogue does not offer. Both directions are
        // checked: camera 36 lacks the three-stream page, camera 35 the single-stream one.
        EXPECT_EQ(ShowPage<CPageIQEyeVideoV2>(catalogue, u"CPageIQEyeVideoV2"), nullptr);
    });
    Open(u"35:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        EXPECT_EQ(ShowPage<CPageIQEyeVideo>(catalogue, u"CPageIQEyeVideo"), nullptr);
        auto* page = ShowPage<CPageIQEyeVideoV2>(catalogue, u"CPageIQEyeVideoV2");
        ASSERT_NE(page, nullptr);
        const IQEyeStreamIdsQ &main = kIQEyeStreamsQ[0], &sub1 = kIQEyeStreamsQ[1], &sub2 = kIQEyeStreamsQ[2];
        EXPECT_TRUE(page->CroppingSupported());
        EXPECT_EQ(Text(*page, IDC_IQEYEQ_SENSOR), u"(0,0) 1600x1200");
        EXPECT_EQ(Text(*page, IDC_IQEYEQ_NAME), u"Harbour");
        EXPECT_EQ(page->Shown(main.format), u"jpeg");
        EXPECT_EQ(page->Shown(sub1.format), u"h264");
        EXPECT_EQ(page->Shown(sub2.format), u"jpeg");
        // The text reads (x,y) width x height, here a window of 640x480 starting at the top left
        // corner.
        EXPECT_EQ(Text(*page, main.size), u"(0,0) 640x480");
        EXPECT_TRUE(Enabled(*page, main.size));
        EXPECT_EQ(Text(*page, sub1.size), u"(0,0) 640x480") << "an H.264 stream is not cropped";
        EXPECT_FALSE(Enabled(*page, sub1.size));
        EXPECT_TRUE(page->Checked(sub1.enable));
        EXPECT_TRUE(Enabled(*page, sub1.format));
        EXPECT_FALSE(page->Checked(sub2.enable)) << "sub-stream 2 is off";
        // The box of a stream that is off has to stay usable, or the stream could not be switched
        // on from the page. The stream's other controls are greyed.
        EXPECT_TRUE(Enabled(*page, sub2.enable));
        for (const int id : {sub2.format, sub2.size, sub2.params, sub2.pre})
            EXPECT_FALSE(Enabled(*page, id)) << id;
        EXPECT_FALSE(page->StreamElement(2)->visible);
        EXPECT_FALSE(page->IsModified());

        // The snapshot is the reply to the page's own request; a reply to another is not.
        ASSERT_NE(page->SnapshotRequest(), GUID_NULL);
        // The picture is requested when the page is shown and arrives later as a message, so the
        // test has to pump messages until it is there.
        ASSERT_TRUE(PumpUntil([&] { return !page->Snapshot().empty(); })) << "the recorder's snapshot of the camera";
        const size_t own = page->Snapshot().size();
        static const char bytes[] = {'j', 'p', 'g'};
        wq::GenericGetImageTag other;
        // Any id that differs from the page's SnapshotRequest will do; the id is what tells the
        // two replies apart.
        other.guid = GUID{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
        other.data = bytes;
        other.dataSize = 3;
        wq::KernelNotice notice = wq::MakeNotice(&other);
        // Handed to the page directly, as a reply would be. The call is synchronous, so the tag
        // and notice on the stack stay valid while the page reads them.
        page->SendMessage(wq::wm_BK_MSG_GENERIC_GETIMAGE, 0, reinterpret_cast<LPARAM>(&notice));
        EXPECT_EQ(page->Snapshot().size(), own) << "another request's picture";
        // Keeps the size comparison meaningful: if the page's own picture also had 3 bytes, taking
        // over the foreign one would go unnoticed.
        EXPECT_NE(own, 3u);
    });
}

TEST_F(VideoPagesQSimTest, ARenameAndEncoderValuesChangedInTheStreamDialogReachTheRecorderOnApply)
{
    Open(u"35:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageIQEyeVideoV2>(catalogue, u"CPageIQEyeVideoV2");
        ASSERT_NE(page, nullptr);
        // Cancel in the per-stream dialog changes nothing.
        EditStream(*page, 1, [](CDlgIQEyeVideoSettings& stream) { stream.EndDrag(IDC_IQEYE_BITRATE, 100); }, IDCANCEL);
        EXPECT_FALSE(page->IsModified());
        // The drag to 100 is dropped with Cancel and the loaded 2000 is still the value being
        // edited.
        EXPECT_EQ(page->StreamEdit(1)->video.h264_setting.bitrate, u"2000");

        Type(*page, IDC_IQEYEQ_NAME, "Harbour North", kIQEyeStreamsQ[0].format);
        EditStream(*page, 1, [](CDlgIQEyeVideoSettings& stream) { stream.EndDrag(IDC_IQEYE_BITRATE, 5000); }, IDOK);
        EXPECT_TRUE(page->IsModified()) << "OK is a change of the page";
        // OK changes what the page is editing, while the element keeps 2000 until the page is
        // saved. That lets the operator still leave the page without applying.
        EXPECT_EQ(page->StreamElement(1)->video.h264_setting.bitrate, u"2000") << "written with the page's save";
        // Taken before Apply, so the three further events awaited below come from this Apply: one
        // each for 35:0, 35:1 and 35:2.
        const size_t events = ScheduleEvents();
        EXPECT_TRUE(dialog.Apply());
        // Each renamed stream confirms its schedule.
        EXPECT_TRUE(PumpUntil([&] { return ScheduleEvents() >= events + 3; }));
        // The closing quote is part of the search. Without it the text would also match the start
        // of 'Harbour North - Sub1' and would not prove that the main stream's name has no suffix.
        EXPECT_TRUE(RecorderHas("35:0", "Harbour North'"));
        EXPECT_TRUE(RecorderHas("35:1", "Harbour North - Sub1"));
        EXPECT_TRUE(RecorderHas("35:2", "Harbour North - Sub2"));
        // An H.264 stream's values go to every stream.
        for (const char* id : {"35:0", "35:1", "35:2"})
            EXPECT_TRUE(RecorderHas(id, "bitrate='5000'")) << id;
        EXPECT_FALSE(page->IsModified());
    });
    // Opened again once the recorder's notices have come back to the kernel's copy.
    ASSERT_TRUE(PumpUntil([&] {
        const auto* sub1 = dynamic_cast<const wq::CEleChannelIQEye*>(Stored(u"35:1"));
        return Stored(u"35:0")->GetName() == u"Harbour North" && sub1 != nullptr &&
               sub1->video.h264_setting.bitrate == u"5000";
    }));
    Open(u"35:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageIQEyeVideoV2>(catalogue, u"CPageIQEyeVideoV2");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Text(*page, IDC_IQEYEQ_NAME), u"Harbour North");
        // The dialog is opened just to read the value, so it is left with Cancel.
        EditStream(*page, 1, [](CDlgIQEyeVideoSettings& stream) {
            EXPECT_EQ(Text(stream, IDC_IQEYE_BITRATE_TEXT), u"5000");
        }, IDCANCEL);
    });
}

// SaveChannels is called directly instead of through Apply, so nothing is sent and the bits in
// modified_sections stay to be read. They add up from one call to the next, and the expected
// values below follow that running total.
TEST_F(VideoPagesQSimTest, ASaveMarksTheSectionsOfTheStreamsThatChangedOnly)
{
    Open(u"35:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageIQEyeVideoV2>(catalogue, u"CPageIQEyeVideoV2");
        ASSERT_NE(page, nullptr);
        wq::CEleChannelIQEye *main = page->StreamElement(0), *sub1 = page->StreamElement(1), *sub2 = page->StreamElement(2);
        // What the page shows as loaded is stored as it is.
        page->SaveChannels(main, sub1, sub2);
        for (wq::CEleChannelIQEye* stream : {main, sub1, sub2})
            EXPECT_EQ(stream->modified_sections, 0u);
        // A JPEG stream's own values change that stream only.
        EditStream(*page, 2, [](CDlgIQEyeVideoSettings& stream) {
            // The selection index counts from 0, so 2 is the third choice, which is stored as '4'
            // further down.
            stream.GetDlgItem(IDC_IQEYE_DOWNSAMPLING)->SendMessage(CB_SETCURSEL, 2, 0);
        }, IDOK);
        page->SaveChannels(main, sub1, sub2);
        EXPECT_EQ(main->modified_sections, 0u);
        EXPECT_EQ(sub1->modified_sections, 0u);
        EXPECT_EQ(sub2->modified_sections, 0x408u);
        EXPECT_EQ(sub2->video.mjpeg_setting.downsampling, u"4");
        // Editing the values of a stream that is off does not switch it on.
        EXPECT_EQ(sub2->video.enabled, u"N");

        // A box whose state differs from the stream's is stored; a bit set before stays.
        page->CheckDlgButton(kIQEyeStreamsQ[1].enable, BST_UNCHECKED);
        page->SaveChannels(main, sub1, sub2);
        EXPECT_EQ(sub1->video.enabled, u"N");
        EXPECT_EQ(sub1->modified_sections, 0x208u);
        EXPECT_EQ(sub2->modified_sections, 0x408u);

        // The name goes to every stream, each with its common bit.
        page->SetDlgItemText(IDC_IQEYEQ_NAME, u"Pier");
        // The common bit 0x1 joins what was already set: main 0 becomes 0x1, sub-stream 1 goes
        // from 0x208 to 0x209 and sub-stream 2 from 0x408 to 0x409. The sub-streams' names are
        // built from the one typed name, 'Pier' giving 'Pier - Sub1'.
        page->SaveChannels(main, sub1, sub2);
        EXPECT_EQ(main->modified_sections, 0x1u);
        EXPECT_EQ(sub1->GetName(), u"Pier - Sub1");
        EXPECT_EQ(sub1->modified_sections, 0x209u);
        EXPECT_EQ(sub2->GetName(), u"Pier - Sub2");
        EXPECT_EQ(sub2->modified_sections, 0x409u);
    });
}

TEST_F(VideoPagesQSimTest, ACodecChangeAndASubStreamSwitchAreAskedAndSentAtOnce)
{
    Open(u"35:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageIQEyeVideoV2>(catalogue, u"CPageIQEyeVideoV2");
        ASSERT_NE(page, nullptr);
        const IQEyeStreamIdsQ &sub1 = kIQEyeStreamsQ[1], &sub2 = kIQEyeStreamsQ[2];
        // Picking the codec the stream already has must stay silent, otherwise a mere look through
        // the list would ask and send.
        Pick(*page, sub2.format, u"jpeg");
        EXPECT_TRUE(boxes.texts.empty()) << "the codec it has: nothing asked";

        boxes.answer = IDNO;
        Pick(*page, sub1.format, u"jpeg-h264");
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change sub1's [Video Codec] to jpeg-h264?");
        EXPECT_EQ(page->Shown(sub1.format), u"h264") << "No: the stored codec again";
        boxes.answer = IDYES;
        Pick(*page, sub1.format, u"jpeg-h264");
        EXPECT_TRUE(RecorderHas("35:1", "video_codecs='jpeg-h264'"));
        EXPECT_TRUE(RecorderHas("35:1", "record_codec='jpeg-h264'"));
        EXPECT_EQ(page->Shown(sub1.format), u"jpeg-h264");
        // With h264 alone this stream showed 640x480 and its button was greyed. Once JPEG is among
        // its codecs the text gives its cropping window instead.
        EXPECT_EQ(Text(*page, sub1.size), u"(0,0) 1600x1200") << "a stream with JPEG is cropped";

        // The texts pile up over the test, so they are cleared before each step whose questions
        // are counted.
        boxes.texts.clear();
        Tick(*page, sub2.enable, true);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to enable sub channel 2?");
        // The neighbouring attribute is part of the search, so that an enabled='Y' elsewhere in
        // the stream's detail does not satisfy it.
        EXPECT_TRUE(RecorderHas("35:2", "enabled='Y' video_codecs"));
        EXPECT_TRUE(page->Checked(sub2.enable));
        EXPECT_TRUE(Enabled(*page, sub2.format));

        // The sends at once keep what the streams record by, though the camera has no storage.
        EXPECT_FALSE(page->IsModified());
        for (const char* stream : {"35:0", "35:1", "35:2"})
            EXPECT_NE(cameras.Detail(stream).find("rec_schedule='1'"), std::string::npos) << stream;
        boxes.texts.clear();
        // Two answers, since sub-stream 1 still records: yes to switching it off, yes to stopping
        // its recording.
        boxes.answers = {IDYES, IDYES};
        Tick(*page, sub1.enable, false);
        ASSERT_EQ(boxes.texts.size(), 2u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to disable sub channel 1?");
        EXPECT_TRUE(RecorderHas("35:1", "enabled='N' video_codecs"));
        EXPECT_FALSE(Enabled(*page, sub1.format));

        // A refused name sends nothing: the box goes back.
        boxes.texts.clear();
        page->SetDlgItemText(IDC_IQEYEQ_NAME, u"Harbour:1");
        Tick(*page, sub1.enable, true);
        // A single text, and it is the refusal: the name is checked before the question about
        // enabling is put. Sub-stream 1 was switched off above, so the box returns to unchecked.
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Channel Name is illegal!") << boxes.texts[0].ToUtf8();
        EXPECT_FALSE(page->Checked(sub1.enable));
    });
}

TEST_F(VideoPagesQSimTest, SwitchingOffASubStreamThatRecordsAsksToStopItsRecordingFirst)
{
    SwitchRecordingSub1Off({IDNO}, [&](CPageIQEyeVideoV2& page) {
        const IQEyeStreamIdsQ& sub1 = kIQEyeStreamsQ[1];
        // No to switching off ends the matter; the question about the recording is not reached.
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_TRUE(page.Checked(sub1.enable)) << "No: the box as it was";

        boxes.texts.clear();
        // The queue held one answer and the first question used it up. From here this standing
        // answer serves both questions.
        boxes.answer = IDYES;
        Tick(page, sub1.enable, false);
        ASSERT_EQ(boxes.texts.size(), 2u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to disable sub channel 1?");
        EXPECT_EQ(boxes.texts[1], u"Would you like to stop recording sub channel 1 first?");
        EXPECT_TRUE(RecorderHas("35:1", "enabled='N' video_codecs"));
        // Yes to the second question clears the schedule along with switching the stream off.
        EXPECT_TRUE(RecorderHas("35:1", "rec_schedule='0'"));
        EXPECT_FALSE(page.Checked(sub1.enable));
    });
}

TEST_F(VideoPagesQSimTest, ASubStreamSwitchedOffWithoutStoppingItsRecordingGoesOffAndKeepsItsSchedule)
{
    // Yes to switching off, No to stopping the recording first.
    SwitchRecordingSub1Off({IDYES, IDNO}, [&](CPageIQEyeVideoV2& page) {
        ASSERT_EQ(boxes.texts.size(), 2u);
        EXPECT_EQ(boxes.texts[1], u"Would you like to stop recording sub channel 1 first?");
        EXPECT_FALSE(page.Checked(kIQEyeStreamsQ[1].enable)) << "off all the same";
        EXPECT_TRUE(RecorderHas("35:1", "enabled='N' video_codecs"));
        // Checked in the page's element and in the camera detail: a schedule lost in either would
        // mean the No was not respected.
        EXPECT_EQ(page.StreamElement(1)->common[u"rec_schedule"], u"1");
        EXPECT_NE(cameras.Detail("35:1").find("rec_schedule='1'"), std::string::npos) << cameras.Detail("35:1");
    });
}

/** The answer to stopping the recording when a recording sub-stream is first switched off. */
class VideoPagesQSimSwitchBackS : public VideoPagesQSimTest, public ::testing::WithParamInterface<int> {};

// Runs twice. With No the schedule stays '1' through off and on, so the second switching off asks
// two questions. With Yes it is '0' from the first time on, and one question is left.
TEST_P(VideoPagesQSimSwitchBackS, ASubStreamSwitchedOffOnAndOffAgainIsAskedToStopRecordingWhileItRecords)
{
    const bool stopped = GetParam() == IDYES;
    SwitchRecordingSub1Off({IDYES, GetParam()}, [&](CPageIQEyeVideoV2& page) {
        const IQEyeStreamIdsQ& sub1 = kIQEyeStreamsQ[1];
        ASSERT_FALSE(page.Checked(sub1.enable));
        ASSERT_TRUE(RecorderHas("35:1", "enabled='N' video_codecs"));

        // On again: its schedule, and the main stream's, stay what they were.
        boxes.texts.clear();
        // Switching on puts one question, whatever was answered about the recording before.
        boxes.answers = {IDYES};
        Tick(page, sub1.enable, true);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_TRUE(RecorderHas("35:1", "enabled='Y' video_codecs"));
        // Switching on must not restart a recording the operator stopped, nor drop one that was
        // kept.
        const std::string schedule = stopped ? "rec_schedule='0'" : "rec_schedule='1'";
        EXPECT_NE(cameras.Detail("35:1").find(schedule), std::string::npos) << cameras.Detail("35:1");
        EXPECT_NE(cameras.Detail("35:0").find("rec_schedule='1'"), std::string::npos);
        EXPECT_FALSE(page.IsModified());

        // Off again: asked to stop the recording exactly while it still records.
        boxes.texts.clear();
        // Enough for both runs. When the recording was stopped before, the second answer stays
        // unused.
        boxes.answers = {IDYES, IDYES};
        Tick(page, sub1.enable, false);
        ASSERT_EQ(boxes.texts.size(), stopped ? 1u : 2u);
        if (!stopped) {
            EXPECT_EQ(boxes.texts[1], u"Would you like to stop recording sub channel 1 first?");
        }
        EXPECT_TRUE(RecorderHas("35:1", "enabled='N' video_codecs"));
        // Holds in both runs: the schedule was cleared the first time, or is cleared now by the
        // second Yes.
        EXPECT_TRUE(RecorderHas("35:1", "rec_schedule='0'"));
        EXPECT_FALSE(page.Checked(sub1.enable));
    });
}

// The names become part of the test names, which googletest wants unique and free of special
// characters.
INSTANTIATE_TEST_SUITE_P(StopAnswer, VideoPagesQSimSwitchBackS, ::testing::Values(IDNO, IDYES),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == IDYES ? "Stopped" : "Kept"; });

TEST_F(VideoPagesQSimTest, AMainCroppingWindowDrawnOnTheSnapshotIsSentWithTheMotionWindowsOff)
{
    Open(u"35:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageIQEyeVideoV2>(catalogue, u"CPageIQEyeVideoV2");
        ASSERT_NE(page, nullptr);
        // The cropping dialog draws on this picture, so it has to be there before the button is
        // pressed.
        ASSERT_TRUE(PumpUntil([&] { return !page->Snapshot().empty(); }));
        // Cancel changes nothing.
        QTimer::singleShot(0, [] {
            // Runs in the modal loop of the dialog opened by the Click below, as in EditStream.
            auto* crop = Modal<CDlgHdVideoPosAdjust>();
            ASSERT_NE(crop, nullptr);
            crop->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        Click(*page, kIQEyeStreamsQ[0].size);
        EXPECT_EQ(Text(*page, kIQEyeStreamsQ[0].size), u"(0,0) 640x480");
        QTimer::singleShot(0, [] {
            auto* crop = Modal<CDlgHdVideoPosAdjust>();
            ASSERT_NE(crop, nullptr);
            pelion::VideoAdjustGrid& grid = crop->Area().Grid();
            // Laid out once the picture is shown.
            ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return !grid.NeedsLayout() && grid.Rows() > 0; }, 10000));
            EXPECT_EQ(grid.ImageRect(), CRect(0, 0, 640, 480));
            // The operator takes the rectangle with the mouse and steps it one cell right.
            const CPoint at = grid.MovingRect().CenterPoint();
            // Pressing at the centre, moving one pixel with the button held and releasing takes
            // hold of the rectangle. It does not shift the result: the position sent below comes
            // from the arrow key.
            grid.ButtonDown(at);
            grid.MouseMove(at + CPoint(1, 1), true);
            grid.ButtonUp();
            EXPECT_TRUE(crop->Area().ArrowKey(0x27 /*VK_RIGHT*/));
            crop->SendMessage(WM_COMMAND, IDOK, 0);
        });
        Click(*page, kIQEyeStreamsQ[0].size);
        // One cell to the right is 32 pixels of the camera's picture, so x goes from 0 to 32 while
        // y and the size stay as they were.
        EXPECT_TRUE(RecorderHas("35:0", "fps='10' xpos='32' ypos='0' width='640' height='480'/>")) << cameras.Detail("35:0");
        EXPECT_TRUE(RecorderHas("35:0", "mode='DISABLED'")) << "the motion windows no longer fit";
        EXPECT_TRUE(RecorderHas("35:1", "mode='ENABLED'")) << "a sub-stream's are not the main stream's";
        EXPECT_EQ(Text(*page, kIQEyeStreamsQ[0].size), u"(32,0) 640x480");
    });
}

TEST_F(VideoPagesQSimTest, ANewSensorWindowResetsEveryStreamAndTheMotionWindowsInOneSend)
{
    Open(u"35:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageIQEyeVideoV2>(catalogue, u"CPageIQEyeVideoV2");
        ASSERT_NE(page, nullptr);
        boxes.answer = IDYES;
        QTimer::singleShot(0, [] {
            auto* sensor = Modal<CDlgSensorSettings>();
            ASSERT_NE(sensor, nullptr);
            // SetCurSel sends no notification by itself. The CBN_SELCHANGE that a user's choice
            // would cause is therefore sent by hand, or the dialog would not learn of the new
            // size.
            auto* list = static_cast<CComboBox*>(sensor->GetDlgItem(CDlgSensorSettings::kSizeList));
            list->SetCurSel(list->FindStringExact(-1, u"1280x720"));
            sensor->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSensorSettings::kSizeList, CBN_SELCHANGE),
                                reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
            // The texts are set without moving the focus, so the message for leaving the box is
            // sent as well. The position fits the window loaded before: 64 + 1280 = 1344 of 1600
            // across and 32 + 720 = 752 of 1200 down.
            for (const auto& [box, text] : {std::pair{CDlgSensorSettings::kXBox, u"64"}, {CDlgSensorSettings::kYBox, u"32"}}) {
                sensor->SetDlgItemText(box, text);
                sensor->SendMessage(WM_COMMAND, MAKEWPARAM(box, 0x0200 /*EN_KILLFOCUS*/),
                                    reinterpret_cast<LPARAM>(sensor->GetDlgItem(box)->GetSafeHwnd()));
            }
            sensor->SendMessage(WM_COMMAND, IDOK, 0);
        });
        Click(*page, IDC_IQEYEQ_SENSOR);
        for (const char* id : {"35:0", "35:1", "35:2"}) {
            // The new sensor window is the same for the three streams. The second search covers
            // each stream's own cropping, which goes back to the whole new window: origin 0,0 and
            // 1280x720.
            EXPECT_TRUE(RecorderHas(id, "xpos='64' ypos='32' width='1280' height='720' sensor_width='1280'"
                                        " sensor_height='720'")) << id;
            EXPECT_TRUE(RecorderHas(id, "xpos='0' ypos='0' width='1280' height='720'/>")) << id;
        }
        // Sub-stream 1 had schedule '1' when loaded; the new sensor window ends its recording too.
        EXPECT_TRUE(RecorderHas("35:1", "rec_schedule='0'"));
        EXPECT_TRUE(RecorderHas("35:0", "mode='DISABLED'")) << "the motion windows in the same send";
        EXPECT_EQ(Text(*page, IDC_IQEYEQ_SENSOR), u"(64,32) 1280x720");
    });
}

TEST_F(VideoPagesQSimTest, ASecondApplySendsOnlyWhatChangedSinceTheFirst)
{
    // The section updates the recorder was sent for one stream since `from`.
    const auto sectionsSent = [&](size_t from, const std::string& id) {
        std::vector<std::string> names;
        const std::vector<wq::sim::ReceivedRequest> received = recorder->broker().received();
        for (size_t i = from; i < received.size(); ++i)
            if (received[i].name.rfind("Update.Vantor.Camera-", 0) == 0 &&
                received[i].payload.find("channel_id='" + id + "'") != std::string::npos)
                names.push_back(received[i].name.substr(received[i].name.rfind('.') + 1));
        return names;
    };
    Open(u"35:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageIQEyeVideoV2>(catalogue, u"CPageIQEyeVideoV2");
        ASSERT_NE(page, nullptr);
        // First Apply: the second sub-stream's JPEG values, its video section alone.
        EditStream(*page, 2, [](CDlgIQEyeVideoSettings& stream) {
            stream.GetDlgItem(IDC_IQEYE_DOWNSAMPLING)->SendMessage(CB_SETCURSEL, 2, 0);
        }, IDOK);
        // The length of the list before Apply marks where this Apply's requests begin.
        const size_t beforeFirst = recorder->broker().received().size();
        EXPECT_TRUE(dialog.Apply());
        ASSERT_TRUE(PumpUntil([&] { return !sectionsSent(beforeFirst, "35:2").empty(); }));
        const std::vector<std::string> first = sectionsSent(beforeFirst, "35:2");
        EXPECT_EQ(std::count(first.begin(), first.end(), "Video"), 1);

        // Second Apply in the same dialog: a rename, the common section of every stream; the
        // video section sent before is not sent again.
        const size_t beforeSecond = recorder->broker().received().size();
        Type(*page, IDC_IQEYEQ_NAME, "Pier", kIQEyeStreamsQ[0].format);
        EXPECT_TRUE(dialog.Apply());
        // Waits for the rename's effect before the requests are counted; counting earlier could
        // miss an update still on its way.
        ASSERT_TRUE(RecorderHas("35:2", "Pier - Sub2"));
        const std::vector<std::string> second = sectionsSent(beforeSecond, "35:2");
        EXPECT_EQ(std::count(second.begin(), second.end(), "Video"), 0);
        EXPECT_EQ(std::count(second.begin(), second.end(), "Common"), 1);
        // Sub-stream 1 was not edited before the first Apply, so its whole list is compared: the
        // rename's common section and nothing else.
        EXPECT_TRUE(sectionsSent(beforeSecond, "35:1") == (std::vector<std::string>{"Common"}));
        for (wq::CEleChannelIQEye* stream : {page->StreamElement(0), page->StreamElement(1), page->StreamElement(2)}) {
            if (stream != nullptr) {
                // Apply leaves no bits behind. A bit that stayed would send its section again with
                // the next Apply.
                EXPECT_EQ(stream->modified_sections, 0u);
            }
        }
    });
}

} // namespace
} // namespace pelion::settings::test
