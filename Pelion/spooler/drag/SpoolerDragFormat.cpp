/*
 * Writes dragged alarms and search hits as XML text and reads such text back into separate lists.
 * The element functions build single items, the payload functions wrap them in a message body, and
 * Parse reverses both steps. Writer and reader must agree on the element names, attribute names
 * and time layout.
 */
#include "Pelion/spooler/drag/SpoolerDragFormat.h"

#include "Pelion/viewer/dnd/DragDropPayload.h"
#include "TarselCommon/mailslot/XmlText.h"
#include "TarselCommon/xml/CXMLParser.h"
#include "xutil/wq_namespace.h"
#include "xutil/wq_unicode.h"

#include <cstdio>

namespace wq::spooler_drag {

namespace {

std::u16string Attr(const CComPtr<IXMLDOMNode>& node, const char16_t* name)
{
    return CXMLParser::GetAttrValue(node, name);
}

// Reads up to count digits and stops at the first other character or the end of the text, keeping
// what it has: "4x" gives 4, and an empty field gives 0.
int32_t Digits(const std::u16string& text, size_t at, size_t count)
{
    int32_t value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < u'0' || text[i] > u'9')
            return value;
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

} // namespace

std::u16string AlarmClipElement(const AlarmClip& clip)
{
    return u"<wq:alarm_clip vantor_ip='" + EscapeXml(clip.address) + u"' alarm_id='" + EscapeXml(clip.alarmId) +
           u"' volume_id='" + EscapeXml(clip.volumeId) + u"'/>";
}

std::u16string VideoSearchClipElement(const VideoSearchClip& clip)
{
    char time[64];
    // Zero padding keeps each field at the fixed offset where ReadTimeText looks for it.
    std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d", clip.trigger.year, clip.trigger.month,
                  clip.trigger.day, clip.trigger.hour, clip.trigger.minute, clip.trigger.second);
    return u"<wq:video_search_clip vantor_ip='" + EscapeXml(clip.address) + u"' channel_id='" +
           EscapeXml(clip.channelId) + u"' trigger_time='" + Utf8ToUtf16(time) + u"'/>";
}

std::u16string Payload(const std::vector<std::u16string>& elements)
{
    std::u16string text = u"<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='" +
                          Utf8ToUtf16(kMessageNamespaceUri) + u"'>";
    for (const std::u16string& element : elements)
        text += element;
    return text + u"</wq:msgbody>";
}

std::u16string ThumbnailPayload(const std::u16string& element)
{
    return Payload({u"\r\n\t" + element + u"\r\n"});
}

TimeFields ReadTimeText(const std::u16string& text)
{
    // Separators and ranges are not checked. "2024-03-31 02:30:00" gives 2024, 3, 31, 2, 30, 0,
    // while an empty text gives all zeros.
    TimeFields fields;
    fields.year = Digits(text, 0, 4);
    fields.month = Digits(text, 5, 2);
    fields.day = Digits(text, 8, 2);
    fields.hour = Digits(text, 11, 2);
    fields.minute = Digits(text, 14, 2);
    fields.second = Digits(text, 17, 2);
    return fields;
}

Items Parse(const std::u16string& text)
{
    Items items;
    // The length limit applies before the XML parser sees the text.
    if (text.empty() || text.size() > viewer_dnd::kMaxPayloadChars)
        return items;
    CXMLParser parser;
    if (!parser.LoadXML(text.c_str()))
        return items;
    const CComPtr<IXMLDOMElement> root = parser.GetRoot();
    if (!root)
        return items;
    const CComPtr<IXMLDOMNodeList> children = root->ChildNodes();
    // Nodes with other names, such as the line-break text around a thumbnail's element, are passed
    // over.
    for (int32_t i = 0; children && i < children->Length(); ++i) {
        const CComPtr<IXMLDOMNode> node = children->Item(i);
        const std::u16string name = node->NodeName();
        if (name == u"wq:alarm_clip")
            items.alarms.push_back({Attr(node, u"vantor_ip"), Attr(node, u"alarm_id"), Attr(node, u"volume_id")});
        else if (name == u"wq:video_search_clip")
            items.searches.push_back(
                {Attr(node, u"vantor_ip"), Attr(node, u"channel_id"), ReadTimeText(Attr(node, u"trigger_time"))});
    }
    return items;
}

} // namespace wq::spooler_drag
