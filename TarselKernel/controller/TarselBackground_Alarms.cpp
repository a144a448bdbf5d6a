// Live alarms: the recorder's new-alarm and state-change notifications turned into alarm records
// for the windows, the per-unit list of active alarms with its count, the counters per channel
// and per digital input, the active-alarm summary, and the single and batch acknowledgements and
// the function-key trigger.

#include "TarselKernel/controller/ControllerDispatch.h"

#include <exception>

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/ControllerAlarms.h"
#include "TarselKernel/controller/ControllerUnitState.h"
#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "xutil/packet_type.h"

namespace wq {

namespace ctl {

bool ParseAlarmType(const CString& text, PacketType& type)
{
    try {
        type = ParsePacketType(text.ToUtf8());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool AlarmTypeListHolds(const CString& text, uint8_t typeClass, uint32_t code)
{
    try {
        return PacketTypeListContains(text.ToUtf8(), PacketType{typeClass, code});
    } catch (const std::exception&) {
        return false;
    }
}

CAlarmObj ReadAlarmRecord(const CComPtr<IXMLDOMNode>& record, const CVantorUnit& unit, const CString& recorderName)
{
    CAlarmObj alarm;
    alarm.alarm_id = ele::Attr(record, u"alarm_id");
    alarm.volume_id = ele::Attr(record, u"volume_id");
    alarm.alarm_source = ele::Attr(record, u"alarm_source");
    alarm.priority = ele::Attr(record, u"priority");
    alarm.state = ele::Attr(record, u"state");
    alarm.display_state = AlarmDisplayState(alarm.state);
    alarm.begin_time = ele::Attr(record, u"begin_time");
    alarm.end_time = ele::Attr(record, u"end_time");
    alarm.type = ele::Attr(record, u"type");
    alarm.user_alarm_name = ele::Attr(record, u"user_alarm_name");
    alarm.acker = ele::Attr(record, u"acker");
    alarm.ack_time = ele::Attr(record, u"ack_time");
    alarm.recorder_address = unit.m_address;
    alarm.recorder_name = recorderName;
    return alarm;
}

CString StorageMessage(const CString& type, const CString& volume)
{
    if (AlarmTypeListHolds(type, kPacketClassSystemEvent, 9))
        return ele::Fill(ele::Tr(u"@#File IO Warning(Volume:%s)@@1-51-090219"), {volume});
    if (AlarmTypeListHolds(type, kPacketClassSystemEvent, 10))
        return ele::Fill(ele::Tr(u"@#File IO Error(Volume:%s)@@1-51-090219"), {volume});
    return CString();
}

CString AlarmDisplayState(const CString& state)
{
    if (state.CompareNoCase(u"ACTIVE") == 0)
        return ele::Tr(u"@#ACTIVE@@1-51-090219");
    if (state.CompareNoCase(u"INCOMPLETE") == 0)
        return ele::Tr(u"@#INCOMPLETE@@1-51-090219");
    if (state.CompareNoCase(u"INACTIVE") == 0)
        return ele::Tr(u"@#COMPLETE@@1-51-090219");
    return ele::Tr(u"@#PENDING@@1-51-090219");
}

} // namespace ctl

namespace {

constexpr const WCHAR* kUserAlarmReporter = u"USER_ALARM_RECORD";

bool IsDigitalInputAlarm(const PacketType& type)
{
    return type.typeClass == kPacketClassCameraEvent && (type.subType == 6 || type.subType == 7);
}

CString AttributeOf(const CAlarmObj& alarm, const WCHAR* key)
{
    CString value;
    alarm.attributes.Lookup(key, value);
    return value;
}

} // namespace

CString TarselBackground::TransAlarmStateToDisplayState(const CString& state)
{
    return ctl::AlarmDisplayState(state);
}

void TarselBackground::DecrementActiveAlarmCount(CVantorUnit& unit)
{
    // A state change the recorder repeats, or one for an alarm that was listed before a
    // reconnection reset the count, must not drive the count below zero.
    if (unit.m_activeAlarmCount > 0)
        --unit.m_activeAlarmCount;
}

int TarselBackground::GetAllAlarmCount()
{
    int total = 0;
    for (int i = 0; i < m_units.GetCount(); ++i)
        if (const CVantorUnit* unit = m_units.GetAt(i); unit != nullptr && unit->IsVantorConnected())
            total += unit->m_activeAlarmCount;
    return total;
}

void TarselBackground::ChannelAlarmed(CVantorUnit& unit, const WCHAR* channelId)
{
    const CElementContainer* container = CElementContainer::Of(&unit);
    if (CEleChannel* channel = container != nullptr ? container->FindChannelById(channelId) : nullptr) {
        ++channel->alarm_count;
        SendNotice(wm_BK_MSG_CHANNEL_STATE_UPDATE, channel);
    }
}

void TarselBackground::ChannelDIAlarmed(CVantorUnit& unit, const WCHAR* channelId, const WCHAR* point)
{
    const CElementContainer* container = CElementContainer::Of(&unit);
    CEleChannel* channel = container != nullptr ? container->FindChannelById(channelId) : nullptr;
    if (channel == nullptr)
        return;
    const CString wanted(point);
    for (const auto& dio : channel->dio_points) {
        if (dio == nullptr || dio->IsOutput() || dio->GetPoint().CompareNoCase(wanted) != 0)
            continue;
        ++channel->alarm_count;
        SendNotice(wm_BK_MSG_CHANNEL_STATE_UPDATE, channel);
        ++dio->m_alarmCount;
        SendNotice(wm_BK_MSG_ELEMENT_UPDATE, dio.get());
        return;
    }
}

void TarselBackground::ResetChannelAlarmCnt(CVantorUnit& unit)
{
    const CElementContainer* container = CElementContainer::Of(&unit);
    if (container == nullptr)
        return;
    for (const auto& element : *container) {
        auto* channel = dynamic_cast<CEleChannel*>(element.get());
        if (channel == nullptr || channel->alarm_count <= 0)
            continue;
        channel->alarm_count = 0;
        SendNotice(wm_BK_MSG_CHANNEL_STATE_UPDATE, channel);
    }
}

void TarselBackground::NotificationVantorGlobalNewAlarmCreated(DispatchContext& c)
{
    CVantorUnit& unit = c.unit;
    const CString recorderName = CElementBase::GetName(RecorderOf(unit));
    const CElementContainer* container = CElementContainer::Of(&unit);
    ControllerUnitState& state = StateOf(unit);
    ctl::ForEachElement(c.parser, u"wq:alarm_record", [&](const CComPtr<IXMLDOMNode>& record) {
        CAlarmObj alarm = ctl::ReadAlarmRecord(record, unit, recorderName);
        PacketType type;
        if (!ctl::ParseAlarmType(alarm.type, type)) {
            CString line;
            line.Format(u"alarm %s of %s has a type that cannot be read: [%s]", alarm.alarm_id, unit.m_address,
                        alarm.type.Left(64));
            LogLine(400, line, false);
            return;
        }
        bool hasChildren = false;
        ele::ForEachChildElement(record, [&](const CComPtr<IXMLDOMNode>& child) {
            hasChildren = true;
            if (ele::NameIs(child, u"wq:attribute"))
                alarm.attributes.SetAt(ele::Attr(child, u"key"), ele::Attr(child, u"value"));
        });
        if (!hasChildren)
            return;

        const CString index1 = AttributeOf(alarm, u"index.1");
        const CString index2 = AttributeOf(alarm, u"index.2");
        if (IsDigitalInputAlarm(type)) {
            if (!index1.IsEmpty() && !index2.IsEmpty())
                ChannelDIAlarmed(unit, index1, index2);
        } else if (type.typeClass == kPacketClassCameraEvent && !index1.IsEmpty()) {
            ChannelAlarmed(unit, index1);
        }

        CString message = ctl::StorageMessage(alarm.type, index2);
        if (!message.IsEmpty()) {
            SendNotice(wm_BK_MSG_STORAGE_ERROR, &message, 0);
        } else if (ctl::AlarmTypeListHolds(alarm.type, kPacketClassSystemEvent, 13) ||
                   ctl::AlarmTypeListHolds(alarm.type, kPacketClassSystemEvent, 14)) {
            const CEleChannel* channel =
                container != nullptr ? container->FindChannelById(AttributeOf(alarm, u"index.3")) : nullptr;
            if (channel != nullptr && AttributeOf(alarm, u"index.4").Find(u"RESTRICTED") >= 0) {
                message = ele::Fill(ele::Tr(u"@#Channel %s recording on Volume %s encounter a system performance "
                                            u"downgrade issue, thus the Channel will change to low frame rate "
                                            u"recording.@@1-51-090610"),
                                    {channel->GetName(), index2});
                SendNotice(wm_BK_MSG_STORAGE_ERROR, &message, 1);
            }
        }
        alarm.description = message;

        if (ele::Attr(record, u"reporter").CompareNoCase(kUserAlarmReporter) != 0)
            return;
        ++unit.m_activeAlarmCount;
        SendNotice(wm_BK_MSG_NEW_ALARM_CREATE, ListActiveAlarm(unit, std::move(alarm)));
    });
}

CAlarmObj* TarselBackground::ListActiveAlarm(CVantorUnit& unit, CAlarmObj alarm)
{
    ControllerUnitState& state = StateOf(unit);
    const int dropped = state.activeAlarms.PushWithin(std::move(alarm), kMaxActiveAlarmBytes);
    if (dropped > 0) {
        constexpr uint64_t kLogEvery = 10000;
        const uint64_t before = state.activeAlarmsDropped;
        state.activeAlarmsDropped += static_cast<uint64_t>(dropped);
        if (before == 0 || before / kLogEvery != state.activeAlarmsDropped / kLogEvery) {
            CString line;
            line.Format(u"active alarms of %s take over %d MB: the oldest leave the list (%llu so far)", unit.m_address,
                        static_cast<int>(kMaxActiveAlarmBytes >> 20),
                        static_cast<unsigned long long>(state.activeAlarmsDropped));
            LogLine(400, line, false);
        }
    }
    return state.activeAlarms.Last();
}

void TarselBackground::NotificationVantorGlobalAlarmStateChanged(DispatchContext& c)
{
    CVantorUnit& unit = c.unit;
    const CElementContainer* container = CElementContainer::Of(&unit);
    ControllerUnitState& state = StateOf(unit);
    auto decrementChannel = [&](const CString& channelId) {
        CEleChannel* channel = container != nullptr ? container->FindChannelById(channelId) : nullptr;
        if (channel == nullptr || channel->alarm_count <= 0)
            return;
        if (--channel->alarm_count == 0)
            SendNotice(wm_BK_MSG_CHANNEL_STATE_UPDATE, channel);
    };
    ctl::ForEachElement(c.parser, u"wq:alarm_record", [&](const CComPtr<IXMLDOMNode>& record) {
        const CString alarmId = ele::Attr(record, u"alarm_id");
        const CString volumeId = ele::Attr(record, u"volume_id");
        const CString acker = ele::Attr(record, u"acker");
        const CString ackTime = ele::Attr(record, u"ack_time");
        const CString newState = ele::Attr(record, u"state");
        const CString display = TransAlarmStateToDisplayState(newState);
        const bool inactive = newState.CompareNoCase(u"INACTIVE") == 0;

        if (CAlarmObj* alarm = state.activeAlarms.GetAlalmObjPoint(alarmId, volumeId)) {
            alarm->state = newState;
            alarm->display_state = display;
            alarm->acker = acker;
            alarm->ack_time = ackTime;
            if (inactive) {
                DecrementActiveAlarmCount(unit);
                PacketType type;
                const bool known = ctl::ParseAlarmType(alarm->type, type);
                const CString channelId = !alarm->channels.empty() ? alarm->channels.front() : AttributeOf(*alarm, u"index.1");
                if (known && IsDigitalInputAlarm(type)) {
                    const CString point = AttributeOf(*alarm, u"index.2");
                    CEleDIO* input = !channelId.IsEmpty() && !point.IsEmpty() && container != nullptr
                                         ? container->FindPointDIById(channelId, point)
                                         : nullptr;
                    if (input != nullptr && input->m_alarmCount > 0) {
                        if (--input->m_alarmCount == 0)
                            SendNotice(wm_BK_MSG_ELEMENT_UPDATE, input);
                        decrementChannel(channelId);
                    }
                } else if (known && type.typeClass == kPacketClassCameraEvent && !channelId.IsEmpty()) {
                    decrementChannel(channelId);
                }
            }
            alarm->display_state = TransAlarmStateToDisplayState(alarm->state);
            SendNotice(wm_BK_MSG_ALARM_UPDATED, alarm);
            if (inactive)
                state.activeAlarms.Remove(alarmId, volumeId);
        }
        if (CAlarmObj* found = state.searchAlarms.results.GetAlalmObjPoint(alarmId, volumeId)) {
            found->state = newState;
            found->display_state = display;
            found->acker = acker;
            found->ack_time = ackTime;
            SendNotice(wm_BK_MSG_ALARM_UPDATED, found);
        }
    });
}

void TarselBackground::ResponseQueryVantorActiveAlarmSummary(DispatchContext& c)
{
    if (ctl::CountElements(c.parser, u"wq:query_active_alarm_summary") != 1)
        return;
    const CElementContainer* container = CElementContainer::Of(&c.unit);
    if (container == nullptr)
        return;
    ctl::ForEachElement(c.parser, u"wq:channel", [&](const CComPtr<IXMLDOMNode>& node) {
        const CString channelId = ele::Attr(node, u"id");
        CEleChannel* channel = container->FindChannelById(channelId);
        if (channel == nullptr)
            return;
        // A recorder's negative total is no count of alarms.
        channel->alarm_count = std::max(0, ele::ToInt32(ele::Attr(node, u"total")));
        SendNotice(wm_BK_MSG_CHANNEL_STATE_UPDATE, channel);
        ele::ForEachChildElement(node, [&](const CComPtr<IXMLDOMNode>& input) {
            if (!ele::NameIs(input, u"wq:di_alarm"))
                return;
            if (CEleDIO* point = container->FindPointDIById(channelId, ele::Attr(input, u"id"))) {
                point->m_alarmCount = std::max(0, ele::ToInt32(ele::Attr(input, u"total")));
                SendNotice(wm_BK_MSG_ELEMENT_UPDATE, point);
            }
        });
    });
}

void TarselBackground::UpdateVantorAlarmAcknowledageAlarm(const WCHAR* address, const WCHAR* alarmId,
                                                          const WCHAR* volumeId, const WCHAR* comment)
{
    CAuthManager& auth = CAuthManager::GetInstance();
    const CString recorder(address != nullptr ? address : u"");
    // The same right as a batch acknowledgement: an account that may not acknowledge with a
    // comment cannot do so one alarm at a time either.
    if (auth.IsFunctionAuth(recorder.GetString(), u"ALARM_ACK_COMMENT") == 0) {
        CString line;
        line.Format(u"acknowledgement of alarm %s on %s refused: no right", CString(alarmId != nullptr ? alarmId : u""),
                    recorder);
        LogLine(400, line, false);
        return;
    }
    const CString acker(auth.GetCurrentAccountId(recorder.GetString()));
    const CString body = CVantorMsgFactory::CreateUpdateVantorAlarmAcknowledgeAlarm(alarmId, volumeId, acker, comment);
    if (CVantorUnit* unit = m_units.FindByAddress(recorder))
        BkSendToVantor(unit, Update_Vantor_Alarm_AcknowledgeAlarm, body, true, false);
}

void TarselBackground::UpdateVantorAlarmAcknowledageBatchAlarm(std::vector<AckAlarmTag>* alarms, const WCHAR* comment,
                                                               std::map<CString, CString>* denied)
{
    if (alarms == nullptr)
        return;
    CAuthManager& auth = CAuthManager::GetInstance();
    for (int i = 0; i < m_units.GetCount(); ++i) {
        CVantorUnit* unit = m_units.GetAt(i);
        if (unit == nullptr)
            continue;
        if (auth.IsFunctionAuth(unit->m_address.GetString(), u"ALARM_ACK_COMMENT") == 0) {
            if (denied != nullptr)
                denied->emplace(unit->m_address, CElementBase::GetName(RecorderOf(*unit)));
            continue;
        }
        const CEleVantor* recorder = RecorderOf(*unit);
        const CString key = recorder != nullptr && !recorder->address.IsEmpty() ? recorder->address : unit->m_address;
        bool mine = false;
        for (const AckAlarmTag& tag : *alarms)
            mine = mine || tag.recorderKey.CompareNoCase(key) == 0;
        if (!mine)
            continue;
        const CString acker(auth.GetCurrentAccountId(key.GetString()));
        // The factory takes this recorder's entries out of the vector.
        std::vector<AckAlarmTag> entries = *alarms;
        const CString body = CVantorMsgFactory::CreateUpdateVantorAlarmAcknowledgeBatchAlarm(&entries, key, acker, comment);
        GUID transaction = GUID_NULL;
        if (!body.IsEmpty() && unit->SendToVantor(Update_Vantor_Alarm_AcknowledgeBatchOfAlarm, body, transaction))
            unit->PushToWaiting(Update_Vantor_Alarm_AcknowledgeBatchOfAlarm, transaction, false);
    }
}

void TarselBackground::ControlVantorAlarmUserKeyTriggerEvent(const WCHAR* key)
{
    const CString body = CVantorMsgFactory::CreateControlVantorAlarmUserKeyTriggerEvent(key);
    for (int i = 0; i < m_units.GetCount(); ++i) {
        GUID transaction = GUID_NULL;
        if (CVantorUnit* unit = m_units.GetAt(i))
            unit->SendToVantor(Control_Vantor_Alarm_UserKeyTriggerEvent, body, transaction);
    }
}

} // namespace wq
