/*
 * Writes drags as small XML documents and reads dropped ones back into typed items. Each builder
 * fills one element and hands it to Document, which adds the declaration and the wq root;
 * ParseDropXml walks the children of that root. Both directions rely on the same attribute names
 * and flag letters, so a change in a builder needs the matching change in the parser. The path
 * helpers at the end stand apart from the XML.
 */
#include "Pelion/viewer/dnd/DragDropPayload.h"

#include "Pelion/viewer/model/ViewerInfo.h"
#include "TarselCommon/mailslot/XmlText.h"
#include "TarselCommon/xml/CXMLParser.h"
#include "xutil/wq_namespace.h"
#include "xutil/wq_unicode.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace viewer_dnd {
namespace {

constexpr char16_t kSwapRun[] = u"\t\t\t\t    ";
constexpr char16_t kRegionRun[] = u"\t\t\t\t\t   ";

// Keeps at most 255 bytes and cuts the rest, so text of open length, such as an address or url, is
// joined on outside it.
std::u16string Format(const char* format, auto... values)
{
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return wq::Utf8ToUtf16(text);
}

// Needed for text placed inside an attribute, where a raw ampersand or less-than sign would stop
// the whole document from loading.
std::u16string Escaped(const std::u16string& text)
{
    return wq::EscapeXml(text);
}

std::u16string ChannelText(wq::ChannelId channel)
{
    return Format("%d:%d", int(channel.number), int(channel.sub));
}

// The run is only white space between the parts. The root declares the namespace that the wq
// prefix of the inner element depends on.
std::u16string Document(const std::u16string& run, const std::u16string& element)
{
    return u"<?xml version='1.0' encoding='UTF-8'?>" + run + u"<wq:msgbody xmlns:wq='" +
           wq::Utf8ToUtf16(wq::kMessageNamespaceUri) + u"'>" + run + element + run + u"</wq:msgbody>";
}

std::u16string Attr(const CComPtr<IXMLDOMNode>& node, const char16_t* name)
{
    return wq::CXMLParser::GetAttrValue(node, name);
}

// The leading decimal number of a text, as atoi reads it (0 when there is none).
int32_t Int(const std::u16string& text)
{
    return int32_t(std::strtol(wq::Utf16ToUtf8(text).c_str(), nullptr, 10));
}

// Read the same whatever the process's locale: the writers print with a decimal point.
double Real(const std::u16string& text)
{
    const std::string bytes = wq::Utf16ToUtf8(text);
    const size_t start = bytes.find_first_not_of(" \t");
    double value = 0;
    // from_chars skips no leading white space, hence the start offset, and leaves value alone on
    // failure: " 1.5x" gives 1.5 and "abc" gives 0.
    if (start != std::string::npos)
        std::from_chars(bytes.data() + start, bytes.data() + bytes.size(), value);
    return value;
}

wq::ChannelId Channel(const std::u16string& text)
{
    return wq::ParseChannel(wq::Utf16ToUtf8(text));
}

} // namespace

std::u16string BuildSwapPayload(int32_t sourceMonitor, const ViewerInfo& source)
{
    // Stays empty for a viewer type not handled below; the swap then names only its source monitor
    // and viewer.
    std::u16string action;
    const ConnectionInfo& connection = source.Connection();
    const uint32_t type = source.GetViewerType();
    if (type == ViewerInfo::kTypeStream) {
        action = (source.IsLive() ? u"source_action='playlive' vantorip='" : u"source_action='playback' vantorip='") +
                 Escaped(connection.address) + Format("' port='%d' channel='", connection.port) +
                 connection.GetChannelText() + u"' ";
        // Seek time, direction and speed go out for playback only, so a reader must look at
        // source_action before using them.
        if (!source.IsLive())
            action += Format("seek_time='%lf' direction='%c' speed='%lf' ", source.GetSeekTime(),
                             source.IsForward() ? 'F' : 'B', source.GetSpeed());
    } else if (type == ViewerInfo::kTypeRoi) {
        action = u"source_action='playroi' ";
    } else if (type == ViewerInfo::kTypeMap) {
        action = u"source_action='playmap' url='" + Escaped(source.GetMapUrl()) + u"' ";
    }
    return Document(kSwapRun, Format("<wq:swap source_monitor='%d' source_viewer='%d' ", sourceMonitor,
                                     source.GetViewerId()) + action + u"/>");
}

std::u16string BuildRoiPayload(int32_t sourceMonitor, int32_t sourceViewer, int32_t sourceRegion)
{
    return Document(kRegionRun, Format("<wq:roi source_monitor='%d' source_viewer='%d' source_region='%d'/>",
                                       sourceMonitor, sourceViewer, sourceRegion));
}

// The region number takes the sub-channel's place: channel 4 with region 2 is written as
// channel_id='4:2' and read back like any other channel.
std::u16string BuildSubWindowPayload(const SubWindowSource& s)
{
    const auto yn = [](bool on) { return on ? 'Y' : 'N'; };
    return Document(kRegionRun, u"<wq:channel vantor_ip='" + Escaped(s.address) +
                                    Format("' vantor_stream_port='%d' channel_id='%d:%d' ", s.port,
                                           int(s.channelNumber), s.regionNumber) +
                                    kRegionRun +
                                    Format("live='%c' timestamp='%lf' forward='%c' speed='%lf' pause='%c' />",
                                           yn(s.live), s.timestamp, yn(s.forward), s.speed, yn(s.paused)));
}

std::u16string BuildChannelPayload(const std::u16string& address, int32_t port, wq::ChannelId channel)
{
    return Document(kSwapRun, u"<wq:channel vantor_ip='" + Escaped(address) +
                                  Format("' vantor_stream_port='%d' channel_id='", port) + ChannelText(channel) +
                                  u"' />");
}

std::vector<DropItem> ParseDropXml(const std::u16string& text)
{
    std::vector<DropItem> items;
    // Tested before parsing, so an oversized text costs no XML work; the caller gets the same
    // empty list as for a text that does not load.
    if (text.size() > kMaxPayloadChars)
        return items;
    wq::CXMLParser parser;
    if (!parser.LoadXML(text.c_str()))
        return items;
    const CComPtr<IXMLDOMElement> root = parser.GetRoot();
    if (!root)
        return items;
    const CComPtr<IXMLDOMNodeList> children = root->ChildNodes();
    // A null child list ends the loop at once. Nodes with other names are passed over, and the
    // items keep document order.
    for (int32_t i = 0; children && i < children->Length(); ++i) {
        const CComPtr<IXMLDOMNode> node = children->Item(i);
        const std::u16string name = node->NodeName();
        if (name == u"wq:channel") {
            DropChannel c;
            c.address = Attr(node, u"vantor_ip");
            c.port = Int(Attr(node, u"vantor_stream_port"));
            c.channel = Channel(Attr(node, u"channel_id"));
            // Only "N" means no for live, forward and pause; other text, empty included, means
            // yes.
            c.live = Attr(node, u"live") != u"N";
            c.timestamp = Real(Attr(node, u"timestamp"));
            c.forward = Attr(node, u"forward") != u"N";
            c.speed = Real(Attr(node, u"speed"));
            c.paused = Attr(node, u"pause") != u"N";
            items.emplace_back(std::move(c));
        } else if (name == u"wq:swap") {
            DropSwap s;
            s.sourceMonitor = Int(Attr(node, u"source_monitor"));
            s.sourceViewer = Int(Attr(node, u"source_viewer"));
            s.action = Attr(node, u"source_action");
            s.address = Attr(node, u"vantorip");
            s.port = Int(Attr(node, u"port"));
            s.channel = Channel(Attr(node, u"channel"));
            s.seekTime = Real(Attr(node, u"seek_time"));
            // The default is the reverse of the channel's forward flag: only "F" is forward, so
            // empty text reads as backward.
            s.forward = Attr(node, u"direction") == u"F";
            s.speed = Real(Attr(node, u"speed"));
            s.url = Attr(node, u"url");
            items.emplace_back(std::move(s));
        } else if (name == u"wq:roi") {
            items.emplace_back(DropRoi{Int(Attr(node, u"source_monitor")), Int(Attr(node, u"source_viewer")),
                                       Int(Attr(node, u"source_region"))});
        } else if (name == u"wq:map") {
            items.emplace_back(DropMap{Attr(node, u"url"), Attr(node, u"action"), Attr(node, u"ID")});
        }
    }
    return items;
}

bool IsRecordingFile(const std::u16string& path)
{
    // The length test must come first: for a three-character path, size() - 4 would wrap round and
    // substr would throw.
    return path.size() >= 4 && std::u16string_view(path).substr(path.size() - 4) == u".ava";
}

std::u16string IndexPathOf(const std::u16string& recordingPath)
{
    // "cam.ava" becomes "cam.pmf"; a path without ".ava" just gains ".pmf".
    const size_t at = recordingPath.rfind(u".ava");
    return (at == std::u16string::npos ? recordingPath : recordingPath.substr(0, at)) + u".pmf";
}

} // namespace viewer_dnd
