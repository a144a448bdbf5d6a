/*
 * Loads one XML document from text or a file and answers queries on it. LoadFromFile checks, reads
 * and decodes the file, then hands the text to LoadXML, the one place that parses and stores it.
 * The document object is made once in the constructor, and the queries test for null, so they can
 * be nested: GetNodeValue(GetFirstChild(node)) gives empty text when any step finds nothing.
 */
#include "TarselCommon/xml/CXMLParser.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <log4cpp/Category.hh>

#include "TarselCommon/xml/CStrConverter.h"
#include "platform/text/TextConversion.h"
#include "xutil/logging.h"

namespace wq {
namespace {
constexpr uint32_t kXmlWarning = 0x020700A0;
constexpr uint32_t kXmlError = 0x020700FF;
constexpr size_t kPrefixChars = 48;
} // namespace

CXMLParser::CXMLParser()
    : m_logger(&log4cpp::Category::getInstance("wq.vms.tarselcommon")), m_document(IXMLDOMDocument::Create())
{
    if (!m_document)
        WQ_LOG(*m_logger, 300, kXmlError, "CoCreateInstance failed, error_code [%d]", -1);
}

// A copy gets its own m_text but shares m_document, so a load through either object acts on the
// document that both query.
CXMLParser::CXMLParser(const CXMLParser& other) = default;
CXMLParser& CXMLParser::operator=(const CXMLParser& other) = default;
CXMLParser::~CXMLParser() = default;

// Walks the UTF-8 bytes with two states, inside a tag and inside a quoted value, and masks byte
// for byte. Tag and attribute names stay readable: id="7" becomes id="*", and the element text "x
// y" becomes "* *". A character of two bytes gives two asterisks.
std::string CXMLParser::RedactedPrefix(const std::string& text)
{
    std::string out;
    bool inTag = false;
    char quote = 0;
    for (size_t i = 0; i < text.size() && out.size() < kPrefixChars; ++i) {
        char c = text[i];
        // Tested first, so that a '<' or '>' inside a value is masked and cannot change the tag
        // state.
        if (quote) {
            out += c == quote ? c : '*';
            if (c == quote)
                quote = 0;
        } else if (inTag) {
            if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                inTag = false;
            out += c;
        } else if (c == '<') {
            inTag = true;
            out += c;
        } else {
            out += (c == ' ' || c == '\n' || c == '\r' || c == '\t') ? c : '*';
        }
    }
    return "length " + std::to_string(text.size()) + ", begins '" + out + "'";
}

bool CXMLParser::LoadXML(const char16_t* xml)
{
    m_text = xml ? std::u16string(xml) : std::u16string();
    // A document that could not be created takes the same failure path as text that does not
    // parse.
    if (m_document && m_document->LoadXml(m_text))
        return true;
    // The text itself is not logged: replies carry log-in ids and password digests.
    std::string prefix = RedactedPrefix(platform::text::ToUtf8(m_text));
    WQ_LOG(*m_logger, 300, kXmlError, "load xml [%s] failed, error_code [%d]", prefix.c_str(), errno);
    return false;
}

// The early returns leave the previous text and document as they were. From the read onward
// LoadXML is reached in every case, with empty text when nothing could be read.
bool CXMLParser::LoadFromFile(const char16_t* path)
{
    std::string file = platform::text::ToUtf8(path ? std::u16string(path) : std::u16string());
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        WQ_LOG(*m_logger, 400, kXmlWarning, "xml file [%s] not existed", file.c_str());
        return false;
    }
    // Only a document the parser would take is read: a larger file, a device or a pipe that
    // never ends would be read whole first.
    const bool regular = std::filesystem::is_regular_file(file, ec);
    // file_size is asked only of a regular file; its own failure shows in ec, which is tested
    // next.
    const uintmax_t size = regular ? std::filesystem::file_size(file, ec) : 0;
    if (!regular || ec || size > wq::msxml::kMaxDocumentBytes) {
        WQ_LOG(*m_logger, 300, kXmlError, "xml file [%s] is no regular file of at most %zu bytes", file.c_str(),
               wq::msxml::kMaxDocumentBytes);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        WQ_LOG(*m_logger, 300, kXmlError, "CreateFile [%s] failed, error_code [%d]", file.c_str(), errno);
        return false;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // The file may have shrunk since its size was taken: if 100 bytes were expected and 60
    // arrived, only those 60 are kept.
    bytes.resize(static_cast<size_t>(in.gcount()));
    std::u16string text;
    // A short read sets the eof and fail bits but not the bad bit, so this branch is for real
    // input errors only.
    if (in.bad())
        WQ_LOG(*m_logger, 300, kXmlError, "ReadFile xml file failed, error_code [%d]", errno);
    else if (bytes.empty())
        WQ_LOG(*m_logger, 400, kXmlWarning, "read 0 byte from file");
    else
        text = CStrConverter::MultiByteToWideChar(65001, bytes.data(), int(bytes.size()));
    if (!text.empty() && text[0] == u'\uFEFF')
        text.erase(0, 1); // a byte order mark is not part of the text
    return LoadXML(text.c_str());
}

std::u16string CXMLParser::GetXML()
{
    return m_text;
}

CComPtr<IXMLDOMElement> CXMLParser::GetRoot()
{
    return m_document ? m_document->DocumentElement() : nullptr;
}

CComPtr<IXMLDOMNode> CXMLParser::GetXMLNode(std::u16string xpath)
{
    return m_document ? m_document->SelectSingleNode(xpath) : nullptr;
}

CComPtr<IXMLDOMNodeList> CXMLParser::GetXMLNodes(std::u16string tag) const
{
    return m_document ? m_document->GetElementsByTagName(tag) : nullptr;
}

int32_t CXMLParser::GetXMLNodeListCount(CComPtr<IXMLDOMNodeList>& list)
{
    return list ? list->Length() : 0;
}

CComPtr<IXMLDOMNode> CXMLParser::GetFirstChild(CComPtr<IXMLDOMNode> node)
{
    return node ? node->FirstChild() : nullptr;
}

std::u16string CXMLParser::GetNodeName(CComPtr<IXMLDOMNode> node)
{
    return node ? node->NodeName() : std::u16string();
}

// Elements have no value of their own; their text is read from the text child, for example through
// GetFirstChild.
std::u16string CXMLParser::GetNodeValue(CComPtr<IXMLDOMNode> node)
{
    if (!node)
        return {};
    return node->NodeValue().value_or(std::u16string());
}

// A missing attribute and an empty one both give empty text, so the caller cannot tell them apart.
std::u16string CXMLParser::GetAttrValue(CComPtr<IXMLDOMElement> element, std::u16string name)
{
    if (!element)
        return {};
    return element->GetAttribute(name).value_or(std::u16string());
}

std::u16string CXMLParser::GetAttrValue(CComPtr<IXMLDOMNode> node, std::u16string name)
{
    return GetAttrValue(Convert(node), name);
}

// The cast gives null for text, attribute and other non-element nodes, which GetAttrValue then
// turns into empty text.
CComPtr<IXMLDOMElement> CXMLParser::Convert(CComPtr<IXMLDOMNode> node)
{
    return std::dynamic_pointer_cast<IXMLDOMElement>(node);
}

} // namespace wq
