/*
 * Builds the XML text of a dragged channel or map: each public function writes one element with
 * its attributes, and Body wraps it in the message root that declares the wq prefix.
 */
#include "Pelion/shell/trees/TreeDragText.h"

#include "TarselCommon/mailslot/XmlText.h"
#include "xutil/wq_namespace.h"
#include "xutil/wq_unicode.h"

namespace pelion::shell {

namespace {

// Inserts `element` as it stands, so callers must escape the values inside it first.
std::u16string Body(const std::u16string& element)
{
    return u"<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='" +
           wq::Utf8ToUtf16(wq::kMessageNamespaceUri) + u"'>" + element + u"</wq:msgbody>";
}

std::u16string Escaped(const std::u16string& text) { return wq::EscapeXml(text); }

} // namespace

std::u16string ChannelDragText(const std::u16string& address, int32_t streamPort, const std::u16string& channelId)
{
    return Body(u"<wq:channel vantor_ip='" + Escaped(address) + u"' vantor_stream_port='" +
                wq::Utf8ToUtf16(std::to_string(streamPort)) + u"' channel_id='" + Escaped(channelId) + u"'/>");
}

std::u16string MapDragText(const std::u16string& url) { return Body(u"<wq:map url='" + Escaped(url) + u"'/>"); }

} // namespace pelion::shell
