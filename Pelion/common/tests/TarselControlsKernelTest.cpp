// The common dialogs' kernel interface over the real controller, logged on to a simulated
// recorder: what each request puts on the wire and what the recorder's answers leave behind.

#include "Pelion/common/dialogs/TarselControlsKernel.h"
#include "Pelion/common/rules/CopyTargetTree.h"
#include "TarselKernel/controller/tests/CameraTestSupport.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "testing/recorder-sim/cameras/SimStorageModel.h"

#include <algorithm>

namespace wq::test {
namespace {

using Names = std::vector<std::string>;

// Each test talks to a controller that is already logged on, with the kernel interface laid over
// it and the simulated recorder answering from the storage model.
class ControlsKernelTest : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        // The volume and both partitions are in the model before Connect, so they are there when
        // the recorder is first asked.
        storage.AddVolume("Main");
        storage.AddPartition("/srv/r1", "1000204886016");
        storage.AddPartition("c:", "10");
        // The model's replies are installed through this callback, which receives the simulated
        // recorder while the connection is set up.
        Connect([this](sim::RecorderSim& r) { storage.Install(r.replies()); });
        // The interface is built on a reference to the controller, so it can only be made after
        // the base class has set one up.
        kernel = std::make_unique<pelion::TarselControlsKernel>(*controller);
    }
    void TearDown() override
    {
        // The interface goes first, because it refers to the controller that the base class is
        // about to tear down.
        kernel.reset();
        CameraTest::TearDown();
    }
    // Walks the children of the unit's storage node, turns each GUID into a volume and compares
    // names. A missing node, a child that is no volume or an unknown name all end in null, so the
    // tests can call it repeatedly while they wait for an answer.
    CEleVolume* Volume(const char16_t* name)
    {
        CEleWrapper* node = TarselBackground::StorageNode(*unit);
        for (size_t i = 0; node != nullptr && i < node->GetChildWrapperCount(); ++i)
            if (CEleVolume* volume = Container().FindVolumeByGuid(node->GetChildWrapper(i)->GetGuid());
                volume != nullptr && volume->GetName() == name)
                return volume;
        return nullptr;
    }
    /** The requests that reached the recorder since the last look, without those the controller
     *  sends on its own (subscriptions, queries after a change). */
    Names SentOf(const Names& wanted)
    {
        Names kept;
        for (const std::string& name : Sent())
            if (std::find(wanted.begin(), wanted.end(), name) != wanted.end())
                kept.push_back(name);
        return kept;
    }
    // Gives an empty text when no such request went out; a search in it then fails as an ordinary
    // expectation.
    std::string LastBody(const std::string& name) const
    {
        const std::vector<std::string> bodies = BodiesOf(name);
        return bodies.empty() ? std::string() : bodies.back();
    }

    sim::SimStorageModel storage;
    std::unique_ptr<pelion::TarselControlsKernel> kernel;
};

TEST_F(ControlsKernelTest, UnitsAndTheDisksTheRecorderOffers)
{
    EXPECT_EQ(kernel->GetVantorUnitCount(), controller->GetVantorUnitCount());
    EXPECT_EQ(kernel->GetVantorUnit(unit->m_vantorGuid), unit);
    // An unknown GUID gives null rather than some other unit.
    EXPECT_EQ(kernel->GetVantorUnit(GUID{9, 9, 9, {9}}), nullptr);
    // The disks arrive with a later answer from the recorder, so the list can be empty at first
    // and has to be waited for.
    ASSERT_TRUE(Settle([&] { return !kernel->GetUnitHardDisks(*unit).empty(); }));
    const std::vector<pelion::UnitHardDisk> disks = kernel->GetUnitHardDisks(*unit);
    ASSERT_EQ(disks.size(), 1u); // the system drive is not offered
    EXPECT_EQ(disks[0].name, u"/srv/r1");
    EXPECT_EQ(disks[0].bytes, u"1000204886016");
    EXPECT_EQ(disks[0].location, u"internal");
}

TEST_F(ControlsKernelTest, VolumesAreCreatedRenamedAndGivenDisks)
{
    std::vector<CreateVolumeHdTag> disks(1);
    disks[0].basePath = u"/srv/r1";
    // The size is in whole gigabytes, as the volume dialog sends it, whereas the offered disks
    // carry bytes.
    disks[0].size = 931;
    kernel->UpdateVantorStorageCreateVolume(*unit, u"Archive", disks);
    // Waits for the volume to appear in the unit's tree, which takes the recorder's answer and not
    // just the request.
    ASSERT_TRUE(Settle([&] { return Volume(u"Archive") != nullptr; }));
    EXPECT_NE(LastBody("Update.Vantor.Storage.CreateVolume").find("/srv/r1"), std::string::npos);

    // Copied before the rename, since the volume can no longer be found under its old name
    // afterwards, while the id stays good.
    const CString id = Volume(u"Archive")->GetId();
    // The ampersand has to survive the way to the recorder and back, or the wait below would not
    // find the name.
    kernel->UpdateVantorStorageVolumeBasicInfo(*unit, id, u"Old & kept");
    ASSERT_TRUE(Settle([&] { return Volume(u"Old & kept") != nullptr; }));

    disks[0].basePath = u"/srv/r2";
    kernel->UpdateVantorStorageAttachRepository(*unit, id, disks);
    kernel->UpdateVantorStorageDetachChannel(*unit, id, u"1:0");
    const Names storageChanges{"Update.Vantor.Storage.AttachRepository", "Update.Vantor.Storage.DetachChannel"};
    // Comparing the whole list shows that each request went out once, and in the order of the
    // calls.
    EXPECT_EQ(SentOf(storageChanges), storageChanges);
    EXPECT_NE(LastBody("Update.Vantor.Storage.AttachRepository").find("/srv/r2"), std::string::npos);
    EXPECT_NE(LastBody("Update.Vantor.Storage.DetachChannel").find("1:0"), std::string::npos);
}

TEST_F(ControlsKernelTest, ServiceOutputAndRuleRequestsReachTheRecorder)
{
    // Empties the log, so requests from the logon do not count below.
    Sent();
    kernel->ControlVantorGlobalSystemService(*unit, u"ServiceRestart");
    kernel->ControlVantorCameraChannelDOControl(*unit, u"1:0", u"2", u"manual", u"on", u"5");
    // This rule exists only here. Its removal is sent by id all the same, while a modification
    // needs a rule the controller already knows.
    CEleAlarmRule rule(unit);
    rule.id = u"7";
    rule.name = u"Door";
    kernel->UpdateVantorAlarmRemoveRule(rule);
    // A rule the recorder never listed is not modified.
    kernel->UpdateVantorAlarmModifyRule(rule);
    const Names requests{"Control.Vantor.Global.SystemService", "Control.Vantor.Camera.ChannelDOControl",
                         "Update.Vantor.Alarm.RemoveRule", "Update.Vantor.Alarm.ModifyRule"};
    // The fourth name is among those looked for but not among those expected, which proves that
    // nothing was sent for it.
    EXPECT_EQ(SentOf(requests), (Names{requests[0], requests[1], requests[2]}));
    EXPECT_NE(LastBody("Control.Vantor.Camera.ChannelDOControl").find("1:0"), std::string::npos);
    EXPECT_NE(LastBody("Update.Vantor.Alarm.RemoveRule").find("7"), std::string::npos);
}

TEST_F(ControlsKernelTest, CopyTargetsComeFromTheChannelTreeAndTheirSettingsReachTheRecorder)
{
    CEleChannel* source = AddChannel(u"1:0", u"Axis:P1346");
    AddChannel(u"2:0", u"Axis:P1346");
    AddChannel(u"3:0", u"Axis:Q6035");
    const auto lookup = [this](GUID element) { return kernel->GetElementBase(element); };
    // Of the three channels, the source itself drops out and 3:0 has another model, which leaves
    // 2:0 as the only target. The lookup turns each GUID in the tree into its element.
    const auto targets = pelion::CopyTargetTree::Collect(kernel->GetChannelNode(*unit), *source, lookup);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].channel->GetId(), u"2:0");
    // Adding the channels may have caused requests of its own; clearing the log makes the next one
    // the first.
    Sent();
    kernel->UpdateVantorLensetup(*targets[0].channel, 0x9);
    const Names sent = Sent();
    // Checked before front(), which has no meaning on an empty list.
    ASSERT_FALSE(sent.empty());
    // Searching backwards from position 0 finds the text only at the very start, so this tests the
    // beginning of the name and leaves open what follows the hyphen.
    EXPECT_EQ(sent.front().rfind("Update.Vantor.Camera-", 0), 0u) << sent.front();
}

} // namespace
} // namespace wq::test
