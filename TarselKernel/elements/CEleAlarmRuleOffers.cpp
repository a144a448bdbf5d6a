// The ready-made rule items that the alarm-rule editor offers: per recorder (system and user
// conditions, actions without a channel) and per channel (its events and its actions, following
// its abilities). Display names and labels are translated when a list is built; a channel's
// lists are rebuilt after every read of its points, so their texts are translated once per
// language table (and thread) and reused.

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/language/TranslationGeneration.h"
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

void AddSub(CEleAlarmRuleItem& item, const WCHAR* attribute, const CString& value, const CString& label,
            bool editable, bool key, std::vector<CString> choices = {})
{
    CEleAlarmRuleSubItem sub(attribute, value, label, editable, key);
    sub.choices = std::move(choices);
    item.subItems.push_back(std::move(sub));
}

/** The translated texts of the channel offers. */
struct ChannelTexts {
    CString channel = Tr(u"@#channel@@1-49-090219");
    CString Channel = Tr(u"@#Channel@@1-49-090219");
    CString videoLost = Tr(u"@#Video Lost@@1-49-090219");
    CString regainVideo = Tr(u"@#Regain Video@@1-49-090219");
    CString motionOn = Tr(u"@#Motion ON@@1-49-090219");
    CString motionOff = Tr(u"@#Motion OFF@@1-49-090219");
    CString tampering = Tr(u"@#Tampering@@1-49-090219");
    CString di = Tr(u"@#DI(%s)@@1-49-090219");
    CString point = Tr(u"@#point@@1-49-090219");
    CString Point = Tr(u"@#Point@@1-49-090219");
    CString type = Tr(u"@#Type@@1-49-090219");
    CString active = Tr(u"@#D-Active@@1-49-090219");
    CString inactive = Tr(u"@#D-Inactive@@1-49-090219");
    CString record = Tr(u"@#Record@@1-49-090219");
    CString setting = Tr(u"@#Setting@@1-49-090219");
    CString standard = Tr(u"@#standard@@1-49-090219");
    CString boost = Tr(u"@#boost@@1-49-090219");
    CString duration = Tr(u"@#Duration(seconds)@@1-49-090219)");
    CString startRecording = Tr(u"@#Start Recording@@1-49-090219");
    CString stopRecording = Tr(u"@#Stop Recording@@1-49-090219");
    CString ptzPreset = Tr(u"@#PTZ Preset@@1-49-090219");
    CString home = Tr(u"@#Home@@1-49-090219");
    CString doName = Tr(u"@#DO %s@@1-49-090219");
    CString state = Tr(u"@#State@@1-49-090219");
    CString durationMs = Tr(u"@#Duration(ms)@@1-49-090219");
};

/** This thread's texts, translated again when the language table has changed. */
const ChannelTexts& Texts()
{
    thread_local std::unique_ptr<ChannelTexts> texts;
    thread_local uint64_t generation = 0;
    const uint64_t now = TranslationGeneration();
    if (!texts || generation != now) {
        texts = std::make_unique<ChannelTexts>();
        generation = now;
    }
    return *texts;
}

std::vector<CString> DigitalStates()
{
    return {Texts().active, Texts().inactive};
}

bool IsEnabledPoint(const CEleDIO& point)
{
    return point.GetSetting(u"enabled").CompareNoCase(u"Y") == 0;
}

/** A channel event with the channel as its only (key) sub-item. */
void AddChannelEvent(ItemList& list, const WCHAR* tag, const CString& displayName, const CString& channelId)
{
    auto item = Item(tag, displayName);
    AddSub(*item, u"channel_id", channelId, Texts().channel, !kEditable, kKey);
    list.push_back(std::move(item));
}

/** The recording setting, offered as "standard" and written back as its protocol value. */
void AddSetting(CEleAlarmRuleItem& item)
{
    const ChannelTexts& t = Texts();
    AddSub(item, u"setting", t.standard, t.setting, !kEditable, !kKey, {t.boost, t.standard});
}

} // namespace

void CEleAlarmRule::InitialAlarmRuleConditions(ItemList& system, ItemList& user)
{
    system.clear();
    user.clear();
    system.push_back(Item(u"wq:repository_failure", Tr(u"@#Storage Failure@@1-49-090219")));
    system.push_back(Item(u"wq:repository_warning", Tr(u"@#Storage Warning@@1-49-090219")));
    auto key = Item(u"wq:user_key_trigger", Tr(u"@#Key@@1-49-090219"));
    AddSub(*key, u"key", u"F6", Tr(u"@#Key@@1-49-090219"), kEditable, !kKey, {u"F6", u"F7", u"F8"});
    AddSub(*key, u"user_id", CString(CAuthManager::GetInstance().GetCurrentAccountUser().c_str()),
           Tr(u"@#User@@1-49-090219"), !kEditable, !kKey);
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
    const ChannelTexts& t = Texts();
    ItemList& events = channel->alarm_events;
    events.clear();
    const CString& id = channel->channel_id;
    AddChannelEvent(events, u"wq:video_lost", t.videoLost, id);
    AddChannelEvent(events, u"wq:video_back", t.regainVideo, id);
    int number = 0, stream = 0;
    CCameraUtility::ParseChannelId(id, number, stream);
    if (stream == 0 && CCameraUtility::IsSuppportedMotionCameras(channel, CString())) {
        AddChannelEvent(events, u"wq:motion_on", t.motionOn, id);
        AddChannelEvent(events, u"wq:motion_off", t.motionOff, id);
    }
    if (CCameraUtility::IsSuppportedTamperingCameras(channel))
        AddChannelEvent(events, u"wq:camera_tampering", t.tampering, id);
    for (const auto& point : channel->dio_points) {
        if (point->GetDIOType() != CEleDIO::DIO_INPUT || !IsEnabledPoint(*point))
            continue;
        auto item = Item(u"wq:camera_di_", ele::Fill(t.di, {point->GetName()}));
        AddSub(*item, u"channel_id", id, t.channel, !kEditable, kKey);
        AddSub(*item, u"point", point->m_point, t.point, !kEditable, kKey);
        AddSub(*item, u"di_type", t.active, t.type, kEditable, !kKey, DigitalStates());
        events.push_back(std::move(item));
    }
}

void CEleAlarmRule::ResetAlarmRuleChannelActions(CEleChannel* channel)
{
    if (channel == nullptr)
        return;
    const ChannelTexts& t = Texts();
    ItemList& actions = channel->alarm_actions;
    actions.clear();
    const CString& id = channel->channel_id;

    auto record = Item(u"wq:recording", t.record);
    AddSub(*record, u"channel_id", id, t.channel, !kEditable, kKey);
    AddSetting(*record);
    AddSub(*record, u"duration", u"30", t.duration, kEditable, !kKey);
    actions.push_back(std::move(record));

    auto start = Item(u"wq:start_recording", t.startRecording);
    AddSub(*start, u"channel_id", id, t.channel, !kEditable, kKey);
    AddSetting(*start);
    actions.push_back(std::move(start));

    AddChannelEvent(actions, u"wq:stop_recording", t.stopRecording, id);

    if (!channel->ptz_presets.empty()) {
        auto ptz = Item(u"wq:ptz_", t.ptzPreset);
        AddSub(*ptz, u"channel_id", id, t.Channel, !kEditable, kKey);
        std::vector<CString> points{t.home};
        points.reserve(channel->ptz_presets.size() + 1);
        for (const PresetPointTag& preset : channel->ptz_presets)
            points.push_back(ele::Fill(u"%s:%s", {preset.id, preset.name}));
        AddSub(*ptz, u"point", t.home, t.Point, kEditable, !kKey, std::move(points));
        actions.push_back(std::move(ptz));
    }

    for (const auto& point : channel->dio_points) {
        if (point->GetDIOType() != CEleDIO::DIO_OUTPUT || !IsEnabledPoint(*point))
            continue;
        const bool pulse = ele::IsOneOf(point->GetSetting(u"mode"), u"NOP", u"NCP");
        auto item = Item(pulse ? u"wq:camera_do_pulse" : u"wq:camera_do", ele::Fill(t.doName, {point->GetName()}));
        AddSub(*item, u"channel_id", id, t.Channel, !kEditable, kKey);
        AddSub(*item, u"point", point->m_point, t.Point, !kEditable, kKey);
        if (pulse) {
            AddSub(*item, u"state", t.active, t.state, !kEditable, !kKey);
            AddSub(*item, u"duration", point->GetSetting(u"pulse"), t.durationMs, kEditable, !kKey);
        } else {
            AddSub(*item, u"state", t.active, t.state, kEditable, !kKey, DigitalStates());
        }
        actions.push_back(std::move(item));
    }
}

} // namespace wq
