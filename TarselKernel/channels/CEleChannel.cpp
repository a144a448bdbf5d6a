/*
 * Holds one recorder channel with its settings, subchannels, DIO points and alarm rule, and
 * copies, compares and merges such channels. Questions about the model go either to the unit, with
 * vmodel as the key, or to the shared profile, which answers only once it is ready. CopyBaseValues
 * and CopyCommonDetails take over another channel's values, with cloned points. CatchUp instead
 * merges three versions, this copy, an earlier base and the present one, and keeps what was
 * changed here; it tests the fit before it changes a value.
 */
#include "TarselKernel/channels/CEleChannel.h"

#include <algorithm>

#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/elements/CEleAlarmRuleItem.h"
#include "TarselKernel/elements/CEleChannelSimpleAlarmRule.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/units/CVantorUnit.h"

namespace wq {

CEleChannel::CEleChannel(CVantorUnit* unit) : CElementBase(unit)
{
    // A derived class's members do not exist yet while this constructor runs, so this class's own
    // version is named.
    CEleChannel::ResetData();
    // The rule is built for this channel; CopySimpleAlarmRule likewise hands the receiving channel
    // to Clone instead of sharing the pointer.
    simple_alarm_rule = std::make_shared<CEleChannelSimpleAlarmRule>(this);
}

CEleChannel::~CEleChannel() = default;

CElementBase* CEleChannel::Find(GUID guid)
{
    if (GetGuid() == guid)
        return this;
    // Only the subchannels' own GUIDs are compared; their points are not searched. The pointer
    // returned stays owned by this channel and ends with the list entry it came from.
    if (CEleChannel* sub = FindSubChannel(guid))
        return sub;
    for (const auto& point : dio_points)
        if (point->GetGuid() == guid)
            return point.get();
    return nullptr;
}

void CEleChannel::ResetData()
{
    // The subchannels, vmodel, common values and simple alarm rule are not touched by a reset.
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
    // Gives up only this channel's share; the tree lives on while another holder has it.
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
    // Takes ownership. Null is refused here because the searches use the entries without a check.
    if (sub != nullptr && sub.get() != this)
        subchannels.push_back(std::move(sub));
}

void CEleChannel::CopyRecordingBuffer(CEleChannel* from)
{
    if (from == nullptr || from == this)
        return;
    // Just these two keys are taken over; the other common settings stay as they are.
    for (const WCHAR* key : {u"pre_recording_id", u"post_recording_id"})
        common[key] = from->common[key];
}

bool CEleChannel::IsSameGroupData(const CEleChannel* other, unsigned long mask) const
{
    if (other == this)
        return true;
    if (other == nullptr || other->GetClassNameW() != GetClassNameW() || other->vmodel.CompareNoCase(vmodel) != 0)
        return false;
    const IChannelView& mine = *this;
    const IChannelView& theirs = *other;
    // The maker's simulated device is written as one configuration text, whatever the mask.
    if (GetChannelClass() == ChannelClass::WqFake && mine.GetXML(mask) != theirs.GetXML(mask))
        return false;
    // Section by section, as an update writes each one on its own.
    for (unsigned long bit = 1; bit != 0 && bit <= mask; bit <<= 1) {
        // With mask 0x5 the loop visits 1, 2 and 4, skips 2 here and ends at 8. When the mask
        // holds the highest bit, the last shift gives 0, which is still below the mask, so the
        // loop's test for 0 is what ends it. A mask of 0 compares no section.
        if ((mask & bit) == 0)
            continue;
        if (mine.GetXML(bit, u"update") != theirs.GetXML(bit, u"update") ||
            mine.GetXMLSetMotion(bit) != theirs.GetXMLSetMotion(bit))
            return false;
    }
    return true;
}

bool CEleChannel::IsSameData(const CElementBase* other) const
{
    const auto* channel = dynamic_cast<const CEleChannel*>(other);
    if (channel == this)
        return true;
    // The cast gives null for a null argument or an element that is no channel, and both count as
    // different. The cheap count test also makes the indexes below valid for both lists.
    if (channel == nullptr || !IsSameGroupData(channel, kAllSections) || channel->GetDIOXML() != GetDIOXML() ||
        channel->GetSubChannelCount() != GetSubChannelCount())
        return false;
    for (int i = 0; i < GetSubChannelCount(); ++i) {
        // Subchannels are paired by position, so the same ones in another order count as
        // different.
        const CEleChannel* mine = GetSubChannel(i);
        const CEleChannel* theirs = channel->GetSubChannel(i);
        if ((mine == nullptr) != (theirs == nullptr) || (mine != nullptr && !mine->IsSameData(theirs)))
            return false;
    }
    return true;
}

void CEleChannel::CopySimpleAlarmRule(const CEleChannel* from, CEleChannel* to)
{
    if (from == nullptr || to == nullptr || from->simple_alarm_rule == nullptr)
        return;
    to->simple_alarm_rule = from->simple_alarm_rule->Clone(to);
}

// These versions do nothing: a call that ends here, such as one from CopyCommonDetails on a plain
// subchannel, changes no value.
void CEleChannel::CopyChannelValues(CEleChannel*, unsigned long) {}
void CEleChannel::CopyDefaultGroupValues(unsigned long) {}
void CEleChannel::CopyGroupValues(CEleChannel*, unsigned long) {}
void CEleChannel::SaveXmlToDefaultValue(CXMLParser&, unsigned long) {}

CString CEleChannel::GetIPAddress() const
{
    return CString();
}

CString CEleChannel::GetCameraID() const
{
    return CString();
}

CString CEleChannel::GetValue(const WCHAR*, const WCHAR*) const
{
    return CString();
}

CString CEleChannel::GetVendor() const
{
    // "Pelco:IP110" has its colon at 5 and gives "Pelco"; a text without a colon, such as "Axis",
    // gives an empty vendor.
    const int colon = vmodel.Find(u':');
    return colon < 0 ? CString() : vmodel.Left(colon);
}

CString CEleChannel::GetDisplayStatus() const
{
    const CString name = GetName();
    // A channel in neither ready state returns here, so its text carries no recording or alarm
    // mark, whatever alarm_count says.
    if (state.CompareNoCase(u"L-READY") != 0 && state.CompareNoCase(u"LR-READY") != 0)
        return name + (state.CompareNoCase(u"INIT") == 0 ? u" - Init" : u" - Unknow");
    // A missing attribute leaves its text empty, so the channel counts as receiving and as not
    // recording. A ready channel "Door" that receives, records and has two alarms shows "Door - N
    // - Rec - A"; with av.receiving at N it shows "Door - VL - A".
    CString receiving, recording;
    state_attributes.Lookup(u"av.receiving", receiving);
    state_attributes.Lookup(u"is.recording", recording);
    CString text = name;
    if (receiving.CompareNoCase(u"N") == 0) {
        text += u" - VL";
    } else {
        text += u" - N";
        if (recording.CompareNoCase(u"Y") == 0)
            text += u" - Rec";
    }
    if (alarm_count > 0)
        text += u" - A";
    return text;
}

CString CEleChannel::GetToolTip() const
{
    // The name is the recorder's text and the tooltip is HTML: it goes in escaped.
    return ele::Fill(u"<table cellpadding=4 cellspacing=0 border=1 bordercolor=#808080><tr><td bgColor=#E0E0E0>"
                     u"Channel Name:</td><td>%s</td></tr>",
                     {ele::EscapeText(GetName())});
}

CString CEleChannel::GetOEM() const
{
    CVantorUnit* unit = GetVantorUnit();
    // Without a unit the text is empty, and the vendor tests of CCameraUtility then fall back on
    // the model text.
    return unit != nullptr ? unit->GetOEM(vmodel) : CString();
}

int32_t CEleChannel::GetVideoServer() const
{
    CVantorUnit* unit = GetVantorUnit();
    return unit != nullptr ? unit->GetVideoServer(vmodel) : 0;
}

bool CEleChannel::IsSupportProfile() const
{
    CVantorUnit* unit = GetVantorUnit();
    return unit != nullptr && unit->GetSupportProfile(vmodel);
}

std::shared_ptr<CCameraProfileTag> CEleChannel::ProfileTag(const WCHAR* name) const
{
    std::shared_ptr<CCameraProfileTag> tag;
    // A missing profile, one that is not ready and one without this child all give a null tag,
    // which AttributeOf turns into an empty text.
    if (profile && profile->IsReady())
        profile->GetSubTag(name, tag);
    return tag;
}

namespace {

CString AttributeOf(const std::shared_ptr<CCameraProfileTag>& tag, const WCHAR* name)
{
    CString value;
    if (tag)
        tag->attributes.Lookup(name, value);
    return value;
}

} // namespace

bool CEleChannel::IsSupportAutoIris() const
{
    // The presence of the attribute counts, not its value: any non-empty text gives true.
    return !AttributeOf(ProfileTag(u"wq:camera"), u"auto_iris").IsEmpty();
}

bool CEleChannel::IsSupportDayNight() const
{
    return !AttributeOf(ProfileTag(u"wq:camera"), u"day_night_mode").IsEmpty();
}

bool CEleChannel::IsSupportHD() const
{
    return AttributeOf(ProfileTag(u"wq:other"), u"HD").CompareNoCase(u"Y") == 0;
}

bool CEleChannel::IsSupportPTZ() const
{
    // The tag is tested on its own because a missing one would read as an empty text, which is not
    // N and would pass as support.
    const auto other = ProfileTag(u"wq:other");
    // A model whose profile does not say N supports PTZ.
    return other && AttributeOf(other, u"PTZ").CompareNoCase(u"N") != 0;
}

bool CEleChannel::IsVideoServer() const
{
    return !AttributeOf(ProfileTag(u"wq:other"), u"video_server").IsEmpty();
}

CString CEleChannel::GetOtherParameter(const CString& name) const
{
    return AttributeOf(ProfileTag(u"wq:other"), name);
}

CString CEleChannel::GetControlType() const
{
    CVantorUnit* unit = GetVantorUnit();
    return unit != nullptr ? unit->GetControlType(vmodel) : CString();
}

std::vector<std::shared_ptr<CEleDIO>> CEleChannel::ClonePoints(const std::vector<std::shared_ptr<CEleDIO>>& points)
{
    std::vector<std::shared_ptr<CEleDIO>> copies;
    // Each point is cloned, since CatchUpPoints changes the attributes of held points in place and
    // a shared point would change in both channels.
    for (const auto& point : points)
        copies.push_back(std::shared_ptr<CEleDIO>(CElementBase::CloneAs(*point)));
    return copies;
}

CString CEleChannel::MapValue(const CMapStringToString* map, const WCHAR* key)
{
    CString value;
    if (map != nullptr && key != nullptr)
        map->Lookup(key, value);
    return value;
}

void CEleChannel::CopyCommonDetails(const CEleChannel& from)
{
    // A copy onto itself would still clear the assigned volume.
    if (&from == this)
        return;
    record_volume = from.record_volume;
    assigned_volume.Empty();
    assigned_volume_changed = false;
    modified_sections = from.modified_sections;
    CString key, value;
    for (POSITION pos = from.common.GetStartPosition(); pos;) {
        from.common.GetNextAssoc(pos, key, value);
        // The target keeps its own channel name. Keys that only the target has stay too, as the
        // values are merged into its map.
        if (key.CompareNoCase(u"channel_name") != 0)
            common[key] = value;
    }
    // Pairs subchannels by position up to the shorter list; none is added or removed.
    for (size_t i = 0; i < subchannels.size() && i < from.subchannels.size(); ++i)
        subchannels[i]->CopyChannelValues(from.subchannels[i].get(), kAllSections);
    state = from.state;
    state_attributes = from.state_attributes;
    dio_points = ClonePoints(from.dio_points);
    ptz_presets = from.ptz_presets;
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
    to.dio_points = ClonePoints(from.dio_points);
    to.ptz_presets = from.ptz_presets;
    // The list is emptied before the source's is read, so `from` and `to` must be two different
    // channels.
    to.subchannels.clear();
    for (const auto& sub : from.subchannels)
        if (auto copy = CElementBase::CloneAs<CEleChannel>(*sub))
            to.subchannels.push_back(std::move(copy));
    to.state = from.state;
    to.state_attributes = from.state_attributes;
    to.alarm_events = CEleAlarmRuleItem::CloneAll(from.alarm_events);
    to.alarm_actions = CEleAlarmRuleItem::CloneAll(from.alarm_actions);
    // A source without a profile leaves the target's in place.
    if (from.profile)
        to.profile = from.profile;
    CopySimpleAlarmRule(&from, &to);
}

bool CEleChannel::CatchUp(const CEleChannel& base, const CEleChannel& now)
{
    // The test comes before the first change, so a refusal leaves this channel as it was.
    if (!CatchUpFits(base, now))
        return false;
    CatchUpValues(base, now);
    return true;
}

bool CEleChannel::CatchUpFitsBase(const CEleChannel& base, const CEleChannel& now) const
{
    // Both other versions must match this one in class, GUID, channel id and model; the equal
    // subchannel counts allow the shared index below and in CatchUpValues.
    const auto alike = [this](const CEleChannel& other) {
        return other.GetClassNameW() == GetClassNameW() && other.GetGuid() == GetGuid() &&
               other.channel_id == channel_id && other.vmodel.CompareNoCase(vmodel) == 0 &&
               other.subchannels.size() == subchannels.size();
    };
    if (!alike(base) || !alike(now))
        return false;
    for (size_t i = 0; i < subchannels.size(); ++i)
        if (!subchannels[i]->CatchUpFits(*base.subchannels[i], *now.subchannels[i]))
            return false;
    return true;
}

void CEleChannel::CatchUpValues(const CEleChannel& base, const CEleChannel& now)
{
    // The new name is taken only if it was not changed here: with base "Door" and now "Gate", a
    // copy still named "Door" becomes "Gate", while one named "Hall" keeps its name.
    if (GetName() == base.GetName() && GetName() != now.GetName())
        SetName(now.GetName());
    CatchUpMap(common, base.common, now.common);
    // The state is the recorder's alone.
    state = now.state;
    state_attributes = now.state_attributes;
    CatchUpPoints(base, now);
    for (size_t i = 0; i < subchannels.size(); ++i)
        subchannels[i]->CatchUpValues(*base.subchannels[i], *now.subchannels[i]);
}

void CEleChannel::CatchUpPoints(const CEleChannel& base, const CEleChannel& now)
{
    // A point is the same point by its kind and number, in each of the three lists.
    const auto find = [](const std::vector<std::shared_ptr<CEleDIO>>& points, const CEleDIO& point) {
        return std::find_if(points.begin(), points.end(), [&](const std::shared_ptr<CEleDIO>& p) {
            return p != nullptr && p->GetDIOType() == point.GetDIOType() && p->m_point.CompareNoCase(point.m_point) == 0;
        });
    };
    for (const auto& point : now.dio_points) {
        if (point == nullptr)
            continue;
        const auto was = find(base.dio_points, *point);
        // An iterator into dio_points, which the push below may invalidate; that branch therefore
        // ends in continue before `held` is used again.
        const auto held = find(dio_points, *point);
        if (held == dio_points.end()) {
            // A point the recorder reports newly, which this copy never held.
            if (was == base.dio_points.end())
                dio_points.push_back(std::shared_ptr<CEleDIO>(CElementBase::CloneAs(*point)));
            // A point the base had but this copy lacks was removed here, and it stays removed.
            continue;
        }
        // Both sides have the point but the base does not, so there is nothing to measure changes
        // against and this copy's values stay.
        if (was == base.dio_points.end())
            continue;
        CatchUpMap((*held)->m_attributes, (*was)->m_attributes, point->m_attributes);
        // The name is set again from the merged attributes, so that the two agree.
        CString name;
        (*held)->m_attributes.Lookup(u"name", name);
        (*held)->SetName(name);
    }
}

void CEleChannel::CatchUpMap(CMapStringToString& mine, const CMapStringToString& base, const CMapStringToString& now)
{
    // Read whole before the map changes: its positions do not outlast a removal.
    std::vector<std::pair<CString, CString>> taken;
    for (POSITION pos = now.GetStartPosition(); pos != nullptr;) {
        CString key;
        CString value;
        now.GetNextAssoc(pos, key, value);
        taken.emplace_back(key, value);
    }
    // With base a=1, b=2, this map a=1, b=5 and now a=3, b=4, c=7, the result is a=3, b=5, c=7: a
    // was unchanged here, b was edited, c is new.
    for (const auto& [key, value] : taken) {
        CString held;
        CString was;
        // The two flags tell a missing key from one held with an empty value, as both leave the
        // text empty. A key removed here is thus not brought back.
        const bool holds = mine.Lookup(key, held);
        const bool had = base.Lookup(key, was);
        // Still as the base had it (or absent from both): the new value is taken.
        if (holds == had && held == was && (!holds || held != value))
            mine.SetAt(key, value);
    }
    std::vector<CString> removed;
    for (POSITION pos = base.GetStartPosition(); pos != nullptr;) {
        CString key;
        CString was;
        base.GetNextAssoc(pos, key, was);
        CString held;
        CString value;
        // A key gone from `now` is dropped only while its value here still equals the base's; an
        // edited one is kept.
        if (!now.Lookup(key, value) && mine.Lookup(key, held) && held == was)
            removed.push_back(key);
    }
    for (const CString& key : removed)
        mine.RemoveKey(key);
}

} // namespace wq
