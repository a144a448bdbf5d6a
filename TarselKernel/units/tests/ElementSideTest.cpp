// The unit's element side on the element model: its recorder element and tree nodes, the system
// node's headings, removal of subtrees with their elements, the element look-ups and the
// volume-usage round.

#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleAlarmRuleMail.h"
#include "TarselKernel/elements/CEleMap.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CUnitElementModel.h"
#include "TarselKernel/elements/tests/ElementTestSupport.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnitList.h"
#include "TarselKernel/units/tests/UnitsTestSupport.h"
#include "testing/recorder-sim/RecorderSim.h"

namespace wq {
namespace {

using test::TestChannel;

GUID NewGuid()
{
    GUID guid = GUID_NULL;
    CoCreateGuid(&guid);
    return guid;
}

/** A child of `parent` standing for the element with that GUID. */
CEleWrapper* AddFor(CEleWrapper* parent, GUID element)
{
    // The child copies the recorder GUID of its parent, so nodes added this way belong to the same
    // recorder as the tree they join.
    auto child = std::make_shared<CEleWrapper>(parent->GetVantorGuid());
    child->SetElementBaseGuid(element);
    // Taken before the move; the parent then keeps the child alive for the caller.
    CEleWrapper* raw = child.get();
    parent->Add(std::move(child));
    return raw;
}

TestChannel* AddChannel(CElementContainer& c, const WCHAR* id, bool detail)
{
    // Ids are not checked for duplicates here, and ElementLookups relies on that when it adds the
    // same id twice.
    auto* channel = c.Add(std::make_unique<TestChannel>(nullptr, id));
    channel->has_detail = detail;
    return channel;
}

CEleVolume* AddVolume(CElementContainer& c, const WCHAR* id, std::initializer_list<const WCHAR*> channels)
{
    auto* volume = c.Add(std::make_unique<CEleVolume>(nullptr));
    volume->volume_id = id;
    // Only the channel id is filled in; the other fields keep empty values because the look-ups
    // under test go by id.
    for (const WCHAR* channel : channels)
        volume->channels.push_back(CEleVolme_RecChannel{channel, {}, {}, {}, {}, {}, {}});
    return volume;
}

/** A rule that refers to the channels (conditions), users and groups (mail receivers). */
CEleAlarmRule* AddRule(CElementContainer& c, std::initializer_list<const WCHAR*> channels,
                       std::initializer_list<const WCHAR*> users, std::initializer_list<const WCHAR*> groups)
{
    // Each channel becomes one condition with a single channel_id sub-item, while users and groups
    // share one mail action. That action is added even when both lists are empty, so a rule made
    // here has exactly one action.
    auto* rule = c.Add(std::make_unique<CEleAlarmRule>(nullptr));
    for (const WCHAR* channel : channels) {
        auto item = std::make_shared<CEleAlarmRuleItem>(u"Video Lost", u"wq:video_lost");
        item->subItems.emplace_back(u"channel_id", channel, u"channel", false, true);
        rule->conditions.push_back(item);
    }
    auto mail = std::make_shared<CEleAlarmRuleMail>(u"Mail", u"wq:send_alarm_mail");
    // The map keys are the ids the look-ups search for; the mapped text is the same for each
    // receiver and no test reads it.
    for (const WCHAR* user : users)
        mail->userReceivers[user] = u"U";
    for (const WCHAR* group : groups)
        mail->groupReceivers[group] = u"G";
    rule->actions.push_back(mail);
    return rule;
}

/** A node that never lets a child go. */
class StubbornWrapper : public CEleWrapper {
public:
    using CEleWrapper::CEleWrapper;
    // Leaves the child count unchanged however often removal is tried, which is what a loop
    // waiting for an empty node has to survive.
    bool Remove(IEleWrapper*) override { return false; }
};

/** A unit named "Recorder" at 10.0.0.9 on the element model, already initialised. */
class ElementSideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Name, address and model are set before InitVantorUnit, because that call creates the
        // recorder element and the nodes from them.
        unit.m_name = u"Recorder";
        unit.m_address = u"10.0.0.9";
        unit.SetElementModel(std::make_unique<CUnitElementModel>());
        unit.InitVantorUnit();
    }
    // Gives null both for an empty slot and for a node of another type, so tests that need the
    // node check it first.
    CEleWrapper* Node(int index) { return dynamic_cast<CEleWrapper*>(unit.m_wrappers[index].get()); }
    // Dereferences without a check, which holds here because SetUp installs a model. For a unit
    // without one, Of returns null.
    CElementContainer& Container() { return *CElementContainer::Of(&unit); }
    bool Holds(GUID guid) { return Container().Find(guid) != nullptr; }

    CVantorUnit unit;
};

TEST_F(ElementSideTest, InitialisationMakesTheRecorderElementItsFourNodesAndTheOfferLists)
{
    ASSERT_EQ(Container().GetCount(), 1);
    const auto* recorder = dynamic_cast<const CEleVantor*>(Container().Get(0));
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->GetVantorUnit(), &unit);
    EXPECT_EQ(recorder->GetName(), u"Recorder");
    EXPECT_EQ(recorder->address, u"10.0.0.9");
    EXPECT_EQ(unit.m_vantorGuid, recorder->GetGuid());

    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(Node(i), nullptr) << i;
        EXPECT_EQ(Node(i)->GetName(), u"Recorder");
        EXPECT_EQ(Node(i)->GetVantorGuid(), unit.m_vantorGuid);
        EXPECT_EQ(Node(i)->GetElementBaseGuid(), unit.m_vantorGuid);
        // The node's own GUID must differ from the element's, or a search by GUID could not tell
        // the two apart.
        EXPECT_NE(Node(i)->GetGuid(), unit.m_vantorGuid);
    }
    EXPECT_EQ(unit.m_wrappers[4], nullptr); // the controller's own node
    ASSERT_EQ(unit.m_systemConditions.size(), 2u);
    EXPECT_EQ(unit.m_systemConditions[0]->xmlTag, u"wq:repository_failure");
    ASSERT_EQ(unit.m_userConditions.size(), 1u);
    EXPECT_EQ(unit.m_userConditions[0]->xmlTag, u"wq:user_key_trigger");
    ASSERT_EQ(unit.m_alarmActions.size(), 1u);
    EXPECT_EQ(unit.m_alarmActions[0]->xmlTag, u"wq:index_as_user_alarm");
    // Every root stands for the recorder element; the search order makes the second one answer.
    EXPECT_EQ(unit.GetEleWrapper(unit.m_vantorGuid), Node(1));
}

// Nodes for one shared GUID are added in the reverse of the search order, so each new node has to
// take over the answer from the one before: index 3, then 2, then 0, then 1.
TEST_F(ElementSideTest, NodeSearchGoesSecondFirstThirdThenSystem)
{
    const GUID shared = NewGuid();
    CEleWrapper* inSystem = AddFor(Node(3), shared);
    EXPECT_EQ(unit.GetEleWrapper(shared), inSystem);
    CEleWrapper* inThird = AddFor(Node(2), shared);
    EXPECT_EQ(unit.GetEleWrapper(shared), inThird);
    // Placed two levels down on purpose: a deep match in a tree searched earlier must still win
    // over a direct child in a later tree.
    CEleWrapper* inFirst = AddFor(AddFor(Node(0), NewGuid()), shared); // deeper down
    EXPECT_EQ(unit.GetEleWrapper(shared), inFirst);
    CEleWrapper* inSecond = AddFor(Node(1), shared);
    EXPECT_EQ(unit.GetEleWrapper(shared), inSecond);
    EXPECT_EQ(unit.GetEleWrapper(inSystem->GetGuid()), inSystem); // a node's own GUID finds it too
    EXPECT_EQ(unit.GetEleWrapper(NewGuid()), nullptr);
}

TEST_F(ElementSideTest, SystemHeadingsAreRebuiltAndRemovedWithTheirElements)
{
    unit.CreateSystemSubWrapper();
    CEleWrapper* system = Node(3);
    ASSERT_EQ(system->GetChildWrapperCount(), 4u);
    struct Expected {
        // Bound to the unit's own members, so the table reads their current values and would
        // follow them when a rebuild assigns new GUIDs.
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
        const CEleWrapper* heading = system->GetChildWrapper(i);
        EXPECT_EQ(heading->GetGuid(), expected[i].guid) << i;
        EXPECT_EQ(heading->GetName(), expected[i].name);
        EXPECT_EQ(heading->GetGroupTag(), expected[i].tag);
        EXPECT_EQ(heading->GetVantorGuid(), unit.m_vantorGuid);
        EXPECT_EQ(unit.GetEleWrapper(expected[i].guid), heading);
    }

    // An account under its heading; building again drops it with its element.
    auto* account = Container().Add(std::make_unique<CEleAccount>(&unit));
    // Copied now because the rebuild below destroys the account, after which the pointer must not
    // be used.
    const GUID accountGuid = account->GetGuid();
    system->GetChildWrapper(0)->AddElement(account, true);
    // A copy is needed, since CreateSystemSubWrapper overwrites the member with the GUID of the
    // new heading.
    const GUID oldHeading = unit.m_accountWrapperGuid;
    unit.CreateSystemSubWrapper();
    EXPECT_EQ(system->GetChildWrapperCount(), 4u);
    // The count stays at four while the heading GUID changes, which shows that the old headings
    // were replaced and not kept or added to.
    EXPECT_NE(unit.m_accountWrapperGuid, oldHeading);
    EXPECT_FALSE(Holds(accountGuid));
    EXPECT_EQ(unit.GetEleWrapper(oldHeading), nullptr);

    unit.RemoveSystemSubWrapper();
    EXPECT_EQ(system->GetChildWrapperCount(), 0u);
    EXPECT_TRUE(Holds(unit.m_vantorGuid)); // the recorder itself stays
}

TEST_F(ElementSideTest, RemovingANodeTakesItsSubtreeAndEveryElementInIt)
{
    auto& c = Container();
    TestChannel* channel = AddChannel(c, u"1:0", true);
    // The GUIDs are saved up front because RemoveWrapper destroys these elements and leaves the
    // pointers dangling.
    const GUID channelGuid = channel->GetGuid();
    TestChannel* second = AddChannel(c, u"1:1", true);
    const GUID secondGuid = second->GetGuid();
    auto* map = c.Add(std::make_unique<CEleMap>(nullptr));
    const GUID mapGuid = map->GetGuid();
    const GUID elsewhere = AddChannel(c, u"2:0", true)->GetGuid();
    // Builds a chain of three nodes under the first root: channel, second channel, map. Removing
    // the top one must reach the map two levels further down.
    CEleWrapper* channelNode = Node(0)->AddElement(channel, true);
    channelNode->AddElement(second, true)->AddElement(map, true);
    AddFor(channelNode, NewGuid()); // a node whose element is not in the container
    AddFor(Node(0), elsewhere);

    unit.RemoveWrapper(Node(0), nullptr); // nothing
    // Five elements: the recorder, three channels and the map. A null node must leave them all in
    // place.
    EXPECT_EQ(c.GetCount(), 5);
    unit.RemoveWrapper(Node(0), channelNode);
    EXPECT_FALSE(Holds(channelGuid));
    EXPECT_FALSE(Holds(secondGuid));
    EXPECT_FALSE(Holds(mapGuid));
    EXPECT_TRUE(Holds(elsewhere));
    EXPECT_TRUE(Holds(unit.m_vantorGuid));
    // Only the sibling added for `elsewhere` is left, so the removal did not spread beyond the
    // chosen subtree.
    ASSERT_EQ(Node(0)->GetChildWrapperCount(), 1u);
    EXPECT_EQ(Node(0)->GetChildWrapper(0)->GetElementBaseGuid(), elsewhere);
    EXPECT_EQ(unit.GetEleWrapper(secondGuid), nullptr);
}

// A removal that loops until no child is left would never end here, so returning at all is the
// main result. The count of two confirms that both children really stayed.
TEST_F(ElementSideTest, AChildThatWillNotLeaveDoesNotHangTheRemoval)
{
    auto stubborn = std::make_shared<StubbornWrapper>(unit.m_vantorGuid);
    // Replaces the third root made by SetUp, so the stubborn node sits in the unit's own tree. The
    // local shared_ptr keeps it usable for the checks as well.
    unit.m_wrappers[2] = stubborn;
    AddFor(stubborn.get(), NewGuid());
    AddFor(stubborn.get(), NewGuid());
    unit.RemoveChildWrappers(stubborn.get()); // returns although the node keeps its children
    EXPECT_EQ(stubborn->GetChildWrapperCount(), 2u);
}

TEST_F(ElementSideTest, ElementLookups)
{
    auto& c = Container();
    // Kept to prove that the first of two channels with the same id is the one found.
    TestChannel* withDetail = AddChannel(c, u"3:0", true);
    TestChannel* waiting = AddChannel(c, u"3:1", false);
    AddChannel(c, u"3:0", true); // same id later
    CEleVolume* volume = AddVolume(c, u"v1", {u"5:0", u"Cam:7"});
    CEleAlarmRule* userRule = AddRule(c, {}, {u"u1"}, {});
    CEleAlarmRule* channelRule = AddRule(c, {u"3:0"}, {}, {u"g1"});
    // Also names g1 but comes after channelRule, so the group look-up has to return channelRule.
    AddRule(c, {}, {}, {u"g1"});

    // The look-ups run while the table is being built, before any detail flag changes. Channel ids
    // are matched as text, so 03:0 does not find 3:0, whereas the volume look-up ignores case and
    // finds Cam:7 through cam:7. Users and groups are separate: u1 is known as a user, and asking
    // for a group of that name gives null.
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

    // One channel without detail is enough for false. Setting the flag on `waiting`, the only such
    // channel, turns the answer to true.
    EXPECT_FALSE(unit.IsAllChannelHasDetail());
    waiting->has_detail = true;
    EXPECT_TRUE(unit.IsAllChannelHasDetail());
}

TEST(UnitElementsAbsent, LookupsAnswerNothingWithoutChannelsOrWithoutAModel)
{
    CVantorUnit bare; // no element model
    // With no channels there is none lacking detail, so the answer is true rather than false.
    EXPECT_TRUE(bare.IsAllChannelHasDetail());
    EXPECT_EQ(bare.GetChannel(u"1:0"), nullptr);
    EXPECT_EQ(bare.GetEleWrapper(GUID_NULL), nullptr);
    EXPECT_EQ(CElementContainer::Of(&bare), nullptr);
    // These three calls have no result to compare; they must simply return when there is no
    // container or tree to work on.
    bare.CreateSystemSubWrapper();
    bare.RemoveSystemSubWrapper();
    bare.RequestAllVolumeUsageDetail();

    CVantorUnit empty;
    empty.SetElementModel(std::make_unique<CUnitElementModel>());
    empty.InitVantorUnit();
    // The container is not empty here, so this also shows that an element which is not a channel
    // does not count as one lacking detail.
    EXPECT_TRUE(empty.IsAllChannelHasDetail()); // only the recorder element
    EXPECT_EQ(empty.GetChannelRecordVolume(u"1:0"), nullptr);
}

TEST(UnitElementsList, EachUnitGetsItsModelAndIsFoundByItsRecorderGuid)
{
    CVantorUnitList list;
    list.SetElementModelFactory(CUnitElementModel::Make);
    VantorUnitSettings settings;
    settings.address = u"10.0.0.1";
    CVantorUnit* a = list.AddUnit(settings);
    settings.address = u"10.0.0.2";
    CVantorUnit* b = list.AddUnit(settings);
    a->InitVantorUnit();
    b->InitVantorUnit();
    ASSERT_NE(a->GetElementContainer(), nullptr);
    // Both units use the same factory, yet each must have a container of its own; with a shared
    // one, elements of one recorder would show up under the other.
    EXPECT_NE(a->GetElementContainer(), b->GetElementContainer());
    EXPECT_EQ(list.FindByGuid(b->m_vantorGuid), b);
    // Index 0 is the recorder element made by InitVantorUnit, so its GUID and m_vantorGuid must
    // lead to the same unit.
    EXPECT_EQ(list.FindByGuid(a->GetElementContainer()->Get(0)->GetGuid()), a);
}

// ---------------------------------------------------------------------------------------------

size_t CountUsageQueries(const sim::BrokerService& broker, const char* precise)
{
    // Counts requests by name and by the value of their precise attribute. The closing quote is
    // part of the search text, so the whole value has to match.
    size_t n = 0;
    for (const auto& request : broker.received())
        if (request.name == "Query.Vantor.Storage.VolumeUsageDetail" &&
            request.payload.find(std::string("precise='") + precise + "'") != std::string::npos)
            ++n;
    return n;
}

/** The simulator with its reply tables and one initialised unit "Recorder" for it, on the
 *  element model, not yet started. */
class SimulatedUnit : public ::testing::Test {
protected:
    // Static because it runs in the initialiser of `sim`, while the fixture is still being
    // constructed.
    static sim::RecorderSimOptions WithReplies()
    {
        sim::RecorderSimOptions options;
        options.replyFolder = WQ_SIM_REPLIES;
        return options;
    }
    void SetUp() override
    {
        // The simulator starts first, since its broker port is read below for the unit's settings.
        ASSERT_TRUE(sim.start());
        list.SetElementModelFactory(CUnitElementModel::Make);
        VantorUnitSettings settings;
        settings.name = u"Recorder";
        settings.address = u"127.0.0.1";
        settings.port = sim.brokerPort();
        unit = list.AddUnit(settings);
        unit->InitVantorUnit();
    }

    test::LogFolder logs;
    sim::RecorderSim sim{WithReplies()};
    test::RecordingController controller;
    // Declared after the simulator and the controller it points to, so it is destroyed before both
    // of them.
    CVantorUnitList list{&controller};
    CVantorUnit* unit = nullptr;
};

TEST_F(SimulatedUnit, VolumeUsageGoesOneRoundPerSecondForEveryVolumeAndNothingWaits)
{
    auto& container = *CElementContainer::Of(unit);
    AddVolume(container, u"v1", {});
    AddChannel(container, u"1:0", true);
    AddVolume(container, u"v<2>", {});
    // Elapsed time has to be worked out by unsigned subtraction to survive the wrap. Adding 999 to
    // 0xFFFFFF00 gives 743, and 743 minus 0xFFFFFF00 is 999 again in 32 bits.
    uint32_t tick = 0xFFFFFF00u; // the round after the next crosses the tick count's wrap
    unit->SetTickClock([&] { return tick; });

    unit->RequestAllVolumeUsageDetail(); // not connected: nothing goes out, the round counts
    unit->StartService();
    ASSERT_TRUE(test::PumpUntil([&] { return controller.connected == 1; }));
    // 999 ms after the first round is still too soon. The next tick makes it 1000 and lets the
    // round through, which asks for both volumes with precise 'N'.
    tick += 999;
    unit->RequestAllVolumeUsageDetail(); // too soon
    tick += 1;
    unit->RequestAllVolumeUsageDetail();
    tick += 500;
    unit->RequestAllVolumeUsageDetail(); // too soon
    // From here on the queries carry precise 'Y', so the two rounds can be counted apart. The two
    // steps of 500 add up to the full second this round needs.
    unit->m_forStorageTool = true;
    tick += 500;
    unit->RequestAllVolumeUsageDetail();

    // Two queries are expected because the container has two volumes; the channel between them
    // must not produce one.
    ASSERT_TRUE(test::PumpUntil([&] { return CountUsageQueries(sim.broker(), "Y") == 2; }));
    // Requests go out in queue order, so every earlier one has arrived by now.
    EXPECT_EQ(CountUsageQueries(sim.broker(), "N"), 2u);
    // Collects 22 characters from each volume_id on, exactly the length of volume_id='v&lt;2&gt;'
    // with its closing quote. The shorter v1 entry just carries some of the text that follows.
    std::string volumes;
    for (const auto& request : sim.broker().received())
        if (request.name == "Query.Vantor.Storage.VolumeUsageDetail")
            volumes += request.payload.substr(request.payload.find("volume_id"), 22) + "|";
    EXPECT_NE(volumes.find("volume_id='v1'"), std::string::npos);
    EXPECT_NE(volumes.find("volume_id='v&lt;2&gt;'"), std::string::npos);
    // The usage queries must not leave the unit waiting for replies.
    EXPECT_TRUE(unit->IsNoMoreWating());
}

TEST_F(SimulatedUnit, TheRecorderElementIsFilledFromTheReplyAndSendsItsUpdate)
{
    auto* recorder = dynamic_cast<CEleVantor*>(CElementContainer::Of(unit)->Get(0));
    ASSERT_NE(recorder, nullptr);
    unit->StartService();
    ASSERT_TRUE(test::PumpUntil([&] { return controller.connected == 1; }));

    GUID transaction = GUID_NULL;
    // Fills in `transaction`, which is then used to pick this request's reply from everything the
    // controller has received.
    ASSERT_TRUE(unit->SendToVantor(Query_Vantor_Global_SystemBasic, u"<wq:global><wq:query_system_basic/></wq:global>",
                                   transaction));
    // The reply comes in parts; the part with the content is what the controller hands on.
    auto content = [&]() -> const test::XmlCall* {
        // The result points into the controller's list, so it is looked up afresh after pumping
        // instead of being kept while more calls may arrive.
        for (const auto& call : controller.xml)
            if (call.transaction == transaction && call.body.Find(u"wq:vantor_basic") >= 0)
                return &call;
        return nullptr;
    };
    ASSERT_TRUE(test::PumpUntil([&] { return content() != nullptr; }));
    recorder->UpdatePartialXML(content()->body);
    EXPECT_EQ(recorder->GetName(), u"Recorder simulator");
    // The simulator's one stream port, as both stream ports of its basic settings name it.
    const int32_t streamPort = sim.streamPort();
    // With a port of zero, the comparisons below could hold for fields the reply never filled.
    ASSERT_NE(streamPort, 0);
    EXPECT_EQ(recorder->wqsp2_port, streamPort);
    EXPECT_EQ(recorder->streaming_port, streamPort);
    EXPECT_EQ(recorder->address, u"127.0.0.1");
    ASSERT_EQ(recorder->network_quality.size(), 3u);
    EXPECT_EQ(recorder->ntp_servers.size(), 1u);

    // The angle brackets check that the name is escaped when the update message is built.
    recorder->SetName(u"Lab <east>");
    // Overwrites `transaction`, which content() captures by reference, so content() must not be
    // used for the first reply after this.
    ASSERT_TRUE(unit->SendToVantor(Update_Vantor_Global_SystemBasic,
                                   CVantorMsgFactory::CreateUpdateVantorGlobalSystemBasic(*recorder), transaction));
    ASSERT_TRUE(test::PumpUntil([&] {
        // One local snapshot supplies both begin and end, so the iterators belong to the same
        // container.
        const auto received = sim.broker().received();
        return std::any_of(received.begin(), received.end(), [](const auto& r) {
            return r.name == "Update.Vantor.Global.SystemBasic";
        });
    }));
    for (const auto& request : sim.broker().received())
        if (request.name == "Update.Vantor.Global.SystemBasic") {
            // The update writes the brackets as numeric references, unlike the volume queries,
            // which use &lt; and &gt;.
            EXPECT_NE(request.payload.find("name='Lab &#60;east&#62;'"), std::string::npos) << request.payload;
            // The space before the equals sign is part of the text the message contains, so the
            // search needs it too.
            EXPECT_NE(request.payload.find("wqsp2_port ='" + std::to_string(streamPort) + "'"), std::string::npos)
                << request.payload;
        }
}

} // namespace
} // namespace wq
