// The video pages' own writes (streams, codecs, sub-streams) in the page container dialog against
// the simulated recorder while another client changes the same camera: the operator changes one
// stream value, another client changes another one of the same section, which the channel copy
// catches up with while the page keeps the operator's edit; Apply (or a sub-stream switched on,
// sent at once) leaves the recorder with both.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/CPageWqFakeAdvance.h"
#include "Pelion/settings/camera/video/VideoPageResourceD.h"
#include "Pelion/settings/camera/video/VideoPageResourceL.h"
#include "Pelion/settings/camera/video/VideoPageResourceA.h"
#include "Pelion/settings/camera/video/VideoPageResourceE.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/tests/camera/CameraPageSimFixture.h"
#include "Pelion/settings/tests/camera/VideoCamerasA.h"
#include "Pelion/settings/tests/camera/VideoCamerasD.h"
#include "Pelion/settings/tests/camera/VideoCamerasL.h"
#include "Pelion/settings/tests/camera/VideoCamerasE.h"
#include "TarselKernel/channels/CEleChannelAxis.h"
#include "TarselKernel/channels/CEleChannelHalden.h"
#include "TarselKernel/channels/CEleChannelSanyo.h"
#include "TarselKernel/channels/CEleChannelWqFake.h"
#include "TarselKernel/channels/CEleChannelWqVirtual.h"

#include <functional>
#include <string>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

/** What the cases of both fixtures do: the operator edits the camera's page, another client changes
 *  the camera meanwhile, the page's channel copy catches up while the edit stays, the page is
 *  sent, and the recorder holds each text (camera, text) of `holds`. */
class EditsMeanwhileSimFixture : public CameraPageSimFixture {
protected:
    // A caller names Page itself, because a lambda passed for one of the std::function parameters
    // gives the compiler nothing to deduce it from. Each entry of `holds` names its own camera, so
    // one send can be checked on a stream other than the one whose page was open.
    template <class Page>
    void EditMeanwhileAndSend(const char* camera, const char16_t* pageName,
                              const std::function<void(wq::CEleChannel&)>& otherClient,
                              const std::function<bool(wq::CEleChannel&)>& caughtUp,
                              const std::function<void(Page&)>& operatorEdit,
                              const std::function<void(CProPageContainerDialog&, Page&)>& send,
                              const std::vector<std::pair<std::string, std::string>>& holds)
    {
        // The steps run inside Open's callback. A failed ASSERT there returns from this lambda
        // only, so the rest of the case is dropped while the calling test goes on to its next
        // case.
        Open(CString(camera).GetString(), [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
            auto* page = ShowPage<Page>(catalogue, pageName);
            ASSERT_NE(page, nullptr);
            // The operator's edit has to come first: the page must already be modified when the
            // other client's change arrives, or the case would not show that an edit survives the
            // catch-up.
            operatorEdit(*page);
            ASSERT_TRUE(page->IsModified());
            ASSERT_TRUE(cameras.ChangeByAnotherClient(camera, otherClient));
            // The predicate looks at the page's own channel copy, not at the recorder. Sending
            // before the copy holds the new value would test a different situation, a page that
            // still has the old one.
            ASSERT_TRUE(PumpUntil([&] { return caughtUp(*page->Channel()); })) << "the copy catches up";
            // Modified is checked again only after Settle, so that a reload set off by the
            // catch-up has had its chance to discard the edit.
            Settle();
            ASSERT_TRUE(page->IsModified()) << "the operator's edit stays";
            send(dialog, *page);
            // EXPECT rather than ASSERT here, so one missing text does not hide the others. A
            // failure prints the text along with what the simulator holds for that camera.
            for (const auto& [held, text] : holds)
                EXPECT_TRUE(RecorderHas(held.c_str(), text)) << text << "\n" << cameras.Detail(held);
        });
    }
};

class VideoEditsKSimTest : public EditsMeanwhileSimFixture {
protected:
    // A failure of either set makes the result false, and the second set is not added when the
    // first one fails.
    bool AddCameras(wq::sim::SimCameraModel& model) override { return AddVideoCamerasA(model) && AddVideoCamerasE(model); }
    std::vector<std::pair<const char16_t*, bool>> Awaited() const override
    {
        // These are the two cameras whose pages the cases open. The sub-streams of 26:0 are waited
        // for in AlsoReady instead.
        return {{u"1:0", true}, {u"26:0", true}};
    }
    bool AlsoReady() const override
    {
        // The sub-channel at index 1 is touched only once the count is exactly 2, since && stops
        // at the first false part. Its details must have arrived as well before a case may start.
        const wq::CEleChannel* halden = Stored(u"26:0");
        return halden->GetSubChannelCount() == 2 && halden->GetSubChannel(1)->has_detail;
    }
};

/** The main Halden stream's JPEG record (where its GOP is kept) of a channel. */
wq::CEleChannelHalden_mjpeg_setting& HaldenJpeg(wq::CEleChannel& channel)
{
    // The result is a reference into the channel, so the same helper serves for writing the other
    // client's value and for reading it back. A channel of another class makes the cast throw
    // std::bad_cast, which fails the test.
    return dynamic_cast<wq::CEleChannelHalden&>(channel).video.mjpeg;
}

TEST_F(VideoEditsKSimTest, AnotherClientsStreamChangeStaysWhenTheOperatorWritesAnotherStreamValue)
{
    // Stream 0 is the one the operator types into. The lambdas below capture this reference, so it
    // has to outlive the loop that runs them.
    const auto& halden = kHaldenStreams[0];
    const struct Case {
        const char* what;
        const char* camera;
        const char16_t* page;
        std::function<void(wq::CEleChannel&)> otherClient;
        // Must test for exactly the value that otherClient writes, otherwise the wait ends too
        // early or runs out.
        std::function<bool(wq::CEleChannel&)> caughtUp; //< the page's channel copy holds the other's change
        std::function<void(CCameraVideoPage&)> operatorEdit;
        /** Sends the page: Apply, or an immediate send of the page's own. */
        std::function<void(CProPageContainerDialog&, CCameraVideoPage&)> send;
        // Pairs of channel and text: the operator's value first, then the other client's. The last
        // case adds a pair for 26:2, the sub-stream that the tick switches on.
        std::vector<std::pair<std::string, std::string>> recorderHolds;
    } cases[] = {
        {"one stream, Apply", "1:0", u"CPageAxisVideoV2",
         [](wq::CEleChannel& c) { dynamic_cast<wq::CEleChannelAxis&>(c).video.compression = u"50"; },
         [](wq::CEleChannel& c) { return dynamic_cast<wq::CEleChannelAxis&>(c).video.compression == u"50"; },
         [](CCameraVideoPage& page) { Pick(page, IDC_AXIS_H264_RESOLUTION, u"1280x720"); },
         [](CProPageContainerDialog& dialog, CCameraVideoPage&) { EXPECT_TRUE(dialog.Apply()); },
         {{"1:0", "resolution='1280x720'"}, {"1:0", "compression='50'"}}},
        {"three streams, Apply", "26:0", u"CPageHaldenVideo",
         [](wq::CEleChannel& c) { HaldenJpeg(c).GOV_Length = u"45"; },
         [](wq::CEleChannel& c) { return HaldenJpeg(c).GOV_Length == u"45"; },
         [&](CCameraVideoPage& page) { Type(page, halden.bitrate, "4000", halden.codec); },
         [](CProPageContainerDialog& dialog, CCameraVideoPage&) { EXPECT_TRUE(dialog.Apply()); },
         {{"26:0", "TargetBitrate='4000'"}, {"26:0", "GOV.Length='45'"}}},
        {"three streams, a sub-stream switched on", "26:0", u"CPageHaldenVideo",
         [](wq::CEleChannel& c) { HaldenJpeg(c).GOV_Length = u"40"; },
         [](wq::CEleChannel& c) { return HaldenJpeg(c).GOV_Length == u"40"; },
         [&](CCameraVideoPage& page) { Type(page, halden.bitrate, "3000", halden.codec); },
         [this](CProPageContainerDialog&, CCameraVideoPage& page) {
             // The answer has to be in place before the tick, because the tick itself sends the
             // page and a question would come up during that call. No Apply follows, so the bit
             // rate of 3000 typed earlier must travel with this send.
             boxes.answer = IDYES;
             Tick(page, kHaldenStreams[2].enable, true);
         },
         {{"26:0", "TargetBitrate='3000'"}, {"26:0", "GOV.Length='40'"}, {"26:2", "enabled='Y'"}}},
    };
    // The cases share one fixture, and two of them use 26:0. Their values differ (GOP 45 then 40,
    // bit rate 4000 then 3000), so a text left by the earlier case cannot satisfy the later one.
    // Keep values distinct when adding a case for the same camera.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditMeanwhileAndSend<CCameraVideoPage>(c.camera, c.page, c.otherClient, c.caughtUp, c.operatorEdit, c.send,
                                               c.recorderHolds);
    }
}

/** The cameras whose settings are records and maps of their own: the Sanyo camera and the maker's
 *  own devices. */
class OwnRecordEditsKSimTest : public EditsMeanwhileSimFixture {
protected:
    // Both sets are needed: the cases open a Sanyo camera and two of the maker's devices.
    bool AddCameras(wq::sim::SimCameraModel& model) override { return AddVideoCamerasL(model) && AddVideoDevicesD(model); }
    std::vector<std::pair<const char16_t*, bool>> Awaited() const override
    {
        // 33:0 is listed once although two cases open it, each on a different page.
        return {{u"22:0", true}, {u"31:0", false}, {u"33:0", false}};
    }
};

// The Sanyo settings are looked up by section and name, so there is no typed field to compare as
// with the Axis channel.
CString SanyoGop(wq::CEleChannel& channel) { return dynamic_cast<wq::CEleChannelSanyo&>(channel).GetValue(u"video", u"h264_gop"); }
CString DeviceCodecs(wq::CEleChannel& channel)
{
    CString codecs;
    // The result of Lookup is not used; a caller compares only the text. The cast names the remote
    // class, the same one through which the case writes this key.
    dynamic_cast<wq::CEleChannelWqRemote&>(channel).video.Lookup(u"codec_priority", codecs);
    return codecs;
}
CString FakeMisc(wq::CEleChannel& channel, const WCHAR* key)
{
    CString value;
    // Reads from the `misc` map, where the alarm case has its other client write `enable_di`. The
    // sources case does not use it, since its value is a field of a stream record.
    dynamic_cast<wq::CEleChannelWqFake&>(channel).misc.Lookup(key, value);
    return value;
}

TEST_F(OwnRecordEditsKSimTest, TheSanyoCameraAndTheMakersDevicesKeepAnotherClientsChangeThroughTheOperatorsEdit)
{
    const struct Case {
        const char* what;
        const char* camera;
        const char16_t* page;
        std::function<void(wq::CEleChannel&)> otherClient;
        std::function<bool(wq::CEleChannel&)> caughtUp; //< the page's channel copy holds the other's change
        // Takes the general CCameraPage, not CCameraVideoPage as in the test above, so that one
        // table can hold all four pages.
        std::function<void(CCameraPage&)> operatorEdit;
        // Texts alone are enough here, because each case checks the same camera whose page it
        // opens. The loop adds the camera to each of them.
        std::vector<std::string> recorderHolds;
    } cases[] = {
        {"Sanyo video stream", "22:0", u"CPageSanyoVideo",
         [](wq::CEleChannel& c) { dynamic_cast<wq::CEleChannelSanyo&>(c).SetValue(u"video", u"h264_gop", u"20"); },
         [](wq::CEleChannel& c) { return SanyoGop(c) == u"20"; },
         [](CCameraPage& page) { Type(page, IDC_SANYO_H264_BITRATE, "1000", IDC_SANYO_GOP); },
         {"bitrate='1000'", "gop='20'"}},
        {"virtual device's packets", "31:0", u"CPageWQDVVideo",
         [](wq::CEleChannel& c) { dynamic_cast<wq::CEleChannelWqRemote&>(c).video[u"codec_priority"] = u"MJPEG,H264,MPEG4"; },
         [](wq::CEleChannel& c) { return DeviceCodecs(c) == u"MJPEG,H264,MPEG4"; },
         [](CCameraPage& page) { Tick(page, IDC_DEVICE_WITH_EVENT, true); },
         {"with_event='Y'", "codec_priority='MJPEG,H264,MPEG4'"}},
        {"simulated camera's alarms", "33:0", u"CPageWqFakeAdvance",
         [](wq::CEleChannel& c) { dynamic_cast<wq::CEleChannelWqFake&>(c).misc[u"enable_di"] = u"N"; },
         [](wq::CEleChannel& c) { return FakeMisc(c, u"enable_di") == u"N"; },
         [](CCameraPage& page) { Type(page, CPageWqFakeAdvance::kPeriods[1], "15", CPageWqFakeAdvance::kBoxes[1]); },
         {"motion_alarm_dur='15'", "enable_di='N'"}},
        {"simulated camera's sources", "33:0", u"CPageWqFakeBasic",
         [](wq::CEleChannel& c) { dynamic_cast<wq::CEleChannelWqFake&>(c).streams[0].end_time = u"1700007200"; },
         [](wq::CEleChannel& c) { return dynamic_cast<wq::CEleChannelWqFake&>(c).streams[0].end_time == u"1700007200"; },
         [](CCameraPage& page) { Type(page, IDC_FAKE_NAME, "Test card", IDC_FAKE_MODEL); },
         {"channel_name='Test card'", "end_time ='1700007200'"}},
    };
    // The two cases on 33:0 change different values, an alarm period with `enable_di` and a name
    // with `end_time`, so neither can pass on what the other left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<std::string, std::string>> holds;
        for (const std::string& text : c.recorderHolds)
            holds.emplace_back(c.camera, text);
        // Every case is sent with Apply, so the send step is given here once and is not a column
        // of the table. CCameraPage must be spelled out because that step is a lambda.
        EditMeanwhileAndSend<CCameraPage>(
            c.camera, c.page, c.otherClient, c.caughtUp, c.operatorEdit,
            [](CProPageContainerDialog& dialog, CCameraPage&) { EXPECT_TRUE(dialog.Apply()); }, holds);
    }
}

} // namespace
} // namespace pelion::settings::test
