#include "wqsp2/wqcp2_query_resp.h"
#include "xutil/string_format.h"

#include <boost/make_shared.hpp>
#include <log4cpp/Category.hh>
#include <xercesc/sax2/Attributes.hpp>

#include "wqsp2/wqsp2_xml_payload.h"
#include "xutil/logging.h"
#include "xutil/packet_type.h"
#include "xutil/xml_routine.h"

namespace wq {

using namespace wqsp2;

namespace {

constexpr uint32_t kQueryLogWarning = 0x040300A0;

/** Whole decimal seconds, 0 µs. */
TimeValue SecondsValue(const std::string& text) { return TimeValue(ToInt(text), 0); }

bool TimeAttr(const xercesc::Attributes& attrs, const char* name, TimeValue& out)
{
    std::string v;
    if (!AttrValue(attrs, name, v))
        return false;
    out = SecondsValue(v);
    return true;
}

std::string Head(const WQCP2RespMessage& m, uint32_t payloadLen)
{
    return FormatString("version[0x%02x], msg_type[%s], tid[%s], scode[%s], attrs_len[%d], payload_len[%d]",
                        m.version, MessageTypeToText(m.msg_type).get(), m.tid.c_str(),
                        StatusCodeToText(m.status_code).get(), static_cast<int>(m.attrs_len),
                        static_cast<int>(payloadLen));
}

std::string IndexText(const amf_rec_t& r, int32_t number)
{
    const auto it = r.indexes.find(number);
    return it == r.indexes.end() ? std::string() : it->second;
}

const char* const kIndexAttrs[] = {"attr1", "attr2", "attr3", "attr4", "attr5"};

void ReadIndexes(const xercesc::Attributes& attrs, amf_rec_t& r)
{
    std::string v;
    for (int32_t n = 1; n <= 5; ++n)
        if (AttrValue(attrs, kIndexAttrs[n - 1], v))
            r.indexes.emplace(n, v); // a number already present keeps its text
}

/** The fields alarms and events share; the type list replaces the record's types (an
 *  unreadable list throws and stops the parse). */
void ReadRecord(const xercesc::Attributes& attrs, amf_rec_t& r)
{
    std::string v;
    if (AttrValue(attrs, "id", v))
        r.id = ToInt(v);
    if (AttrValue(attrs, "type", v))
        r.type = ParsePacketTypeList(v);
    if (AttrValue(attrs, "state", v))
        r.state = ParseAlarmState(v);
    TimeAttr(attrs, "time", r.begin_time);
    if (AttrValue(attrs, "priority", v))
        r.priority = ToInt(v);
}

void WriteIndexes(PayloadDocument& doc, xml::DOMElement* parent, const amf_rec_t& r)
{
    auto* e = doc.add(parent, "wq:indexes");
    for (int32_t n = 1; n <= 5; ++n)
        doc.set(e, kIndexAttrs[n - 1], IndexText(r, n));
}

/** id, type, time, priority, then (alarms only) ackable, then state. */
xml::DOMElement* WriteRecord(PayloadDocument& doc, xml::DOMElement* parent, const char* qname,
                             const amf_rec_t& r, bool alarm)
{
    auto* e = doc.add(parent, qname);
    doc.set(e, "id", r.id);
    doc.set(e, "type", std::string(PacketTypeListToText(r.type).get()));
    doc.set(e, "time", r.begin_time.seconds);
    doc.set(e, "priority", r.priority);
    if (alarm)
        doc.set(e, "ackable", std::string(1, YN(r.ackable)));
    doc.set(e, "state", std::string(AlarmStateToText(r.state).get()));
    return e;
}

/** Payload length and XML of either result message, read into its queues and time. */
template <typename Handler, typename Message>
bool ReadQueryPayload(Message& m, const uint8_t* bytes, uint32_t length)
{
    std::string text;
    if (!ReadPayload(m.category, bytes, length, m.payload_len, text))
        return false;
    Handler handler(m.alarms, m.events, m.clips, m.time);
    return ParsePayload(text, "query-response", handler, /*utf8*/ true, SyntaxErrors::kPassThrough);
}

} // namespace

// ---- records -----------------------------------------------------------------------------------

class WQCP2QueryRespData::QueryRespXMLHandler : public GenericXMLHandler {
public:
    QueryRespXMLHandler(AmfRecQueue& alarms, AmfRecQueue& events, CmfRecQueue& clips, TimeValue& time)
        : GenericXMLHandler("/"), m_alarms(alarms), m_events(events), m_clips(clips), m_time(time)
    {
    }

protected:
    void onStartDocument() override
    {
        m_alarms.clear();
        m_events.clear();
        m_clips.clear();
        m_time = TimeValue();
    }
    void onEndDocument() override {}
    void onCharacters(const XMLCh* const, const XMLSize_t) override {}
    void onStartElement(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                        const xercesc::Attributes& attrs) override
    {
        const std::string& path = GetCurrentPath();
        std::string v;
        if (path == "/wq:wqsp") {
            TimeAttr(attrs, "time", m_time);
        } else if (path == "/wq:wqsp/wq:alarms/wq:alarm") {
            m_record = boost::make_shared<amf_rec_t>();
            ReadRecord(attrs, *m_record);
            m_record->ackable = AttrValue(attrs, "ackable", v) && v == "Y";
        } else if (path == "/wq:wqsp/wq:events/wq:event") {
            m_record = boost::make_shared<amf_rec_t>();
            ReadRecord(attrs, *m_record);
        } else if (path == "/wq:wqsp/wq:alarms/wq:alarm/wq:acknowledge") {
            if (!m_record)
                return;
            if (m_record->ackable) {
                TimeAttr(attrs, "time", m_record->ack_time);
                AttrValue(attrs, "acker", m_record->acker);
                AttrValue(attrs, "message", m_record->ack_message);
            } else {
                m_record->ack_time = TimeValue();
                m_record->acker.clear();
                m_record->ack_message.clear();
            }
        } else if (path == "/wq:wqsp/wq:alarms/wq:alarm/wq:indexes" ||
                   path == "/wq:wqsp/wq:events/wq:event/wq:indexes") {
            if (m_record)
                ReadIndexes(attrs, *m_record);
        } else if (path == "/wq:wqsp/wq:clips/wq:clip") {
            auto clip = boost::make_shared<cmf_rec_t>();
            if (AttrValue(attrs, "id", v))
                clip->clip_id = ToInt(v);
            if (AttrValue(attrs, "channel", v))
                clip->channel_id = ParseChannel(v);
            TimeAttr(attrs, "begin", clip->start_time);
            TimeAttr(attrs, "end", clip->end_time);
            if (AttrValue(attrs, "type", v))
                clip->type = ParseClipType(v);
            m_clips.push_back(clip);
        }
    }
    void onEndElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override
    {
        const std::string& path = GetCurrentPath();
        const bool alarm = path == "/wq:wqsp/wq:alarms/wq:alarm";
        if (!alarm && path != "/wq:wqsp/wq:events/wq:event")
            return;
        if (m_record) {
            // A record without a type could never be written again nor filtered: leave it out
            // rather than fail the whole answer.
            if (m_record->type.empty())
                WQ_LOG(PduCategory(), 400, kQueryLogWarning, "query response: %s id %d without a type skipped.",
                       alarm ? "alarm" : "event", m_record->id);
            else
                (alarm ? m_alarms : m_events).push_back(m_record);
        }
        m_record.reset();
    }

private:
    AmfRecQueue& m_alarms;
    AmfRecQueue& m_events;
    CmfRecQueue& m_clips;
    TimeValue& m_time;
    AmfRecPtr m_record;
};

WQCP2QueryRespData::WQCP2QueryRespData() : WQCP2RespMessage(kQueryRespData, kVersion), time(TimeValue::Now()) {}

WQCP2QueryRespData::WQCP2QueryRespData(int16_t status)
    : WQCP2RespMessage(kQueryRespData, status, kVersion), time(TimeValue::Now())
{
}

WQCP2QueryRespData::~WQCP2QueryRespData() = default;

bool WQCP2QueryRespData::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    return ReadQueryPayload<QueryRespXMLHandler>(*this, bytes, length);
}

PduBytes WQCP2QueryRespData::marshal()
{
    const std::string payload =
        BuildPayload("query", BuildFailures::kQuery, category, [this](PayloadDocument& doc) {
            doc.set(doc.root(), "time", time.seconds);
            auto* alarmsElement = doc.add(doc.root(), "wq:alarms");
            for (const auto& a : alarms) {
                auto* e = WriteRecord(doc, alarmsElement, "wq:alarm", *a, /*alarm*/ true);
                auto* ack = doc.add(e, "wq:acknowledge");
                doc.set(ack, "time", a->ack_time.seconds);
                doc.set(ack, "acker", a->acker);
                doc.set(ack, "message", a->ack_message);
                WriteIndexes(doc, e, *a);
            }
            auto* eventsElement = doc.add(doc.root(), "wq:events");
            for (const auto& ev : events)
                WriteIndexes(doc, WriteRecord(doc, eventsElement, "wq:event", *ev, /*alarm*/ false), *ev);
            auto* clipsElement = doc.add(doc.root(), "wq:clips");
            for (const auto& c : clips) {
                auto* e = doc.add(clipsElement, "wq:clip");
                doc.set(e, "id", c->clip_id);
                doc.set(e, "channel", std::string(ChannelIdToString(c->channel_id).get()));
                doc.set(e, "begin", c->start_time.seconds);
                doc.set(e, "end", c->end_time.seconds);
                doc.set(e, "type", std::string(ClipTypeToText(c->type).get()));
            }
        });
    payload_len = static_cast<uint32_t>(payload.size());
    return MarshalWithPayload(*this, payload);
}

std::string WQCP2QueryRespData::dump(bool quiet)
{
    std::string text = Head(*this, payload_len) + "\n";
    for (const auto& a : alarms)
        text += FormatString("alarm> id[%d], type[%s], state[%s], time[%d], priority[%d], ackable[%c], "
                             "ack_time[%d], acker[%s], ack_msg[%s], index1[%s], index2[%s], index3[%s], "
                             "index4[%s], index5[%s].\n",
                             a->id, a->type.empty() ? "" : PacketTypeListToText(a->type).get(),
                             AlarmStateToText(a->state).get(), a->begin_time.seconds, a->priority,
                             YN(a->ackable), a->ack_time.seconds, a->acker.c_str(), a->ack_message.c_str(),
                             IndexText(*a, 1).c_str(), IndexText(*a, 2).c_str(), IndexText(*a, 3).c_str(),
                             IndexText(*a, 4).c_str(), IndexText(*a, 5).c_str());
    for (const auto& e : events)
        text += FormatString("event> id[%d], type[%s], state[%s], time[%d], priority[%d], index1[%s], "
                             "index2[%s], index3[%s], index4[%s], index5[%s].\n",
                             e->id, e->type.empty() ? "" : PacketTypeListToText(e->type).get(),
                             AlarmStateToText(e->state).get(), e->begin_time.seconds, e->priority,
                             IndexText(*e, 1).c_str(), IndexText(*e, 2).c_str(), IndexText(*e, 3).c_str(),
                             IndexText(*e, 4).c_str(), IndexText(*e, 5).c_str());
    for (const auto& c : clips)
        text += FormatString("clip> clip_id[%d], channel[%s], begin[%d], end[%d], type[%c]\n", c->clip_id,
                             wqsp2::ChannelText(c->channel_id).c_str(), c->start_time.seconds, c->end_time.seconds,
                             c->type);
    return EmitDump(text, quiet);
}

std::shared_ptr<AVAFQueryDataPacket> WQCP2QueryRespData::to_packet() const
{
    return std::make_shared<AVAFQueryDataPacket>(status_code, tid, alarms, events, clips, time);
}

// ---- statistics --------------------------------------------------------------------------------

class WQCP2QueryQuantizedRespData::QueryRespXMLHandler : public GenericXMLHandler {
public:
    QueryRespXMLHandler(AmfQuantizedRecQueue& alarms, AmfQuantizedRecQueue& events,
                        CmfQuantizedRecQueue& clips, TimeValue& time)
        : GenericXMLHandler("/"), m_alarms(alarms), m_events(events), m_clips(clips), m_time(time)
    {
    }

protected:
    void onStartDocument() override
    {
        m_record.reset();
        m_alarms.clear();
        m_events.clear();
        m_clips.clear();
        m_time = TimeValue();
    }
    void onEndDocument() override {}
    void onCharacters(const XMLCh* const, const XMLSize_t) override {}
    void onStartElement(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                        const xercesc::Attributes& attrs) override
    {
        const std::string& path = GetCurrentPath();
        std::string v;
        if (path == "/wq:wqsp") {
            TimeAttr(attrs, "time", m_time);
        } else if (path == "/wq:wqsp/wq:alarms_statistic/wq:statistic" ||
                   path == "/wq:wqsp/wq:events_statistic/wq:statistic") {
            auto s = boost::make_shared<amf_quantized_rec_t>();
            if (AttrValue(attrs, "channel", v))
                s->channel = ParseChannel(v);
            TimeAttr(attrs, "begin", s->begin);
            TimeAttr(attrs, "end", s->end);
            if (AttrValue(attrs, "total", v))
                s->total = ToInt(v);
            (path == "/wq:wqsp/wq:alarms_statistic/wq:statistic" ? m_alarms : m_events).push_back(s);
        } else if (path == "/wq:wqsp/wq:clips_statistic/wq:statistic") {
            m_record = boost::make_shared<cmf_quantized_rec_t>();
            if (AttrValue(attrs, "channels", v))
                m_record->channels = ParseChannelList(v);
            TimeAttr(attrs, "begin", m_record->begin);
            TimeAttr(attrs, "end", m_record->end);
        } else if (path == "/wq:wqsp/wq:clips_statistic/wq:statistic/wq:type") {
            if (!m_record)
                return;
            const char type = AttrValue(attrs, "type", v) ? ParseClipType(v) : '?';
            const int32_t total = AttrValue(attrs, "total", v) ? ToInt(v) : 0;
            if (type != '?')
                m_record->totals.emplace(type, total);
        }
    }
    void onEndElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override
    {
        if (m_record && GetCurrentPath() == "/wq:wqsp/wq:clips_statistic/wq:statistic") {
            m_clips.push_back(m_record);
            m_record.reset();
        }
    }

private:
    AmfQuantizedRecQueue& m_alarms;
    AmfQuantizedRecQueue& m_events;
    CmfQuantizedRecQueue& m_clips;
    TimeValue& m_time;
    CmfQuantizedRecPtr m_record;
};

WQCP2QueryQuantizedRespData::WQCP2QueryQuantizedRespData()
    : WQCP2RespMessage(kQueryQuantizedRespData, kVersion), time(TimeValue::Now())
{
}

WQCP2QueryQuantizedRespData::WQCP2QueryQuantizedRespData(int16_t status)
    : WQCP2RespMessage(kQueryQuantizedRespData, status, kVersion), time(TimeValue::Now())
{
}

WQCP2QueryQuantizedRespData::~WQCP2QueryQuantizedRespData() = default;

bool WQCP2QueryQuantizedRespData::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    return ReadQueryPayload<QueryRespXMLHandler>(*this, bytes, length);
}

PduBytes WQCP2QueryQuantizedRespData::marshal()
{
    const std::string payload =
        BuildPayload("query-quantized", BuildFailures::kQuery, category, [this](PayloadDocument& doc) {
            doc.set(doc.root(), "time", time.seconds);
            auto writeCounts = [&doc](const char* container, const AmfQuantizedRecQueue& list) {
                if (list.empty())
                    return;
                auto* c = doc.add(doc.root(), container);
                for (const auto& s : list) {
                    auto* e = doc.add(c, "wq:statistic");
                    doc.set(e, "channel", std::string(ChannelIdToString(s->channel).get()));
                    doc.set(e, "begin", s->begin.seconds);
                    doc.set(e, "end", s->end.seconds);
                    doc.set(e, "total", s->total);
                }
            };
            writeCounts("wq:alarms_statistic", alarms);
            writeCounts("wq:events_statistic", events);
            if (clips.empty())
                return;
            auto* c = doc.add(doc.root(), "wq:clips_statistic");
            for (const auto& s : clips) {
                auto* e = doc.add(c, "wq:statistic");
                doc.set(e, "channels", ChannelListToText(s->channels));
                doc.set(e, "begin", s->begin.seconds);
                doc.set(e, "end", s->end.seconds);
                for (const auto& [type, total] : s->totals) {
                    auto* t = doc.add(e, "wq:type");
                    doc.set(t, "type", std::string(ClipTypeToText(type).get()));
                    doc.set(t, "total", total);
                }
            }
        });
    payload_len = static_cast<uint32_t>(payload.size());
    return MarshalWithPayload(*this, payload);
}

std::string WQCP2QueryQuantizedRespData::dump(bool quiet)
{
    return EmitDump(Head(*this, payload_len) +
                        FormatString(", alarms[%d], events[%d], clips[%d]", static_cast<int>(alarms.size()),
                                     static_cast<int>(events.size()), static_cast<int>(clips.size())),
                    quiet);
}

std::shared_ptr<AVAFQueryQuantizedDataPacket> WQCP2QueryQuantizedRespData::to_packet() const
{
    return std::make_shared<AVAFQueryQuantizedDataPacket>(status_code, tid, alarms, events, clips, time);
}

} // namespace wq
