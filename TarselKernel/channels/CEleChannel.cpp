#include "TarselKernel/channels/CEleChannel.h"

#include "TarselKernel/elements/CEleAlarmRuleItem.h"
#include "TarselKernel/elements/CEleChannelSimpleAlarmRule.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/units/CVantorUnit.h"

namespace wq {

CEleChannel::CEleChannel(CVantorUnit* unit) : CElementBase(unit)
{
    CEleChannel::ResetData();
    simple_alarm_rule = std::make_shared<CEleChannelSimpleAlarmRule>(this);
}

CEleChannel::~CEleChannel() = default;

CElementBase* CEleChannel::Find(GUID guid)
{
    if (GetGuid() == guid)
        return this;
    if (CEleChannel* sub = FindSubChannel(guid))
        return sub;
    for (const auto& point : dio_points)
        if (point->GetGuid() == guid)
            return point.get();
    return nullptr;
}

void CEleChannel::ResetData()
{
    SetName(u"");
    uc_id.Empty();
    channel_id.Empty();
    state.Empty();
    record_volume.Empty();
    assigned_volume.Empty();
    assigned_volume_changed = false;
    modified_sections = 0;
    seq_id = kUnmappedSeqId;
    state_attributes.RemoveAll();
    alarm_events.clear();
    alarm_actions.clear();
    dio_points.clear();
    ptz_presets.clear();
    profile.reset();
}

CEleChannel* CEleChannel::GetSubChannel(int index) const
{
    return index >= 0 && index < GetSubChannelCount() ? subchannels[static_cast<size_t>(index)].get() : nullptr;
}

CEleChannel* CEleChannel::FindSubChannel(GUID guid) const
{
    for (const auto& sub : subchannels)
        if (sub->GetGuid() == guid)
            return sub.get();
    return nullptr;
}

CEleChannel* CEleChannel::FindSubChannel(const WCHAR* id) const
{
    if (id == nullptr)
        return nullptr;
    for (const auto& sub : subchannels)
        if (sub->channel_id.CompareNoCase(id) == 0)
            return sub.get();
    return nullptr;
}

void CEleChannel::AddSubChannel(std::unique_ptr<CEleChannel> sub)
{
    if (sub != nullptr && sub.get() != this)
        subchannels.push_back(std::move(sub));
}

void CEleChannel::CopyRecordingBuffer(CEleChannel* from)
{
    if (from == nullptr || from == this)
        return;
    for (const WCHAR* key : {u"pre_recording_id", u"post_recording_id"})
        common[key] = from->common[key];
}

void CEleChannel::CopySimpleAlarmRule(const CEleChannel* from, CEleChannel* to)
{
    if (from == nullptr || to == nullptr || from->simple_alarm_rule == nullptr)
        return;
    to->simple_alarm_rule = from->simple_alarm_rule->Clone(to);
}

CString CEleChannel::GetControlType() const
{
    CVantorUnit* unit = GetVantorUnit();
    return unit != nullptr ? unit->GetControlType(vmodel) : CString();
}

void CEleChannel::CopyBaseValues(const CEleChannel& from, CEleChannel& to)
{
    CElementBase::CopyBaseValues(from, to);
    to.record_volume = from.record_volume;
    to.assigned_volume.Empty();
    to.modified_sections = from.modified_sections;
    to.channel_id = from.channel_id;
    to.uc_id = from.uc_id;
    to.recorder_guid = from.recorder_guid;
    to.visible = from.visible;
    to.has_detail = from.has_detail;
    to.alarm_count = from.alarm_count;
    to.is_sub_channel = from.is_sub_channel;
    to.parent_guid = from.parent_guid;
    to.vmodel = from.vmodel;
    to.seq_id = from.seq_id;
    to.common = from.common;
    to.dio_points.clear();
    for (const auto& point : from.dio_points)
        to.dio_points.push_back(std::shared_ptr<CEleDIO>(CElementBase::CloneAs(*point)));
    to.ptz_presets = from.ptz_presets;
    to.subchannels.clear();
    for (const auto& sub : from.subchannels)
        if (auto copy = CElementBase::CloneAs<CEleChannel>(*sub))
            to.subchannels.push_back(std::move(copy));
    to.state = from.state;
    to.state_attributes = from.state_attributes;
    to.alarm_events = CEleAlarmRuleItem::CloneAll(from.alarm_events);
    to.alarm_actions = CEleAlarmRuleItem::CloneAll(from.alarm_actions);
    if (from.profile)
        to.profile = from.profile;
    CopySimpleAlarmRule(&from, &to);
}

} // namespace wq
