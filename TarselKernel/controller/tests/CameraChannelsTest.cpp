// Cameras of a recorder: the supported-device list, the channel list and installs, details,
// defaults, state, digital I/O notices, removal and the model profiles.

#include "TarselKernel/controller/tests/CameraTestSupport.h"

#include <algorithm>

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/tests/TestChannel.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "messaging/message.h"

namespace wq::test {
namespace {

// Checks how replies and notifications about cameras change a unit's channels, its channel and
// device trees, the account groups and the messages sent to the windows. The first test runs the
// whole chain against a simulated recorder with scripted replies: supported models, channel list,
// details, then states, defaults and profiles. The other tests deliver single message bodies to an
// offline unit and check the outcome directly after each one, without pumping. Those that use the
// Container and AddChannel helpers first point unit at that offline unit. Within a test the
// message counts and the model carry over from step to step, so the order of the steps matters.
size_t CountOf(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
}

// Sets the content alone; everything else in the reply keeps the simulator's defaults.
sim::Reply Content(const std::string& content)
{
    sim::Reply reply;
    reply.content = content;
    return reply;
}

/** A channel detail the recorder answers for the channel the request names, with one input. */
sim::Reply DetailReply(const wq::WQMBMessage& request, const std::string& vmodel)
{
    // The id is taken from the request, so one scripted answer serves several channels: the
    // Samsung one below answers for both 2:0 and 2:1.
    const std::string id = sim::AttributeOf(request.payloadText(), "query_channel_detail", "channel_id");
    return Content("<wq:channel_detail channel_id='" + id + "' vmodel='" + vmodel +
                   "'><wq:common channel_name='Cam' enabled='Y'/><wq:dio><wq:sensor_in point='1' name='Door contact' "
                   "enabled='Y'/></wq:dio></wq:channel_detail>");
}

using ChannelFlowTest = CameraTest;

TEST_F(ChannelFlowTest, SupportedListThenChannelListThenDetailsMakeTheNodesVisible)
{
    // The live-view right is given for the two main channels only. Sub-channel 2:1 gets none of
    // its own here, yet is expected to become visible with them.
    CAuthManager& auth = CAuthManager::GetInstance();
    for (const char16_t* id : {u"1:0", u"2:0"})
        auth.AddUserAuth(u"127.0.0.1", id, u"CAMERA_VIEW_LIVE", 1);
    Connect([](sim::RecorderSim& r) {
        // The two models write support_profile as Y and as y, and both spellings have to count as
        // yes.
        r.replies().set("Query.Vantor.CameraProfile.SupportModel",
                        Content("<wq:camera_profile><wq:camera_model vmodel='Axis:241Q' oem='Axis' video_server='0' "
                                "control_type='' support_profile='Y'/><wq:camera_model vmodel='Samsung:SNC-M300' "
                                "oem='Samsung' video_server='2' control_type='' support_profile='y'/></wq:camera_profile>"));
        // A channel nested inside another one is how the list expresses a sub-channel, so 2:1
        // belongs to 2:0.
        r.replies().set("Query.Vantor.Global.ChannelList",
                        Content("<wq:global><wq:channel_list><wq:channel channel_id='1:0' name='Door' "
                                "vmodel='Axis:241Q'/><wq:channel channel_id='2:0' name='Yard' "
                                "vmodel='Samsung:SNC-M300'><wq:channel channel_id='2:1' name='Yard 2' "
                                "vmodel='Samsung:SNC-M300'/></wq:channel></wq:channel_list></wq:global>"));
        // The request name carries the vendor, which is the part of vmodel before the colon:
        // Axis:241Q is asked for through Camera-Axis.
        r.replies().setComputed("Query.Vantor.Camera-Axis.ChannelDetail",
                                [](const WQMBMessage& m) { return DetailReply(m, "Axis:241Q"); });
        r.replies().setComputed("Query.Vantor.Camera-Samsung.ChannelDetail",
                                [](const WQMBMessage& m) { return DetailReply(m, "Samsung:SNC-M300"); });
        // This one fixed answer goes to the profile queries of both models, although its text
        // names the Axis model.
        r.replies().set("Query.Vantor.CameraProfile.ModelDetail",
                        Content("<wq:camera_profile vmodel='Axis:241Q' ptz='Y'><wq:other_parameter "
                                "iris='auto'/></wq:camera_profile>"));
    });
    CEleWrapper* channels = TarselBackground::ChannelNode(*unit);
    CEleWrapper* devices = TarselBackground::DeviceNode(*unit);
    // Looks everything up afresh on each poll, because the channel, its node and the node's
    // visibility come about at different times. A missing channel or node simply counts as not
    // shown yet.
    auto shown = [&](const char16_t* id) {
        const CEleChannel* channel = Container().FindChannelById(id);
        const CEleWrapper* node = channel ? channels->FindWrapperByElementGuid(channel->GetGuid()) : nullptr;
        return node != nullptr && node->IsVisible();
    };
    ASSERT_TRUE(Settle([&] { return shown(u"1:0") && shown(u"2:0") && shown(u"2:1"); }));

    // The supported list: the maker's three devices, then the recorder's two; one bit per vendor.
    ASSERT_EQ(unit->m_supportedDevices.size(), 5u);
    // The recorder's entries follow the three built-in ones, so index 4 is the second model of the
    // scripted list.
    EXPECT_EQ(unit->m_supportedDevices[4].vendor, u"Samsung");
    EXPECT_EQ(unit->m_supportedDevices[4].videoServer, 2);
    EXPECT_TRUE(unit->m_supportedDevices[4].supportProfile);
    EXPECT_EQ(controller->GetSupportedVendorMask(*unit), 0x7u | 0x10u | 0x4000u);

    // Two main channels in both trees, the sub-channel below its main channel, the input below
    // its channel.
    EXPECT_EQ(channels->GetChildWrapperCount(), 2u);
    // The device tree also counts main channels only; a count of 3 would mean that 2:1 had been
    // put at the top level.
    EXPECT_EQ(devices->GetChildWrapperCount(), 2u);
    const CEleChannel* yard = Container().FindChannelById(u"2:0");
    ASSERT_EQ(yard->GetSubChannelCount(), 1);
    EXPECT_TRUE(yard->GetSubChannel(0)->is_sub_channel);
    CEleWrapper* yardNode = channels->FindWrapperByElementGuid(yard->GetGuid());
    // The search starts at the yard node instead of the root, which proves that the sub-channel
    // hangs below its main channel.
    EXPECT_NE(yardNode->FindWrapperByElementGuid(yard->GetSubChannel(0)->GetGuid()), nullptr);
    const CEleChannel* door = Container().FindChannelById(u"1:0");
    ASSERT_EQ(door->dio_points.size(), 1u);
    // The input is searched for in the device tree, where it has a node of its own with its own
    // visibility.
    const CEleWrapper* input = devices->FindWrapperByElementGuid(door->dio_points[0]->GetGuid());
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->IsVisible());

    // Both models' profiles: Samsung's too ("y"); the Axis profile was filled.
    ASSERT_TRUE(Settle([&] { return door->profile != nullptr && door->profile->ready; }));
    // The profile needs the second wait above because its reply is separate from the details that
    // made the nodes visible.
    EXPECT_EQ(door->profile->children.size(), 1u);
    const std::vector<std::string> sent = Sent();
    (void)sent;
    // The broker's full record is used, so that requests from the log-on onwards are counted as
    // well.
    const auto all = recorder->broker().received();
    std::vector<std::string> names;
    for (const auto& r : all)
        names.push_back(r.name);
    EXPECT_EQ(CountOf(names, "Query.Vantor.Camera-Axis.ChannelDetail"), 1u);
    EXPECT_EQ(CountOf(names, "Query.Vantor.Camera-Samsung.ChannelDetail"), 2u);
    // State is asked once per channel, sub-channels included: one Axis channel and two Samsung
    // channels make 3. The default queries follow the same split, 1 for Axis and 2 for Samsung.
    EXPECT_EQ(CountOf(names, "Query.Vantor.Global.ChannelState"), 3u);
    EXPECT_EQ(CountOf(names, "Query.Vantor.Camera-Samsung.ImageDefault"), 2u);
    EXPECT_EQ(CountOf(names, "Query.Vantor.Camera-Axis.VideoDefault"), 1u);
    // One profile query per model, main channels only.
    EXPECT_EQ(CountOf(names, "Query.Vantor.CameraProfile.ModelDetail"), 2u);
    // A single subscription must cover the whole session, however many channels are found.
    EXPECT_EQ(CountOf(names, "Register.Vantor.Message.SubscribeNotification"), 1u);
}

TEST_F(ChannelFlowTest, ASecondChannelListKeepsKnownChannelsInBothTreesAndDropsTheGoneOnes)
{
    CVantorUnit& offline = OfflineUnit();
    // This test works on the offline unit through its own container pointer and leaves the
    // fixture's unit unset.
    unit = nullptr;
    const std::u16string list =
        Body("Query.Vantor.Global.ChannelList", "reply", "success",
             "<wq:channel_list><wq:channel channel_id='1:0' vmodel='Axis:241Q'/><wq:channel channel_id='2:0' "
             "vmodel='Axis:241Q'/></wq:channel_list>");
    Deliver(offline, list);
    CElementContainer* container = CElementContainer::Of(&offline);
    CEleChannel* first = container->FindChannelById(u"1:0");
    ASSERT_NE(first, nullptr);
    // A detail that arrived meanwhile, with an input.
    EXPECT_FALSE(controller->ChannelDetailUpdate(offline, first, nullptr));
    // The update without content above reports false, so the detail is read straight into the
    // channel here. The next list then meets a channel that already has a detail and an input.
    first->UpdatePartialXML(ChannelDetailText(u"1:0", u"Axis:241Q",
                                              u"<wq:dio><wq:sensor_in point='1' name='In' enabled='Y'/></wq:dio>")
                                .c_str());
    ASSERT_TRUE(first->has_detail);
    ASSERT_EQ(first->dio_points.size(), 1u);
    // The GUID is kept by value because the coming list may rebuild the channel. From here on the
    // test compares GUIDs and no longer uses first.
    const GUID guid = first->GetGuid();

    // This list leaves out 2:0, which makes it the channel to drop, and repeats 1:0 without any
    // detail.
    Deliver(offline, Body("Query.Vantor.Global.ChannelList", "reply", "success",
                          "<wq:channel_list><wq:channel channel_id='1:0' vmodel='Axis:241Q'/></wq:channel_list>"));
    CEleChannel* again = container->FindChannelById(u"1:0");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetGuid(), guid);
    // The list entry carries no detail, so this can be true only if the known detail was kept
    // across the update.
    EXPECT_TRUE(again->has_detail);
    EXPECT_EQ(container->FindChannelById(u"2:0"), nullptr);
    for (CEleWrapper* root : {TarselBackground::ChannelNode(offline), TarselBackground::DeviceNode(offline)}) {
        EXPECT_EQ(root->GetChildWrapperCount(), 1u);
        ASSERT_NE(root->FindWrapperByElementGuid(guid), nullptr);
        // Its input is back below it.
        EXPECT_NE(root->FindWrapperByElementGuid(guid)->FindWrapperByElementGuid(again->dio_points[0]->GetGuid()),
                  nullptr);
    }
    // Each of the two lists announced itself once, however many channels it named.
    EXPECT_EQ(gui->Count(wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE), 2u);

    // A list reply without its list empties both trees.
    Deliver(offline, Body("Query.Vantor.Global.ChannelList", "reply", "success", ""));
    // Once the list is emptied, again points to a channel the container no longer holds, so the
    // checks go by id.
    EXPECT_EQ(TarselBackground::ChannelNode(offline)->GetChildWrapperCount(), 0u);
    EXPECT_EQ(container->FindChannelById(u"1:0"), nullptr);
}

TEST_F(ChannelFlowTest, InstallOfOneChannelWithTwoSubChannelsTellsTheWindowsOnce)
{
    CVantorUnit& offline = OfflineUnit();
    unit = &offline;
    // The three details stand side by side and not nested, so the relation has to come from the
    // ids: 5:0 is the main channel, 5:1 and 5:2 become its sub-channels.
    Deliver(offline, Body("Update.Vantor.Camera-Arecont.Install", "reply", "success",
                          "<wq:channel_detail channel_id='5:0' vmodel='Arecont:AV8185'><wq:common enabled='Y'/>"
                          "</wq:channel_detail><wq:channel_detail channel_id='5:1' vmodel='Arecont:AV8185'>"
                          "<wq:common enabled='Y'/></wq:channel_detail><wq:channel_detail channel_id='5:2' "
                          "vmodel='Arecont:AV8185'><wq:common enabled='Y'/></wq:channel_detail>"));
    ASSERT_EQ(gui->Count(wm_BK_MSG_CAMERA_INSTALL), 1u);
    const CEleChannel* main = Container().FindChannelById(u"5:0");
    ASSERT_NE(main, nullptr);
    // The single message carries the main channel; the windows reach the two others through it.
    EXPECT_EQ(gui->Of(wm_BK_MSG_CAMERA_INSTALL)[0].object, static_cast<const void*>(main));
    EXPECT_EQ(main->GetSubChannelCount(), 2);
    // The install reply brings the detail with it, so the channel counts as complete at once.
    EXPECT_TRUE(main->has_detail);
    // The installer may watch and record it at once.
    EXPECT_NE(CAuthManager::GetInstance().IsFunctionAuth_Channel(u"10.0.0.9", u"5:0", u"CAMERA_VIEW_LIVE"), 0);
    // Rights are looked up by recorder address and channel id, so sub-channel 5:2 needs its own
    // entry besides the one for 5:0.
    EXPECT_NE(CAuthManager::GetInstance().IsFunctionAuth_Channel(u"10.0.0.9", u"5:2", u"CAMERA_MANUAL_RECORD"), 0);

    // A failed install hands the windows the reply's text.
    Deliver(offline, Body("Update.Vantor.Camera-Axis.Install", "reply", "failure",
                          "<wq:error type='camera' code='7'/>"));
    // Failures use the same window message as successes. A receiver tells them apart by what comes
    // with it: the channel object above, text here.
    ASSERT_EQ(gui->Count(wm_BK_MSG_CAMERA_INSTALL), 2u);
    EXPECT_NE(gui->Of(wm_BK_MSG_CAMERA_INSTALL)[1].text.Find(u"wq:error"), -1);
}

TEST_F(ChannelFlowTest, RemovalFollowsTheRequestBodyAndTheNotificationAndClearsTheGroups)
{
    CVantorUnit& offline = OfflineUnit();
    unit = &offline;
    // Two channels with the same vendor and model are used, so that only the id can decide which
    // one goes.
    AddChannel(u"1:0", u"Axis:241Q", u"Axis");
    CEleChannel* second = AddChannel(u"2:0", u"Axis:241Q", u"Axis");
    auto group = std::make_unique<CEleAccountGroup>(&offline);
    // The group also holds 9:0, a channel the unit does not have, to show that leftover
    // permissions are cleared as well.
    group->permissions[u"1:0"] = {};
    group->permissions[u"2:0"] = {};
    group->permissions[u"9:0"] = {};
    // The container takes ownership of the group, and the returned pointer is what the later
    // checks read.
    CEleAccountGroup* groupOf = Container().Add(std::move(group));

    // The reply's body is not read: the request says which camera went.
    Deliver(offline, Body("Update.Vantor.Camera-Axis.Remove", "reply", "success", "<wq:channel channel_id='2:0'/>"),
            GUID_NULL, u"<wq:msgbody><wq:camera_axis><wq:remove channel_id='1:0'/></wq:camera_axis></wq:msgbody>");
    // Reply and request disagree on purpose: the reply names 2:0 and the request 1:0. That 1:0 is
    // gone and 2:0 remains shows which of them was followed.
    EXPECT_EQ(Container().FindChannelById(u"1:0"), nullptr);
    EXPECT_EQ(Container().FindChannelById(u"2:0"), second);
    EXPECT_EQ(TarselBackground::ChannelNode(offline)->GetChildWrapperCount(), 1u);
    EXPECT_EQ(TarselBackground::DeviceNode(offline)->GetChildWrapperCount(), 1u);
    EXPECT_EQ(groupOf->permissions.count(u"1:0"), 0u);

    // The notification tells the windows before the channel goes; an unknown id only clears
    // the groups.
    Deliver(offline, Body("Notification.Vantor.Global.CameraRemoved", "NOTIFICATION", "",
                          "<wq:channel id='2:0'/><wq:channel id='9:0'/>"));
    // Two ids were removed but only one message was sent, because 9:0 has no channel to hand to
    // the windows.
    ASSERT_EQ(gui->Count(wm_BK_MSG_CAMERA_REMOVED), 1u);
    // The channel is already gone by now, so second serves as a bare address to compare and must
    // not be dereferenced.
    EXPECT_EQ(gui->Of(wm_BK_MSG_CAMERA_REMOVED)[0].object, static_cast<const void*>(second));
    EXPECT_EQ(Container().FindChannelById(u"2:0"), nullptr);
    // The reply took out 1:0 and the notification 2:0 and 9:0, which leaves nothing of the three
    // entries.
    EXPECT_TRUE(groupOf->permissions.empty());

    // A removed sub-channel leaves its main channel too.
    CEleChannel* main = AddChannel(u"3:0", u"Axis:241Q", u"Axis");
    // The sub-channel is built by hand, and the lines after this complete the link in both
    // directions: the main channel holds it, and it carries the main channel's GUID.
    main->AddSubChannel(CEleChannel::CreateChannelByXml(ChannelDetailText(u"3:1", u"Axis:241Q").c_str(), &offline));
    main->GetSubChannel(0)->is_sub_channel = true;
    main->GetSubChannel(0)->parent_guid = main->GetGuid();
    Deliver(offline, Body("Notification.Vantor.Global.CameraRemoved", "NOTIFICATION", "", "<wq:channel id='3:1'/>"));
    EXPECT_EQ(Container().FindChannelById(u"3:1"), nullptr);
    // If the entry stayed here, the main channel would go on listing a sub-channel that can no
    // longer be found by id.
    EXPECT_EQ(main->GetSubChannelCount(), 0);

    // A request body that names no channel changes nothing.
    const size_t before = gui->messages.size();
    Deliver(offline, Body("Update.Vantor.Camera-Axis.Remove", "reply", "success", ""), GUID_NULL,
            u"<wq:msgbody><wq:camera_axis><wq:remove channel_id=''/></wq:camera_axis></wq:msgbody>");
    // Messages of every kind are compared, not just removals, so any notice at all would fail
    // this.
    EXPECT_EQ(gui->messages.size(), before);
}

/** A channel that records which default sections it was given. */
class DefaultsChannel : public TestChannel {
public:
    using TestChannel::TestChannel;
    // Appends the mask instead of storing values, so a call too many shows up as an extra entry
    // and a missing call as a short list.
    void SaveXmlToDefaultValue(CXMLParser&, unsigned long mask) override { masks.push_back(mask); }
    std::vector<unsigned long> masks;
};

TEST_F(ChannelFlowTest, DefaultsReachTheChannelTheReplyNamesWithTheSectionOfTheName)
{
    CVantorUnit& offline = OfflineUnit();
    auto* channel = CElementContainer::Of(&offline)->Add(std::make_unique<DefaultsChannel>(&offline, u"4:0", u"Q"));
    // The cases build on each other in this order, so each expected list repeats the one before
    // it. The vendor in the name need not equal the element exactly: Quiron2 goes with
    // wq:camera_quiron.
    const struct {
        const char* name;
        const char* element;
        std::vector<unsigned long> masks; //< after this reply, in all
    } cases[] = {
        {"Query.Vantor.Camera-Quiron2.ImageDefault", "wq:camera_quiron", {0x4}},
        {"Query.Vantor.Camera-Arecont.CameraDefault", "wq:camera_arecont", {0x4, 0x100}},
        {"Query.Vantor.Camera-ACTi.VideoDefault", "wq:camera_acti", {0x4, 0x100, 0x8}},
        // An element of another vendor, and a channel the unit does not hold, store nothing.
        {"Query.Vantor.Camera-Axis.VideoDefault", "wq:camera_sony", {0x4, 0x100, 0x8}},
        // A name of no section word stores with no section.
        {"Query.Vantor.Camera-Axis.OtherDefault", "wq:camera_axis", {0x4, 0x100, 0x8, 0x0}},
    };
    for (const auto& c : cases) {
        // Every case sends the same inner elements, so the mask can come only from the name:
        // ImageDefault gives 0x4 although the channel's element is wq:video. Channel 9:0 is not
        // held and is passed over, while 4:0 behind it is still served.
        Deliver(offline, Body(c.name, "reply", "success",
                              std::string("<") + c.element + "><wq:query_image_default channel_id='9:0'/>" +
                                  "<wq:video channel_id='4:0'/></" + c.element + ">"));
        EXPECT_EQ(channel->masks, c.masks) << c.name;
    }
}

TEST_F(ChannelFlowTest, StateAndDigitalIoNoticesUpdateTheModel)
{
    CVantorUnit& offline = OfflineUnit();
    unit = &offline;
    CEleChannel* channel = AddChannel(u"1:0", u"Axis:241Q", u"Axis", u"",
                                      u"<wq:dio><wq:sensor_in point='1' name='In'/><wq:alarm_out point='1' "
                                      u"name='Out'/></wq:dio>");
    ASSERT_EQ(channel->dio_points.size(), 2u);
    // A second input of the same point id (the readers merge them; a recorder may not).
    auto twin = std::make_shared<CEleDIO>(CEleDIO::DIO_INPUT, &offline, CString(u"1:0"));
    twin->m_point = u"1";
    // Inserting at position 1 fixes the order the later checks index by: 0 is the input, 1 its
    // twin, 2 the output.
    channel->dio_points.insert(channel->dio_points.begin() + 1, twin);

    // Video is reported as not received, which raises the flag on all three points, output
    // included.
    Deliver(offline, Body("Query.Vantor.Global.ChannelState", "reply", "success",
                          "<wq:ch_state channel_id='1:0' state='LR-READY'><wq:attribute key='av.receiving' value='n'/>"
                          "<wq:attribute key='with.ptz' value='y'/><wq:other key='x' value='y'/></wq:ch_state>"));
    EXPECT_EQ(channel->state, u"LR-READY");
    for (const auto& point : channel->dio_points)
        EXPECT_TRUE(point->m_flag) << "no video";
    // The wq:other element adds nothing; if its key x were stored, there would be 5.
    EXPECT_EQ(channel->state_attributes.GetCount(), 4) << "both attributes and the two keys read";
    EXPECT_EQ(gui->Count(wm_BK_MSG_CHANNEL_STATE_UPDATE), 1u);
    EXPECT_TRUE(Logged("Query Channel State") == false) << "written to the configuration log";

    // The notification clears the attributes first and lets the flag follow the video both ways.
    Deliver(offline, Body("Notification.Vantor.Global.AdvancedChannelStateChanged", "NOTIFICATION", "",
                          "<wq:ch_state channel_id='1:0' state='INIT'><wq:attribute key='AV.Receiving' value='Y'/>"
                          "</wq:ch_state><wq:ch_state channel_id='7:0' state='X'/>"));
    // The notification also named channel 7:0, which the unit does not have; it is passed over
    // without stopping the rest. Its key is written AV.Receiving and still lowers the flag, so the
    // case of the key does not matter.
    EXPECT_EQ(channel->state, u"INIT");
    for (const auto& point : channel->dio_points)
        EXPECT_FALSE(point->m_flag);
    // Starting from a value that is neither y nor empty shows that the lookup itself wrote the
    // empty text, and that the earlier y is gone.
    CString ptz = u"unset";
    channel->state_attributes.Lookup(u"with.ptz", ptz);
    EXPECT_EQ(ptz, u"");

    // A reply without states sends nothing at all.
    const size_t updates = gui->Count(wm_BK_MSG_ELEMENT_UPDATE);
    Deliver(offline, Body("Query.Vantor.Global.ChannelState", "reply", "success", ""));
    EXPECT_EQ(gui->Count(wm_BK_MSG_ELEMENT_UPDATE), updates);

    // Digital inputs: every input of that point id, outputs only from wq:do.
    Deliver(offline, Body("Notification.Vantor.Global.CameraDIOStateChanged", "NOTIFICATION", "",
                          "<wq:di channel_id='1:0' point='1' state='on'/><wq:do channel_id='1:0' point='1' "
                          "state='off'/><wq:di channel_id='8:0' point='1' state='x'/>"));
    // The input and its twin share point id 1 and both turn on. The output has that id too but
    // follows its own element, so it ends up off.
    EXPECT_EQ(channel->dio_points[0]->GetSetting(u"state"), u"on");
    EXPECT_EQ(channel->dio_points[1]->GetSetting(u"state"), u"on");
    EXPECT_EQ(channel->dio_points[2]->GetSetting(u"state"), u"off");
    // One update is sent per changed point: input, twin and output make 3, and the unknown channel
    // 8:0 adds none.
    EXPECT_EQ(gui->Count(wm_BK_MSG_ELEMENT_UPDATE), updates + 3);

    // The connection status of a camera is accepted and changes nothing.
    handlers.clear();
    Deliver(offline, Body("Notification.Vantor.Global.CameraConnectionStatus", "NOTIFICATION", "", "<wq:error/>"));
    // The list of handlers was emptied just before, so the last entry can stem only from this
    // delivery and shows that the notification has a handler of its own.
    EXPECT_EQ(handlers.back(), "NotificationVantorGlobalCameraConnectionStatus");
}

} // namespace
} // namespace wq::test
