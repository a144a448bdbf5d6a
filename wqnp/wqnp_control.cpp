/*
 * Converts control messages between XML text and command objects. A received body goes through one
 * shared SAX parse, which is given the path of the control element and the list of accepted
 * commands; a nested handler fills the message while the parser runs. For sending, a viewer
 * message is assembled from its address values and one command, and its text is built at once.
 * Callers tell a parsed body from a rejected one by the validity flag.
 */
#include "wqnp/wqnp_control.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/XMLException.hpp>

#include <cstdlib>
#include <cstring>

#include "TarselCommon/mailslot/XmlText.h"
#include "xutil/wq_namespace.h"
#include "xutil/wq_unicode.h"
#include "xutil/xml_routine.h"

namespace wq {

namespace {

// The closing nullptr ends the search in onStartElement, so it must stay last. An element whose
// name is not listed here is skipped without making the message invalid.
constexpr const char* kPatternCommands[] = {"move", "layout", "pattern", "tour", "_1x1", "speed", "hint", nullptr};
constexpr const char* kViewerCommands[] = {"focus", "connect", "playback", "step", "live", "pause", "speed",
                                           "seek", "manual_record", "snapshot", "goto_preset", "set_preset",
                                           "ptz", nullptr};

std::string Escape(const std::string& text)
{
    return Utf16ToUtf8(EscapeXml(Utf8ToUtf16(text)));
}

/** Leading decimal digits (with an optional sign); 0 when there are none. */
int LeadingNumber(const std::string& text)
{
    // strtol stops at the first character that does not fit: "12px" gives 12, "px" gives 0.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

std::string WQNPControl::attribute(const std::string& key) const
{
    auto found = m_attributes.find(key);
    // A missing attribute and an empty one look the same to the caller.
    return found == m_attributes.end() ? std::string() : found->second;
}

void WQNPControl::setAttribute(const std::string& key, const std::string& value)
{
    // An empty value is not stored, and it does not erase a value set earlier under the same key.
    if (!value.empty())
        m_attributes[key] = value;
}

std::string WQNPControl::toText() const
{
    std::string joined;
    for (const auto& [key, value] : m_attributes)
        joined += Escape(key) + "='" + Escape(value) + "' ";
    return "<wq:" + m_name + " " + joined + "/>";
}

// Writes straight into the message while parsing, so a failure halfway leaves partial results that
// parse() has to deal with.
struct PatternControlMessage::Reader : GenericXMLHandler {
    Reader(PatternControlMessage& message, const char* controlPath, const char* const* commands)
        : GenericXMLHandler("/"), m_message(message), m_controlPath(controlPath), m_commands(commands)
    {
    }

    void onStartDocument() override {}
    void onEndDocument() override {}
    void onCharacters(const XMLCh* const, const XMLSize_t) override {}
    void onEndElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {}

    void onStartElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                        const xercesc::Attributes& attrs) override
    {
        const std::string& path = GetCurrentPath();
        if (path == m_controlPath) {
            // Starting from defaults means that, if the control element occurs twice, the last one
            // wins, commands included. A monitor or viewer that is absent or empty stays -1,
            // whereas text without digits gives 0.
            m_message.m_ip.clear();
            m_message.m_monitor = -1;
            m_message.m_viewer = -1;
            m_message.m_commands.clear();
            for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
                const std::string name = XmlToUtf8(attrs.getQName(i)).c_str();
                const std::string value = XmlToUtf8(attrs.getValue(i)).c_str();
                if (value.empty())
                    continue;
                if (name == "ip")
                    m_message.m_ip = value;
                else if (name == "monitor")
                    m_message.m_monitor = LeadingNumber(value);
                else if (name == "viewer")
                    m_message.m_viewer = LeadingNumber(value);
            }
            return;
        }
        // Only elements below the control element pass, and the "/wq:" test keeps out a sibling
        // whose name merely begins the same way.
        if (path.compare(0, m_controlPath.size(), m_controlPath) != 0
            || path.size() <= m_controlPath.size() + 4 || path.compare(m_controlPath.size(), 4, "/wq:") != 0)
            return;
        // The rest of the path must equal a command exactly. With a control path of 30 characters,
        // "move" starts at 34; an element nested inside it yields "move/wq:..." and matches
        // nothing.
        const std::string command = path.substr(m_controlPath.size() + 4);
        for (const char* const* known = m_commands; *known; ++known) {
            if (command != *known)
                continue;
            // Stored without the prefix, which toText() puts back.
            auto control = std::make_shared<WQNPControl>(XmlToUtf8(localname).c_str());
            for (XMLSize_t i = 0; i < attrs.getLength(); ++i)
                control->setAttribute(XmlToUtf8(attrs.getQName(i)).c_str(), XmlToUtf8(attrs.getValue(i)).c_str());
            m_message.m_commands.push_back(std::move(control));
            return;
        }
    }

    PatternControlMessage& m_message;
    std::string m_controlPath;
    const char* const* m_commands;
};

PatternControlMessage::PatternControlMessage(const std::string& text)
{
    // The text is kept even when parsing fails.
    m_xml = text;
    parse(text, "/wq:msgbody/wq:pattern_control", kPatternCommands);
}

void PatternControlMessage::parse(const std::string& text, const char* controlPath, const char* const* commands)
{
    try {
        // The false leaves the buffer with the caller: the parser reads `text` in place, so it
        // must stay alive until parse() returns.
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                          "pattern.control", false);
        Reader reader(*this, controlPath, commands);
        std::unique_ptr<xercesc::SAX2XMLReader> parser = CreateSAX2Reader();
        parser->setContentHandler(&reader);
        parser->setErrorHandler(&reader);
        parser->parse(source);
        // Reached only when the whole text was parsed. Well-formed XML without a known command is
        // therefore valid too, with an empty command list.
        m_valid = true;
    } catch (...) {
        // A peer's body that is not XML: nothing of it is acted on.
        m_valid = false;
        // Commands read before the error are dropped, so a truncated body is not carried out in
        // part.
        m_commands.clear();
    }
}

ViewerControlMessage::ViewerControlMessage(const std::string& text)
{
    m_xml = text;
    parse(text, "/wq:msgbody/wq:viewer_control", kViewerCommands);
}

ViewerControlMessage::ViewerControlMessage(const std::string& ip, int monitor, int viewer, WQNPControlPtr command)
{
    m_ip = ip;
    m_monitor = monitor;
    m_viewer = viewer;
    // A null command is allowed and gives a control element without children.
    if (command)
        m_commands.push_back(std::move(command));
    std::string joined;
    for (const auto& each : m_commands)
        joined += each->toText();
    m_xml = std::string("<?xml version='1.0' encoding='UTF-8'?>\t<wq:msgbody xmlns:wq='") + kMessageNamespaceUri
            + "'>\t\t<wq:viewer_control ip='" + Escape(ip) + "' monitor='" + std::to_string(monitor)
            + "' viewer='" + std::to_string(viewer) + "'>" + joined + "\t\t</wq:viewer_control></wq:msgbody>";
}

} // namespace wq
