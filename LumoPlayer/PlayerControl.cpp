/*
 * Turns the raw bytes of one message into a list of commands, keeping nothing between calls and
 * carrying nothing out. The bytes are cut at the zero byte, decoded and parsed, and the children
 * of the control element are then read one after the other. Unusable input gives an empty list and
 * an unknown child is passed over, so the caller gets no error to handle.
 */
#include "LumoPlayer/PlayerControl.h"

#include "LumoPlayer/CKestrelCommandLineInfo.h"
#include "Pelion/pattern/model/PatternText.h"
#include "TarselCommon/xml/CXMLParser.h"

namespace lumo {

namespace {

using wq::pattern::EqualsNoCase;

std::u16string Attr(CComPtr<IXMLDOMNode> node, const char16_t* name)
{
    return wq::CXMLParser::GetAttrValue(node, name);
}

} // namespace

std::vector<PlayerCommand> ReadPlayerControl(std::string_view bytes)
{
    // Without a zero byte `end` is npos and substr takes the whole message.
    const size_t end = bytes.find('\0');
    const std::u16string text = wq::pattern::FromUtf8(bytes.substr(0, end));
    wq::CXMLParser parser;
    if (!parser.LoadXML(text.c_str()))
        return {};
    CComPtr<IXMLDOMNodeList> controls = parser.GetXMLNodes(u"wq:wqd_player_control");
    if (!controls || controls->Length() != 1)
        return {};
    std::vector<PlayerCommand> commands;
    CComPtr<IXMLDOMNodeList> children = controls->Item(0)->ChildNodes();
    for (int32_t i = 0; children && i < children->Length(); ++i) {
        CComPtr<IXMLDOMNode> child = children->Item(i);
        // White space and comments between the elements are nodes too.
        if (!child || child->NodeType() != NODE_ELEMENT)
            continue;
        const std::u16string name = child->NodeName();
        // Fresh for each child, so a live command keeps timestamp 0 and forward true.
        PlayerCommand command;
        if (EqualsNoCase(name, u"wq:set_account")) {
            command.kind = PlayerCommand::Kind::SetAccount;
            command.user = Attr(child, u"username");
            command.password = Attr(child, u"password");
        } else if (EqualsNoCase(name, u"wq:play_live_streaming") || EqualsNoCase(name, u"wq:play_clip")) {
            const bool clip = EqualsNoCase(name, u"wq:play_clip");
            command.kind = clip ? PlayerCommand::Kind::PlayClip : PlayerCommand::Kind::PlayLive;
            command.address = Attr(child, u"nvr_ip");
            command.port = DecimalOf(Attr(child, u"port"));
            command.channel = wq::ParseChannel(wq::pattern::ToUtf8(Attr(child, u"channel")));
            if (clip) {
                command.timestamp = NumberOf(Attr(child, u"timestamp"));
                // Only "N" or "n" plays backward; a missing value or "0" plays forward.
                command.forward = !EqualsNoCase(Attr(child, u"forward"), u"N");
                command.speed = NumberOf(Attr(child, u"speed"));
                command.duration = NumberOf(Attr(child, u"duration"));
            }
        } else {
            continue;
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

} // namespace lumo
