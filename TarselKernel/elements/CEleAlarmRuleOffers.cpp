// The ready-made rule items that the alarm-rule editor offers: per recorder (system and user
// conditions, actions without a channel) and per channel (its events and its actions, following
// its abilities). Display names and labels are translated when a list is built.

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleAlarmRuleItem.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/EleXml.h"

namespace wq {

using ele::Tr;

namespace {

using ItemList = std::vector<std::shared_ptr<CEleAlarmRuleItem>>;

constexpr bool kEditable = true;
constexpr bool kKey = true;

std::shared_ptr<CEleAlarmRuleItem> Item(const WCHAR* tag, const CString& displayName)
{
    return std::make_shared<CEleAlarmRuleItem>(displayName, tag);
}

void AddSub(CEleAlarmRuleItem& item, const WCHAR* attribute, const CString& value, const WCHAR* labelKey,
            bool editable, bool key, std::vector<CString> choices = {})
{
    CEleAlarmRuleSubItem sub(attribute, value, Tr(labelKey), editable, key);
    sub.choices = std::move(choices);
    item.subItems.push_back(std::move(sub));
}

std::vector<CString> DigitalStates()
{
    return {Tr(u"@#D-Active@@1-49-090219"), Tr(u"@#D-Inactive@@1-49-090219")};
}

bool IsEnabledPoint(const CEleDIO& point)
{
    return point.GetSetting(u"enabled").CompareNoCase(u"Y") == 0;
}

/** A channel event with the channel as its only (key) sub-item. */
void AddChannelEvent(ItemList& list, const WCHAR* tag, const WCHAR* displayKey, const CString& channelId)
{
    auto item = Item(tag, Tr(displayKey));
    AddSub(*item, u"channel_id", channelId, u"@#channel@@1-49-090219", !kEditable, kKey);
    list.push_back(std::move(item));
}

/** The recording setting, offered as "standard" and written back as its protocol value. */
void AddSetting(CEleAlarmRuleItem& item)
{
    AddSub(item, u"setting", Tr(u"@#standard@@1-49-090219"), u"@#Setting@@1-49-090219", !kEditable, !kKey,
           {Tr(u"@#boost@@1-49-090219"), Tr(u"@#standard@@1-49-090219")});
}

} // namespace

void CEleAlarmRule::InitialAlarmRuleConditions(ItemList& system, ItemList& user)
{
    system.clear();
    user.clear();
    system.push_back(Item(u"wq:repository_failure", Tr(u"@#Storage Failure@@1-49-090219")));
    system.push_back(Item(u"wq:repository_warning", Tr(u"@#Storage Warning@@1-49-090219")));
    auto key = Item(u"wq:user_key_trigger", Tr(u"@#Key@@1-49-090219"));
    AddSub(*key, u"key", u"F6", u"@#Key@@1-49-090219", kEditable, !kKey, {u"F6", u"F7", u"F8"});
    AddSub(*key, u"user_id", CString(CAuthManager::GetInstance().GetCurrentAccountUser().c_str()),
           u"@#User@@1-49-090219", !kEditable, !kKey);
    user.push_back(std::move(key));
}

void CEleAlarmRule::InitialAlarmRuleAction(ItemList& actions)
{
    actions.clear();
    actions.push_back(Item(u"wq:index_as_user_alarm", Tr(u"@#Index as Alarm@@1-49-090219")));
}

void CEleAlarmRule::ResetAlarmRuleChannelEvents(CEleChannel* channel)
{
    if (channel == nullptr)
        return;
    ItemList& events = channel->alarm_events;
    events.clear();
    const CString& id = channel->channel_id;
    AddChannelEvent(events, u"wq:video_lost", u"@#Video Lost@@1-49-090219", id);
    AddChannelEvent(events, u"wq:video_back", u"@#Regain Video@@1-49-090219", id);
    int number = 0, stream = 0;
    CCameraUtility::ParseChannelId(id, number, stream);
    if (stream == 0 && CCameraUtility::IsSuppportedMotionCameras(channel, CString())) {
        AddChannelEvent(events, u"wq:motion_on", u"@#Motion ON@@1-49-090219", id);
        AddChannelEvent(events, u"wq:motion_off", u"@#Motion OFF@@1-49-090219", id);
    }
    if (CCameraUtility::IsSuppportedTamperingCameras(channel))
        AddChannelEvent(events, u"wq:camera_tampering", u"@#Tampering@@1-49-090219", id);
    for (const auto& point : channel->dio_points) {
        if (point->GetDIOType() != CEleDIO::DIO_INPUT || !IsEnabledPoint(*point))
            continue;
        auto item = Item(u"wq:camera_di_", ele::Fill(Tr(u"@#DI(%s)@@1-49-090219"), {point->GetName()}));
        AddSub(*item, u"channel_id", id, u"@#channel@@1-49-090219", !kEditable, kKey);
        AddSub(*item, u"point", point->m_point, u"@#point@@1-49-090219", !kEditable, kKey);
        AddSub(*item, u"di_type", Tr(u"@#D-Active@@1-49-090219"), u"@#Type@@1-49-090219", kEditable, !kKey,
               DigitalStates());
        events.push_back(std::move(item));
    }
}

void CEleAlarmRule::ResetAlarmRuleChannelActions(CEleChannel* channel)
{
    if (channel == nullptr)
        return;
    ItemList& actions = channel->alarm_actions;
    actions.clear();
    const CString& id = channel->channel_id;

    auto record = Item(u"wq:recording", Tr(u"@#Record@@1-49-090219"));
    AddSub(*record, u"channel_id", id, u"@#channel@@1-49-090219", !kEditable, kKey);
    AddSetting(*record);
    AddSub(*record, u"duration", u"30", u"@#Duration(seconds)@@1-49-090219)", kEditable, !kKey);
    actions.push_back(std::move(record));

    auto start = Item(u"wq:start_recording", Tr(u"@#Start Recording@@1-49-090219"));
    AddSub(*start, u"channel_id", id, u"@#channel@@1-49-090219", !kEditable, kKey);
    AddSetting(*start);
    actions.push_back(std::move(start));

    AddChannelEvent(actions, u"wq:stop_recording", u"@#Stop Recording@@1-49-090219", id);

    if (!channel->ptz_presets.empty()) {
        auto ptz = Item(u"wq:ptz_", Tr(u"@#PTZ Preset@@1-49-090219"));
        AddSub(*ptz, u"channel_id", id, u"@#Channel@@1-49-090219", !kEditable, kKey);
        std::vector<CString> points{Tr(u"@#Home@@1-49-090219")};
        for (const PresetPointTag& preset : channel->ptz_presets)
            points.push_back(ele::Fill(u"%s:%s", {preset.id, preset.name}));
        AddSub(*ptz, u"point", Tr(u"@#Home@@1-49-090219"), u"@#Point@@1-49-090219", kEditable, !kKey,
               std::move(points));
        actions.push_back(std::move(ptz));
    }

    for (const auto& point : channel->dio_points) {
        if (point->GetDIOType() != CEleDIO::DIO_OUTPUT || !IsEnabledPoint(*point))
            continue;
        const bool pulse = ele::IsOneOf(point->GetSetting(u"mode"), u"NOP", u"NCP");
        auto item = Item(pulse ? u"wq:camera_do_pulse" : u"wq:camera_do",
                         ele::Fill(Tr(u"@#DO %s@@1-49-090219"), {point->GetName()}));
        AddSub(*item, u"channel_id", id, u"@#Channel@@1-49-090219", !kEditable, kKey);
        AddSub(*item, u"point", point->m_point, u"@#Point@@1-49-090219", !kEditable, kKey);
        if (pulse) {
            AddSub(*item, u"state", Tr(u"@#D-Active@@1-49-090219"), u"@#State@@1-49-090219", !kEditable, !kKey);
            AddSub(*item, u"duration", point->GetSetting(u"pulse"), u"@#Duration(ms)@@1-49-090219", kEditable, !kKey);
        } else {
            AddSub(*item, u"state", Tr(u"@#D-Active@@1-49-090219"), u"@#State@@1-49-090219", kEditable, !kKey,
                   DigitalStates());
        }
        actions.push_back(std::move(item));
    }
}

} // namespace wq
