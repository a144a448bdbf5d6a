// A codec change that the recorder refuses, on the video pages in the page container dialog
// against the simulated recorder: the operator says Yes to the codec question, the recorder
// refuses the camera's codec request, and the page shows the codecs the camera keeps again, the
// channel holds them too, and the operator is told why. Once the recorder takes codec changes
// again, the same change goes through.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageResourceA.h"
#include "Pelion/settings/camera/video/VideoPageResourceE.h"
#include "Pelion/settings/camera/video/VideoPageResourceQ.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/dialogs/CDlgCameraModifySetting.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/tests/camera/CameraPageSimFixture.h"
#include "Pelion/settings/tests/camera/VideoCamerasA.h"
#include "Pelion/settings/tests/camera/VideoCamerasB.h"
#include "Pelion/settings/tests/camera/VideoCamerasD.h"
#include "Pelion/settings/tests/camera/VideoCamerasE.h"
#include "Pelion/settings/tests/camera/VideoCamerasQ.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/channels/CEleChannelAxis.h"
#include "TarselKernel/channels/CEleChannelHalden.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"
#include "TarselKernel/channels/CEleChannelZavio.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/channels/CEleChannelBosch.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"

#include <algorithm>
#include <functional>
#include <string>

namespace pelion::settings::test {
namespace {

// Each test picks a codec on a video page while the simulated recorder is set to refuse that
// camera element, then compares what the page's lists show with what the channel element holds.
// The refusal is set before the page opens, and where a question is expected its answer is stored
// before the pick or tick that raises it. The recorder's answer comes later, so the tests pump
// messages until the page no longer awaits it and the expected number of message texts has
// arrived. The cameras, the recorder's broker and the collected texts are state shared by the
// cases of a test, which is why cases count texts from a noted size or clear them first.
class VideoCodecRefusalKSimTest : public CameraPageSimFixture {
protected:
    // The sets are added in order and the first failure stops the chain, so a false result can
    // leave the model partly filled.
    bool AddCameras(wq::sim::SimCameraModel& model) override
    {
        return AddVideoCamerasA(model) && AddVideoCamerasB(model) && AddVideoCamerasE(model) &&
               AddVideoDevicesD(model);
    }
    std::vector<std::pair<const char16_t*, bool>> Awaited() const override
    {
        // These are the same eleven cameras that the every-page test opens, so the two lists have
        // to change together.
        return {{u"1:0", true},  {u"2:0", false}, {u"3:0", true},  {u"4:0", true},  {u"11:0", false}, {u"13:0", true},
                {u"21:0", false}, {u"23:0", true}, {u"25:0", true}, {u"28:0", true}, {u"34:0", true}};
    }
    /** The Bosch camera streams MPEG-4, which its page lists beside JPEG. */
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        // The base step comes first because the edit below needs camera 11:0 to be in the model
        // already.
        CameraPageSimFixture::InstallModels(sim);
        // A failed ASSERT leaves this method only. The failure is still recorded, and SetUp looks
        // for it before going on.
        ASSERT_TRUE(cameras.Edit("11:0", [](wq::CEleChannel& channel) {
            // The cast is to a reference, so a camera of another class throws std::bad_cast here
            // instead of passing unnoticed.
            auto& bosch = dynamic_cast<wq::CEleChannelBosch&>(channel);
            // The streamed and the recorded codec are set as a pair, because the every-page test
            // later looks for both attributes in the channel element.
            bosch.video.video_codecs = u"mpeg4";
            bosch.video.record_codec = u"mpeg4";
        }));
    }
    void SetUp() override
    {
        CameraPageSimFixture::SetUp();
        // A fatal failure inside the base SetUp returns from that function alone and control comes
        // back here, so the controller is used only after this check.
        if (!HasFatalFailure())
            controller->InitialWqmbErrorMessage();
    }
    /** The codecs of the camera's video section as the channel element holds them. */
    std::string ElementCodecs(const char16_t* id) const
    {
        // Reading the codecs out of the section's XML spares a cast to each camera's own channel
        // class, so one helper serves every page in the case tables.
        const CString video = Stored(id)->GetXML(wq::CEleChannel::kSectionVideo, u"update");
        return video.ToUtf8();
    }
    static std::string Attribute(const std::string& name, const CString& value)
    {
        // The closing quote is part of the text searched for. With video_codecs and jpeg it gives
        // video_codecs='jpeg', which does not match inside video_codecs='jpeg-h264'; a search for
        // the bare value would.
        return name + "='" + value.ToUtf8() + "'";
    }
};

// One page goes through both outcomes in a row. The second half shows that the put-back leaves the
// page able to send the very same change again, with no remnant of the refused one in its lists or
// in its loaded codec.
TEST_F(VideoCodecRefusalKSimTest, ARefusedCodecChangeIsPutBackOnTheQuiron2PageAndTheNextOneGoesThrough)
{
    ASSERT_TRUE(cameras.RefuseCodecChanges("13:0", "WQ_EC_NOPERMISSION"));
    Open(u"13:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CCameraVideoPage>(catalogue, u"CPageQuiron2Video");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Shown(CCameraVideoPage::kVideoFormatList), u"jpeg-h264");
        EXPECT_EQ(page->Shown(CCameraVideoPage::kRecordingFormatList), u"h264");

        // The answer has to be in place before the pick, since the codec question is raised by the
        // pick itself.
        boxes.answer = IDYES;
        Pick(*page, CCameraVideoPage::kVideoFormatList, u"h264");
        // The two texts are the question and then the refusal. Waiting with an ASSERT also guards
        // the next check: if the refusal never arrived, reading the text at index 1 would go past
        // the end.
        ASSERT_TRUE(PumpUntil([&] { return !page->AwaitsCodecAnswer() && boxes.texts.size() == 2; }));
        EXPECT_EQ(boxes.texts[1],
                  u"The recorder refused the codec change (User do not have permission); the camera keeps its codecs.");
        EXPECT_EQ(page->Shown(CCameraVideoPage::kVideoFormatList), u"jpeg-h264");
        EXPECT_EQ(page->Shown(CCameraVideoPage::kRecordingFormatList), u"h264");
        // The loaded codec is what the page takes the camera to have, apart from what its list
        // shows. If only the list were put back, the two would disagree.
        EXPECT_EQ(page->LoadedVideoCodec(), u"jpeg-h264");
        EXPECT_NE(ElementCodecs(u"13:0").find("video_codecs='jpeg-h264'"), std::string::npos) << ElementCodecs(u"13:0");
        EXPECT_TRUE(RecorderHas("13:0", "record_codec='h264' video_codecs='jpeg-h264'"));

        // Taken again: the same change reaches the camera and stays on the page.
        ASSERT_TRUE(cameras.RefuseCodecChanges("13:0", ""));
        Pick(*page, CCameraVideoPage::kVideoFormatList, u"h264");
        EXPECT_TRUE(RecorderHas("13:0", "record_codec='h264' video_codecs='h264'"));
        ASSERT_TRUE(PumpUntil([&] { return !page->AwaitsCodecAnswer(); }));
        // The count goes from 2 to 3 because the second pick asks its question again. A fourth
        // text would mean that this change had been reported as refused too.
        EXPECT_EQ(boxes.texts.size(), 3u) << "the question alone";
        EXPECT_EQ(page->Shown(CCameraVideoPage::kVideoFormatList), u"h264");
        EXPECT_EQ(page->LoadedVideoCodec(), u"h264");
    });
}

// The camera starts at jpeg-h264, the first pick makes it h264 and the second jpeg. Putting back
// only what the second change replaced would end at h264, a codec the recorder never took, so the
// value from before the first unanswered change has to be remembered.
TEST_F(VideoCodecRefusalKSimTest, TwoCodecChangesRefusedInTurnPutBackWhatTheCameraHeldBeforeTheFirst)
{
    ASSERT_TRUE(cameras.RefuseCodecChanges("13:0", "-9002"));
    Open(u"13:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CCameraVideoPage>(catalogue, u"CPageQuiron2Video");
        // The check stops the case before the page is used, as ShowPage yields null when the page
        // is not of the expected class or not there.
        ASSERT_NE(page, nullptr);
        // Both leave before the recorder answers either (in whichever order it then answers).
        recorder->broker().setFault(
            wq::sim::FaultSwitch{wq::sim::BrokerFault::HoldReply, "Update.Vantor.Camera-Quiron2.Video", false});
        boxes.answer = IDYES;
        Pick(*page, CCameraVideoPage::kVideoFormatList, u"h264");
        Pick(*page, CCameraVideoPage::kVideoFormatList, u"jpeg");
        // The page counts a change as loaded as soon as it is sent, before any answer. That is why
        // the second change starts from h264 and not from the codec the recorder still holds.
        EXPECT_EQ(page->LoadedVideoCodec(), u"jpeg");
        EXPECT_TRUE(page->AwaitsCodecAnswer());
        // At least one update must have reached the broker before the release below, or there
        // would be nothing held to let go.
        ASSERT_TRUE(PumpUntil([&] { return recorder->broker().heldCount() >= 1; }));
        // The hold is lifted before the held replies are released, so that an update arriving
        // afterwards is answered and not held in its turn.
        recorder->broker().setFault(wq::sim::FaultSwitch{});
        recorder->broker().releaseHeld();
        // Three texts are the two questions and one refusal. The comparison is "at least" because
        // the test leaves open whether the second refusal is told separately.
        ASSERT_TRUE(PumpUntil([&] { return !page->AwaitsCodecAnswer() && boxes.texts.size() >= 3; }));
        EXPECT_EQ(page->Shown(CCameraVideoPage::kVideoFormatList), u"jpeg-h264");
        EXPECT_EQ(page->Shown(CCameraVideoPage::kRecordingFormatList), u"h264");
        EXPECT_NE(ElementCodecs(u"13:0").find("video_codecs='jpeg-h264'"), std::string::npos) << ElementCodecs(u"13:0");
    });
}

// The codecs are not written into the table: each case reads what the page shows, picks some other
// listed codec and expects the first reading back. The refusals stay set from case to case, which
// does no harm because no camera appears twice.
TEST_F(VideoCodecRefusalKSimTest, EveryVideoPageWithACodecRequestPutsItsCodecsBackOnARefusal)
{
    // The pages that send the codecs with their video section, and those that send the
    // camera's own codec request.
    const struct Case {
        const char16_t* camera;
        const char16_t* page;
    } cases[] = {
        {u"1:0", u"CPageAxisVideoV2"},   {u"3:0", u"CPageZavioVideo"},     {u"4:0", u"CPageSonyVideoV2"},
        {u"2:0", u"CPageQuironVideoV2"}, {u"11:0", u"CPageBoschVideo"},   {u"13:0", u"CPageQuiron2Video"}, {u"21:0", u"CPagePelcoVideo"},
        {u"23:0", u"CPageSamsungVideo"}, {u"25:0", u"CPagePanasonicVideo"}, {u"28:0", u"CPageTessarVideo"},
        {u"34:0", u"CPageIQEyeVideo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.page).ToUtf8());
        ASSERT_TRUE(cameras.RefuseCodecChanges(CString(c.camera).ToUtf8(), "-9002"));
        Open(c.camera, [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
            auto* page = ShowPage<CCameraVideoPage>(catalogue, c.page);
            ASSERT_NE(page, nullptr);
            // Both lists are read before the pick, as changing the video format can change the
            // recording format with it.
            const CString video = page->Shown(CCameraVideoPage::kVideoFormatList);
            const CString recording = page->Shown(CCameraVideoPage::kRecordingFormatList);
            CString other;
            // This takes the first listed codec that differs from the shown one, ignoring case so
            // that a mere difference in spelling is not taken for a change. On the Bosch page,
            // which shows mpeg4 beside JPEG, it finds the JPEG item; a page listing one codec
            // alone would fail the check that follows.
            for (const CString& item : page->Items(CCameraVideoPage::kVideoFormatList))
                if (other.IsEmpty() && item.CompareNoCase(video) != 0)
                    other = item;
            ASSERT_FALSE(other.IsEmpty()) << "a codec to change to";
            // Texts pile up over the cases, so each case waits for two more than it found. If the
            // first case starts at 0 and ends at 2, the second waits for 4.
            const size_t before = boxes.texts.size();
            boxes.answer = IDYES;
            Pick(*page, CCameraVideoPage::kVideoFormatList, other.GetString());
            ASSERT_TRUE(PumpUntil([&] { return !page->AwaitsCodecAnswer() && boxes.texts.size() >= before + 2; }))
                << "asked, then told";
            // Only the reason is looked for, not the whole sentence. The refusal was set as -9002,
            // and the operator must read its text instead of the number.
            EXPECT_NE(boxes.texts.back().Find(u"Control Camera Device Failure"), -1) << boxes.texts.back().ToUtf8();
            EXPECT_EQ(page->Shown(CCameraVideoPage::kVideoFormatList), video);
            EXPECT_EQ(page->Shown(CCameraVideoPage::kRecordingFormatList), recording);
            EXPECT_NE(ElementCodecs(c.camera).find(Attribute("video_codecs", video)), std::string::npos)
                << ElementCodecs(c.camera);
            EXPECT_NE(ElementCodecs(c.camera).find(Attribute("record_codec", recording)), std::string::npos)
                << ElementCodecs(c.camera);
        });
    }
}

// A put-back limited to the codecs would leave the page and its channel with a stream value that
// the recorder never stored. Each case therefore follows one stream value through the refusal
// beside the codec.
TEST_F(VideoCodecRefusalKSimTest, ARefusedCodecChangePutsBackTheStreamValuesTheVideoSectionCarriedWithIt)
{
    // The operator changes a stream value, then the codecs: both go in one video section, which
    // the recorder refuses whole. The connection page holds an edit meanwhile, so that the
    // camera's channel copy is kept through the recorder's notices rather than read again.
    const struct Case {
        const char16_t* camera;
        const char16_t* page;
        const char16_t* connectionPage;
        int list;
        const char16_t* changedTo;
        // Each camera class keeps the value in its own field and form: the Axis entry reads a
        // whole resolution, the Zavio entry just a width. The result is therefore compared with an
        // earlier reading from the same function, never with the text in the list.
        std::function<CString(wq::CEleChannel&)> held; //< the stream value in the page's channel
    } cases[] = {
        {u"1:0", u"CPageAxisVideoV2", u"CPageAxisNetwork", pelion::settings::res::IDC_AXIS_H264_RESOLUTION,
         u"1280x720",
         [](wq::CEleChannel& c) { return dynamic_cast<wq::CEleChannelAxis&>(c).video.h264_setting.resolution; }},
        {u"3:0", u"CPageZavioVideo", u"CPageZavioConnection", pelion::settings::res::IDC_ZAVIO_JPEG_RESOLUTION,
         u"320x240",
         [](wq::CEleChannel& c) { return dynamic_cast<wq::CEleChannelZavio&>(c).videoSetting.mjpeg_setting.width; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.page).ToUtf8());
        ASSERT_TRUE(cameras.RefuseCodecChanges(CString(c.camera).ToUtf8(), "-9002"));
        Open(c.camera, [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
            auto* connection = dynamic_cast<CBasicPage*>(catalogue.Page(c.connectionPage));
            ASSERT_NE(connection, nullptr);
            connection->SetDlgItemText(pelion::settings::res::IDC_CAMERA_HTTP_PORT, u"8080");
            // The change notice is sent by hand so that the page handles the new port as an
            // operator's edit and marks itself modified.
            connection->SendMessage(WM_COMMAND, MAKEWPARAM(pelion::settings::res::IDC_CAMERA_HTTP_PORT, EN_CHANGE),
                                    reinterpret_cast<LPARAM>(connection->GetDlgItem(pelion::settings::res::IDC_CAMERA_HTTP_PORT)->GetSafeHwnd()));
            // The case rests on this pending edit. Without it the channel might be read afresh
            // from the recorder, and the old value would be back even if the page had put nothing
            // back.
            ASSERT_TRUE(connection->IsModified());
            auto* page = ShowPage<CCameraVideoPage>(catalogue, c.page);
            ASSERT_NE(page, nullptr);
            const CString video = page->Shown(CCameraVideoPage::kVideoFormatList);
            const CString shownValue = page->Shown(c.list);
            // The list's text and the channel's value are both noted before the pick, because the
            // refusal has to restore each of them.
            const CString heldValue = c.held(*page->Channel());
            Pick(*page, c.list, c.changedTo);
            // The stream value is now a pending edit. It travels with the codec change picked
            // below, which is what makes the recorder refuse the two together.
            ASSERT_TRUE(page->IsModified());
            CString other;
            for (const CString& item : page->Items(CCameraVideoPage::kVideoFormatList))
                if (other.IsEmpty() && item.CompareNoCase(video) != 0)
                    other = item;
            const size_t before = boxes.texts.size();
            boxes.answer = IDYES;
            Pick(*page, CCameraVideoPage::kVideoFormatList, other.GetString());
            ASSERT_TRUE(PumpUntil([&] { return !page->AwaitsCodecAnswer() && boxes.texts.size() >= before + 2; }));
            EXPECT_NE(boxes.texts.back().Find(u"refused the codec change"), -1) << boxes.texts.back().ToUtf8();
            EXPECT_EQ(page->Shown(CCameraVideoPage::kVideoFormatList), video);
            EXPECT_EQ(page->Shown(c.list), shownValue) << "the stream value the recorder kept";
            EXPECT_EQ(c.held(*page->Channel()), heldValue);
            // The refused stream value must not remain as an unsaved edit, or the next Apply would
            // send it again.
            EXPECT_FALSE(page->IsModified());
            // The recorder's notices of what it took leave the page as the recorder holds it.
            Settle();
            EXPECT_EQ(page->Shown(c.list), shownValue);
            EXPECT_EQ(c.held(*page->Channel()), heldValue);
            // Putting the video section back must not touch the other page: the typed port is
            // still waiting to be applied.
            EXPECT_TRUE(connection->IsModified());
        });
    }
}

/** The three-stream pages, each stream of its own element. */
class ThreeStreamCodecRefusalKSimTest : public CameraPageSimFixture {
protected:
    bool AddCameras(wq::sim::SimCameraModel& model) override
    {
        // Each of the three helpers supplies one camera family used here: Arecont for 5:0, Halden
        // for 26:0 and IQEye for 35:0.
        return AddArecontCameraA(model) && AddVideoCamerasE(model) && AddVideoCamerasQ(model);
    }
    std::vector<std::pair<const char16_t*, bool>> Awaited() const override
    {
        return {{u"5:0", true}, {u"26:0", true}, {u"35:0", true}};
    }
    // The tests read the codecs of sub-channels directly, so it is not enough that the three main
    // channels have arrived: both sub-channels of each must be there with their details.
    bool AlsoReady() const override
    {
        for (const char16_t* id : {u"5:0", u"26:0", u"35:0"}) {
            const wq::CEleChannel* camera = Stored(id);
            // The count is tested first, and the short circuit then keeps indexes 0 and 1 from
            // being asked of a channel that does not have two sub-channels yet.
            if (camera->GetSubChannelCount() != 2 || !camera->GetSubChannel(0)->has_detail ||
                !camera->GetSubChannel(1)->has_detail)
                return false;
        }
        return true;
    }
    void SetUp() override
    {
        CameraPageSimFixture::SetUp();
        if (!HasFatalFailure())
            controller->InitialWqmbErrorMessage();
    }
};

/** A stream's codec in the page's channel (0: the channel, 1 and 2 its sub-channels). */
template <class Channel>
CString StreamCodec(wq::CEleChannel& channel, int stream)
{
    // Streams count from the main one and sub-channels from 0, so stream 2 is sub-channel 1. The
    // cast below expects a sub-channel to be of the same class as its camera and throws if it is
    // not.
    wq::CEleChannel* element = stream == 0 ? &channel : channel.GetSubChannel(stream - 1);
    return dynamic_cast<Channel&>(*element).video.video_codecs;
}

// Here a codec belongs to one stream, and each stream is an element of its own at the recorder.
// The refusal is set on that element while the page is opened on the main camera: for the Arecont
// sub-stream, 5:1 refuses and 5:0 is opened.
TEST_F(ThreeStreamCodecRefusalKSimTest, ARefusedCodecChangeSentWithTheStreamsIsPutBackOnThePageAndInTheChannel)
{
    using namespace pelion::settings::res;
    const struct Case {
        const char* what;
        const char* refusing; //< the stream's camera element
        const char16_t* camera;
        const char16_t* page;
        int stream;
        int list;
        const char16_t* changedTo;
        std::function<CString(wq::CEleChannel&, int)> held;
        int subSwitch; //< a sub-stream switched on sends the codec (0: the codec's own question)
    } cases[] = {
        {"Arecont main stream", "5:0", u"5:0", u"CPageArecontVideoV2", 0, kArecontStreams[0].format, u"mjpeg",
         StreamCodec<wq::CEleChannelArecont>, 0},
        {"Arecont sub-stream", "5:1", u"5:0", u"CPageArecontVideoV2", 1, kArecontStreams[1].format, u"h264",
         StreamCodec<wq::CEleChannelArecont>, 0},
        {"IQEye sub-stream", "35:1", u"35:0", u"CPageIQEyeVideoV2", 1, kIQEyeStreamsQ[1].format, u"jpeg-h264",
         StreamCodec<wq::CEleChannelIQEye>, 0},
        {"Halden main stream with a sub-stream switched on", "26:0", u"26:0", u"CPageHaldenVideo", 0,
         kHaldenStreams[0].codec, u"mjpeg", StreamCodec<wq::CEleChannelHalden>, kHaldenStreams[2].enable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(cameras.RefuseCodecChanges(c.refusing, "-9002"));
        Open(c.camera, [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
            auto* page = ShowPage<CCameraVideoPage>(catalogue, c.page);
            ASSERT_NE(page, nullptr);
            const CString codec = page->Shown(c.list);
            // Page and channel have to agree at the start, since the single value noted here is
            // what both are compared with after the refusal.
            ASSERT_EQ(c.held(*page->Channel(), c.stream), codec);
            // Clearing the texts lets every case expect exactly two and read the refusal at index
            // 1, whatever the cases before it left.
            boxes.texts.clear();
            boxes.answer = IDYES;
            Pick(*page, c.list, c.changedTo);
            // On the Halden page the codec pick alone sends nothing. Switching on sub-stream 2
            // raises the question, and Yes sends the waiting mjpeg along, so this case too ends
            // with two texts.
            if (c.subSwitch != 0)
                Tick(*page, c.subSwitch, true);
            ASSERT_TRUE(PumpUntil([&] { return !page->AwaitsCodecAnswer() && boxes.texts.size() == 2; }))
                << "asked, then told";
            EXPECT_EQ(boxes.texts[1],
                      u"The recorder refused the codec change (Control Camera Device Failure); the camera keeps its codecs.");
            EXPECT_EQ(page->Shown(c.list), codec);
            EXPECT_EQ(c.held(*page->Channel(), c.stream), codec);
            EXPECT_FALSE(page->IsModified());
        });
        ASSERT_TRUE(cameras.RefuseCodecChanges(c.refusing, ""));
    }
}

} // namespace
} // namespace pelion::settings::test

namespace pelion::settings::test {
namespace {

// The same steps run under both dialogs that can apply a page. What matters is that a send started
// from outside the page still makes it await the answer, and that the refusal is told once, not by
// the page and the dialog both.
TEST_F(ThreeStreamCodecRefusalKSimTest, ACodecChangeAppliedWithTheStreamsIsAnsweredAsOneSentAtOnce)
{
    // The Halden page asks nothing about a stream's codec: the change waits for Apply, whose
    // send (the page container's or the camera settings dialog's) awaits the recorder's answer as
    // the page's own sends do.
    using namespace pelion::settings::res;
    const struct Case {
        const char* what;
        const char* refusing; //< the stream's camera element
        int stream;
        bool cameraDialog; //< Apply of the camera settings dialog, else of the page container
    } cases[] = {
        {"main stream, page container", "26:0", 0, false},
        {"sub-stream 1, camera settings dialog", "26:1", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int list = kHaldenStreams[c.stream].codec;
        ASSERT_TRUE(cameras.RefuseCodecChanges(c.refusing, "-9002"));
        // The steps take the way of applying as a function, because the page container is applied
        // by a direct call and the camera dialog by its button. It is called twice, for the
        // refused change and for the accepted one.
        const auto act = [&](CSettingPageCatalog& catalogue, const std::function<void()>& apply) {
            auto* page = ShowPage<CCameraVideoPage>(catalogue, u"CPageHaldenVideo");
            ASSERT_NE(page, nullptr);
            const CString codec = page->Shown(list);
            // If the stream already had mjpeg, the pick would change nothing and Apply would have
            // no codec to send.
            ASSERT_NE(codec, u"mjpeg");
            ASSERT_EQ(StreamCodec<wq::CEleChannelHalden>(*page->Channel(), c.stream), codec);
            boxes.texts.clear();
            Pick(*page, list, u"mjpeg");
            ASSERT_TRUE(page->IsModified());
            apply();
            // This is checked before any message is pumped: Apply itself has to mark the codec as
            // awaiting its answer, not some later notice.
            EXPECT_TRUE(page->AwaitsCodecAnswer());
            ASSERT_TRUE(PumpUntil([&] { return !page->AwaitsCodecAnswer() && !boxes.texts.empty(); })) << "told";
            // The wait above ends at the first text. Settling afterwards gives a second message
            // time to appear, so that the count of one means something.
            Settle();
            ASSERT_EQ(boxes.texts.size(), 1u) << "the page's message alone";
            EXPECT_EQ(boxes.texts[0],
                      u"The recorder refused the codec change (Control Camera Device Failure); the camera keeps its codecs.");
            EXPECT_EQ(page->Shown(list), codec);
            EXPECT_EQ(StreamCodec<wq::CEleChannelHalden>(*page->Channel(), c.stream), codec);
            EXPECT_FALSE(page->IsModified());
            EXPECT_TRUE(RecorderHas(c.refusing, "video_codecs='" + codec.ToUtf8() + "'"));

            // Taken again: the same change applied reaches the camera and stays on the page.
            ASSERT_TRUE(cameras.RefuseCodecChanges(c.refusing, ""));
            Pick(*page, list, u"mjpeg");
            apply();
            EXPECT_TRUE(RecorderHas(c.refusing, "video_codecs='mjpeg'"));
            ASSERT_TRUE(PumpUntil([&] { return !page->AwaitsCodecAnswer(); }));
            Settle();
            // The count stays at the one refusal told earlier, so the accepted change brought
            // neither a question nor a message.
            EXPECT_EQ(boxes.texts.size(), 1u);
            EXPECT_EQ(page->Shown(list), u"mjpeg");
            EXPECT_EQ(StreamCodec<wq::CEleChannelHalden>(*page->Channel(), c.stream), u"mjpeg");
        };
        if (c.cameraDialog) {
            CDlgCameraModifySetting dialog(nullptr, controller.get());
            // The dialog is given its channel before it runs, as the steps look for the Halden
            // page in its catalogue once it is up.
            dialog.SetChannelList({Stored(u"26:0")->GetGuid()});
            pelion::test::RunModal(dialog, [&] {
                act(dialog.Catalogue(), [&] {
                    // The button is looked up first so that a missing one fails the check instead
                    // of being dereferenced for its window handle.
                    CWnd* button = dialog.GetDlgItem(CDlgCameraModifySetting::kApply);
                    ASSERT_NE(button, nullptr);
                    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgCameraModifySetting::kApply, BN_CLICKED),
                                       reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
                });
                boxes.answer = IDYES; //< the quit question
            });
        } else {
            Open(u"26:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
                act(catalogue, [&] { EXPECT_TRUE(dialog.Apply()); });
            });
        }
        ASSERT_TRUE(cameras.RefuseCodecChanges(c.refusing, ""));
    }
}

// Two rules meet here: the refused values must go back, yet an edit made after they were sent must
// survive. The page therefore cannot simply reload everything from the channel, nor leave
// everything as it is because it has been modified.
TEST_F(ThreeStreamCodecRefusalKSimTest, AStreamEditedWhileItsCodecAnswerIsAwaitedShowsTheCodecPutBackAndKeepsTheEdit)
{
    // The operator renames the camera while the recorder has not yet answered a stream's codec
    // change (applied on the Halden page, sent at once after the question on the Arecont page):
    // the refusal shows the stream's codec again, the name stays as typed, and the next Apply
    // sends the name without the refused codec.
    using namespace pelion::settings::res;
    const struct Case {
        const char* what;
        const char16_t* camera;
        const char16_t* page;
        const char* refusing;
        const char* sub1; //< the camera's sub-stream 1, whose name follows the camera's
        int list;
        const char16_t* changedTo;
        const char* update; //< the video update the recorder holds back
        bool applied;       //< sent by Apply, else by Yes to the codec question
        const char* name;
        // With another list changed too, the put-back has to cover the whole refused section and
        // not the codec alone.
        int alsoChanged; //< another list of the stream's section changed with the codec (0: none)
    } cases[] = {
        {"Halden main stream, applied", u"26:0", u"CPageHaldenVideo", "26:0", "26:1", kHaldenStreams[0].codec, u"mjpeg",
         "Update.Vantor.Camera-Halden.Video", true, "Mill North", kHaldenStreams[0].resolution},
        {"Halden sub-stream 1, applied", u"26:0", u"CPageHaldenVideo", "26:1", "26:1", kHaldenStreams[1].codec,
         u"mjpeg", "Update.Vantor.Camera-Halden.Video", true, "Mill South", kHaldenStreams[1].quality},
        {"Arecont sub-stream 1, asked", u"5:0", u"CPageArecontVideoV2", "5:1", "5:1", kArecontStreams[1].format, u"h264",
         "Update.Vantor.Camera-Arecont.Video", false, "Pier North", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(cameras.RefuseCodecChanges(c.refusing, "-9002"));
        Open(c.camera, [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
            auto* page = ShowPage<CCameraVideoPage>(catalogue, c.page);
            ASSERT_NE(page, nullptr);
            const CString codec = page->Shown(c.list);
            ASSERT_NE(codec, CString(c.changedTo));
            boxes.texts.clear();
            boxes.answer = IDYES;
            // The hold is set before anything is picked, because the Arecont page sends its update
            // from within the codec pick.
            recorder->broker().setFault(wq::sim::FaultSwitch{wq::sim::BrokerFault::HoldReply, c.update, false});
            // Another value of the stream's section goes with the codec, and is refused with it.
            const CString alsoHeld = c.alsoChanged != 0 ? page->Shown(c.alsoChanged) : CString();
            if (c.alsoChanged != 0) {
                const std::vector<CString> items = page->Items(c.alsoChanged);
                // Any item other than the held one will do, so the first is taken. A list with no
                // second value stops the case at the check below.
                const auto other = std::find_if(items.begin(), items.end(),
                                                [&](const CString& item) { return item != alsoHeld; });
                ASSERT_NE(other, items.end());
                Pick(*page, c.alsoChanged, other->GetString());
            }
            Pick(*page, c.list, c.changedTo);
            if (c.applied) {
                EXPECT_TRUE(dialog.Apply());
            }
            // The texts so far are noted after sending, since the cases differ: the Arecont page
            // has asked its question by now, while the Halden page has asked nothing. The refusal
            // is the next text in either case.
            const size_t asked = boxes.texts.size();
            ASSERT_TRUE(PumpUntil([&] { return recorder->broker().heldCount() >= 1; }));
            // The name has to be typed while the answer is still outstanding. If the update had
            // been answered already, the case would no longer test an edit made during the wait.
            ASSERT_TRUE(page->AwaitsCodecAnswer());
            Type(*page, IDC_RECORD_CHANNEL_NAME, c.name, c.list);
            ASSERT_TRUE(page->IsModified());
            // Lifting the hold first matters for the end of the case as well: the Apply that sends
            // the name needs its update answered.
            recorder->broker().setFault(wq::sim::FaultSwitch{});
            recorder->broker().releaseHeld();
            ASSERT_TRUE(PumpUntil([&] { return !page->AwaitsCodecAnswer() && boxes.texts.size() > asked; })) << "told";
            EXPECT_NE(boxes.texts.back().Find(u"refused the codec change"), -1) << boxes.texts.back().ToUtf8();
            EXPECT_EQ(page->Shown(c.list), codec) << "the codec the camera keeps";
            if (c.alsoChanged != 0) {
                EXPECT_EQ(page->Shown(c.alsoChanged), alsoHeld) << "the refused section's other value too";
            }
            // Unlike in the tests where nothing was typed meanwhile, the page must stay modified
            // here, or the name would never be sent.
            EXPECT_TRUE(page->IsModified());
            CString name;
            page->GetDlgItemText(IDC_RECORD_CHANNEL_NAME, name);
            EXPECT_EQ(name, CString(c.name)) << "the operator's edit stays";

            EXPECT_TRUE(dialog.Apply());
            // The name typed for the camera reaches sub-stream 1 with a suffix: "Mill North" is
            // looked for as "Mill North - Sub1" on 26:1.
            EXPECT_TRUE(RecorderHas(c.sub1, std::string(c.name) + " - Sub1")) << cameras.Detail(c.sub1);
            Settle();
            // One text more than when the change was sent is the refusal itself. Had the second
            // Apply carried the refused codec again, another refusal would have followed.
            EXPECT_EQ(boxes.texts.size(), asked + 1) << "no codec change sent again";
            EXPECT_FALSE(page->AwaitsCodecAnswer());
            EXPECT_EQ(page->Shown(c.list), codec);
            EXPECT_TRUE(RecorderHas(c.refusing, "video_codecs='" + codec.ToUtf8() + "'"));
            if (c.alsoChanged != 0) {
                // Not sent again with the name: the camera keeps the value it had.
                EXPECT_EQ(page->Shown(c.alsoChanged), alsoHeld);
                const CString detail(cameras.Detail(c.refusing).c_str());
                // A value with an x is taken as a size and its width is looked for: in 640x480 the
                // x stands at index 3, so the text is width='640'. A value without one, such as a
                // quality, passes here by the first half, and the page's list is then its only
                // check.
                EXPECT_TRUE(alsoHeld.Find(u'x') < 0 || detail.Find(u"width='" + alsoHeld.Left(alsoHeld.Find(u'x')) + u"'") >= 0)
                    << cameras.Detail(c.refusing);
            }
        });
        ASSERT_TRUE(cameras.RefuseCodecChanges(c.refusing, ""));
    }
}

} // namespace
} // namespace pelion::settings::test
