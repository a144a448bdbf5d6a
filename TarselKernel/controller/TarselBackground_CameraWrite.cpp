// Writing a camera's settings to its recorder: the configuration update by sections, one digital
// I/O point, the simple alarm rule, the Arecont motion grid, the user-event confirmations, codec
// changes, and removal, factory reset and save to flash.
//
// A confirmation tells the recorder's event log that the operator changed something; it follows
// only a request that left, and a body that came out empty (nothing to say, or a channel of
// another class) is not sent.

#include "TarselKernel/controller/ControllerDispatch.h"

#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/channels/CEleChannelSanyo.h"
#include "TarselKernel/controller/CameraFamily.h"
#include "TarselKernel/elements/CEleChannelSimpleAlarmRule.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/win/WinMessages.h"

namespace wq {

namespace {

const CString kUpdateCamera = u"Update.Vantor.Camera-";

CEleChannel* StoredChannel(const CEleChannel& channel)
{
    const CElementContainer* container = CElementContainer::Of(channel.GetVantorUnit());
    return container != nullptr ? container->FindChannelById(channel.channel_id) : nullptr;
}

/** The families whose update first asks whether the edited copy holds anything new. */
bool ComparesFirst(const CameraFamily& plan, const CEleChannel& channel)
{
    return (plan.id == CameraFamilyId::Arecont && channel.GetChannelClass() == ChannelClass::Arecont) ||
           (plan.id == CameraFamilyId::Halden && channel.GetChannelClass() == ChannelClass::Halden);
}

} // namespace

bool TarselBackground::SendCameraRequest(CVantorUnit* unit, const WCHAR* name, const CString& body, bool wait)
{
    GUID transaction = GUID_NULL;
    if (unit == nullptr || body.IsEmpty() || !unit->SendToVantor(name, body, transaction))
        return false;
    if (wait)
        unit->PushToWaiting(name, transaction, false);
    return true;
}

bool TarselBackground::SendChannelSettings(CVantorUnit* unit, const CString& channelId, const WCHAR* name,
                                           const CString& body)
{
    GUID transaction = GUID_NULL;
    return SendChannelSettings(unit, channelId, name, body, transaction);
}

bool TarselBackground::SendChannelSettings(CVantorUnit* unit, const CString& channelId, const WCHAR* name,
                                           const CString& body, GUID& transaction)
{
    transaction = GUID_NULL;
    if (unit == nullptr || body.IsEmpty() || !unit->SendToVantor(name, body, transaction))
        return false;
    unit->PushToWaiting(name, transaction, false);
    m_channelSends.Sent(*unit, channelId, transaction);
    return true;
}

void TarselBackground::SendConfirmation(CVantorUnit& unit, const CString& msgId, const CString& channelId)
{
    SendCameraRequest(&unit, Control_Vantor_Alarm_ConfirmUserEvent,
                      CVantorMsgFactory::CreateControlVantorAlarmConfirmUserEvent_ModifyDevice(msgId, channelId), false);
}

void TarselBackground::UpdateVantorLensetup(CEleChannel& channel, unsigned long mask)
{
    SendLensetup(channel, mask, nullptr);
}

bool TarselBackground::HoldsWhatTheRecorderHolds(CVantorUnit& unit, const CEleChannel& edited,
                                                 const CEleChannel& stored, unsigned long mask)
{
    // The stored channel stands for the recorder only once it was read after its last send; a
    // caller that edited the stored channel itself has nothing to compare it with. The points
    // are written whatever the mask, so a change of them is a change.
    return &edited != &stored && m_channelSends.IsCurrent(unit, stored.channel_id) &&
           edited.IsSameGroupData(&stored, mask) && edited.GetDIOXML() == stored.GetDIOXML();
}

GUID TarselBackground::UpdateVantorLensetupCodecs(CEleChannel& channel, unsigned long mask)
{
    GUID video = GUID_NULL;
    SendLensetup(channel, mask, &video);
    return video;
}

void TarselBackground::SendLensetup(CEleChannel& channel, unsigned long mask, GUID* video)
{
    CVantorUnit* unit = channel.GetVantorUnit();
    CEleChannel* stored = StoredChannel(channel);
    if (unit == nullptr || stored == nullptr) {
        // The recorder no longer has the camera: there is nothing to write it to.
        LogLine(400, u"camera update for a channel its recorder does not hold: nothing sent", false);
        return;
    }
    CString word;
    const CameraFamily* plan = CameraFamilyTable::LensetupPlanOf(channel, word);
    if (plan == nullptr || word.IsEmpty())
        return;
    const CString prefix = kUpdateCamera + word;
    CString last;
    // A copy that holds what the recorder holds has nothing to write: sending it would only
    // reconfigure the camera's streams (the same holds for each sub-channel below).
    const bool unchanged = ComparesFirst(*plan, channel) && HoldsWhatTheRecorderHolds(*unit, channel, *stored, mask);

    if (unchanged) {
        // Neither sections nor points: nothing to confirm either.
    } else if (plan->id == CameraFamilyId::WqFake) {
        const CString name = kUpdateCamera + u"ZIV.Config";
        if (SendChannelSettings(unit, channel.channel_id, name, CVantorMsgFactory::CreateUpdateVantorLensetup(channel, mask)))
            last = name;
    } else {
        const auto* sanyo = dynamic_cast<const CEleChannelSanyo*>(&channel);
        auto* arecont = dynamic_cast<CEleChannelArecont*>(&channel);
        // Arecont's own sections need the Arecont class; its sub-channels are written whatever
        // the main channel's class.
        const bool mainSections = (plan->id != CameraFamilyId::Sanyo || sanyo != nullptr) &&
                                  (plan->id != CameraFamilyId::Arecont || arecont != nullptr);
        if (mainSections) {
            for (const LensetupSection& section : plan->sections) {
                if ((mask & section.bit) == 0)
                    continue;
                const CString name = prefix + section.suffix;
                CString body;
                if (sanyo != nullptr)
                    body = sanyo->GetXML(section.bit, u"update");
                else if (plan->id == CameraFamilyId::Axis && section.bit == CEleChannel::kSectionMotion)
                    body = CVantorMsgFactory::CreateUpdateVantorCameraAxisSetMotion(channel, section.bit);
                else
                    body = plan->sectionBody(channel, section.bit, u"update");
                GUID transaction = GUID_NULL;
                if (!SendChannelSettings(unit, channel.channel_id, name, body, transaction))
                    continue;
                if (video != nullptr && section.bit == CEleChannel::kSectionVideo) {
                    *video = transaction;
                    KeepCodecChange(*unit, channel.channel_id, transaction, name);
                }
                if (arecont != nullptr && section.bit == CEleChannel::kSectionMotion)
                    arecont->MarkMotionSent();
                if (section.recorded)
                    last = name;
            }
            if (plan->dio && channel.GetDIOXML() != stored->GetDIOXML()) {
                const CString dioPrefix = plan->dioWord != nullptr ? kUpdateCamera + plan->dioWord : prefix;
                SendChannelSettings(unit, channel.channel_id, dioPrefix + u".DIO",
                                    CVantorMsgFactory::CreateUpdateVantorLensetupForDIO(
                                        channel, CString(u"wq:camera_") + plan->key));
            }
        }
    }
    if (!last.IsEmpty())
        SendConfirmation(*unit, last, channel.channel_id);

    if (!plan->subChannels)
        return;
    for (int index = 0; index < 2; ++index) {
        if ((mask & (index == 0 ? 0x200u : 0x400u)) == 0)
            continue;
        CEleChannel* edited = channel.GetSubChannel(index);
        CEleChannel* storedSub = stored->GetSubChannel(index);
        if (edited == nullptr || storedSub == nullptr)
            continue;
        // Compared over what it would write: its common section as well as its video.
        if (HoldsWhatTheRecorderHolds(*unit, *edited, *storedSub,
                                      mask & (CEleChannel::kSectionCommon | CEleChannel::kSectionVideo)))
            continue;
        for (const auto& [bit, suffix] : {std::pair{CEleChannel::kSectionCommon, u".Common"},
                                          std::pair{CEleChannel::kSectionVideo, u".Video"}})
            if ((mask & bit) != 0)
                SendChannelSettings(unit, edited->channel_id, prefix + suffix,
                                    plan->sectionBody(*edited, bit, u"update"));
    }
}

void TarselBackground::UpdateVantorCameraOneDIOConfig(CEleDIO* point)
{
    CVantorUnit* unit = point != nullptr ? point->GetVantorUnit() : nullptr;
    const CElementContainer* container = CElementContainer::Of(unit);
    const CEleChannel* channel = container != nullptr ? container->FindChannelById(point->GetChannelId()) : nullptr;
    if (channel == nullptr)
        return;
    const CameraFamily* family = nullptr;
    for (const CameraFamily& f : CameraFamilyTable::All()) {
        if (f.test == nullptr || f.id == CameraFamilyId::Sanyo)
            continue;
        // The Infinova test reads the vendor model text itself.
        const CString oem = f.id == CameraFamilyId::Infinova ? CString() : channel->GetOEM();
        if (f.test(channel->vmodel, oem)) {
            family = &f;
            break;
        }
    }
    if (family == nullptr)
        return;
    const CString word = CameraFamilyTable::WordOf(*family, *channel);
    if (word.IsEmpty())
        return;
    const CString name = kUpdateCamera + word + u".DIO";
    const CString confirmed = family->id == CameraFamilyId::Quiron ? kUpdateCamera + u"Quiron.DIO" : name;
    if (SendChannelSettings(unit, point->GetChannelId(), name,
                            CVantorMsgFactory::CreateUpdateVantorCameraOneDIO(*point, CString(u"wq:camera_") + family->key)))
        SendConfirmation(*unit, confirmed, point->GetChannelId());
}

void TarselBackground::UpdateSimpleAlarmRule(CEleChannel* channel)
{
    CVantorUnit* unit = channel != nullptr ? channel->GetVantorUnit() : nullptr;
    CEleChannelSimpleAlarmRule* rule = channel != nullptr ? channel->simple_alarm_rule.get() : nullptr;
    if (unit == nullptr || rule == nullptr)
        return;
    using R = CEleChannelSimpleAlarmRule;
    const uint32_t flags = rule->changeFlags;
    for (const uint32_t part : {R::kCreateMotionOn, R::kCreateMotionOff, R::kCreateVideo})
        if ((flags & part) != 0)
            SendCameraRequest(unit, Update_Vantor_Alarm_CreateRule,
                              CVantorMsgFactory::CreateUpdateVantorAlarmCreateRule(rule, static_cast<int>(part)), true);
    // A modified motion-off part is written like the other two.
    for (const uint32_t part : {R::kModifyMotionOn, R::kModifyMotionOff, R::kModifyVideo})
        if ((flags & part) != 0)
            SendCameraRequest(unit, Update_Vantor_Alarm_ModifyRule,
                              CVantorMsgFactory::CreateUpdateVantorAlarmModifyRule(rule, static_cast<int>(part)), true);
    const std::pair<uint32_t, CString*> removals[] = {
        {R::kRemoveVideo, &rule->videoRuleId}, {R::kRemoveMotionOn, &rule->motionOnRuleId},
        {R::kRemoveMotionOff, &rule->motionOffRuleId}};
    for (const auto& [part, id] : removals) {
        // A part that does not exist on the recorder has nothing to remove.
        if ((flags & part) == 0 || id->IsEmpty())
            continue;
        const CString body = CVantorMsgFactory::CreateUpdateVantorAlarmRemoveRule(*id);
        id->Empty();
        SendCameraRequest(unit, Update_Vantor_Alarm_RemoveRule, body, true);
    }
}

void TarselBackground::UpdateVantorArecontMotion(CEleChannelArecont& channel)
{
    if (!CCameraUtility::IsCameraArecont(channel.vmodel, channel.GetOEM())) {
        MainWndShowMessage(wm_BK_MSG_SHOW_FAILURE_MESSAGE,
                           ele::Tr(u"@#This model dosen't support the message!@@2-51-090219"));
        return;
    }
    const CString body = CVantorMsgFactory::CreateUpdateVantorCameraAreconMotion(channel);
    if (body.IsEmpty()) {
        MainWndShowMessage(wm_BK_MSG_SHOW_FAILURE_MESSAGE, ele::Tr(u"@#Create Xml Message failed!@@2-51-090219"));
        return;
    }
    SendCameraRequest(channel.GetVantorUnit(), Update_Vantor_Camera_Arecont_Motion, body, true);
}

namespace {

/** The message prefix of the channel's family for the confirmations; empty when none. */
CString ConfirmationPrefix(const CEleChannel& channel)
{
    const CameraFamily* family = CameraFamilyTable::Of(channel, false);
    if (family == nullptr)
        return CString();
    const CString word = CameraFamilyTable::WordOf(*family, channel);
    return word.IsEmpty() ? CString() : kUpdateCamera + word;
}

} // namespace

void TarselBackground::ControlVantorAlarmConfirmUserEvent_SubWindow(CEleChannel& channel, CString action)
{
    CString msgId;
    msgId.Format(u"Update.Vantor.Camera-%s.Video", channel.GetVendor());
    SendCameraRequest(channel.GetVantorUnit(), Control_Vantor_Alarm_ConfirmUserEvent,
                      CVantorMsgFactory::CreateControlVantorAlarmConfirmUserEvent_SubChannel(msgId, action,
                                                                                             channel.channel_id),
                      false);
}

void TarselBackground::ControlVantorAlarmConfirmUserEvent_Motion(CEleChannel& channel, CString action)
{
    // A channel of no family has no motion settings the recorder could log.
    const CString prefix = ConfirmationPrefix(channel);
    if (prefix.IsEmpty())
        return;
    SendCameraRequest(channel.GetVantorUnit(), Control_Vantor_Alarm_ConfirmUserEvent,
                      CVantorMsgFactory::CreateControlVantorAlarmConfirmUserEvent_MotionDection(
                          prefix + u".Motion", action, channel.channel_id),
                      false);
}

void TarselBackground::ControlVantorAlarmConfirmUserEvent_Schedule(CEleChannel& channel, CString templateName)
{
    CString msgId;
    if (CCameraUtility::IsCameraWqFake(channel.vmodel))
        msgId = Update_Vantor_Camera_ZIV_Config;
    else if (const CString prefix = ConfirmationPrefix(channel); !prefix.IsEmpty())
        msgId = prefix + u".Common";
    SendCameraRequest(channel.GetVantorUnit(), Control_Vantor_Alarm_ConfirmUserEvent,
                      CVantorMsgFactory::CreateControlVantorAlarmConfirmUserEvent_DeviceRecording(
                          msgId, templateName, channel.channel_id),
                      false);
}

void TarselBackground::UpdateVantorCameraRemove(GUID channelGuid)
{
    CEleChannel* channel = GetEleChannel(channelGuid);
    CVantorUnit* unit = channel != nullptr ? channel->GetVantorUnit() : nullptr;
    if (unit == nullptr)
        return;
    if (const IUnitElementView* volume = unit->GetChannelRecordVolume(channel->channel_id))
        if (const auto* v = dynamic_cast<const CEleVolume*>(volume))
            UpdateVantorStorageDetachChannel(*unit, v->volume_id, channel->channel_id);
    const CameraFamily* family = CameraFamilyTable::Of(*channel);
    if (family == nullptr)
        return;
    // One remove request per camera, the maker's devices included.
    const CString body = CameraFamilyTable::RequestBody(*family, *channel, &CEleChannelSanyo::GetXMLUpdateRemove,
                                                        &CVantorMsgFactory::CreateUpdateVantorCameraRemove);
    const CString word = CameraFamilyTable::WordOf(*family, *channel);
    if (!word.IsEmpty() && !channel->channel_id.IsEmpty())
        SendCameraRequest(unit, kUpdateCamera + word + u".Remove", body, true);
}

void TarselBackground::UpdateVantorCameraFactoryDefault(CEleChannel& channel, const WCHAR* key)
{
    CString word(key != nullptr ? key : u"");
    CString lower = word;
    lower.MakeLower();
    SendCameraRequest(channel.GetVantorUnit(), kUpdateCamera + word + u".FactoryDefault",
                      CVantorMsgFactory::CreateUpdateVantorCameraFactoryDefault(channel.channel_id, lower), true);
}

void TarselBackground::UpdateVantorCameraSaveToFlash(CEleChannel& channel, const WCHAR* key)
{
    CString word(key != nullptr ? key : u"");
    CString lower = word;
    lower.MakeLower();
    SendCameraRequest(channel.GetVantorUnit(), kUpdateCamera + word + u".SaveToFlash",
                      CVantorMsgFactory::CreateUpdateVantorCameraSaveToFlash(channel.channel_id, lower), true);
}

} // namespace wq
