// What the recorder tells of a camera channel: its detail (current settings) and the defaults of
// its image and video sections, its run-time state, changes of its settings and of its digital
// inputs and outputs; and the one control request that switches a digital output.

#include "TarselKernel/controller/ControllerDispatch.h"

#include <log4cpp/Category.hh>

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/channels/CEleChannelSanyo.h"
#include "TarselKernel/controller/CameraFamily.h"
#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/win/WinMessages.h"
#include "xutil/logging.h"

namespace wq {

namespace {

// Shared start of the camera query names: a family word and a suffix such as ".ImageDefault"
// follow it. ResponseQueryVantorChannelDefaultValues cuts the same text off again to find the
// vendor, so both directions depend on this spelling.
const CString kQueryCamera = u"Query.Vantor.Camera-";

// Null stands for a recorder without a container, an empty id or an id that is not found, so the
// handlers can pass an attribute straight in and test one result. The pointer is borrowed and must
// not be kept past the channel's removal.
CEleChannel* ChannelOf(CVantorUnit& unit, const CString& id)
{
    CElementContainer* container = CElementContainer::Of(&unit);
    return container != nullptr && !id.IsEmpty() ? container->FindChannelById(id) : nullptr;
}

} // namespace

// A null channel, one without a recorder, one outside the family table, or an empty word or body
// ends the request quietly. Callers may therefore pass a lookup result untested, as
// ChannelSendAnswered does.
void TarselBackground::RequestChannelDetail(CEleChannel* channel)
{
    CVantorUnit* unit = channel != nullptr ? channel->GetVantorUnit() : nullptr;
    const CameraFamily* family = unit != nullptr ? CameraFamilyTable::Of(*channel) : nullptr;
    if (family == nullptr)
        return;
    const CString word = CameraFamilyTable::WordOf(*family, *channel);
    if (word.IsEmpty())
        return;
    // Both ways of building the body are handed over, Sanyo's own member and the general factory
    // function; RequestBody makes the choice from the family and the channel.
    const CString body = CameraFamilyTable::RequestBody(*family, *channel, &CEleChannelSanyo::GetXMLQueryDetail,
                                                        &CVantorMsgFactory::CreateQueryVantorChannelDetail);
    // The send fills in the transaction, and it is noted only when the request really left.
    // ResponseQueryVantorChannelDetail later checks the transaction of its answer with IsStale,
    // which rests on this record.
    GUID transaction = GUID_NULL;
    if (!body.IsEmpty() && BkSendToVantor(unit, kQueryCamera + word + u".ChannelDetail", body, transaction, true, false))
        m_channelSends.Asked(*unit, channel->channel_id, transaction);
}

void TarselBackground::ChannelSendAnswered(CVantorUnit& unit, GUID transaction, bool refused)
{
    // Answered gives back the id of a channel whose detail has to be asked for again, or an empty
    // string. An id is looked up afresh, so a channel removed in the meantime just yields null and
    // no request.
    const CString again = m_channelSends.Answered(unit, transaction, refused);
    if (again.IsEmpty())
        return;
    // A refused send may have left the channel showing what the recorder does not hold, and an
    // answer dropped while the send was on its way is still owed.
    RequestChannelDetail(ChannelOf(unit, again));
}

// Sends one query per section, and the answers are told apart by message name alone. An Arecont
// channel gets three (image, video, camera), the other families two; families without the defaults
// mark get none.
void TarselBackground::RequestChannelDefaultValues(CEleChannel* channel)
{
    CVantorUnit* unit = channel != nullptr ? channel->GetVantorUnit() : nullptr;
    const CameraFamily* family = unit != nullptr ? CameraFamilyTable::Of(*channel, false) : nullptr;
    if (family == nullptr || !family->defaults)
        return;
    const CString word = CameraFamilyTable::WordOf(*family, *channel);
    if (word.IsEmpty())
        return;
    if (family->id == CameraFamilyId::Sanyo) {
        // The family id comes from the table and the class from the object, so they are checked
        // separately: the two Sanyo bodies can only be built by a CEleChannelSanyo.
        const auto* sanyo = dynamic_cast<const CEleChannelSanyo*>(channel);
        if (sanyo == nullptr)
            return;
        SendQuery(*unit, kQueryCamera + word + u".ImageDefault", sanyo->GetXMLQueryImageDefault(), true);
        SendQuery(*unit, kQueryCamera + word + u".VideoDefault", sanyo->GetXMLQueryVideoDefault(), true);
        return;
    }
    // The word goes into the request body and the suffix into the message name. The suffix is what
    // the answer's handler searches for to pick the section mask, so a new row needs a matching
    // test there.
    struct Section {
        const char16_t* word;
        const char16_t* suffix;
    };
    static constexpr Section kSections[] = {
        {u"image", u".ImageDefault"}, {u"video", u".VideoDefault"}, {u"camera", u".CameraDefault"}};
    for (const Section& section : kSections) {
        // Leaving the loop is enough because the camera section is the last row. A row added after
        // it would be reached for Arecont only.
        if (CString(section.word) == u"camera" && family->id != CameraFamilyId::Arecont)
            break;
        const CString body =
            CVantorMsgFactory::CreateQueryVantorCameraDefault(channel->channel_id, family->key, section.word);
        // An empty body skips just this section; the remaining ones are still asked for.
        if (!body.IsEmpty())
            SendQuery(*unit, kQueryCamera + word + section.suffix, body, true);
    }
}

// Merges the element into the channel first and shows it second, because ShowChannelInTrees reads
// the visibility, the detail mark and the points from the channel. False means nothing was
// touched, and the callers then skip their notices.
bool TarselBackground::ChannelDetailUpdate(CVantorUnit& unit, CEleChannel* channel, const CComPtr<IXMLDOMNode>& element)
{
    if (channel == nullptr || element == nullptr)
        return false;
    channel->UpdatePartialXML(ele::NodeXml(element));
    ShowChannelInTrees(unit, *channel);
    return true;
}

// Brings the nodes of both trees in line with the channel and its points. It does not create the
// channel's own node: a tree that lacks one is passed over, so the channel has to be placed before
// this call.
void TarselBackground::ShowChannelInTrees(CVantorUnit& unit, CEleChannel& channel)
{
    CAuthManager& auth = CAuthManager::GetInstance();
    // A channel whose detail has not arrived stays hidden. A main channel also needs the
    // CAMERA_VIEW_LIVE right, while a sub-channel's node is not tested for it.
    const bool described = channel.visible && channel.has_detail;
    const bool shown = described && (channel.is_sub_channel ||
                                     auth.IsFunctionAuth_Channel(unit.m_address, channel.channel_id,
                                                                 u"CAMERA_VIEW_LIVE") != 0);
    for (CEleWrapper* root : {ChannelNode(unit), DeviceNode(unit)}) {
        CEleWrapper* node = root != nullptr ? root->FindWrapperByElementGuid(channel.GetGuid()) : nullptr;
        if (node == nullptr)
            continue;
        node->SetVisible(shown);
        for (const auto& point : channel.dio_points) {
            if (point == nullptr)
                continue;
            // Only the setting "Y" shows a point. A missing or empty setting hides it, but its
            // node is still made, so that a later detail can simply switch it on.
            const bool pointShown = point->GetSetting(u"enabled") == u"Y";
            // An existing node is renamed and switched rather than added again, so repeated
            // details do not double the points. The notice is sent once per tree, hence twice for
            // a point that both trees hold.
            if (CEleWrapper* pointNode = root->FindWrapperByElementGuid(point->GetGuid())) {
                pointNode->SetName(point->GetSetting(u"name"));
                pointNode->SetVisible(pointShown);
                SendNotice(wm_BK_MSG_ELEMENT_UPDATE, point.get());
            } else {
                // A new point gets no notice of its own; the callers announce the whole trees once
                // they are done.
                node->AddElement(point.get(), pointShown);
            }
        }
    }
}

void TarselBackground::ResponseQueryVantorChannelDetail(DispatchContext& c)
{
    ctl::ForEachElement(c.parser, u"wq:channel_detail", [&](const CComPtr<IXMLDOMNode>& element) {
        CEleChannel* channel = ChannelOf(c.unit, ele::Attr(element, u"channel_id"));
        if (channel == nullptr)
            return;
        // The transaction of this answer is compared with what m_channelSends holds for the
        // channel, so the check works per channel and not for the reply as a whole.
        if (m_channelSends.IsStale(c.unit, channel->channel_id, c.transaction)) {
            // Asked before a later send of this channel: the recorder may have answered from the
            // settings before it, which would undo that send here and on the pages.
            LogLine(500, u"channel detail " + channel->channel_id + u" predates a later change: dropped", false);
            // Dropped tells whether the detail can be asked for again at once. Otherwise the new
            // request waits until ChannelSendAnswered settles the send that is still under way.
            if (m_channelSends.Dropped(c.unit, channel->channel_id))
                RequestChannelDetail(channel);
            return;
        }
        if (!ChannelDetailUpdate(c.unit, channel, element))
            return;
        // The trees are announced before the channel itself, and only after the update, so that
        // whoever reads them on a notice finds the new settings.
        SendNotice(wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE, ChannelNode(c.unit));
        SendNotice(wm_BK_MSG_ELE_WRAPPER_DEVICE_UPDATE, DeviceNode(c.unit));
        SendNotice(wm_BK_MSG_ELEMENT_UPDATE, channel);
    });
    // Stands outside the loop, so it runs once for a reply, even when the channel was unknown or
    // its detail was dropped.
    SendStartupAlarmQueriesWhenDue(c.unit);
}

// Takes both section and vendor from the message name. "Query.Vantor.Camera-Quiron2.ImageDefault"
// loses its 2 and its prefix and becomes "Quiron.ImageDefault"; that gives the image mask, the
// vendor "quiron" and the element wq:camera_quiron.
void TarselBackground::ResponseQueryVantorChannelDefaultValues(DispatchContext& c)
{
    CString name = c.name;
    for (const char16_t* two : {u"Query.Vantor.Camera-Quiron2.ImageDefault", u"Query.Vantor.Camera-Quiron2.VideoDefault",
                                u"Query.Vantor.Camera-Halden2.ImageDefault", u"Query.Vantor.Camera-Halden2.VideoDefault"})
        if (name.Find(two) >= 0) {
            // Remove takes out each 2 in the name, which does no harm here because the four names
            // contain a single one. The digit must go since the element is looked up without it.
            name.Remove(u'2');
            break;
        }
    name.Replace(kQueryCamera, u"");
    unsigned long mask = 0;
    if (name.Find(u"ImageDefault") >= 0)
        mask = CEleChannel::kSectionImage;
    else if (name.Find(u"VideoDefault") >= 0)
        mask = CEleChannel::kSectionVideo;
    else if (name.Find(u"CameraDefault") >= 0)
        mask = CEleChannel::kSectionCamera;
    // Without a dot the whole remainder counts as the vendor. It is lowered because the element
    // name is put together in lower case.
    const int dot = name.Find(u'.');
    CString vendor = dot >= 0 ? name.Left(dot) : name;
    vendor.MakeLower();
    // The vendor becomes part of an element name used in a search, so text that cannot form an XML
    // name ends the handling before the search is built.
    if (!ele::IsXmlName((u"camera_" + vendor).str()))
        return;
    ctl::ForEachElement(c.parser, (u"wq:camera_" + vendor).GetString(), [&](const CComPtr<IXMLDOMNode>& element) {
        CString id;
        // The channel id stands on the children of the vendor element, not on the element itself.
        // Each child overwrites it, so the last child decides.
        ele::ForEachChildElement(element, [&](const CComPtr<IXMLDOMNode>& child) { id = ele::Attr(child, u"channel_id"); });
        // The channel receives the whole reply and not just this element; the mask tells it which
        // section the reply is about.
        if (CEleChannel* channel = ChannelOf(c.unit, id))
            channel->SaveXmlToDefaultValue(c.parser, mask);
    });
}

void TarselBackground::RequestChannelState(CEleChannel* channel)
{
    if (CVantorUnit* unit = channel != nullptr ? channel->GetVantorUnit() : nullptr)
        SendQuery(*unit, Query_Vantor_Global_ChannelState,
                  CVantorMsgFactory::CreateQueryVantorChannelState(channel->channel_id), true);
}

// The argument means "no video", so true marks the points and false clears the mark, whatever the
// method's name suggests. Each point is announced even if its mark stays the same.
void TarselBackground::EnableChannelDIO(CEleChannel* channel, bool noVideo)
{
    if (channel == nullptr)
        return;
    for (const auto& point : channel->dio_points) {
        if (point == nullptr)
            continue;
        point->m_flag = noVideo;
        SendNotice(wm_BK_MSG_ELEMENT_UPDATE, point.get());
    }
}

// Shared by the answer to a state query and by the recorder's own notification. The flag matters
// because only a query answer goes on to ask for the PTZ presets, so a stream of notifications
// causes no further queries.
void TarselBackground::ApplyChannelState(CVantorUnit& unit, const CComPtr<IXMLDOMNode>& element, bool notification)
{
    CEleChannel* channel = ChannelOf(unit, ele::Attr(element, u"channel_id"));
    if (channel == nullptr)
        return;
    channel->state = ele::Attr(element, u"state");
    // The attributes are replaced, not merged: a key that this message does not carry must not
    // live on from an earlier state.
    channel->state_attributes.RemoveAll();
    ele::ForEachChildElement(element, [&](const CComPtr<IXMLDOMNode>& child) {
        if (!ele::NameIs(child, u"wq:attribute"))
            return;
        const CString key = ele::Attr(child, u"key");
        const CString value = ele::Attr(child, u"value");
        channel->state_attributes.SetAt(key, value);
        // In a notification "N" marks the points as without video and any other value clears the
        // mark. If the key is absent the marks stay as they are.
        if (notification && key.CompareNoCase(u"av.receiving") == 0)
            EnableChannelDIO(channel, value.CompareNoCase(u"N") == 0);
    });
    // The four keys the handler reads are entered (empty when missing) before any is used: an
    // entry made later may move the values of the earlier ones.
    CMapStringToString& a = channel->state_attributes;
    for (const char16_t* key : {u"av.receiving", u"with.ptz", u"is.recording", u"total.active.alarm"})
        a[key];
    const CString live = a[u"av.receiving"];
    const CString ptz = a[u"with.ptz"];
    const CString recording = a[u"is.recording"];
    const CString alarms = a[u"total.active.alarm"];
    if (!notification) {
        // A query answer only sets the mark and never clears it, unlike the notification branch
        // above.
        if (live.CompareNoCase(u"N") == 0)
            EnableChannelDIO(channel, true);
        // Presets are asked for only when the camera reports PTZ and is not a Bosch by model or
        // OEM. NotificationVantorGlobalCameraSettingChanged applies the same test, so a change
        // here belongs there too.
        if (ptz.CompareNoCase(u"Y") == 0 && !CCameraUtility::IsCameraBosch(channel->vmodel, channel->GetOEM())) {
            GUID transaction = GUID_NULL;
            // The transaction is filled in by the send, so it can be entered as waiting only after
            // a send that succeeded.
            if (unit.SendToVantor(Query_Vantor_Camera_PTZPreset,
                                  CVantorMsgFactory::CreateQueryVantorGlobalPtzPreset(channel->channel_id), transaction))
                unit.PushToWaiting(Query_Vantor_Camera_PTZPreset, transaction, false);
        }
    }
    SendNotice(wm_BK_MSG_CHANNEL_STATE_UPDATE, channel);
    CString line;
    line.Format(notification ? u"Notify Channel State: CH=%s Live=%s Ptz=%s Rec=%s Alarm=%s"
                             : u"Query Channel State: CH=%s Live=%s Ptz=%s Rec=%s Alarm=%s",
                channel->channel_id, live, ptz, recording, alarms);
    // The line is passed as an argument and not as the format, so a percent sign in a value sent
    // by the recorder is printed as it is.
    WQ_LOG(m_lensetupLog, 400, 0x20D00A0, "%s", line.ToUtf8().c_str());
}

void TarselBackground::ResponseQueryVantorChannelState(DispatchContext& c)
{
    // A reply without any state leaves early, so the recorder is not announced as changed for
    // nothing.
    if (ctl::CountElements(c.parser, u"wq:ch_state") == 0)
        return;
    ctl::ForEachElement(c.parser, u"wq:ch_state",
                        [&](const CComPtr<IXMLDOMNode>& element) { ApplyChannelState(c.unit, element, false); });
    // The recorder is announced once, after all channels have their new state, instead of once per
    // channel.
    if (CEleVantor* recorder = RecorderOf(c.unit))
        SendNotice(wm_BK_MSG_ELEMENT_UPDATE, recorder);
}

void TarselBackground::NotificationVantorGlobalAdvancedChannelStateChanged(DispatchContext& c)
{
    ctl::ForEachElement(c.parser, u"wq:ch_state",
                        [&](const CComPtr<IXMLDOMNode>& element) { ApplyChannelState(c.unit, element, true); });
}

// The new settings are not read from the notification. It only names the channel, and the detail
// is then requested so that the normal answer path updates trees and windows.
void TarselBackground::NotificationVantorGlobalCameraSettingChanged(DispatchContext& c)
{
    ctl::ForEachElement(c.parser, u"wq:action_history", [&](const CComPtr<IXMLDOMNode>& element) {
        CEleChannel* channel = ChannelOf(c.unit, ele::Attr(element, u"channel"));
        if (channel == nullptr)
            return;
        RequestChannelDetail(channel);
        // A factory default on an Arecont camera concerns its sub-channels as well, so their
        // details are requested too. Indexes 0 and 1 are tried, and one without a sub-channel is
        // skipped.
        if (channel->HasSubChannel() &&
            ele::Attr(element, u"message_id").CompareNoCase(u"Update.Vantor.Camera-Arecont.FactoryDefault") == 0) {
            for (int i = 0; i < 2; ++i)
                if (CEleChannel* sub = channel->GetSubChannel(i))
                    RequestChannelDetail(sub);
        }
        CString ptz;
        // Lookup leaves the map alone when the key is missing, whereas the index operator would
        // enter it. The text then stays empty and no presets are requested.
        channel->state_attributes.Lookup(u"with.ptz", ptz);
        if (ptz.CompareNoCase(u"Y") == 0 && !CCameraUtility::IsCameraBosch(channel->vmodel, channel->GetOEM()))
            SendQuery(c.unit, Query_Vantor_Camera_PTZPreset,
                      CVantorMsgFactory::CreateQueryVantorGlobalPtzPreset(channel->channel_id), true);
    });
}

void TarselBackground::NotificationVantorGlobalChannelDIOStateChanged(DispatchContext& c)
{
    // Inputs and outputs arrive in the same form, so one routine serves both. The direction has to
    // match as well as the point: a wq:di for point 1 must not change output 1.
    auto apply = [&](const char16_t* tag, bool output) {
        ctl::ForEachElement(c.parser, tag, [&](const CComPtr<IXMLDOMNode>& element) {
            CEleChannel* channel = ChannelOf(c.unit, ele::Attr(element, u"channel_id"));
            if (channel == nullptr)
                return;
            const CString point = ele::Attr(element, u"point");
            for (const auto& dio : channel->dio_points) {
                // Points are compared as text, so "1" and "01" are different points. The loop does
                // not stop at the first match.
                if (dio == nullptr || dio->IsOutput() != output || dio->GetPoint().CompareNoCase(point) != 0)
                    continue;
                dio->m_attributes.SetAt(u"state", ele::Attr(element, u"state"));
                SendNotice(wm_BK_MSG_ELEMENT_UPDATE, dio.get());
            }
        });
    };
    apply(u"wq:di", false);
    apply(u"wq:do", true);
}

void TarselBackground::NotificationVantorGlobalCameraConnectionStatus(DispatchContext&)
{
    // Accepted: the recorder reports the camera's connection errors in the channel state too.
}

// Only sends the request; no point's state is changed here.
// NotificationVantorGlobalChannelDIOStateChanged writes the state when the recorder reports it.
void TarselBackground::ControlVantorCameraChannelDOControl(CVantorUnit& unit, const WCHAR* channelId, const WCHAR* point,
                                                           const WCHAR* mode, const WCHAR* action, const WCHAR* pulse)
{
    // The recorder logs the change only when the control left.
    if (SendCameraRequest(&unit, Control_Vantor_Camera_ChannelDOControl,
                          CVantorMsgFactory::CreateControlVantorCameraChannelDOControl(channelId, point, mode, action, pulse),
                          false))
        SendConfirmation(unit, Control_Vantor_Camera_ChannelDOControl, channelId);
}

} // namespace wq
