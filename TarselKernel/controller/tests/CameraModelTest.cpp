// The controller against the simulated recorder's cameras: a change sent is a change read back.

#include "TarselKernel/controller/tests/CameraTestSupport.h"

#include <algorithm>
#include <ctime>

#include "TarselKernel/channels/CEleChannelAxis.h"
#include "TarselKernel/channels/CEleChannelVendor.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimStorageModel.h"
#include "testing/recorder-sim/BrokerFaults.h"
#include "testing/recorder-sim/BrokerService.h"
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

TEST_F(CameraModelTest, AReplyAfterItsRequestWasReportedFailedIsToldAndTheCameraIsReadAgain)
{
    int64_t now = static_cast<int64_t>(std::time(nullptr));
    unit->SetClock([&] { return now; });
    unit->SetWaitingLimit(30);
    CEleChannel* door = Container().FindChannelById(u"1:0");
    std::unique_ptr<CEleChannel> edited = Edit(u"1:0");
    edited->common.SetAt(u"location", u"Late hall");

    // The recorder takes the change and holds its answer back past the request's wait, which
    // reports it failed.
    recorder->broker().setFault({sim::BrokerFault::HoldReply, "Update.Vantor.Camera-Axis.Common", true});
    controller->UpdateVantorLensetup(*edited, CEleChannel::kSectionCommon);
    ASSERT_TRUE(Settle([&] { return recorder->broker().heldCount() == 1; }));
    ASSERT_FALSE(controller->IsAllVantorNoWating());
    now += 31;
    unit->ExpireWaiting();
    EXPECT_TRUE(std::none_of(unit->Waiting().begin(), unit->Waiting().end(),
                             [](const WaitingEntry& w) { return w.text == u"Update.Vantor.Camera-Axis.Common"; }))
        << "reported failed";
    const size_t told = mainWindow->Count(wm_BK_MSG_SHOW_SUCCESS_MESSAGE);

    // The answer comes after all: the operator is told what the recorder did, and the camera is
    // read again, so that its element (and the pages that follow it) hold what the recorder holds.
    const CString late = u"The recorder carried out Update.Vantor.Camera-Axis.Common after all, later than it was "
                         u"waited for; its settings are read again.";
    const auto lateTold = [&] {
        size_t count = 0;
        for (const Received& message : mainWindow->Of(wm_BK_MSG_SHOW_SUCCESS_MESSAGE))
            if (controller->GetVantorMessage(static_cast<unsigned long>(message.wParam)) == late)
                ++count;
        return count;
    };
    EXPECT_EQ(lateTold(), 0u);
    recorder->broker().releaseHeld();
    ASSERT_TRUE(Settle([&] { return lateTold() == 1; }));
    const std::vector<std::string> sent = Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "Query.Vantor.Camera-Axis.ChannelDetail"), sent.end());
    EXPECT_TRUE(Settle([&] { return LocationOf(*door) == u"Late hall"; }));

    // A reply within its wait is no late one: nothing more is said.
    edited->common.SetAt(u"location", u"On time");
    controller->UpdateVantorLensetup(*edited, CEleChannel::kSectionCommon);
    ASSERT_TRUE(Settle([&] { return LocationOf(*door) == u"On time" && controller->IsAllVantorNoWating(); }));
    Sent();
    EXPECT_EQ(lateTold(), 1u);
    EXPECT_GT(mainWindow->Count(wm_BK_MSG_SHOW_SUCCESS_MESSAGE), told);
}

TEST_F(CameraModelTest, ADetailLeavesASettingItLacksOrCarriesEmptyAsItWasAndEmptiesARecordFieldItLacks)
{
    CEleChannel* door = Container().FindChannelById(u"1:0");
    const auto held = [&](const WCHAR* key) {
        CString value;
        door->common.Lookup(key, value);
        return value;
    };
    const auto& axis = dynamic_cast<const CEleChannelAxis&>(*door);
    ASSERT_TRUE(model.ChangeByAnotherClient("1:0", [](CEleChannel& c) {
        c.common.SetAt(u"location", u"Hall");
        c.common.SetAt(u"building", u"North");
        dynamic_cast<CEleChannelAxis&>(c).video.compression = u"30";
    }));
    ASSERT_TRUE(Settle([&] {
        return held(u"location") == u"Hall" && held(u"building") == u"North" && axis.video.compression == u"30";
    }));

    // The recorder's answer leaves a setting of a settings map out and carries another one empty:
    // the element keeps both (a map takes only the values an answer gives). A field of a video
    // record that the answer carries but lacks reads empty, the record being written whole.
    const std::string full = model.Detail("1:0");
    const auto without = [](std::string text, const std::string& attribute) {
        const size_t at = text.find(" " + attribute + "='");
        if (at != std::string::npos)
            text.erase(at, text.find('\'', text.find('\'', at) + 1) + 1 - at);
        return text;
    };
    std::string answer = without(without(full, "building"), "compression");
    const size_t location = answer.find("location='Hall'");
    ASSERT_NE(location, std::string::npos) << full;
    answer.replace(location, std::string("location='Hall'").size(), "location=''");
    ASSERT_EQ(answer.find("building="), std::string::npos) << full;
    ASSERT_EQ(answer.find("compression="), std::string::npos) << full;
    ASSERT_NE(answer.find("<wq:video"), std::string::npos) << full;
    recorder->replies().setComputed("Query.Vantor.Camera-Axis.ChannelDetail", [answer](const WQMBMessage&) {
        sim::Reply reply;
        reply.content = answer;
        return reply;
    });
    const auto answers = [&] { return std::count(handlers.begin(), handlers.end(), "ResponseQueryVantorChannelDetail"); };
    const auto before = answers();
    controller->RequestChannelDetail(door);
    ASSERT_TRUE(Settle([&] { return answers() > before && controller->IsAllVantorNoWating(); }));
    EXPECT_TRUE(axis.video.compression.IsEmpty()) << "left out of a record: empty";
    EXPECT_EQ(held(u"building"), u"North") << "left out of a map: kept";
    EXPECT_EQ(held(u"location"), u"Hall") << "carried empty in a map: kept";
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
    /** The channel moves that reached the recorder since the last look (the other traffic left out). */
    std::vector<std::string> Moves()
    {
        std::vector<std::string> moves;
        for (const std::string& name : Sent())
            if (name.find("AttachChannel") != std::string::npos || name.find("DetachChannel") != std::string::npos)
                moves.push_back(name);
        return moves;
    }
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

TEST_F(StorageModelTest, TwoStorageChangesBeforeTheRecorderAnswersTheFirstLeaveTheCameraOnTheSecondVolume)
{
    // The camera records to the first volume; two more exist.
    const std::string second = storage.AddVolume("Second");
    const std::string third = storage.AddVolume("Third");
    storage.RecordChannel(first, "1:0", "2026-01-01 00:00:00", "2026-01-02 00:00:00", "100");
    CEleChannel* camera = AddChannel(u"1:0", u"Axis:P1344", u"Axis");
    controller->QueryStorageVolumeList(unit->m_address.GetString());
    ASSERT_TRUE(Settle([&] {
        return Volume(u"v3") != nullptr && unit->GetChannelRecordVolume(u"1:0") == Volume(CString(first.c_str()));
    }));
    std::unique_ptr<CElementBase> edited = camera->Clone();
    auto& copy = static_cast<CEleChannel&>(*edited);
    copy.assigned_volume_changed = true;

    // The operator moves it to the second volume; the recorder takes the detach but holds its
    // answer (and so every later request of the connection)...
    recorder->broker().setFault(sim::FaultSwitch{sim::BrokerFault::HoldReply, "Update.Vantor.Storage.DetachChannel"});
    copy.assigned_volume = CString(second.c_str());
    controller->UpdateChannelStorage(&copy);
    ASSERT_TRUE(Settle([&] { return recorder->broker().heldCount() == 1; }));
    // ...and, before it answers, to the third: decided from where the first change takes it.
    copy.assigned_volume = CString(third.c_str());
    controller->UpdateChannelStorage(&copy);
    recorder->broker().setFault(sim::FaultSwitch{});
    recorder->broker().releaseHeld();
    EXPECT_EQ(Moves(), (std::vector<std::string>{"Update.Vantor.Storage.DetachChannel", "Update.Vantor.Storage.AttachChannel",
                                                 "Update.Vantor.Storage.DetachChannel", "Update.Vantor.Storage.AttachChannel"}));
    EXPECT_NE(BodiesOf("Update.Vantor.Storage.DetachChannel").back().find("volume_id='" + second + "'"),
              std::string::npos);
    ASSERT_TRUE(Settle([&] { return controller->IsAllVantorNoWating(); }));
    EXPECT_EQ(storage.ChannelsOf(first), std::vector<std::string>{});
    EXPECT_EQ(storage.ChannelsOf(second), std::vector<std::string>{});
    EXPECT_EQ(storage.ChannelsOf(third), std::vector<std::string>{"1:0"});

    // Answered: the same choice again sends nothing.
    controller->UpdateChannelStorage(&copy);
    EXPECT_EQ(Moves(), std::vector<std::string>{});
}

TEST_F(StorageModelTest, AStreamWithoutAVolumeChoiceOfItsOwnStaysOnItsVolume)
{
    // A camera whose sub-stream records to the first volume; the main stream records nowhere.
    storage.RecordChannel(first, "1:1", "2026-01-01 00:00:00", "2026-01-02 00:00:00", "100");
    CEleChannel* camera = AddChannel(u"1:0", u"Halden:HD-720", u"Halden", u"Halden");
    auto sub = std::unique_ptr<CEleChannel>(CEleChannel::CreateChannelByXml(
        ChannelDetailText(u"1:1", u"Halden:HD-720").c_str(), unit).release());
    ASSERT_NE(sub, nullptr);
    sub->is_sub_channel = true;
    sub->parent_guid = camera->GetGuid();
    camera->AddSubChannel(std::move(sub));
    controller->QueryStorageVolumeList(unit->m_address.GetString());
    ASSERT_TRUE(Settle([&] { return unit->GetChannelRecordVolume(u"1:1") != nullptr; }));

    // The main stream is given the volume; the sub-stream's page made no choice (its element's
    // choice is empty): it is not taken off the volume it records to.
    std::unique_ptr<CElementBase> edited = camera->Clone();
    auto& copy = static_cast<CEleChannel&>(*edited);
    copy.assigned_volume = CString(first.c_str());
    copy.assigned_volume_changed = true;
    ASSERT_EQ(copy.GetSubChannelCount(), 1);
    ASSERT_TRUE(copy.GetSubChannel(0)->assigned_volume.IsEmpty());
    controller->UpdateChannelStorage(&copy);
    EXPECT_EQ(Moves(), std::vector<std::string>{"Update.Vantor.Storage.AttachChannel"});
    ASSERT_TRUE(Settle([&] { return controller->IsAllVantorNoWating() && storage.ChannelsOf(first).size() == 2; }));
    EXPECT_EQ(storage.ChannelsOf(first), (std::vector<std::string>{"1:1", "1:0"}));

    // Remove Storage on the sub-stream's own page is a choice: it leaves the volume.
    copy.GetSubChannel(0)->assigned_volume_changed = true;
    controller->UpdateChannelStorage(&copy);
    EXPECT_EQ(Moves(), std::vector<std::string>{"Update.Vantor.Storage.DetachChannel"});
    ASSERT_TRUE(Settle([&] { return storage.ChannelsOf(first).size() == 1; }));
    EXPECT_EQ(storage.ChannelsOf(first), std::vector<std::string>{"1:0"});
}

} // namespace
} // namespace wq::test
