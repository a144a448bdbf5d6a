// The unit's element side: its recorder element and tree nodes, the system node's headings,
// removal of subtrees with their elements, the element look-ups and the volume-usage round.

#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnitList.h"
#include "TarselKernel/units/tests/ElementModelDoubles.h"
#include "TarselKernel/units/tests/UnitsTestSupport.h"
#include "testing/recorder-sim/RecorderSim.h"

namespace wq {
namespace {

using test::FakeAlarmRule;
using test::FakeChannel;
using test::FakeElementModel;
using test::FakeVolume;
using test::FakeWrapper;

/** A unit named "Recorder" at 10.0.0.9 on a fake element model, already initialised. */
class ElementSideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<FakeElementModel>();
        model = owned.get();
        unit.m_name = u"Recorder";
        unit.m_address = u"10.0.0.9";
        unit.SetElementModel(std::move(owned));
        unit.InitVantorUnit();
    }
    FakeWrapper* Node(int index) { return static_cast<FakeWrapper*>(unit.m_wrappers[index].get()); }

    CVantorUnit unit;
    FakeElementModel* model = nullptr;
};

TEST_F(ElementSideTest, InitialisationMakesTheRecorderElementItsFourNodesAndTheOfferLists)
{
    ASSERT_NE(model->lastRecorder, nullptr);
    EXPECT_EQ(model->lastRecorder->unit, &unit);
    EXPECT_EQ(model->lastRecorder->name, u"Recorder");
    EXPECT_EQ(model->lastRecorder->address, u"10.0.0.9");
    EXPECT_EQ(unit.m_vantorGuid, model->lastRecorder->guid);
    ASSERT_EQ(model->container.GetCount(), 1);
    EXPECT_EQ(model->container.Get(0)->GetGuid(), unit.m_vantorGuid);

    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(Node(i), nullptr) << i;
        EXPECT_EQ(Node(i)->name, u"Recorder");
        EXPECT_EQ(Node(i)->recorder, unit.m_vantorGuid);
        EXPECT_EQ(Node(i)->element, unit.m_vantorGuid);
        EXPECT_NE(Node(i)->own, unit.m_vantorGuid);
    }
    EXPECT_EQ(unit.m_wrappers[4], nullptr); // the controller's own node
    EXPECT_EQ(unit.m_systemConditions.size(), 2u);
    EXPECT_EQ(unit.m_userConditions.size(), 1u);
    EXPECT_EQ(unit.m_alarmActions.size(), 1u);
    // Every root stands for the recorder element; the search order makes the second one answer.
    EXPECT_EQ(unit.GetEleWrapper(unit.m_vantorGuid), Node(1));
}

TEST_F(ElementSideTest, NodeSearchGoesSecondFirstThirdThenSystem)
{
    const GUID shared = test::NewGuid();
    FakeWrapper* inSystem = Node(3)->AddFor(shared);
    EXPECT_EQ(unit.GetEleWrapper(shared), inSystem);
    FakeWrapper* inThird = Node(2)->AddFor(shared);
    EXPECT_EQ(unit.GetEleWrapper(shared), inThird);
    FakeWrapper* inFirst = Node(0)->AddFor(test::NewGuid())->AddFor(shared); // deeper down
    EXPECT_EQ(unit.GetEleWrapper(shared), inFirst);
    FakeWrapper* inSecond = Node(1)->AddFor(shared);
    EXPECT_EQ(unit.GetEleWrapper(shared), inSecond);
    EXPECT_EQ(unit.GetEleWrapper(inSystem->own), inSystem); // a node's own GUID finds it too
    EXPECT_EQ(unit.GetEleWrapper(test::NewGuid()), nullptr);
}

TEST_F(ElementSideTest, SystemHeadingsAreRebuiltAndRemovedWithTheirElements)
{
    unit.CreateSystemSubWrapper();
    FakeWrapper* system = Node(3);
    ASSERT_EQ(system->GetChildWrapperCount(), 4u);
    struct Expected {
        const GUID& guid;
        const char16_t* name;
        const char16_t* tag;
    };
    const Expected expected[] = {
        {unit.m_accountWrapperGuid, u"User Account", u"CEleAccount"},
        {unit.m_groupWrapperGuid, u"Group Account", u"CEleAccountGroup"},
        {unit.m_alarmRuleWrapperGuid, u"Alarm Rule", u"CEleAlarmRule"},
        {unit.m_scheduleWrapperGuid, u"Schedule", u"CEleSchedule"},
    };
    for (unsigned i = 0; i < 4; ++i) {
        const auto* heading = static_cast<FakeWrapper*>(system->GetChildWrapper(i));
        EXPECT_EQ(heading->own, expected[i].guid) << i;
        EXPECT_EQ(heading->name, expected[i].name);
        EXPECT_EQ(heading->tag, expected[i].tag);
        EXPECT_EQ(heading->recorder, unit.m_vantorGuid);
        EXPECT_EQ(unit.GetEleWrapper(expected[i].guid), heading);
    }

    // An account under its heading; building again drops it with its element.
    auto* account = model->container.Put(std::make_unique<test::FakeElement>());
    const GUID accountGuid = account->guid;
    static_cast<FakeWrapper*>(system->GetChildWrapper(0))->AddFor(accountGuid);
    const GUID oldHeading = unit.m_accountWrapperGuid;
    unit.CreateSystemSubWrapper();
    EXPECT_EQ(system->GetChildWrapperCount(), 4u);
    EXPECT_NE(unit.m_accountWrapperGuid, oldHeading);
    EXPECT_FALSE(model->container.Holds(accountGuid));
    EXPECT_EQ(unit.GetEleWrapper(oldHeading), nullptr);

    unit.RemoveSystemSubWrapper();
    EXPECT_EQ(system->GetChildWrapperCount(), 0u);
    EXPECT_TRUE(model->container.Holds(unit.m_vantorGuid)); // the recorder itself stays
}

TEST_F(ElementSideTest, RemovingANodeTakesItsSubtreeAndEveryElementInIt)
{
    auto& c = model->container;
    const GUID channel = c.Put(std::make_unique<FakeChannel>(u"1:0", true))->guid;
    const GUID sub = c.Put(std::make_unique<FakeChannel>(u"1:1", true))->guid;
    const GUID point = c.Put(std::make_unique<test::FakeElement>())->guid;
    const GUID elsewhere = c.Put(std::make_unique<FakeChannel>(u"2:0", true))->guid;
    FakeWrapper* channelNode = Node(0)->AddFor(channel);
    channelNode->AddFor(sub)->AddFor(point);
    channelNode->AddFor(test::NewGuid()); // a node whose element is not in the container
    Node(0)->AddFor(elsewhere);

    unit.RemoveWrapper(Node(0), nullptr); // nothing
    EXPECT_EQ(c.GetCount(), 5);
    unit.RemoveWrapper(Node(0), channelNode);
    EXPECT_FALSE(c.Holds(channel));
    EXPECT_FALSE(c.Holds(sub));
    EXPECT_FALSE(c.Holds(point));
    EXPECT_TRUE(c.Holds(elsewhere));
    EXPECT_TRUE(c.Holds(unit.m_vantorGuid));
    ASSERT_EQ(Node(0)->GetChildWrapperCount(), 1u);
    EXPECT_EQ(Node(0)->GetChildWrapper(0)->GetElementBaseGuid(), elsewhere);
    EXPECT_EQ(unit.GetEleWrapper(sub), nullptr);
}

TEST_F(ElementSideTest, AChildThatWillNotLeaveDoesNotHangTheRemoval)
{
    Node(2)->AddFor(test::NewGuid());
    Node(2)->AddFor(test::NewGuid());
    Node(2)->stubborn = true;
    unit.RemoveChildWrappers(Node(2)); // returns although the node keeps its children
    EXPECT_EQ(Node(2)->GetChildWrapperCount(), 2u);
}

TEST_F(ElementSideTest, ElementLookups)
{
    auto& c = model->container;
    auto* withDetail = c.Put(std::make_unique<FakeChannel>(u"3:0", true));
    auto* waiting = c.Put(std::make_unique<FakeChannel>(u"3:1", false));
    auto* sameIdLater = c.Put(std::make_unique<FakeChannel>(u"3:0", true));
    auto* volume = c.Put(std::make_unique<FakeVolume>(u"v1", std::vector<CString>{u"5:0", u"Cam:7"}));
    auto* userRule = c.Put(std::make_unique<FakeAlarmRule>());
    userRule->users = {u"u1"};
    auto* channelRule = c.Put(std::make_unique<FakeAlarmRule>());
    channelRule->channels = {u"3:0"};
    channelRule->groups = {u"g1"};
    auto* laterRule = c.Put(std::make_unique<FakeAlarmRule>());
    laterRule->groups = {u"g1"};
    (void)sameIdLater;

    const struct {
        const char* what;
        IUnitElementView* found;
        IUnitElementView* expected;
    } cases[] = {
        {"exact id, first of two", unit.GetChannel(u"3:0"), withDetail},
        {"leading zero", unit.GetChannel(u"03:0"), nullptr},
        {"sub-channel", unit.GetChannel(u"3:1"), waiting},
        {"by descriptor", unit.GetChannel(MakeChannel(3, 1)), waiting},
        {"unknown descriptor", unit.GetChannel(MakeChannel(4, 0)), nullptr},
        {"null id", unit.GetChannel(static_cast<const WCHAR*>(nullptr)), nullptr},
        {"volume", unit.GetChannelRecordVolume(u"5:0"), volume},
        {"volume, other case", unit.GetChannelRecordVolume(u"cam:7"), volume},
        {"no volume", unit.GetChannelRecordVolume(u"3:0"), nullptr},
        {"channel rule", unit.GetChannelRelativeAlarmRule(u"3:0"), channelRule},
        {"user rule", unit.GetUserRelativeAlarmRule(u"u1"), userRule},
        {"group rule, first", unit.GetGroupRelativeAlarmRule(u"g1"), channelRule},
        {"no rule", unit.GetGroupRelativeAlarmRule(u"u1"), nullptr},
    };
    for (const auto& check : cases)
        EXPECT_EQ(check.found, check.expected) << check.what;

    EXPECT_FALSE(unit.IsAllChannelHasDetail());
    waiting->detail = true;
    EXPECT_TRUE(unit.IsAllChannelHasDetail());
}

TEST(UnitElementsAbsent, LookupsAnswerNothingWithoutChannelsOrWithoutAModel)
{
    CVantorUnit bare; // no element model
    EXPECT_TRUE(bare.IsAllChannelHasDetail());
    EXPECT_EQ(bare.GetChannel(u"1:0"), nullptr);
    EXPECT_EQ(bare.GetEleWrapper(GUID_NULL), nullptr);
    bare.CreateSystemSubWrapper();
    bare.RemoveSystemSubWrapper();
    bare.RequestAllVolumeUsageDetail();

    CVantorUnit empty;
    empty.SetElementModel(std::make_unique<FakeElementModel>());
    empty.InitVantorUnit();
    EXPECT_TRUE(empty.IsAllChannelHasDetail()); // only the recorder element
    EXPECT_EQ(empty.GetChannelRecordVolume(u"1:0"), nullptr);
}

TEST(UnitElementsList, EachUnitGetsItsModelAndIsFoundByItsRecorderGuid)
{
    CVantorUnitList list;
    list.SetElementModelFactory([](CVantorUnit&) { return std::make_unique<FakeElementModel>(); });
    VantorUnitSettings settings;
    settings.address = u"10.0.0.1";
    CVantorUnit* a = list.AddUnit(settings);
    settings.address = u"10.0.0.2";
    CVantorUnit* b = list.AddUnit(settings);
    a->InitVantorUnit();
    b->InitVantorUnit();
    ASSERT_NE(a->GetElementContainer(), nullptr);
    EXPECT_NE(a->GetElementContainer(), b->GetElementContainer());
    EXPECT_EQ(list.FindByGuid(b->m_vantorGuid), b);
    EXPECT_EQ(list.FindByGuid(a->GetElementContainer()->Get(0)->GetGuid()), a);
}

// ---------------------------------------------------------------------------------------------

size_t CountUsageQueries(const sim::BrokerService& broker, const char* precise)
{
    size_t n = 0;
    for (const auto& request : broker.received())
        if (request.name == "Query.Vantor.Storage.VolumeUsageDetail" &&
            request.payload.find(std::string("precise='") + precise + "'") != std::string::npos)
            ++n;
    return n;
}

TEST(UnitVolumeUsage, OneRoundPerSecondForEveryVolumeAndNothingWaits)
{
    test::LogFolder logs;
    sim::RecorderSim sim;
    ASSERT_TRUE(sim.start());
    test::RecordingController controller;
    CVantorUnitList list{&controller};
    list.SetElementModelFactory([](CVantorUnit&) { return std::make_unique<FakeElementModel>(); });
    VantorUnitSettings settings;
    settings.address = u"127.0.0.1";
    settings.port = sim.brokerPort();
    CVantorUnit* unit = list.AddUnit(settings);
    unit->InitVantorUnit();
    auto& container = static_cast<FakeElementModel*>(unit->GetElementModel())->container;
    container.Put(std::make_unique<FakeVolume>(u"v1", std::vector<CString>{}));
    container.Put(std::make_unique<FakeChannel>(u"1:0", true));
    container.Put(std::make_unique<FakeVolume>(u"v<2>", std::vector<CString>{}));
    uint32_t tick = 0xFFFFFF00u; // the round after the next crosses the tick count's wrap
    unit->SetTickClock([&] { return tick; });

    unit->RequestAllVolumeUsageDetail(); // not connected: nothing goes out, the round counts
    unit->StartService();
    ASSERT_TRUE(test::PumpUntil([&] { return controller.connected == 1; }));
    tick += 999;
    unit->RequestAllVolumeUsageDetail(); // too soon
    tick += 1;
    unit->RequestAllVolumeUsageDetail();
    tick += 500;
    unit->RequestAllVolumeUsageDetail(); // too soon
    unit->m_forStorageTool = true;
    tick += 500;
    unit->RequestAllVolumeUsageDetail();

    ASSERT_TRUE(test::PumpUntil([&] { return CountUsageQueries(sim.broker(), "Y") == 2; }));
    // Requests go out in queue order, so every earlier one has arrived by now.
    EXPECT_EQ(CountUsageQueries(sim.broker(), "N"), 2u);
    std::string volumes;
    for (const auto& request : sim.broker().received())
        if (request.name == "Query.Vantor.Storage.VolumeUsageDetail")
            volumes += request.payload.substr(request.payload.find("volume_id"), 22) + "|";
    EXPECT_NE(volumes.find("volume_id='v1'"), std::string::npos);
    EXPECT_NE(volumes.find("volume_id='v&lt;2&gt;'"), std::string::npos);
    EXPECT_TRUE(unit->IsNoMoreWating());
}

} // namespace
} // namespace wq
