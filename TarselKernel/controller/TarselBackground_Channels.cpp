// Cameras of a recorder: its supported-device list, the channel list, installed and removed
// cameras, and the profile tree of the camera models.

#include "TarselKernel/controller/ControllerDispatch.h"

#include <cstring>
#include <set>

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/ControllerUnitState.h"
#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/win/WinMessages.h"

namespace wq {

namespace {

/** The vendor keys of the supported-vendor mask, tested by case-sensitive containment. */
struct VendorBit {
    // Or-ed into the mask as a whole. WQD holds the three lowest bits (0x7), so the next vendor
    // starts at 0x8.
    uint32_t bits;
    // Containment lets one vendor name set the bits of several rows, and a short key such as "AD"
    // matches any name with these capitals in it.
    const char16_t* key;
};
// After the first row each value is a single bit, doubling up to 0x20000000. A new row needs a bit
// of its own, or two vendors could no longer be told apart; the order of the rows has no effect,
// since all of them are tested.
constexpr VendorBit kVendorBits[] = {
    {0x7, u"WQD"},           {0x8, u"Arecont"},       {0x10, u"Axis"},          {0x20, u"Sony"},
    {0x40, u"Quiron"},       {0x80, u"Bosch"},        {0x100, u"ACTi"},         {0x200, u"GE"},
    {0x400, u"Infinova"},    {0x800, u"Vivotek"},     {0x1000, u"IQeye"},       {0x2000, u"Pelco"},
    {0x4000, u"Samsung"},    {0x8000, u"Toshiba"},    {0x10000, u"Halden"},     {0x20000, u"Panasonic"},
    {0x40000, u"Tessar"},    {0x80000, u"Hikvision"}, {0x100000, u"AASSET"},    {0x200000, u"Mobotix"},
    {0x400000, u"Zavio"},    {0x800000, u"Lilin"},    {0x1000000, u"FlexWATCH"}, {0x2000000, u"AD"},
    {0x4000000, u"Sanyo"},   {0x8000000, u"iCanTek"}, {0x10000000, u"DynaColor"}, {0x20000000, u"Dorvo"},
};

// Builds a row for a model that is listed without the recorder reporting it. Fields not set here
// keep what ConfigCameraDevice gives them.
ConfigCameraDevice MakerDevice(const char16_t* vmodel)
{
    ConfigCameraDevice row;
    row.number = 0;
    row.vendor = u"WQD";
    row.vendorModel = vmodel;
    return row;
}

CElementContainer* ContainerOf(CVantorUnit& unit)
{
    return CElementContainer::Of(&unit);
}

} // namespace

// Gives what the last device list left behind. That handler puts WQD rows into each list, so after
// one reply the mask holds at least 0x7.
uint32_t TarselBackground::GetSupportedVendorMask(const CVantorUnit& unit)
{
    return StateOf(unit).supportedVendorMask;
}

void TarselBackground::ResponseQueryVantorCameraCameraProfileSupportList(DispatchContext& c)
{
    std::vector<ConfigCameraDevice>& rows = c.unit.m_supportedDevices;
    // The list is rebuilt with each reply; without the clear, a second reply would append all
    // models again.
    rows.clear();
    for (const char16_t* vmodel : {u"WQD:fake", u"WQD:virtual", u"WQD:generic"})
        rows.push_back(MakerDevice(vmodel));
    ctl::ForEachElement(c.parser, u"wq:camera_model", [&](const CComPtr<IXMLDOMNode>& model) {
        ConfigCameraDevice row;
        row.vendorModel = ele::Attr(model, u"vmodel");
        // The vendor is the part before the first colon: "Axis:abc" has its colon at 4 and gives
        // "Axis". A model without a colon gets an empty vendor, which adds no bit to the mask.
        const int colon = row.vendorModel.Find(u':');
        row.vendor = colon >= 0 ? row.vendorModel.Left(colon) : CString();
        row.oem = ele::Attr(model, u"oem");
        row.videoServer = ele::ToInt32(ele::Attr(model, u"video_server"));
        row.controlType = ele::Attr(model, u"control_type");
        row.supportProfile = ele::Attr(model, u"support_profile").CompareNoCase(u"Y") == 0;
        rows.push_back(row);
    });
    // Vendors in reply order, a vendor repeated only when another stands between.
    std::vector<CString> vendors;
    // Only the previous vendor is compared, so WQD, WQD, Axis, Sony, Axis becomes WQD, Axis, Sony,
    // Axis. The repeated entry costs a second search but cannot change an or-ed mask.
    for (const ConfigCameraDevice& row : rows)
        if (vendors.empty() || vendors.back().CompareNoCase(row.vendor) != 0)
            vendors.push_back(row.vendor);
    uint32_t mask = 0;
    // With the vendors WQD and Axis the mask becomes 0x7 | 0x10 = 0x17. A vendor that matches no
    // key stays in the device list but leaves no trace in the mask.
    for (const CString& vendor : vendors)
        for (const VendorBit& bit : kVendorBits)
            if (!vendor.IsEmpty() && vendor.Find(bit.key) >= 0)
                mask |= bit.bits;
    StateOf(c.unit).supportedVendorMask = mask;
}

// Returns the channel for the node, whether new or already known, and null if the node is of
// another kind or no channel can be made. A known channel comes back untouched: the node is not
// merged into it and nothing is requested.
CEleChannel* TarselBackground::AddNewChannel(CEleChannel* mainChannel, const CComPtr<IXMLDOMNode>& node,
                                             CVantorUnit& unit, bool requestDetail)
{
    if (node == nullptr || !(ele::NameIs(node, u"wq:channel") || ele::NameIs(node, u"wq:channel_detail")))
        return nullptr;
    CElementContainer* container = ContainerOf(unit);
    if (container == nullptr)
        return nullptr;
    // The channel is built before the search for a known one because its id is read from the built
    // object. If the id is already known, the new object is simply released on return.
    std::unique_ptr<CEleChannel> created = CEleChannel::CreateChannelByXml(ele::NodeXml(node), &unit);
    if (created == nullptr) {
        LogLine(300, u"Can't create channel");
        return nullptr;
    }
    if (CEleChannel* known = container->FindChannelById(created->channel_id))
        return known;
    if (mainChannel == nullptr) {
        int number = 0;
        int sub = 0;
        // Finds the main channel from the id when the caller gave none: "3:1" parses to number 3
        // and sub 1, so "3:0" is looked up. If that one is not known, the channel is placed as a
        // main channel.
        if (CCameraUtility::ParseChannelId(created->channel_id, number, sub) && sub != 0) {
            CString mainId;
            mainId.Format(u"%d:0", number);
            mainChannel = container->FindChannelById(mainId);
        }
    }
    created->recorder_guid = unit.m_vantorGuid;
    // The plain pointer is taken before ownership moves to the main channel or the container;
    // after the move "created" is empty and must not be used.
    CEleChannel* channel = created.get();
    if (mainChannel != nullptr) {
        // The mark and the parent's GUID are what ResponseQueryVantorChannelList and
        // RemoveChannelFromTrees later use to find the main channel again.
        channel->is_sub_channel = true;
        channel->parent_guid = mainChannel->GetGuid();
        mainChannel->AddSubChannel(std::move(created));
    } else {
        container->Add(std::move(created));
    }
    // Both trees get the node right here. ResponseQueryVantorChannelList relies on this to tell a
    // new channel from a known one.
    PushChannelToTree(unit, ChannelNode(unit), mainChannel, channel);
    PushChannelToTree(unit, DeviceNode(unit), mainChannel, channel);
    // The profile is requested for main channels only.
    if (!channel->is_sub_channel && channel->IsSupportProfile())
        RequestChannelProfile(channel);
    // ResponseUpdateVantorCameraInstall passes false because its element already is the detail,
    // and it applies that itself.
    if (requestDetail)
        RequestChannelDetail(channel);
    RequestChannelState(channel);
    RequestChannelDefaultValues(channel);
    // The stored order is kept per recorder tree index and then per channel id. A channel without
    // an entry keeps the seq_id it has.
    const auto order = m_channelOrder.find(unit.m_treeIndex);
    if (order != m_channelOrder.end()) {
        const auto seq = order->second.find(channel->channel_id);
        if (seq != order->second.end())
            channel->seq_id = seq->second;
    }
    return channel;
}

// Rebuilds both trees in one pass: empty them, place each listed channel, remove the unlisted
// ones, then sort and announce. If a root or the container is missing nothing is changed, and the
// subscription at the end is left out too.
void TarselBackground::ResponseQueryVantorChannelList(DispatchContext& c)
{
    CEleWrapper* channelRoot = ChannelNode(c.unit);
    CEleWrapper* deviceRoot = DeviceNode(c.unit);
    CElementContainer* container = ContainerOf(c.unit);
    if (channelRoot == nullptr || deviceRoot == nullptr || container == nullptr)
        return;
    // The trees are rebuilt from the list. Channels the recorder still reports keep their
    // elements (and with them their GUIDs, details and state, which the windows refer to); only
    // the channels it no longer reports go.
    channelRoot->RemoveAllChilds();
    deviceRoot->RemoveAllChilds();
    // GUID has no order of its own, so the bytes are compared. The resulting order means nothing,
    // but it is consistent, which is all the set needs.
    auto guidLess = [](const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) < 0; };
    std::set<GUID, decltype(guidLess)> listed(guidLess);
    // Notes the channel as still reported and makes sure both trees show it. A channel that is not
    // passed through here is removed further down.
    auto place = [&](CEleChannel* main, CEleChannel* channel) {
        listed.insert(channel->GetGuid());
        // The trees were emptied above, so a node found here was made during this reply, by
        // AddNewChannel or by an earlier entry for the same channel. Pushing again would show it
        // twice.
        if (channelRoot->FindWrapperByElementGuid(channel->GetGuid()) != nullptr)
            return; //< new: placed as it was made
        PushChannelToTree(c.unit, channelRoot, main, channel);
        PushChannelToTree(c.unit, deviceRoot, main, channel);
        // A known channel is shown as its detail says, with its points, at once.
        ShowChannelInTrees(c.unit, *channel);
    };
    if (CComPtr<IXMLDOMNode> list = ctl::FirstElement(c.parser, u"wq:channel_list")) {
        ele::ForEachChildElement(list, [&](const CComPtr<IXMLDOMNode>& item) {
            // No main channel is passed, so an entry that is itself a sub-channel finds its main
            // through its id. The request for detail takes effect only for channels that are new.
            CEleChannel* channel = AddNewChannel(nullptr, item, c.unit, true);
            if (channel == nullptr)
                return;
            if (!channel->is_sub_channel)
                CheckChannelInGroupPermission(c.unit, channel->channel_id); // every group gets its place
            CEleChannel* main = nullptr;
            // A known sub-channel has only its parent's GUID, which is resolved here so that its
            // node goes below the right one. If the parent is not found, main stays null.
            if (channel->is_sub_channel)
                if (auto* parent = dynamic_cast<CEleChannel*>(container->Find(channel->parent_guid)))
                    main = parent;
            place(main, channel);
            // Sub-channels may also be nested in their main channel's entry. Children of other
            // kinds need no test here, as AddNewChannel answers them with null.
            ele::ForEachChildElement(item, [&](const CComPtr<IXMLDOMNode>& subItem) {
                if (CEleChannel* sub = AddNewChannel(channel, subItem, c.unit, true))
                    place(channel, sub);
            });
        });
    }
    // The GUIDs are collected first and removed afterwards, because removing from the container
    // while walking it would upset the loop. Elements that are not channels, such as account
    // groups, fail the cast and stay.
    std::vector<GUID> gone;
    for (const auto& element : *container)
        if (auto* channel = dynamic_cast<CEleChannel*>(element.get()); channel != nullptr && !listed.count(channel->GetGuid()))
            gone.push_back(channel->GetGuid());
    for (const GUID& guid : gone)
        container->Remove(guid);
    // Sorting waits until all channels are placed, and the notices follow it, so each tree is
    // announced once and in its final order.
    channelRoot->SortByChannelSeq();
    deviceRoot->SortByChannelSeq();
    SendNotice(wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE, channelRoot);
    SendNotice(wm_BK_MSG_ELE_WRAPPER_DEVICE_UPDATE, deviceRoot);
    // Comes after the channels are in place: the notification handlers look channels up by id and
    // pass over those they do not find.
    RegisteVantorMessageSubscribeNotification(c.unit);
}

// A camera that is already known is returned unchanged, so a repeated notification adds nothing.
// No tree notice is sent here; the answer to the detail request brings it.
void TarselBackground::NotificationVantorGlobalCameraInstalled(DispatchContext& c)
{
    ctl::ForEachElement(c.parser, u"wq:channel",
                        [&](const CComPtr<IXMLDOMNode>& item) { AddNewChannel(nullptr, item, c.unit, true); });
}

void TarselBackground::ResponseUpdateVantorCameraInstall(DispatchContext& c)
{
    // On failure the notice carries the address of the reply text, on success that of the first
    // channel, both under the same message and with the transaction. The text is a local, so its
    // address holds only until this block ends.
    if (c.result.CompareNoCase(u"success") != 0) {
        CString reply(c.parser.GetXML());
        SendReplyNotice(wm_BK_MSG_CAMERA_INSTALL, &reply, c.transaction);
        return;
    }
    CEleChannel* first = nullptr;
    CComPtr<IXMLDOMNodeList> details = c.parser.GetXMLNodes(u"wq:channel_detail");
    const int32_t count = details != nullptr ? details->Length() : 0;
    CAuthManager& auth = CAuthManager::GetInstance();
    for (int32_t i = 0; i < count; ++i) {
        CComPtr<IXMLDOMNode> element = details->Item(i);
        // One reply may describe a main channel and its sub-channels. In the first round "first"
        // is null and the id decides the place; later elements are put below the channel made from
        // element 0.
        CEleChannel* channel = AddNewChannel(first, element, c.unit, false);
        if (channel == nullptr) {
            LogLine(300, u"Channel can't be NULL!");
            break;
        }
        // The rights are added before the detail is applied, because ShowChannelInTrees tests
        // CAMERA_VIEW_LIVE. The other way round, a freshly installed main channel would be hidden.
        auth.AddUserAuth(c.unit.m_address, channel->channel_id, u"CAMERA_VIEW_LIVE", true);
        auth.AddUserAuth(c.unit.m_address, channel->channel_id, u"CAMERA_MANUAL_RECORD", true);
        if (!ChannelDetailUpdate(c.unit, channel, element))
            continue;
        // Only element 0 can become the main channel, and only after its detail was applied.
        if (i == 0)
            first = channel;
        ChannelNode(c.unit)->SortByChannelSeq();
        DeviceNode(c.unit)->SortByChannelSeq();
        SendNotice(wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE, ChannelNode(c.unit));
        SendNotice(wm_BK_MSG_ELE_WRAPPER_DEVICE_UPDATE, DeviceNode(c.unit));
    }
    // The success notice needs a channel to carry. If the reply held no detail, or its first one
    // gave no channel, none is sent.
    if (first != nullptr)
        SendReplyNotice(wm_BK_MSG_CAMERA_INSTALL, first, c.transaction);
}

void TarselBackground::RemoveChannelFromTrees(CVantorUnit& unit, CEleChannel& channel)
{
    const GUID guid = channel.GetGuid(); // the element goes with its first node
    // Parent and sub-channel mark are copied for the same reason as the GUID: after the first
    // removal the channel must not be read any more.
    const GUID parent = channel.parent_guid;
    const bool sub = channel.is_sub_channel;
    if (CEleWrapper* root = ChannelNode(unit)) {
        unit.RemoveWrapper(root, root->FindWrapperByElementGuid(guid));
        SendNotice(wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE, root);
    }
    if (CEleWrapper* root = DeviceNode(unit)) {
        // The node is searched for by the copied GUID, since the element may already be gone along
        // with the first tree's node.
        unit.RemoveWrapper(root, root->FindWrapperByElementGuid(guid));
        SendNotice(wm_BK_MSG_ELE_WRAPPER_DEVICE_UPDATE, root);
    }
    CElementContainer* container = ContainerOf(unit);
    if (container == nullptr)
        return;
    container->Remove(guid);
    // A sub-channel belongs to its main channel, not to the container.
    if (auto* main = sub ? dynamic_cast<CEleChannel*>(container->Find(parent)) : nullptr)
        std::erase_if(main->subchannels, [&](const std::shared_ptr<CEleChannel>& s) { return s->GetGuid() == guid; });
}

// The groups' permissions are keyed by channel id and outlive the channel itself. Left in place,
// they would apply to a later camera given the same id.
void TarselBackground::RemoveChannelFromGroups(CVantorUnit& unit, const CString& channelId)
{
    CElementContainer* container = ContainerOf(unit);
    if (container == nullptr || channelId.IsEmpty())
        return;
    std::vector<CEleAccountGroup*> groups;
    container->GetAllGroup(groups);
    for (CEleAccountGroup* group : groups)
        group->permissions.erase(channelId);
}

void TarselBackground::ResponseUpdateVantorCameraRemove(DispatchContext& c)
{
    // The id of the removed channel is read from our own request, not from the reply. The request
    // may name it in a wq:channel or a wq:remove element, and the first is preferred.
    CXMLParser request;
    request.LoadXML(c.requestBody);
    CComPtr<IXMLDOMNode> named = ctl::FirstElement(request, u"wq:channel");
    if (named == nullptr)
        named = ctl::FirstElement(request, u"wq:remove");
    const CString id = ele::Attr(named, u"channel_id");
    if (id.IsEmpty())
        return;
    CElementContainer* container = ContainerOf(c.unit);
    if (CEleChannel* channel = container != nullptr ? container->FindChannelById(id) : nullptr)
        RemoveChannelFromTrees(c.unit, *channel);
    // Done even if the channel was not found: the recorder's notification may have removed it
    // before this answer came. Erasing an id that is no longer there does nothing.
    RemoveChannelFromGroups(c.unit, id);
}

void TarselBackground::NotificationVantorGlobalCameraRemoved(DispatchContext& c)
{
    CElementContainer* container = ContainerOf(c.unit);
    ctl::ForEachElement(c.parser, u"wq:channel", [&](const CComPtr<IXMLDOMNode>& item) {
        // The notification carries the channel id in "id", whereas the other messages handled here
        // use "channel_id".
        const CString id = ele::Attr(item, u"id");
        if (CEleChannel* channel = container != nullptr ? container->FindChannelById(id) : nullptr) {
            // Sent before the removal, while the channel behind the pointer still exists. The
            // recorder is announced afterwards, when the channel has left the trees.
            SendNotice(wm_BK_MSG_CAMERA_REMOVED, channel);
            RemoveChannelFromTrees(c.unit, *channel);
            if (CEleVantor* recorder = RecorderOf(c.unit))
                SendNotice(wm_BK_MSG_ELEMENT_UPDATE, recorder);
        }
        RemoveChannelFromGroups(c.unit, id);
    });
}

// Each model has one tag below the root, and all channels of that model share it. The first
// channel causes the query; the later ones only take the tag.
void TarselBackground::RequestChannelProfile(CEleChannel* channel)
{
    if (channel == nullptr || m_rootProfile == nullptr)
        return;
    std::shared_ptr<CCameraProfileTag> tag;
    // The tag found may still be empty because its answer is on the way. That is enough, since the
    // answer fills this same object.
    if (m_rootProfile->GetSubTag(channel->vmodel, tag)) {
        channel->profile = tag;
        return;
    }
    SendQuery(*channel->GetVantorUnit(), Query_Vantor_CameraProfile_ModelDetail,
              CVantorMsgFactory::CreateQueryVantorCameraProfileModelDetail(channel->vmodel), true);
    // Later channels of the model share the tag without asking again.
    tag = std::make_shared<CCameraProfileTag>(channel->vmodel);
    // The root must hold the tag, because SaveXmlToProfile finds it there by model when the answer
    // comes; a tag known only to the channel would never be filled.
    m_rootProfile->children.push_back(tag);
    channel->profile = tag;
}

void TarselBackground::ResponseQueryVantorCameraCameraModelProfile(DispatchContext& c)
{
    SaveXmlToProfile(c.parser);
}

void TarselBackground::SaveXmlToProfile(CXMLParser& reply)
{
    if (m_rootProfile == nullptr)
        return;
    ctl::ForEachElement(reply, u"wq:camera_profile", [&](const CComPtr<IXMLDOMNode>& element) {
        std::shared_ptr<CCameraProfileTag> tag;
        // Only models that were asked for have a tag, so a profile for any other model is passed
        // over.
        if (m_rootProfile->GetSubTag(ele::Attr(element, u"vmodel"), tag))
            ProcessProfileNode(element, tag);
    });
}

namespace {

/** Profiles are a few levels deep; a deeper reply is cut there rather than followed. */
constexpr int kMaxProfileDepth = 16;

// Fills the tag from the node and then each child from its child element. Children are named after
// their elements, whereas the tags directly below the root are named after the model.
void FillProfileTag(const CComPtr<IXMLDOMNode>& node, CCameraProfileTag& tag, int depth)
{
    // Old content goes first, so a second reply for the same model replaces the tree instead of
    // doubling its children.
    tag.children.clear();
    tag.attributes.RemoveAll();
    tag.ready = true;
    CComPtr<IXMLDOMNode> element = node;
    TarselUtility::FillMapStringToStringByXmlNodeAtttibute(tag.attributes, element);
    // The test comes after the attributes are read: a node at depth 16 keeps its own attributes
    // but gets no children. With the profile element at depth 0, that makes 17 levels at most.
    if (depth >= kMaxProfileDepth)
        return;
    ele::ForEachChildElement(node, [&](const CComPtr<IXMLDOMNode>& child) {
        auto sub = std::make_shared<CCameraProfileTag>(ele::NodeName(child));
        FillProfileTag(child, *sub, depth + 1);
        tag.children.push_back(sub);
    });
}

} // namespace

// Fills the existing tag in place instead of putting a new one in its stead, so the channels that
// already hold it see the profile without being told.
void TarselBackground::ProcessProfileNode(const CComPtr<IXMLDOMNode>& node, const std::shared_ptr<CCameraProfileTag>& tag)
{
    if (node != nullptr && tag != nullptr)
        FillProfileTag(node, *tag, 0);
}

} // namespace wq
