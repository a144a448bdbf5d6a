#pragma once

// The XML document object model that the settings store and the protocol readers use, on
// libxml2. It keeps the selection rules the callers rely on:
//  - qualified names match as written: "wq:a/wq:b" selects elements written with the prefix
//    "wq", whether or not the text declares that prefix (an element cut out of a reply and
//    parsed on its own still works);
//  - text nodes that hold only white space are dropped at parse time (unless xml:space is
//    "preserve"), so they never count as children;
//  - GetElementsByTagName takes qualified names ("wq:camera", or "*").
// Parsing never reads a document type declaration or an external entity and never touches the
// network: a document that carries a DOCTYPE is refused.
//
// Objects are handed out by shared pointer (CComPtr<T>); every node keeps its document alive.
// A document and its nodes are used by one thread at a time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/msxml/ComPtr.h"
#include "platform/msxml/MsxmlApi.h"

struct _xmlNode;

namespace wq::msxml {
struct DocumentData;
}

/** Node kinds, numbered as the callers expect. */
enum XmlNodeType : int32_t {
    NODE_ELEMENT = 1,
    NODE_ATTRIBUTE = 2,
    NODE_TEXT = 3,
    NODE_CDATA_SECTION = 4,
    NODE_PROCESSING_INSTRUCTION = 7,
    NODE_COMMENT = 8,
    NODE_DOCUMENT = 9,
    NODE_OTHER = 100,
};

class IXMLDOMNodeList;
class IXMLDOMElement;
class IXMLDOMDocument;

/** One node of a document (element, attribute, text, ...). */
class WQ_MSXML_API IXMLDOMNode : public std::enable_shared_from_this<IXMLDOMNode> {
public:
    virtual ~IXMLDOMNode();
    IXMLDOMNode(const IXMLDOMNode&) = delete;
    IXMLDOMNode& operator=(const IXMLDOMNode&) = delete;

    XmlNodeType NodeType() const;
    /** Qualified name as written ("wq:camera"); "#text", "#comment", "#cdata-section",
     *  "#document"; the target of a processing instruction. */
    std::u16string NodeName() const;
    /** The name without its prefix. */
    std::u16string LocalName() const;
    /** The value of a text, attribute, comment, CDATA or processing-instruction node; nothing
     *  for elements and documents. */
    std::optional<std::u16string> NodeValue() const;
    /** The text of the node and all its descendants. */
    std::u16string Text() const;
    /** Replaces the children of an element (or the value of another node) by one text node;
     *  false for a document. */
    bool SetText(std::u16string_view text);
    /** The node's XML text (for a document: the whole document). */
    std::u16string Xml() const;

    CComPtr<IXMLDOMNode> ParentNode() const;
    CComPtr<IXMLDOMNode> FirstChild() const;
    CComPtr<IXMLDOMNodeList> ChildNodes() const;
    /** Attribute nodes of an element, in order; null for other nodes. */
    CComPtr<IXMLDOMNodeList> Attributes() const;
    /** The qualified name and value of each attribute of an element, in order, without a node
     *  object for each; empty for other nodes. */
    std::vector<std::pair<std::u16string, std::u16string>> AttributeValues() const;
    CComPtr<IXMLDOMDocument> OwnerDocument() const;

    /** XPath 1.0 with this node as the context; null on a syntax error or when the expression
     *  does not give nodes. */
    CComPtr<IXMLDOMNodeList> SelectNodes(std::u16string_view xpath) const;
    CComPtr<IXMLDOMNode> SelectSingleNode(std::u16string_view xpath) const;

    /** Appends a node of the same document (moving it when it already has a parent); returns
     *  it, or null when the node cannot go there (attributes, another document, an ancestor). */
    CComPtr<IXMLDOMNode> AppendChild(const CComPtr<IXMLDOMNode>& child);
    /** Removes a child; returns it (still usable, now without parent), or null. */
    CComPtr<IXMLDOMNode> RemoveChild(const CComPtr<IXMLDOMNode>& child);

    /** Internal: the wrapped node and its document. */
    _xmlNode* Raw() const { return m_node; }
    const std::shared_ptr<wq::msxml::DocumentData>& Data() const { return m_data; }
    static CComPtr<IXMLDOMNode> Wrap(const std::shared_ptr<wq::msxml::DocumentData>& data, _xmlNode* node);

    /** Internal: use Wrap or the document's factories. */
    IXMLDOMNode(std::shared_ptr<wq::msxml::DocumentData> data, _xmlNode* node);

protected:
    std::shared_ptr<wq::msxml::DocumentData> m_data;
    _xmlNode* m_node;
};

/** An element node: adds attribute access. */
class WQ_MSXML_API IXMLDOMElement : public IXMLDOMNode {
public:
    ~IXMLDOMElement() override;

    /** The attribute of that qualified name, or nothing. */
    std::optional<std::u16string> GetAttribute(std::u16string_view name) const;
    CComPtr<IXMLDOMNode> GetAttributeNode(std::u16string_view name) const;
    /** Sets (or replaces) an attribute without namespace. */
    bool SetAttribute(std::u16string_view name, std::u16string_view value);
    /** Attaches an attribute node made by CreateAttribute, replacing one of the same name. */
    bool SetAttributeNode(const CComPtr<IXMLDOMNode>& attribute);
    /** Removes the attribute; true also when there was none. */
    bool RemoveAttribute(std::u16string_view name);
    /** Descendant elements of that qualified name ("*" for all), in document order. */
    CComPtr<IXMLDOMNodeList> GetElementsByTagName(std::u16string_view name) const;

    using IXMLDOMNode::IXMLDOMNode;
};

/** A snapshot list of nodes, in document order. */
class WQ_MSXML_API IXMLDOMNodeList {
public:
    IXMLDOMNodeList(std::shared_ptr<wq::msxml::DocumentData> data, std::vector<_xmlNode*> nodes);
    ~IXMLDOMNodeList();

    int32_t Length() const { return int32_t(m_nodes.size()); }
    /** The node at the index (from 0); null outside the list. */
    CComPtr<IXMLDOMNode> Item(int32_t index) const;
    /** Walks the list: the next node, or null after the last. */
    CComPtr<IXMLDOMNode> NextNode();
    void Reset() { m_next = 0; }

private:
    std::shared_ptr<wq::msxml::DocumentData> m_data;
    std::vector<_xmlNode*> m_nodes;
    size_t m_next = 0;
};

/** A document. Made empty by Create; filled by LoadXml / LoadBytes or built node by node. */
class WQ_MSXML_API IXMLDOMDocument : public IXMLDOMNode {
public:
    ~IXMLDOMDocument() override;

    static CComPtr<IXMLDOMDocument> Create();

    /** Parses UTF-16 text (an encoding declaration in it is ignored). On failure the document
     *  is empty and false is returned. */
    bool LoadXml(std::u16string_view text);
    /** Parses bytes as a file holds them (the encoding comes from the BOM or declaration). */
    bool LoadBytes(std::string_view bytes);
    /** Why the last load failed ("" after a success): the parser's message with its line. */
    const std::string& LastError() const;

    CComPtr<IXMLDOMElement> DocumentElement() const;
    CComPtr<IXMLDOMNodeList> GetElementsByTagName(std::u16string_view name) const;

    /** A new element, not yet in the tree. With a namespace URI the element declares it
     *  itself (with its prefix, or as the default namespace); a prefix without URI is kept as
     *  written. Null for an empty or malformed name. */
    CComPtr<IXMLDOMElement> CreateElement(std::u16string_view qualifiedName, std::u16string_view namespaceUri = {});
    /** A new attribute node, not yet on an element. */
    CComPtr<IXMLDOMNode> CreateAttribute(std::u16string_view qualifiedName, std::u16string_view namespaceUri = {});
    CComPtr<IXMLDOMNode> CreateTextNode(std::u16string_view text);
    /** Target "xml" sets the document's declaration (its encoding="..." is kept for Save and
     *  Xml); other targets make a processing-instruction node. */
    CComPtr<IXMLDOMNode> CreateProcessingInstruction(std::u16string_view target, std::u16string_view data);

    /** Prefix-to-URI bindings for XPath: a bound prefix selects by namespace URI; any other
     *  prefix matches the qualified name as written. */
    void SetSelectionNamespace(const std::u16string& prefix, const std::u16string& uri);
    void ClearSelectionNamespaces();

    /** The document's bytes in its declared encoding (UTF-8 by default). */
    std::string SaveToBytes() const;

    using IXMLDOMNode::IXMLDOMNode;
};

namespace wq::msxml {

/** The largest document parsed, in bytes (UTF-8 for LoadXml): a larger one is refused with
 *  "document too large" before the parser sees it, as the message-broker payload limit is far
 *  below it. Elements nest at most 256 deep ("Excessive depth in document"). */
inline constexpr size_t kMaxDocumentBytes = 64u * 1024u * 1024u;

/** The bytes of the file at `path` (UTF-8) for a load: nothing when it is no regular file (a
 *  device or a pipe would never end), cannot be read, or holds more than kMaxDocumentBytes. No
 *  more than one byte beyond the bound is ever read, whatever the file grows to meanwhile. */
WQ_MSXML_API std::optional<std::string> ReadDocumentFile(const std::string& path);

/** Base64 text of bytes (no line breaks). */
WQ_MSXML_API std::u16string EncodeBase64(const uint8_t* data, size_t size);
/** Bytes of Base64 text (white space ignored); nothing when the text is not Base64. */
WQ_MSXML_API std::optional<std::string> DecodeBase64(std::u16string_view text);

/** Starts the parser library once per process with the safety settings above (no external
 *  entity or network loading for anyone in the process). Called by every entry point. */
WQ_MSXML_API void EnsureInitialised();

/** A compiled XSLT stylesheet. The transformation may neither read nor write files nor use the
 *  network (document(), xsl:import/include of files, output documents are refused); no
 *  extension functions or scripts are registered. */
class WQ_MSXML_API XslStylesheet {
public:
    XslStylesheet();
    ~XslStylesheet();
    XslStylesheet(const XslStylesheet&) = delete;
    XslStylesheet& operator=(const XslStylesheet&) = delete;

    /** Parses the stylesheet from the bytes of a file; false when it is not a stylesheet. */
    bool LoadBytes(std::string_view bytes);
    bool IsLoaded() const;
    /** Transforms the document; nothing on failure. The result is serialised as the
     *  stylesheet's xsl:output says. */
    std::optional<std::string> Transform(const IXMLDOMDocument& document) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

/** Internal, for tests: the XPath text after qualified names were turned into name tests. */
WQ_MSXML_API std::string RewriteXPathForTest(const std::string& xpath, const std::vector<std::string>& boundPrefixes);

} // namespace wq::msxml
