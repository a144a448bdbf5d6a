// The channel base's reading of channel and channel-detail texts and its digital-I/O points.

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/channels/SectionXml.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/msxml/XmlDom.h"

namespace wq {

namespace {

CComPtr<IXMLDOMNode> First(const CComPtr<IXMLDOMNodeList>& list)
{
    return list && list->Length() > 0 ? list->Item(0) : nullptr;
}

} // namespace

void CEleChannel::UpdatePartialXML(const WCHAR* xml)
{
    CXMLParser doc;
    doc.LoadXML(xml != nullptr ? xml : u"");
    ReadDetail(doc);
}

void CEleChannel::ReadDetail(CXMLParser& doc)
{
    ParseCommonInfo(doc);
}

void CEleChannel::ExtractChannelBasicInfo(const CComPtr<IXMLDOMNodeList>& list)
{
    const CComPtr<IXMLDOMNode> node = First(list);
    if (!node)
        return;
    CString id = ele::Attr(node, u"channel_id");
    if (id.IsEmpty())
        id = ele::Attr(node, u"id");
    UpdateStringWhithEmptyCheck(channel_id, id);
    UpdateStringWhithEmptyCheck(uc_id, ele::Attr(node, u"uc_id"));
    const CString name = ele::Attr(node, u"channel_name");
    if (!name.IsEmpty())
        SetName(name);
    UpdateStringWhithEmptyCheck(vmodel, ele::Attr(node, u"vmodel"));
}

void CEleChannel::ParseCommonInfo(CXMLParser& doc)
{
    ExtractChannelBasicInfo(doc.GetXMLNodes(u"wq:channel"));
    const CComPtr<IXMLDOMNodeList> details = doc.GetXMLNodes(u"wq:channel_detail");
    if (details && details->Length() > 0) {
        ExtractChannelBasicInfo(details);
        if (const CComPtr<IXMLDOMNode> commonNode = First(doc.GetXMLNodes(u"wq:common")))
            chan::FillMap(common, commonNode);
        has_detail = true;
    }
    if (const CComPtr<IXMLDOMNode> dio = First(doc.GetXMLNodes(u"wq:dio")))
        UpdateDIO(dio);
}

void CEleChannel::UpdateDIO(const CComPtr<IXMLDOMNode>& dio)
{
    ele::ForEachChildElement(dio, [&](const CComPtr<IXMLDOMNode>& child) {
        CEleDIO::DIO_TYPE type;
        if (ele::NameIs(child, u"wq:sensor_in"))
            type = CEleDIO::DIO_INPUT;
        else if (ele::NameIs(child, u"wq:alarm_out"))
            type = CEleDIO::DIO_OUTPUT;
        else
            return;
        CMapStringToString attributes;
        chan::FillMap(attributes, child);
        CString number, name;
        attributes.Lookup(u"point", number);
        attributes.Lookup(u"name", name);
        // A point read again updates the element the channel holds: a new element, with an
        // identifier of its own, is made only for a point not held yet.
        for (const auto& existing : dio_points) {
            if (existing->GetDIOType() == type && existing->m_point.CompareNoCase(number) == 0) {
                existing->m_attributes = std::move(attributes);
                existing->SetName(name);
                return;
            }
        }
        auto point = std::make_shared<CEleDIO>(type, GetVantorUnit(), channel_id);
        point->m_attributes = std::move(attributes);
        point->m_point = number;
        point->SetName(name);
        AddDIO(std::move(point));
    });
    if (m_offersDeferred)
        return;
    CEleAlarmRule::ResetAlarmRuleChannelEvents(this);
    CEleAlarmRule::ResetAlarmRuleChannelActions(this);
}

void CEleChannel::AddDIO(std::shared_ptr<CEleDIO> point)
{
    for (const auto& existing : dio_points) {
        if (existing->GetDIOType() == point->GetDIOType() && existing->m_point.CompareNoCase(point->m_point) == 0) {
            existing->m_attributes = point->m_attributes;
            existing->SetName(point->GetName());
            return;
        }
    }
    dio_points.push_back(std::move(point));
}

CString CEleChannel::DetailHead() const
{
    return ele::Fill(u"<wq:channel_detail vmodel='%s' channel_id='%s' channel_name='%s' uc_id='%s'>",
                     {ele::EscapeText(vmodel), ele::EscapeText(channel_id), ele::EscapeText(GetName()),
                      ele::EscapeText(uc_id)});
}

CString CEleChannel::GetDIOXML() const
{
    CString text;
    for (const auto& point : dio_points) {
        const auto value = [&](const WCHAR* key) { return ele::EscapeText(point->GetSetting(key)); };
        text += ele::Fill(u"<%s point='%s' name='%s' enabled='%s' mode='%s'  initial='%s' pulse='%s' />",
                          {CString(point->GetDIOType() == CEleDIO::DIO_OUTPUT ? u"wq:alarm_out" : u"wq:sensor_in"),
                           ele::EscapeText(point->m_point), value(u"name"), value(u"enabled"), value(u"mode"),
                           value(u"initial"), value(u"pulse")});
    }
    return text;
}

} // namespace wq
