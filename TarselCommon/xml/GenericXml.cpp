/*
 * Wraps the document model in small handle objects for a document, a node, a result list and a
 * stylesheet. Open, LoadXml and Create of CXml each start a fresh document through CreateInstance,
 * which closes the previous one first; selections then start at the root element. Nodes and lists
 * come back in wrappers whose inner handle may be null, so calls can be chained and the end result
 * tested with IsNull or GetCount. Copies of a wrapper share what it points to, so a change through
 * one shows in the other. Typed values travel through their text form in both directions.
 */
#include "TarselCommon/xml/GenericXml.h"

#include <fcntl.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

#include "platform/text/TextConversion.h"

namespace Generic {
namespace {

using platform::text::ToUtf16;
using platform::text::ToUtf8;

// The wrapper exists even for a null node, so callers can write GetRoot()->SelectSingleNode(xpath)
// without a pointer test.
std::unique_ptr<CXmlNode> MakeNode(CComPtr<IXMLDOMNode> node)
{
    return std::make_unique<CXmlNode>(std::move(node));
}

std::unique_ptr<CXmlNodes> MakeNodes(CComPtr<IXMLDOMNodeList> list)
{
    return std::make_unique<CXmlNodes>(std::move(list));
}

// The 64 bytes fit the formats used below: the longest float in %f takes 47 characters (sign, 39
// digits, point, six decimals). A double in %f could need over 300 and would be cut off, so double
// has to stay with %e.
template <class... Args>
std::u16string Format(const char* format, Args... args)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, args...);
    return ToUtf16(buf);
}

std::string Narrow(const std::u16string& text)
{
    return ToUtf8(text);
}

// The text forms of the typed values, and their readers (leading blanks, a sign, digits; the
// rest ignored; 0 when there is no number).
std::u16string TextOf(int v) { return Format("%d", v); }
std::u16string TextOf(int64_t v) { return Format("%" PRId64, v); }
std::u16string TextOf(float v) { return Format("%f", double(v)); }
std::u16string TextOf(double v) { return Format("%e", v); }
std::u16string TextOf(uint32_t v) { return Format("%u", v); }
std::u16string TextOf(bool v) { return v ? u"1" : u"0"; }

void Parse(const std::u16string& t, int& v) { v = int(std::strtol(Narrow(t).c_str(), nullptr, 10)); }
void Parse(const std::u16string& t, int64_t& v) { v = std::strtoll(Narrow(t).c_str(), nullptr, 10); }
void Parse(const std::u16string& t, float& v) { v = float(std::strtod(Narrow(t).c_str(), nullptr)); }
void Parse(const std::u16string& t, double& v) { v = std::strtod(Narrow(t).c_str(), nullptr); }
void Parse(const std::u16string& t, uint32_t& v) { v = uint32_t(std::strtoul(Narrow(t).c_str(), nullptr, 10)); }

// Empty text is replaced by the default's text form and then parsed like stored text, so this call
// and a later one agree. A double default of 1.23456789 is stored as 1.234568e+00 and returned as
// 1.234568. The default stands in for empty text only: "12px" gives 12 and "abc" gives 0, not the
// default.
template <class T>
T TypedValue(CXmlNode& node, T defaultValue)
{
    std::u16string text = node.GetValue();
    if (text.empty()) {
        text = TextOf(defaultValue);
        node.SetValue(text);
    }
    T value{};
    Parse(text, value);
    return value;
}

// Takes the same way through text as TypedValue, with the same rounding of the default, but writes
// nothing back and so works on a const node.
template <class T>
T TypedAttribute(const CXmlNode& node, const std::u16string& name, T defaultValue)
{
    std::u16string text = node.GetAttribute(name);
    if (text.empty())
        text = TextOf(defaultValue);
    T value{};
    Parse(text, value);
    return value;
}

// Prefix "wq" and name "camera" give "wq:camera"; without a prefix there is no colon.
std::u16string Qualified(const std::u16string& prefix, const std::u16string& name)
{
    return prefix.empty() ? name : prefix + u":" + name;
}

} // namespace

// --- CXmlNode --------------------------------------------------------------------------------

CXmlNode::CXmlNode(std::unique_ptr<CXmlNode> other) : m_node(other ? other->m_node : nullptr) {}

// The source wrapper is destroyed when the call ends, but its node lives on through the handle
// shared here. A null pointer leaves this object with a null node.
CXmlNode& CXmlNode::operator=(std::unique_ptr<CXmlNode> other)
{
    m_node = other ? other->m_node : nullptr;
    return *this;
}

CXmlNode::~CXmlNode() = default;

std::u16string CXmlNode::GetName() const
{
    return m_node ? m_node->NodeName() : std::u16string();
}

std::u16string CXmlNode::GetOuterXml() const
{
    return m_node ? m_node->Xml() : std::u16string();
}

// Cuts from behind the first '>' to before the last '<'. In an element a holding b, the outer text
// has them at 2 and 4, which leaves the one character b. A self-closing element has its only '<'
// at 0 and fails the test, so its outer text comes back whole, as does a plain text node's.
std::u16string CXmlNode::GetInnerXml() const
{
    std::u16string outer = GetOuterXml();
    size_t first = outer.find(u'>');
    size_t last = outer.rfind(u'<');
    if (first != std::u16string::npos && last != std::u16string::npos && first > 0 && last > 0 && first < last)
        return outer.substr(first + 1, last - first - 1);
    return outer;
}

std::unique_ptr<CXmlNode> CXmlNode::GetParent() const
{
    return MakeNode(m_node ? m_node->ParentNode() : nullptr);
}

// The expression selects elements only, so an element that holds nothing but text has no children
// by this method or by HasChildren.
std::unique_ptr<CXmlNodes> CXmlNode::GetChildren() const
{
    return SelectNodes(u"child::*");
}

// GetCount gives -1 for a null node, so the test must be "greater than 0" and not "other than 0".
bool CXmlNode::HasChildren() const
{
    return GetChildren()->GetCount() > 0;
}

std::unique_ptr<CXmlNode> CXmlNode::SelectSingleNode(const std::u16string& xpath) const
{
    return MakeNode(m_node ? m_node->SelectSingleNode(xpath) : nullptr);
}

std::unique_ptr<CXmlNodes> CXmlNode::SelectNodes(const std::u16string& xpath) const
{
    return MakeNodes(m_node ? m_node->SelectNodes(xpath) : nullptr);
}

// The search compares local names and ignores prefixes, so "camera" also finds wq:camera. When
// nothing matches, the name goes to NewChild as given, so by default a mere lookup can change the
// document; pass 0 for create to avoid that.
std::unique_ptr<CXmlNode> CXmlNode::GetChild(const std::u16string& name, int create)
{
    std::u16string quoted;
    for (char16_t c : name) {
        quoted += c;
        if (c == u'\'')
            quoted += c; // doubled, as the expression quotes the name with apostrophes
    }
    std::unique_ptr<CXmlNode> child = SelectSingleNode(u"*[local-name(.) = '" + quoted + u"']");
    if (child->IsNull() && create)
        return NewChild(name);
    return child;
}

// The element is made by the node's own document and appended last. If the name is refused, the
// result is a null node and the tree stays as it was.
std::unique_ptr<CXmlNode> CXmlNode::NewChild(const std::u16string& name)
{
    if (!m_node)
        return MakeNode(nullptr);
    CComPtr<IXMLDOMElement> element = m_node->OwnerDocument()->CreateElement(name);
    return MakeNode(element ? m_node->AppendChild(element) : nullptr);
}

void CXmlNode::AttachChild(CXmlNode& node)
{
    if (m_node && node.m_node)
        m_node->AppendChild(node.m_node);
}

void CXmlNode::AttachChild(std::unique_ptr<CXmlNode> node)
{
    if (node)
        AttachChild(*node);
}

// The node stays held by this object after it leaves its parent, so the returned reference can go
// straight into AttachChild elsewhere. A node without a parent is left alone.
CXmlNode& CXmlNode::Detach()
{
    if (m_node)
        if (CComPtr<IXMLDOMNode> parent = m_node->ParentNode())
            parent->RemoveChild(m_node);
    return *this;
}

// Removes text and comments too, unlike GetChildren, which sees elements only. It works from the
// end; once the list is empty the index is -1, and the loop relies on Item giving null for it.
int CXmlNode::RemoveChildren()
{
    if (!m_node)
        return 0;
    while (CComPtr<IXMLDOMNode> last = m_node->ChildNodes()->Item(m_node->ChildNodes()->Length() - 1))
        m_node->RemoveChild(last);
    return 1;
}

std::u16string CXmlNode::GetValue(const char16_t* defaultValue)
{
    if (!m_node)
        return defaultValue ? std::u16string(defaultValue) : std::u16string();
    std::u16string text = m_node->Text();
    if (text.empty() && defaultValue) {
        SetValue(defaultValue);
        // Read back from the node, so the caller gets what is really stored, even if the default
        // could not be written.
        return m_node->Text();
    }
    return text;
}

// With a null node there is nothing to write to, so the default is returned directly, without the
// rounding of the text form.
int CXmlNode::GetValue(int d) { return m_node ? TypedValue(*this, d) : d; }
int64_t CXmlNode::GetValue(int64_t d) { return m_node ? TypedValue(*this, d) : d; }
float CXmlNode::GetValue(float d) { return m_node ? TypedValue(*this, d) : d; }
double CXmlNode::GetValue(double d) { return m_node ? TypedValue(*this, d) : d; }
uint32_t CXmlNode::GetValue(uint32_t d) { return m_node ? TypedValue(*this, d) : d; }

bool CXmlNode::GetValue(bool defaultValue)
{
    if (!m_node)
        return defaultValue;
    std::u16string text = m_node->Text();
    if (text == u"1")
        return true;
    if (text == u"0")
        return false;
    // Any text but "1" and "0" ends here, so "true" with a default of false is overwritten with
    // "0".
    SetValue(defaultValue);
    return defaultValue;
}

int CXmlNode::SetValue(const std::u16string& value)
{
    return m_node && m_node->SetText(value) ? 1 : 0;
}

// Without this overload a string literal would pick the bool overload, since a pointer converts to
// bool before it converts to std::u16string.
int CXmlNode::SetValue(const char16_t* value)
{
    return SetValue(value ? std::u16string(value) : std::u16string());
}

// These all end in the string overload and return its 1 or 0. The forms differ by type: 0.5 is
// written as 0.500000 from a float and as 5.000000e-01 from a double.
int CXmlNode::SetValue(int v) { return SetValue(TextOf(v)); }
int CXmlNode::SetValue(int64_t v) { return SetValue(TextOf(v)); }
int CXmlNode::SetValue(float v) { return SetValue(TextOf(v)); }
int CXmlNode::SetValue(double v) { return SetValue(TextOf(v)); }
int CXmlNode::SetValue(uint32_t v) { return SetValue(TextOf(v)); }
int CXmlNode::SetValue(bool v) { return SetValue(TextOf(v)); }

// A null node, a node that is no element, a missing attribute and an empty one all give the
// fallback; a null default means empty text.
std::u16string CXmlNode::GetAttribute(const std::u16string& name, const char16_t* defaultValue) const
{
    std::u16string fallback = defaultValue ? std::u16string(defaultValue) : std::u16string();
    auto element = std::dynamic_pointer_cast<IXMLDOMElement>(m_node);
    if (!element)
        return fallback;
    std::u16string value = element->GetAttribute(name).value_or(std::u16string());
    return value.empty() ? fallback : value;
}

int CXmlNode::GetAttribute(const std::u16string& n, int d) const { return TypedAttribute(*this, n, d); }
int64_t CXmlNode::GetAttribute(const std::u16string& n, int64_t d) const { return TypedAttribute(*this, n, d); }
float CXmlNode::GetAttribute(const std::u16string& n, float d) const { return TypedAttribute(*this, n, d); }
double CXmlNode::GetAttribute(const std::u16string& n, double d) const { return TypedAttribute(*this, n, d); }
uint32_t CXmlNode::GetAttribute(const std::u16string& n, uint32_t d) const { return TypedAttribute(*this, n, d); }

// Here "true" gives the default and stays in the document, while the bool GetValue would overwrite
// it.
bool CXmlNode::GetAttribute(const std::u16string& name, bool defaultValue) const
{
    std::u16string text = GetAttribute(name);
    if (text == u"1")
        return true;
    if (text == u"0")
        return false;
    return defaultValue;
}

// The attribute is created and filled before it is attached, so a failure in either of those steps
// leaves the element unchanged.
int CXmlNode::SetAttribute(const std::u16string& name, const std::u16string& value, const std::u16string& prefix,
                           const std::u16string& namespaceUri)
{
    auto element = std::dynamic_pointer_cast<IXMLDOMElement>(m_node);
    if (!element)
        return 0;
    CComPtr<IXMLDOMNode> attr = element->OwnerDocument()->CreateAttribute(Qualified(prefix, name), namespaceUri);
    return attr && attr->SetText(value) && element->SetAttributeNode(attr) ? 1 : 0;
}

int CXmlNode::SetAttribute(const std::u16string& name, int value) { return SetAttribute(name, TextOf(value)); }
int CXmlNode::SetAttribute(const std::u16string& name, double value) { return SetAttribute(name, TextOf(value)); }
int CXmlNode::SetAttribute(const std::u16string& name, bool value) { return SetAttribute(name, TextOf(value)); }

int CXmlNode::RemoveAttribute(const std::u16string& name)
{
    auto element = std::dynamic_pointer_cast<IXMLDOMElement>(m_node);
    return element && element->RemoveAttribute(name) ? 1 : 0;
}

// --- CXmlNodes -------------------------------------------------------------------------------

CXmlNodes::CXmlNodes(std::unique_ptr<CXmlNodes> other) : m_list(other ? other->m_list : nullptr) {}

CXmlNodes& CXmlNodes::operator=(std::unique_ptr<CXmlNodes> other)
{
    m_list = other ? other->m_list : nullptr;
    return *this;
}

CXmlNodes::~CXmlNodes() = default;

// 0 means a selection that matched nothing, -1 that there is no list at all.
int32_t CXmlNodes::GetCount() const
{
    return m_list ? m_list->Length() : -1;
}

std::unique_ptr<CXmlNode> CXmlNodes::GetItem(int32_t index) const
{
    return MakeNode(m_list ? m_list->Item(index) : nullptr);
}

// Returns the first match by qualified name, prefix included, while GetChild compares local names.
std::unique_ptr<CXmlNode> CXmlNodes::GetItem(const std::u16string& name) const
{
    for (int32_t i = 0; m_list && i < m_list->Length(); ++i)
        if (CComPtr<IXMLDOMNode> node = m_list->Item(i); node && node->NodeName() == name)
            return MakeNode(node);
    return MakeNode(nullptr);
}

// --- CXml ------------------------------------------------------------------------------------

CXml::~CXml()
{
    Close();
}

// Tests whether the path can be opened for reading, so a file that exists but may not be read
// counts as missing.
int CXml::IsFileExist(const std::u16string& path)
{
    // Opened without waiting: a pipe without a writer would hold the caller here.
    const int fd = ::open(ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return 0;
    ::close(fd);
    return 1;
}

// Closing first drops the path and the selection namespaces of the previous document, so callers
// set both afterwards.
bool CXml::CreateInstance()
{
    Close();
    m_document = IXMLDOMDocument::Create();
    m_version = 60;
    return m_document != nullptr;
}

// A path that cannot be opened returns before CreateInstance and keeps the current document. A
// later failure, in reading or parsing, has already given the old one up.
int CXml::Open(const std::u16string& path)
{
    if (!IsFileExist(path) || !CreateInstance())
        return 0;
    // Must follow CreateInstance, which clears the path.
    m_path = path;
    // Only a document the parser would take is read: a larger file, a device or a pipe that
    // never ends would be read whole first.
    const std::optional<std::string> bytes = wq::msxml::ReadDocumentFile(ToUtf8(path));
    return bytes && m_document->LoadBytes(*bytes) ? 1 : 0;
}

// Text has no file behind it, so the path stays empty and Save needs one.
int CXml::LoadXml(const std::u16string& text)
{
    if (!CreateInstance())
        return 0;
    return m_document->LoadXml(text) ? 1 : 0;
}

// The root element is attached to the new document before this returns 1. Save needs a path the
// first time, as none is remembered yet.
int CXml::Create(const std::u16string& root, const std::u16string& encoding, const std::u16string& prefix,
                 const std::u16string& namespaceUri)
{
    if (!CreateInstance())
        return 0;
    m_path.clear();
    m_document->CreateProcessingInstruction(u"xml", u"version=\"1.0\" encoding=\"" + encoding + u"\"");
    std::unique_ptr<CXmlNode> element = CreateNode(root, prefix, namespaceUri);
    return !element->IsNull() && m_document->AppendChild(element->Node()) ? 1 : 0;
}

int CXml::Save(const char16_t* path)
{
    if (!m_document)
        return 0;
    std::u16string target = path ? std::u16string(path) : m_path;
    if (target.empty())
        return 0;
    // Serialised before the file is opened, because opening truncates it: a document that yields
    // no bytes leaves the old file alone.
    std::string bytes = m_document->SaveToBytes();
    if (bytes.empty())
        return 0;
    std::ofstream out(ToUtf8(target), std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), std::streamsize(bytes.size())) || !out.flush())
        return 0;
    // A new path is remembered only after a complete write, so a failed Save to another place does
    // not redirect the next one.
    if (path)
        m_path = target;
    return 1;
}

// Drops only this object's handle; a copy of the CXml, or a node taken from it, keeps its own.
void CXml::Close()
{
    m_selectionNamespaces.clear();
    m_path.clear();
    m_version = 0;
    m_document.reset();
}

std::unique_ptr<CXmlNode> CXml::GetRoot() const
{
    return MakeNode(m_document ? m_document->DocumentElement() : nullptr);
}

// Relative paths start at the root element, not above it: "camera" finds a child of the root.
// Without a document the result is a null node.
std::unique_ptr<CXmlNode> CXml::SelectSingleNode(const std::u16string& xpath) const
{
    return GetRoot()->SelectSingleNode(xpath);
}

std::unique_ptr<CXmlNodes> CXml::SelectNodes(const std::u16string& xpath) const
{
    return GetRoot()->SelectNodes(xpath);
}

// The element belongs to the document but has no place in the tree until it is passed to
// AttachChild.
std::unique_ptr<CXmlNode> CXml::CreateNode(const std::u16string& name, const std::u16string& prefix,
                                           const std::u16string& namespaceUri)
{
    if (!m_document)
        return MakeNode(nullptr);
    return MakeNode(m_document->CreateElement(Qualified(prefix, name), namespaceUri));
}

// Call this after Open, LoadXml or Create, since each of them clears the bindings; they last until
// the next load or Close.
void CXml::AddSelectionNamespace(const std::u16string& prefix, const std::u16string& uri)
{
    m_selectionNamespaces[prefix] = uri;
    if (m_document)
        m_document->SetSelectionNamespace(prefix, uri);
}

// Although the encoding does not use the document, one must be open. Null with a count of 0 is
// accepted, and a negative count is refused before the cast could make it huge.
std::u16string CXml::Base64Encode(const uint8_t* bytes, int32_t count) const
{
    if (!m_document || (!bytes && count > 0) || count < 0)
        return {};
    return wq::msxml::EncodeBase64(bytes, size_t(count));
}

// The value of length on entry is not read, so the buffer must already be large enough: call once
// with null to learn the size, then again with the buffer. "AQID" gives a length of 3 and the
// bytes 1, 2, 3. On failure length is left as it was.
int CXml::Base64Decode(const std::u16string& text, uint8_t* buffer, int32_t& length) const
{
    if (!m_document)
        return 0;
    std::optional<std::string> bytes = wq::msxml::DecodeBase64(text);
    if (!bytes)
        return 0;
    length = int32_t(bytes->size());
    if (buffer) {
        std::memset(buffer, 0, size_t(length));
        std::memcpy(buffer, bytes->data(), bytes->size());
    }
    return 1;
}

// --- CXsl ------------------------------------------------------------------------------------

CXsl::~CXsl() = default;

// The previous stylesheet is dropped first, so after a failed Open there is none and
// TransformToFile returns 0.
int CXsl::Open(const std::u16string& path)
{
    Close();
    const std::optional<std::string> bytes = wq::msxml::ReadDocumentFile(ToUtf8(path));
    if (!bytes)
        return 0;
    auto stylesheet = std::make_shared<wq::msxml::XslStylesheet>();
    if (!stylesheet->LoadBytes(*bytes))
        return 0;
    // Stored only after parsing succeeded, so a non-null member is a loaded stylesheet.
    m_stylesheet = stylesheet;
    return 1;
}

// The transformation finishes before the target is opened, so its failure leaves an existing file
// untouched. With the closing zero byte, 10 bytes of output make a file of 11.
int CXsl::TransformToFile(const CXml& document, const std::u16string& path)
{
    if (!m_stylesheet || !document.Document())
        return 0;
    std::optional<std::string> result = m_stylesheet->Transform(*document.Document());
    if (!result)
        return 0;
    result->push_back('\0');
    std::ofstream out(ToUtf8(path), std::ios::binary | std::ios::trunc);
    // The flush brings errors of buffered bytes into the result; left to the destructor they would
    // go unnoticed.
    if (!out || !out.write(result->data(), std::streamsize(result->size())) || !out.flush())
        return 0;
    return 1;
}

void CXsl::Close()
{
    m_stylesheet.reset();
}

} // namespace Generic
