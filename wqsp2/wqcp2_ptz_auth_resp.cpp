#include "wqsp2/wqcp2_ptz_auth_resp.h"
#include "xutil/string_format.h"

#include <boost/make_shared.hpp>
#include <xercesc/sax2/Attributes.hpp>

#include "wqsp2/wqsp2_xml_payload.h"
#include "xutil/packet_type.h"
#include "xutil/xml_routine.h"

namespace wq {

using namespace wqsp2;

namespace {
std::string PayloadDumpHead(const WQCP2RespMessage& m, uint32_t payloadLen)
{
    return FormatString("version[0x%x], msg_type[%s], tid[%s], attrs_len[%d], payload_len[%d]\n", m.version,
                        MessageTypeToText(m.msg_type).get(), m.tid.c_str(), static_cast<int>(m.attrs_len),
                        static_cast<int>(payloadLen));
}
} // namespace

// ---- PTZ presets -------------------------------------------------------------------------------

class WQCP2QueryPTZPresetRespMessage::QueryPTZPresetRespXMLHandler : public GenericXMLHandler {
public:
    explicit QueryPTZPresetRespXMLHandler(std::map<Channel::retval, PointList>& presets)
        : GenericXMLHandler("/"), m_presets(presets)
    {
        m_presets.clear();
    }

protected:
    void onStartDocument() override {}
    void onEndDocument() override {}
    void onCharacters(const XMLCh* const, const XMLSize_t) override {}
    void onStartElement(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                        const xercesc::Attributes& attrs) override
    {
        const std::string& path = GetCurrentPath();
        std::string v;
        if (path == "/wq:wqsp/wq:points") {
            if (AttrValue(attrs, "channel", v))
                m_channel = ParseChannel(v);
        } else if (path == "/wq:wqsp/wq:points/wq:point") {
            auto point = boost::make_shared<ptz_preset_point_t>();
            if (AttrValue(attrs, "id", v))
                point->id = ToInt(v);
            AttrValue(attrs, "name", point->name);
            if (static_cast<uint32_t>(point->id) < 100 && !point->name.empty())
                m_points.push_back(point);
        }
    }
    void onEndElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override
    {
        if (GetCurrentPath() != "/wq:wqsp/wq:points")
            return;
        // Points read under a channel that is missing or out of bounds are dropped with it.
        if (ChannelInBounds(m_channel))
            m_presets.emplace(m_channel, m_points);
        m_channel = kNullChannel;
        m_points.clear();
    }

private:
    std::map<Channel::retval, PointList>& m_presets;
    Channel::retval m_channel{};
    PointList m_points;
};

WQCP2QueryPTZPresetRespMessage::WQCP2QueryPTZPresetRespMessage()
    : WQCP2RespMessage(kQueryPtzPresetResp, kVersion)
{
}
WQCP2QueryPTZPresetRespMessage::~WQCP2QueryPTZPresetRespMessage() = default;

bool WQCP2QueryPTZPresetRespMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    std::string text;
    if (!ReadPayload(category, bytes, length, payload_len, text))
        return false;
    QueryPTZPresetRespXMLHandler handler(presets);
    return ParsePayload(text, "query-ptz-preset-response", handler, /*utf8*/ true,
                        SyntaxErrors::kPassThrough) &&
           is_valid();
}

PduBytes WQCP2QueryPTZPresetRespMessage::marshal()
{
    const std::string payload =
        BuildPayload("query-ptz-preset", BuildFailures::kCompose, category, [this](PayloadDocument& doc) {
            for (const auto& [channel, points] : presets) {
                auto* e = doc.add(doc.root(), "wq:points");
                doc.set(e, "channel", ChannelText(channel));
                for (const auto& p : points) {
                    auto* pe = doc.add(e, "wq:point");
                    doc.set(pe, "id", p->id);
                    doc.set(pe, "name", p->name);
                }
            }
        });
    payload_len = static_cast<uint32_t>(payload.size());
    return MarshalWithPayload(*this, payload);
}

uint32_t WQCP2QueryPTZPresetRespMessage::get_points(const Channel::retval& channel, PointList& points) const
{
    if (channel.number < 1 || channel.number > 100000)
        WQ_THROW(InvalidArgumentException);
    const auto it = presets.find(channel);
    if (it == presets.end()) {
        points.clear();
        return 0;
    }
    points = it->second;
    return static_cast<uint32_t>(points.size());
}

std::string WQCP2QueryPTZPresetRespMessage::dump(bool quiet)
{
    std::string text = PayloadDumpHead(*this, payload_len);
    for (const auto& [channel, points] : presets) {
        text += FormatString("channel[%s]\n", ChannelText(channel).c_str());
        for (const auto& p : points)
            text += FormatString("  id[%d], name[%s]\n", p->id, p->name.c_str());
    }
    return EmitDump(text, quiet);
}

// ---- authorizations ----------------------------------------------------------------------------

class WQCP2QueryAuthRespMessage::QueryAuthRespXMLHandler : public GenericXMLHandler {
public:
    QueryAuthRespXMLHandler(AuthorizationList& list, int32_t& uid, int32_t& gid)
        : GenericXMLHandler("/"), m_list(list), m_uid(uid), m_gid(gid)
    {
        m_list.clear();
    }

protected:
    void onStartDocument() override {}
    void onEndDocument() override {}
    void onCharacters(const XMLCh* const, const XMLSize_t) override {}
    void onEndElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {}
    void onStartElement(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                        const xercesc::Attributes& attrs) override
    {
        const std::string& path = GetCurrentPath();
        std::string v;
        if (path == "/wq:wqsp/wq:authorization") {
            if (AttrValue(attrs, "uid", v))
                m_uid = ToInt(v);
            if (AttrValue(attrs, "gid", v))
                m_gid = ToInt(v);
        } else if (path == "/wq:wqsp/wq:authorization/wq:acl") {
            auto a = boost::make_shared<authorization_t>();
            if (AttrValue(attrs, "channel", v))
                a->channel = ParseChannel(v);
            auto flag = [&](const char* name) { return AttrValue(attrs, name, v) && v == "T"; };
            a->playlive = flag("playlive");
            a->control_ptz = flag("control_ptz");
            a->manual_rec = flag("manual_rec");
            a->export_ = flag("export");
            a->playback = flag("playback");
            if (ChannelInBounds(a->channel))
                m_list.push_back(a);
        }
    }

private:
    AuthorizationList& m_list;
    int32_t& m_uid;
    int32_t& m_gid;
};

WQCP2QueryAuthRespMessage::WQCP2QueryAuthRespMessage() : WQCP2RespMessage(kQueryAuthResp, kVersion) {}
WQCP2QueryAuthRespMessage::~WQCP2QueryAuthRespMessage() = default;

bool WQCP2QueryAuthRespMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    std::string text;
    if (!ReadPayload(category, bytes, length, payload_len, text))
        return false;
    QueryAuthRespXMLHandler handler(authorizations, uid, gid);
    return ParsePayload(text, "query-auth-response", handler, /*utf8*/ true, SyntaxErrors::kPassThrough) &&
           is_valid();
}

PduBytes WQCP2QueryAuthRespMessage::marshal()
{
    const std::string payload = BuildPayload(
        "query-authorization", BuildFailures::kCompose, category, [this](PayloadDocument& doc) {
            auto* e = doc.add(doc.root(), "wq:authorization");
            doc.set(e, "uid", uid);
            doc.set(e, "gid", gid);
            for (const auto& a : authorizations) {
                auto* acl = doc.add(e, "wq:acl");
                doc.set(acl, "channel", ChannelText(a->channel));
                doc.set(acl, "playlive", std::string(1, TF(a->playlive)));
                doc.set(acl, "control_ptz", std::string(1, TF(a->control_ptz)));
                doc.set(acl, "manual_rec", std::string(1, TF(a->manual_rec)));
                doc.set(acl, "export", std::string(1, TF(a->export_)));
                doc.set(acl, "playback", std::string(1, TF(a->playback)));
            }
        });
    payload_len = static_cast<uint32_t>(payload.size());
    return MarshalWithPayload(*this, payload);
}

std::string WQCP2QueryAuthRespMessage::dump(bool quiet)
{
    std::string text = PayloadDumpHead(*this, payload_len);
    for (const auto& a : authorizations)
        text += FormatString("  channel[%s], authorization[%c, %c, %c]\n", ChannelText(a->channel).c_str(),
                             TF(a->playlive), TF(a->control_ptz), TF(a->manual_rec));
    return EmitDump(text, quiet);
}

} // namespace wq
