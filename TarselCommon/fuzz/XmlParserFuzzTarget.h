#pragma once

// Fuzz entry for the document wrappers that recorder replies and settings files go through: the
// first byte chooses a reply text (UTF-8 turned into the UTF-16 text CXMLParser::LoadXML takes)
// or a file (CXMLParser::LoadFromFile over an in-memory file); a loaded document is queried as
// the callers do, and the same text goes through the object layer (Generic::CXml) with its typed
// readers. A refusal is an expected outcome; a crash, a sanitizer report or an exception is a
// finding.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselCommon/xml/GenericXml.h"
#include "platform/msxml/fuzz/XmlSeeds.h"
#include "xutil/wq_unicode.h"

namespace wq::fuzz {

namespace detail {

/** A file in memory whose path the loads can open; rewritten for each input. */
inline std::u16string MemoryFile(std::string_view bytes)
{
    static const int fd = ::memfd_create("wq-fuzz-xml", MFD_CLOEXEC);
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()))
        return {};
    return Utf8ToUtf16("/proc/self/fd/" + std::to_string(fd));
}

inline void QueryParser(CXMLParser& parser)
{
    CComPtr<IXMLDOMElement> root = parser.GetRoot();
    (void)CXMLParser::GetAttrValue(root, u"result");
    CComPtr<IXMLDOMNodeList> channels = parser.GetXMLNodes(u"wq:channel");
    for (int32_t i = 0; i < std::min(CXMLParser::GetXMLNodeListCount(channels), 64); ++i) {
        CComPtr<IXMLDOMNode> node = channels->Item(i);
        (void)CXMLParser::GetAttrValue(node, u"id");
        (void)CXMLParser::GetNodeName(CXMLParser::GetFirstChild(node));
        (void)CXMLParser::GetNodeValue(CXMLParser::GetFirstChild(node));
    }
    (void)parser.GetXMLNode(u"//wq:msgbody/*[1]");
    (void)parser.GetXML();
}

inline void QueryObjects(Generic::CXml& xml)
{
    std::unique_ptr<Generic::CXmlNode> root = xml.GetRoot();
    if (!root || root->IsNull())
        return;
    (void)root->GetAttribute(u"version", 0);
    (void)root->GetAttribute(u"id", int64_t{-1});
    (void)root->GetAttribute(u"rate", 1.5);
    (void)root->GetAttribute(u"enabled", false);
    (void)root->GetOuterXml();
    std::unique_ptr<Generic::CXmlNodes> children = root->GetChildren();
    for (int32_t i = 0; children && i < std::min(children->GetCount(), 64); ++i) {
        std::unique_ptr<Generic::CXmlNode> child = children->GetItem(i);
        if (!child || child->IsNull())
            continue;
        (void)child->GetName();
        (void)child->GetInnerXml();
        (void)child->GetValue(uint32_t{7});
        const std::u16string text = child->GetValue(u"");
        int32_t length = 0;
        if (xml.Base64Decode(text, nullptr, length) && length > 0 && length < (1 << 20)) {
            std::vector<uint8_t> buffer(static_cast<size_t>(length));
            xml.Base64Decode(text, buffer.data(), length);
        }
    }
    (void)xml.SelectNodes(u"//*[@name]");
}

} // namespace detail

inline void FuzzXmlParser(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    CXMLParser parser;
    const std::u16string text = Utf8ToUtf16(bytes);
    bool loaded = false;
    if (data[0] & 1) {
        const std::u16string path = detail::MemoryFile(bytes);
        loaded = !path.empty() && parser.LoadFromFile(path.c_str());
    } else {
        loaded = parser.LoadXML(text.c_str());
    }
    if (loaded)
        detail::QueryParser(parser);
    (void)CXMLParser::RedactedPrefix(std::string(bytes));
    Generic::CXml xml;
    if (xml.LoadXml(text))
        detail::QueryObjects(xml);
}

/** Each seed document as a reply text and as a file. */
inline std::vector<std::string> XmlParserSeeds()
{
    std::vector<std::string> seeds;
    for (const std::string& document : XmlDocumentSeeds()) {
        seeds.push_back('\0' + document);
        seeds.push_back('\1' + document);
    }
    return seeds;
}

} // namespace wq::fuzz
