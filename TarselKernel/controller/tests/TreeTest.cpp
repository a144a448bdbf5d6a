// Element and tree access: look-ups across the units, display names, channels put into the
// trees, device-tree sorting and the visibility of a recorder's nodes by the account's rights.

#include "TarselKernel/controller/tests/ControllerTestSupport.h"

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleInfo.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/ElementDirectory.h"
#include "TarselKernel/elements/tests/TestChannel.h"
#include "TarselKernel/messages/VantorMessageNames.h"

namespace wq::test {
namespace {

// The fixture gives each test one offline recorder unit and its element container, both fetched
// anew in SetUp and only borrowed here. Nodes and elements are linked by element GUID, so a test
// can change an element and read the effect on its node.
class TreeTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        unit = &OfflineUnit();
        container = CElementContainer::Of(unit);
    }
    // The container takes ownership, and the raw pointer it returns stays usable for the test
    // while the element remains there. The channel goes into the container first, because both
    // pushes need that pointer. With no parent channel given, it lands directly below the channel
    // node and the device node.
    TestChannel* AddChannel(const WCHAR* id, const WCHAR* name, bool detail, int seq = 0)
    {
        auto channel = std::make_unique<TestChannel>(unit, id, name);
        channel->has_detail = detail;
        channel->seq_id = seq;
        TestChannel* added = container->Add(std::move(channel));
        controller->PushChannelToTree(*unit, TarselBackground::ChannelNode(*unit), nullptr, added);
        controller->PushChannelToTree(*unit, TarselBackground::DeviceNode(*unit), nullptr, added);
        return added;
    }
    // Reads the node of the channel tree, not the element's own `visible` flag. The element must
    // have been pushed to that tree before, since the node found is used at once.
    bool Visible(CElementBase* element)
    {
        return TarselBackground::ChannelNode(*unit)->FindWrapperByElementGuid(element->GetGuid())->IsVisible();
    }

    CVantorUnit* unit = nullptr;
    CElementContainer* container = nullptr;
};

TEST_F(TreeTest, ChannelsAreShownWhenDescribedEnabledAndViewable)
{
    CAuthManager& auth = CAuthManager::GetInstance();
    TestChannel* viewable = AddChannel(u"1:0", u"Door", true);
    TestChannel* undescribed = AddChannel(u"2:0", u"Gate", false);
    TestChannel* forbidden = AddChannel(u"3:0", u"Yard", true);
    TestChannel* disabled = AddChannel(u"4:0", u"Hall", true);
    // This channel has its detail and gets its right below, so the flag alone can hide it.
    disabled->visible = false;
    auto sub = std::make_unique<TestChannel>(unit, u"3:1", u"Yard 2");
    sub->is_sub_channel = true;
    sub->has_detail = true;
    // Taken before the move, which leaves `sub` empty.
    TestChannel* subChannel = sub.get();
    forbidden->AddSubChannel(std::move(sub));
    // The parent is named here, unlike in AddChannel, and the sub-channel goes into the channel
    // tree only.
    controller->PushChannelToTree(*unit, TarselBackground::ChannelNode(*unit), forbidden, subChannel);
    // 3:0 is left out on purpose. Each hidden channel then fails for one reason: 2:0 lacks detail,
    // 3:0 lacks the right and 4:0 is switched off.
    for (const WCHAR* id : {u"1:0", u"2:0", u"4:0"})
        auth.AddUserAuth(u"10.0.0.9", id, u"CAMERA_VIEW_LIVE", 1);

    controller->SetEleVisible(*unit);
    EXPECT_TRUE(Visible(viewable));
    EXPECT_FALSE(Visible(undescribed)); //< may be viewed, but has no detail yet
    EXPECT_FALSE(Visible(forbidden));
    EXPECT_FALSE(Visible(disabled));
    EXPECT_TRUE(Visible(subChannel)); //< sub-channels need no right of their own
    // One pass sends one update per tree, not one per channel: five channel nodes were judged
    // here.
    EXPECT_EQ(gui->Count(wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE), 1u);
    EXPECT_EQ(gui->Count(wm_BK_MSG_ELE_WRAPPER_DEVICE_UPDATE), 1u);
    // No local account row: the maps do not load, which is logged, never thrown.
    EXPECT_TRUE(Logged("load map setting from db failed"));
}

TEST_F(TreeTest, AnAccountWithoutTheAccountRightSeesOnlyItself)
{
    // Creates the nodes whose GUIDs are looked up next, so it has to come first.
    unit->CreateSystemSubWrapper();
    auto users = static_cast<CEleWrapper*>(unit->GetEleWrapper(unit->m_accountWrapperGuid));
    auto groups = static_cast<CEleWrapper*>(unit->GetEleWrapper(unit->m_groupWrapperGuid));
    auto rules = static_cast<CEleWrapper*>(unit->GetEleWrapper(unit->m_alarmRuleWrapperGuid));
    ASSERT_NE(users, nullptr);
    auto own = std::make_unique<CEleAccount>(unit);
    own->id = u"7";
    auto other = std::make_unique<CEleAccount>(unit);
    other->id = u"8";
    // The nodes are made while `own` and `other` still hold the accounts; after the moves below,
    // both pointers are empty.
    CEleWrapper* ownNode = users->AddElement(own.get(), true);
    CEleWrapper* otherNode = users->AddElement(other.get(), true);
    container->Add(std::move(own));
    container->Add(std::move(other));
    CAuthManager& auth = CAuthManager::GetInstance();
    // The last argument is the account id. It equals `own->id`, which is how the pass tells the
    // user's own node from that of account 8.
    auth.SetCurrentAccount(u"viewer", u"pw", u"10.0.0.9", u"7");
    // Only the alarm-rule right is given, so the rules show while the groups stay hidden: each
    // section is judged by its own right.
    auth.AddUserAuth(u"10.0.0.9", u"CONFIG_ALARM_RULE", 1);

    controller->SetEleVisible(*unit);
    EXPECT_TRUE(ownNode->IsVisible());
    EXPECT_FALSE(otherNode->IsVisible());
    EXPECT_FALSE(groups->IsVisible());
    EXPECT_TRUE(rules->IsVisible());

    // Nothing but the account right is added. The second pass works on the same nodes and must
    // show again what the first one hid.
    auth.AddUserAuth(u"10.0.0.9", u"CONFIG_USER_ACCOUNT", 1);
    controller->SetEleVisible(*unit);
    EXPECT_TRUE(otherNode->IsVisible());
    EXPECT_TRUE(groups->IsVisible());
}

TEST_F(TreeTest, LookUpsFindElementsNodesAndNamesAcrossTheKernel)
{
    TestChannel* channel = AddChannel(u"1:0", u"Door", true);
    // An input with id 1 on channel 1:0; the name look-ups below find it as an input only.
    channel->AddPoint(CEleDIO::DIO_INPUT, u"1", {{u"name", u"Contact"}});
    CEleVantor* recorder = TarselBackground::RecorderOf(*unit);
    ASSERT_NE(recorder, nullptr);

    EXPECT_EQ(controller->GetElementBase(channel->GetGuid()), channel);
    EXPECT_EQ(controller->GetEleChannel(channel->GetGuid()), channel);
    EXPECT_EQ(controller->GetEleVantor(channel->GetGuid()), nullptr); //< found, but of another class
    EXPECT_EQ(controller->GetEleVantor(recorder->GetGuid()), recorder);
    // A node has a GUID of its own, distinct from its element's. GetEleWrapper takes the node's,
    // and GetElementBaseFromWrapperGuid leads from the node back to the element.
    CEleWrapper* node = TarselBackground::ChannelNode(*unit)->FindWrapperByElementGuid(channel->GetGuid());
    EXPECT_EQ(controller->GetEleWrapper(node->GetGuid()), node);
    EXPECT_EQ(controller->GetElementBaseFromWrapperGuid(node->GetGuid()), channel);
    GUID unknown = GUID_NULL;
    CoCreateGuid(&unknown);
    EXPECT_EQ(controller->GetElementBase(unknown), nullptr);

    EXPECT_EQ(controller->GetChannelName(u"10.0.0.9", u"1:0"), u"Door");
    // No channel has this id, so the id itself comes back as the name.
    EXPECT_EQ(controller->GetChannelName(u"10.0.0.9", u"5:0"), u"5:0");
    EXPECT_EQ(ElementDirectory::GetChannelName(u"10.0.0.9", u"1:0"), u"Door"); //< the elements ask through it
    EXPECT_EQ(controller->GetChannelDIName(u"10.0.0.9", u"1:0", u"1"), u"Contact");
    // The fallback is the channel id 1:0, not the point id 1.
    EXPECT_EQ(controller->GetChannelDOName(u"10.0.0.9", u"1:0", u"1"), u"1:0"); //< an input, not an output

    // The two names differ only in the word between the marks, yet this one gives no info, while
    // the next gives one that keeps the whole text as its name.
    EXPECT_EQ(controller->GetEleInfo(u"@#Group Account@@1-51-090219"), nullptr);
    auto info = controller->GetEleInfo(u"@#cameras@@1-51-090219");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetName(), u"@#cameras@@1-51-090219");
}

TEST_F(TreeTest, ResortingTheDeviceTreeFollowsTheChannelSequence)
{
    // Pushed first but with the higher sequence, 5 against 1, so the order of insertion is the
    // reverse of the order expected after sorting.
    TestChannel* late = AddChannel(u"1:0", u"Late", true, 5);
    TestChannel* early = AddChannel(u"2:0", u"Early", true, 1);
    controller->UpdateVantorDeviceHierarchy(unit->m_vantorGuid);
    // One end of each tree is checked: the first child of the channel node and the second of the
    // device node. With two channels, that settles the order in both.
    EXPECT_EQ(TarselBackground::ChannelNode(*unit)->GetChildWrapper(0)->GetElementBaseGuid(), early->GetGuid());
    EXPECT_EQ(TarselBackground::DeviceNode(*unit)->GetChildWrapper(1)->GetElementBaseGuid(), late->GetGuid());
    ASSERT_EQ(gui->Count(wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE), 1u);
    EXPECT_EQ(gui->Of(wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE)[0].wParam, 1u);
    EXPECT_EQ(gui->Of(wm_BK_MSG_ELE_WRAPPER_DEVICE_UPDATE)[0].wParam, 1u);
    // A single element update covers the whole sort, although two channels moved.
    EXPECT_EQ(gui->Count(wm_BK_MSG_ELEMENT_UPDATE), 1u);

    // The keyboard's camera ids changed: every channel is redrawn.
    gui->messages.clear();
    controller->KeyboardDeivceIDChanged();
    // Two channels exist and the recorded messages were cleared, so the count is one message for
    // each.
    EXPECT_EQ(gui->Count(wm_BK_MSG_ELEMENT_UPDATE), 2u);
}

} // namespace
} // namespace wq::test
