// Alarm and event search and the details of one alarm: the requests, the replies parsed into the
// unit's result containers and alarm records, and the messages that tell the alarm and event
// views. The same alarm-search reply serves the start-up list of active alarms.

#include "TarselKernel/controller/ControllerDispatch.h"

#include <algorithm>

#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/controller/ControllerAlarms.h"
#include "TarselKernel/controller/ControllerUnitState.h"
#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEventLogObj.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "xutil/packet_type.h"

namespace wq {

CSearchEventLogObjContainer& TarselBackground::GetSearchEvents(CVantorUnit& unit)
{
    return StateOf(unit).searchEvents;
}

void TarselBackground::QueryVantorAlarmSearchAlarms(CVantorUnit* unit, const WCHAR* state, const WCHAR* lowest,
                                                    const WCHAR* highest, const WCHAR* ackBegin, const WCHAR* ackEnd,
                                                    const WCHAR* alarmBegin, const WCHAR* alarmEnd,
                                                    const WCHAR* userAlarmName, const WCHAR* sourceType,
                                                    const WCHAR* keyword, GUID& transaction)
{
    const CString body = CVantorMsgFactory::CreateQueryVantorAlarmSearchAlarms(
        state, lowest, highest, ackBegin, ackEnd, alarmBegin, alarmEnd, userAlarmName, sourceType, keyword);
    if (unit != nullptr)
        unit->SendToVantor(Query_Vantor_Alarm_SearchAlarms, body, transaction);
}

void TarselBackground::QueryVantorAlarmSearchEvents(CVantorUnit* unit, const WCHAR* sourceType, int limit,
                                                    const WCHAR* begin, const WCHAR* end, const WCHAR* uid,
                                                    const WCHAR* channelId, GUID& transaction)
{
    const CString body = CVantorMsgFactory::CreateQueryVantorAlarmSearchEvents(sourceType, limit, begin, end, uid, channelId);
    if (unit != nullptr)
        unit->SendToVantor(Query_Vantor_Alarm_SearchEvents, body, transaction);
}

void TarselBackground::ClearSearchAlarmList()
{
    SendRegWndMessage(wm_BK_MSG_ALARM_CLEAR_SEARCH_LIST, 0, 0);
}

void TarselBackground::ClearSearchEventList()
{
    SendRegWndMessage(wm_BK_MSG_EVENT_CLEAR_LIST, 0, 0);
    for (int i = 0; i < m_units.GetCount(); ++i)
        if (CVantorUnit* unit = m_units.GetAt(i))
            StateOf(*unit).searchEvents.results.Reset();
}

CAlarmObj* TarselBackground::QueryAlarmsViewAlarmInfo(const WCHAR* address, const WCHAR* alarmId, const WCHAR* volumeId,
                                                      bool refresh)
{
    const CString body = CVantorMsgFactory::CreateQueryViewAlarmInfo(alarmId, volumeId);
    CVantorUnit* unit = m_units.FindByAddress(address);
    if (unit == nullptr)
        return nullptr;
    ControllerUnitState& state = StateOf(*unit);
    CAlarmObj* alarm = state.activeAlarms.GetAlalmObjPoint(alarmId, volumeId);
    if (alarm == nullptr)
        alarm = state.searchAlarms.results.GetAlalmObjPoint(alarmId, volumeId);
    if (alarm != nullptr && alarm->detail_loaded != 0 && !refresh)
        SendNotice(wm_BK_MSG_QUERY_VIEW_ALARM_INFO, alarm);
    else
        BkSendToVantor(unit, Query_Vantor_Alarm_ViewAlarmInfo, body, refresh, false);
    return alarm;
}

void TarselBackground::ResponseQueryVantorAlarmSearchAlarmsRow(DispatchContext& c)
{
    const auto startup = std::find(m_startupAlarmSearches.begin(), m_startupAlarmSearches.end(), c.transaction);
    const bool activeList = startup != m_startupAlarmSearches.end();
    if (activeList)
        m_startupAlarmSearches.erase(startup);
    ResponseQueryVantorAlarmSearchAlarms(c.unit, c.parser, activeList, c.transaction);
}

void TarselBackground::ResponseQueryVantorAlarmSearchAlarms(CVantorUnit& unit, CXMLParser& reply, bool activeList,
                                                            GUID transaction)
{
    ControllerUnitState& state = StateOf(unit);
    // The start-up list of active alarms fills a container of its own: the operator's search
    // results stay as they were.
    CSearchAlarmObjContainer activeResults;
    CSearchAlarmObjContainer& results = activeList ? activeResults : state.searchAlarms;
    if (activeList) {
        ResetChannelAlarmCnt(unit);
        state.activeAlarms.Reset();
    }
    results.Reset();
    if (ctl::CountElements(reply, u"wq:search_alarm") != 1)
        return;
    CComPtr<IXMLDOMNode> search = ctl::FirstElement(reply, u"wq:search_alarm");
    const CString recorderName = CElementBase::GetName(RecorderOf(unit));
    results.offset = ele::ToInt32(ele::Attr(search, u"offset"));
    results.total = ele::ToInt32(ele::Attr(search, u"total"));
    results.max_records = ele::ToInt32(ele::Attr(search, u"max_records"));
    results.recorder_name = recorderName;
    results.request = transaction;

    int32_t counted = 0;
    ctl::ForEachElement(reply, u"wq:alarm_record", [&](const CComPtr<IXMLDOMNode>& record) {
        if (ele::Attr(record, u"reporter").CompareNoCase(u"USER_ALARM_RECORD") != 0)
            return;
        ++counted;
        CAlarmObj alarm = ctl::ReadAlarmRecord(record, unit, recorderName);
        ele::ForEachChildElement(record, [&](const CComPtr<IXMLDOMNode>& child) {
            if (ele::NameIs(child, u"wq:channel")) {
                const CString id = ele::Attr(child, u"id");
                if (!id.IsEmpty())
                    alarm.channels.push_back(id);
            } else if (ele::NameIs(child, u"wq:digital_input")) {
                alarm.channels.push_back(ele::Attr(child, u"channel_id"));
            }
        });
        if (activeList)
            ListActiveAlarm(unit, alarm);
        results.results.Push(std::move(alarm));
    });
    if (activeList) {
        unit.m_activeAlarmCount = counted;
        SendNotice(wm_BK_MSG_ALARM_QUERY_ACTIVE_ALARMS, &results);
    } else {
        SendNotice(wm_BK_MSG_ALARM_QUERY_ALARMS, &results);
    }
}

void TarselBackground::ResponseQueryVantorAlarmSearchEvents(DispatchContext& c)
{
    // The operator's alarm-search results are not this reply's: they stay.
    CSearchEventLogObjContainer& events = StateOf(c.unit).searchEvents;
    if (ctl::CountElements(c.parser, u"wq:search_event") != 1)
        return;
    // The container holds the answer of one request: a late answer to an earlier search must
    // not mix its events into the current one's.
    if (!(events.request == c.transaction))
        events.Reset();
    CComPtr<IXMLDOMNode> search = ctl::FirstElement(c.parser, u"wq:search_event");
    const CEleVantor* recorder = RecorderOf(c.unit);
    const CString recorderName = CElementBase::GetName(recorder);
    const CString address = recorder != nullptr && !recorder->address.IsEmpty() ? recorder->address : c.unit.m_address;
    events.request = c.transaction;
    events.offset = ele::ToInt32(ele::Attr(search, u"offset"));
    events.total = ele::ToInt32(ele::Attr(search, u"total"));
    events.recorder_name = recorderName;
    bool dropped = false;
    ctl::ForEachElement(c.parser, u"wq:event_record", [&](const CComPtr<IXMLDOMNode>& record) {
        if (events.results.GetCount() >= kMaxSearchEvents) {
            dropped = true;
            return;
        }
        CEventLogObj event;
        event.recorder_address = address;
        event.alarm_id = ele::Attr(record, u"alarm_id");
        event.volume_id = ele::Attr(record, u"volume_id");
        event.insertType(ele::Attr(record, u"type"));
        event.begin_time = ele::Attr(record, u"begin_time");
        event.recorder_name = recorderName;
        ele::ForEachChildElement(record, [&](const CComPtr<IXMLDOMNode>& param) {
            const CString key = ele::Attr(param, u"key");
            if (ele::NameIs(param, u"wq:param") && !key.IsEmpty())
                event.insertAttributes(CString(key).MakeLower(), ele::Attr(param, u"value"));
        });
        event.createDetailSttring();
        events.results.Push(event);
    });
    if (dropped)
        LogLine(400, u"event search results are full: further events were dropped", false);
    SendNotice(wm_BK_MSG_ALARM_QUERY_EVENTS, &events);
}

void TarselBackground::ResponseQueryAlarmsViewAlarmInfo(DispatchContext& c)
{
    CComPtr<IXMLDOMNode> record = ctl::FirstElement(c.parser, u"wq:alarm_record");
    if (record == nullptr)
        return;
    CAlarmObj detail = ctl::ReadAlarmRecord(record, c.unit, CElementBase::GetName(RecorderOf(c.unit)));
    bool hasChildren = false;
    ele::ForEachChildElement(record, [&](const CComPtr<IXMLDOMNode>& child) {
        hasChildren = true;
        if (ele::NameIs(child, u"wq:comment")) {
            detail.comment = CString(child->Text());
        } else if (ele::NameIs(child, u"wq:description")) {
            detail.description = ele::TextWithCrLf(child);
        } else if (ele::NameIs(child, u"wq:instruction")) {
            detail.instruction = ele::TextWithCrLf(child);
        } else if (ele::NameIs(child, u"wq:attribute")) {
            detail.attributes.SetAt(ele::Attr(child, u"key"), ele::Attr(child, u"value"));
        } else if (ele::NameIs(child, u"wq:clip")) {
            detail.clips.push_back(CAlarmObjClipInfo{ele::Attr(child, u"channel"), ele::Attr(child, u"clip_id"),
                                                     ele::Attr(child, u"begin_time"), ele::Attr(child, u"end_time"),
                                                     ele::Attr(child, u"clip_type")});
        } else if (ele::NameIs(child, u"wq:live")) {
            detail.live_channels.push_back(ele::Attr(child, u"channel"));
        }
    });
    if (!hasChildren)
        return;
    CString volume;
    detail.attributes.Lookup(u"index.2", volume);
    const CString storage = ctl::StorageMessage(detail.type, volume);
    if (!storage.IsEmpty())
        detail.description = storage;

    ControllerUnitState& state = StateOf(c.unit);
    for (CAlarmObjContainer* list : {&state.activeAlarms, &state.searchAlarms.results}) {
        if (CAlarmObj* alarm = list->GetAlalmObjPoint(detail.alarm_id, detail.volume_id)) {
            alarm->detail_loaded = 1;
            alarm->UpdateValues(detail);
            list->Recount(detail.alarm_id, detail.volume_id); // its clips and texts count now
            SendNotice(wm_BK_MSG_QUERY_VIEW_ALARM_INFO, alarm);
        }
    }
}

} // namespace wq
