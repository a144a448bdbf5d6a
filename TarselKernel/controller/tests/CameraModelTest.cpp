// The controller against the simulated recorder's cameras: a change sent is a change read back.

#include "TarselKernel/controller/tests/CameraTestSupport.h"

#include <algorithm>

#include "TarselKernel/channels/CEleChannelVendor.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimStorageModel.h"
#include "testing/recorder-sim/ReplyTable.h"

namespace wq::test {
namespace {

class CameraModelTest : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        ASSERT_TRUE(model.AddChannel("1:0", "Axis:P1344", "Door"));
        ASSERT_TRUE(model.AddChannel("2:0", "Samsung:SNB", "Yard"));
        EXPECT_FALSE(model.AddChannel("3:0", "Nobody:N1", "None"));
        Connect([this](sim::RecorderSim& r) { model.Install(r.replies(), r.broker()); });
        ASSERT_TRUE(Settle([&] {
            const CEleChannel* door = Container().FindChannelById(u"1:0");
            const CEleChannel* yard = Container().FindChannelById(u"2:0");
            return door != nullptr && door->has_detail && yard != nullptr && yard->has_detail;
        }));
        // The recorder's notices of changes reach the controller only once it has subscribed.
        ASSERT_TRUE(Settle([&] { return recorder->broker().subscriberCount() > 0; }));
    }
    void TearDown() override
    {
        // The recorder goes first: its replies use the model.
        if (unit != nullptr)
            unit->StopService();
        recorder.reset();
        CameraTest::TearDown();
    }
    /** An edited copy of the stored channel. */
    std::unique_ptr<CEleChannel> Edit(const char16_t* id)
    {
        std::unique_ptr<CElementBase> copy = Container().FindChannelById(id)->Clone();
        return std::unique_ptr<CEleChannel>(static_cast<CEleChannel*>(copy.release()));
    }

    sim::SimCameraModel model;
};

TEST_F(CameraModelTest, ASectionSentIsReadIntoTheRecordersModelAndComesBackAsTheDetail)
{
    std::unique_ptr<CEleChannel> door = Edit(u"1:0");
    door->common.SetAt(u"location", u"Hall & stairs");
    door->UpdatePartialXML(
        ChannelDetailText(u"1:0", u"Axis:P1344", u"<wq:video record_codec='mjpeg' video_codecs='mjpeg'/>").c_str());
    controller->UpdateVantorLensetup(*door, 0x9);

    // The recorder notifies the change; the controller asks for the detail again and reads it.
    const CEleChannel* stored = Container().FindChannelById(u"1:0");
    ASSERT_TRUE(Settle([&] {
        CString location;
        stored->common.Lookup(u"location", location);
        return location == u"Hall & stairs" && stored->GetXML(0x8, u"update").Find(u"record_codec='mjpeg'") >= 0;
    }));
    EXPECT_NE(model.Detail("1:0").find("location='Hall &#38; stairs'"), std::string::npos) << model.Detail("1:0");
    // The other camera kept its settings.
    EXPECT_EQ(model.Detail("2:0").find("Hall"), std::string::npos);
}

/** The location the channel element holds now. */
CString LocationOf(const CEleChannel& channel)
{
    CString value;
    channel.common.Lookup(u"location", value);
    return value;
}

TEST_F(CameraModelTest, ADetailAskedBeforeALaterChangeDoesNotUndoItOnTheElementOrItsPages)
{
    CEleChannel* door = Container().FindChannelById(u"1:0");
    // What a page reloading on each notice of the element would show.
    std::vector<CString> shown;
    RecordingWindow pages;
    pages.inspect = [&](UINT message, WPARAM, LPARAM lParam) {
        const CEleChannel* notice = message == wm_BK_MSG_ELEMENT_UPDATE ? NoticeElementAs<CEleChannel>(lParam) : nullptr;
        if (notice != nullptr && notice->channel_id == door->channel_id)
            shown.push_back(LocationOf(*notice));
    };
    pages.Listen(*controller, {wm_BK_MSG_ELEMENT_UPDATE});
    const auto answers = [&] { return std::count(handlers.begin(), handlers.end(), "ResponseQueryVantorChannelDetail"); };

    // The notice of the first change makes the controller ask for the detail; the recorder answers
    // from the first change and reads the second only after that answer has left, so the answer
    // arrives after the second change was sent.
    recorder->broker().setFault({sim::BrokerFault::HoldReply, "Query.Vantor.Camera-Axis.ChannelDetail", true});
    door->common.SetAt(u"location", u"First");
    controller->UpdateVantorLensetup(*door, CEleChannel::kSectionCommon);
    ASSERT_TRUE(Settle([&] { return recorder->broker().heldCount() == 1; }));
    door->common.SetAt(u"location", u"Second");
    controller->UpdateVantorLensetup(*door, CEleChannel::kSectionCommon);
    const auto before = answers();
    recorder->broker().releaseHeld();

    ASSERT_TRUE(Settle([&] { return answers() >= before + 2 && controller->IsAllVantorNoWating(); }));
    EXPECT_EQ(LocationOf(*door).ToUtf8(), "Second");
    EXPECT_NE(model.Detail("1:0").find("location='Second'"), std::string::npos);
    EXPECT_FALSE(shown.empty());
    for (const CString& location : shown)
        EXPECT_EQ(location.ToUtf8(), "Second") << "a page showed an older value";

    // Changes other clients make still reach the element.
    ASSERT_TRUE(model.ChangeByAnotherClient("1:0", [](CEleChannel& c) { c.common.SetAt(u"location", u"Third"); }));
    EXPECT_TRUE(Settle([&] { return LocationOf(*door) == u"Third"; }));
}

TEST_F(CameraModelTest, ARefusedChangeLeavesTheElementWithWhatTheRecorderHolds)
{
    CEleChannel* door = Container().FindChannelById(u"1:0");
    const CString held = u"Hall";
    ASSERT_TRUE(model.ChangeByAnotherClient("1:0", [&](CEleChannel& c) { c.common.SetAt(u"location", held); }));
    ASSERT_TRUE(Settle([&] { return LocationOf(*door) == held && controller->IsAllVantorNoWating(); }));
    recorder->replies().setComputed("Update.Vantor.Camera-Axis.Common", [](const WQMBMessage&) {
        return *sim::UnknownMessageReply("Update.Vantor.Camera-Axis.Common");
    });
    door->common.SetAt(u"location", u"Refused");
    controller->UpdateVantorLensetup(*door, CEleChannel::kSectionCommon);
    EXPECT_TRUE(Settle([&] { return LocationOf(*door) == held && controller->IsAllVantorNoWating(); }))
        << LocationOf(*door).ToUtf8();
    EXPECT_EQ(model.Detail("1:0").find("Refused"), std::string::npos);
}

/** An Arecont camera of the simulated recorder, whose updates first ask whether they hold anything
 *  new. */
class ArecontModelTest : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        ASSERT_TRUE(model.AddChannel("3:0", "Arecont:AV2100", "Gate"));
        Connect([this](sim::RecorderSim& r) { model.Install(r.replies(), r.broker()); });
        ASSERT_TRUE(Settle([&] {
            const CEleChannel* gate = Container().FindChannelById(u"3:0");
            return gate != nullptr && gate->has_detail;
        }));
        ASSERT_TRUE(Settle([&] { return recorder->broker().subscriberCount() > 0 && controller->IsAllVantorNoWating(); }));
        Sent();
    }
    void TearDown() override
    {
        if (unit != nullptr)
            unit->StopService();
        recorder.reset();
        CameraTest::TearDown();
    }
    std::unique_ptr<CEleChannel> Copy()
    {
        std::unique_ptr<CElementBase> copy = Container().FindChannelById(u"3:0")->Clone();
        return std::unique_ptr<CEleChannel>(static_cast<CEleChannel*>(copy.release()));
    }
    static void SetBrightness(CEleChannel& channel, const char16_t* value)
    {
        static_cast<CEleChannelVendor&>(channel).SettingsMap(u"image")->SetAt(u"brightness", value);
    }
    static CString Brightness(const CEleChannel& channel)
    {
        CString value;
        static_cast<const CEleChannelVendor&>(channel).SettingsMap(u"image")->Lookup(u"brightness", value);
        return value;
    }

    sim::SimCameraModel model;
};

TEST_F(ArecontModelTest, ACopyOfWhatTheRecorderHoldsIsNotSentButOneSetBackBeforeTheRecorderToldIs)
{
    const CEleChannel* stored = Container().FindChannelById(u"3:0");
    std::unique_ptr<CEleChannel> edited = Copy();
    SetBrightness(*edited, u"9");
    controller->UpdateVantorLensetup(*edited, 0x10C);
    EXPECT_EQ(Sent().front(), "Update.Vantor.Camera-Arecont.Image");
    // The recorder tells of the change; the detail read after it holds the new brightness.
    ASSERT_TRUE(Settle([&] { return Brightness(*stored) == u"9" && controller->IsAllVantorNoWating(); }));

    // Apply again without a change: the camera's streams are not reconfigured.
    controller->UpdateVantorLensetup(*Copy(), 0x10C);
    const std::vector<std::string> again = Sent();
    EXPECT_EQ(std::count_if(again.begin(), again.end(), [](const std::string& name) { return name.rfind("Update.", 0) == 0; }),
              0);

    // Changed, and set back before the recorder has told of the first change: the second send
    // goes too, so that the camera ends with what the operator left.
    std::unique_ptr<CEleChannel> darker = Copy();
    SetBrightness(*darker, u"4");
    controller->UpdateVantorLensetup(*darker, CEleChannel::kSectionImage);
    std::unique_ptr<CEleChannel> back = Copy();
    ASSERT_EQ(Brightness(*back), u"9") << "the unit's channel does not know of the first send yet";
    controller->UpdateVantorLensetup(*back, CEleChannel::kSectionImage);
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Update.Vantor.Camera-Arecont.Image"), 2);
    ASSERT_TRUE(Settle([&] { return controller->IsAllVantorNoWating() && Brightness(*stored) == u"9"; }));
    EXPECT_NE(model.Detail("3:0").find("brightness='9'"), std::string::npos) << model.Detail("3:0");
}

} // namespace
} // namespace wq::test

namespace wq::test {
namespace {

class StorageModelTest : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        first = storage.AddVolume("Main");
        storage.AddPartition("/srv/r1", "1000");
        storage.AddPartition("C:", "10");
        Connect([this](sim::RecorderSim& r) { storage.Install(r.replies()); });
        ASSERT_TRUE(Settle([&] { return Node()->GetChildWrapperCount() == 1; }));
    }
    void TearDown() override
    {
        if (unit != nullptr)
            unit->StopService();
        recorder.reset();
        CameraTest::TearDown();
    }
    CEleWrapper* Node() { return TarselBackground::StorageNode(*unit); }
    CEleVolume* Volume(const char16_t* id) { return Container().FindVolumeById(id); }

    sim::SimStorageModel storage;
    std::string first;
};

TEST_F(CameraModelTest, EveryCameraReportsItsStateAndDefaultsSoNoQueryOfTheLogOnGoesUnanswered)
{
    const CEleChannel* door = Container().FindChannelById(u"1:0");
    ASSERT_TRUE(Settle([&] { return door->state == u"LR-READY"; }));
    for (const char16_t* key : {u"av.receiving", u"is.recording"}) {
        CString value;
        EXPECT_TRUE(door->state_attributes.Lookup(key, value) && value == u"Y") << CString(key).ToUtf8();
    }
    Sent(); // every answer of the log-on has been handled
    for (const std::string& line : LogLines()) {
        if (line.find("Test.Marker") == std::string::npos) { // the test's own marker has no answer
            EXPECT_EQ(line.find("Xml fmt err"), std::string::npos) << line.substr(0, 300);
        }
    }
}

TEST_F(StorageModelTest, VolumesCreatedSwitchedGivenChannelsAndDestroyedShowInTheStorageView)
{
    ASSERT_TRUE(Settle([&] { return controller->GetAttachablePartitions(*unit).size() == 1; }));
    EXPECT_EQ(controller->GetAttachablePartitions(*unit)[0].base, u"/srv/r1");

    std::vector<CreateVolumeHdTag> disks(1);
    disks[0].basePath = u"/srv/r1";
    disks[0].primary = true;
    ASSERT_TRUE(controller->UpdateVantorStorageCreateVolume2(*unit, u"Archive", disks));
    ASSERT_TRUE(Settle([&] { return Node()->GetChildWrapperCount() == 2 && Volume(u"v2") != nullptr; }));
    EXPECT_EQ(Volume(u"v2")->GetName(), u"Archive");

    ASSERT_TRUE(controller->UpdateVantorStorageDisableVolume(*unit, Volume(u"v2")));
    ASSERT_TRUE(Settle([&] { return !Volume(u"v2")->IsEnabled(); }));
    ASSERT_TRUE(controller->UpdateVantorStorageAttachChannel(*unit, u"v2", u"1:0"));
    // The channel must be known for its assignment to be kept.
    AddChannel(u"1:0", u"Axis:P1344", u"Axis");
    ASSERT_TRUE(controller->UpdateVantorStorageAttachChannel(*unit, u"v2", u"1:0"));
    ASSERT_TRUE(Settle([&] { return Volume(u"v2")->channels.size() == 1; }));
    ASSERT_TRUE(controller->UpdateVantorStorageVolumeBasicInfo(*unit, u"v2", u"Old & kept"));
    ASSERT_TRUE(Settle([&] { return Volume(u"v2")->GetName() == u"Old & kept"; }));

    CEleVolume* archive = Volume(u"v2");
    ASSERT_TRUE(controller->UpdateVantorStorageDestroyVolume(*unit, archive));
    ASSERT_TRUE(Settle([&] { return Node()->GetChildWrapperCount() == 1; }));
    EXPECT_EQ(Volume(u"v2"), nullptr);
    EXPECT_EQ(storage.VolumeCount(), 1u);
    EXPECT_GE(mainWindow->Count(wm_BK_MSG_SHOW_SUCCESS_MESSAGE), 2u);
}

} // namespace
} // namespace wq::test
