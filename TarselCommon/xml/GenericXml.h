#pragma once

// A small object layer over the document model: documents loaded from files or text with
// XPath selection, typed reading and writing of element text and attributes with defaults,
// element creation, Base64, saving, and XSL transformation to a file. Every operation reports
// failure by its result (0, empty text, a null node, an empty-handed list, -1) and never
// throws.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "TarselCommon/TarselCommonApi.h"
#include "platform/msxml/XmlDom.h"

namespace wq::msxml {
class XslStylesheet;
}

namespace Generic {

class CXmlNodes;

class TARSELCOMMON_API CXmlNode {
public:
    CXmlNode() = default;
    CXmlNode(const CXmlNode& other) = default;
    CXmlNode& operator=(const CXmlNode& other) = default;
    /** Takes over the node of the source object. */
    CXmlNode(std::unique_ptr<CXmlNode> other);
    CXmlNode& operator=(std::unique_ptr<CXmlNode> other);
    explicit CXmlNode(CComPtr<IXMLDOMNode> node) : m_node(std::move(node)) {}
    virtual ~CXmlNode();

    int IsNull() const { return m_node ? 0 : 1; }
    void Release() { m_node.reset(); }
    const CComPtr<IXMLDOMNode>& Node() const { return m_node; }

    std::u16string GetName() const;
    std::u16string GetOuterXml() const;
    std::u16string GetInnerXml() const;
    std::unique_ptr<CXmlNode> GetParent() const;
    std::unique_ptr<CXmlNodes> GetChildren() const;
    bool HasChildren() const;
    std::unique_ptr<CXmlNode> SelectSingleNode(const std::u16string& xpath) const;
    std::unique_ptr<CXmlNodes> SelectNodes(const std::u16string& xpath) const;
    /** The first element child of that local name; made and appended when create is not 0. */
    std::unique_ptr<CXmlNode> GetChild(const std::u16string& name, int create = 1);
    std::unique_ptr<CXmlNode> NewChild(const std::u16string& name);
    void AttachChild(CXmlNode& node);
    void AttachChild(std::unique_ptr<CXmlNode> node);
    CXmlNode& Detach();
    int RemoveChildren();

    /** Typed text: an empty text takes the default, written into the node in its text form. */
    std::u16string GetValue(const char16_t* defaultValue = nullptr);
    int GetValue(int defaultValue);
    int64_t GetValue(int64_t defaultValue);
    float GetValue(float defaultValue);
    double GetValue(double defaultValue);
    uint32_t GetValue(uint32_t defaultValue);
    /** "1" is true and "0" false; any other text is rewritten from the default. */
    bool GetValue(bool defaultValue);
    int SetValue(const std::u16string& value);
    int SetValue(const char16_t* value);
    int SetValue(int value);
    int SetValue(int64_t value);
    int SetValue(float value);
    int SetValue(double value);
    int SetValue(uint32_t value);
    int SetValue(bool value);

    /** Typed attributes: an absent or empty attribute gives the default; the node is not
     *  changed. */
    std::u16string GetAttribute(const std::u16string& name, const char16_t* defaultValue = nullptr) const;
    int GetAttribute(const std::u16string& name, int defaultValue) const;
    int64_t GetAttribute(const std::u16string& name, int64_t defaultValue) const;
    float GetAttribute(const std::u16string& name, float defaultValue) const;
    double GetAttribute(const std::u16string& name, double defaultValue) const;
    uint32_t GetAttribute(const std::u16string& name, uint32_t defaultValue) const;
    bool GetAttribute(const std::u16string& name, bool defaultValue) const;
    int SetAttribute(const std::u16string& name, const std::u16string& value, const std::u16string& prefix = {},
                     const std::u16string& namespaceUri = {});
    int SetAttribute(const std::u16string& name, int value);
    int SetAttribute(const std::u16string& name, double value);
    int SetAttribute(const std::u16string& name, bool value);
    int RemoveAttribute(const std::u16string& name);

private:
    CComPtr<IXMLDOMNode> m_node;
};

class TARSELCOMMON_API CXmlNodes {
public:
    CXmlNodes() = default;
    CXmlNodes(const CXmlNodes& other) = default;
    CXmlNodes& operator=(const CXmlNodes& other) = default;
    CXmlNodes(std::unique_ptr<CXmlNodes> other);
    CXmlNodes& operator=(std::unique_ptr<CXmlNodes> other);
    explicit CXmlNodes(CComPtr<IXMLDOMNodeList> list) : m_list(std::move(list)) {}
    virtual ~CXmlNodes();

    /** -1 for an empty-handed list. */
    int32_t GetCount() const;
    std::unique_ptr<CXmlNode> GetItem(int32_t index) const;
    std::unique_ptr<CXmlNode> GetItem(const std::u16string& name) const;
    std::unique_ptr<CXmlNode> operator[](int32_t index) const { return GetItem(index); }
    std::unique_ptr<CXmlNode> operator[](const std::u16string& name) const { return GetItem(name); }
    void Release() { m_list.reset(); }

private:
    CComPtr<IXMLDOMNodeList> m_list;
};

class TARSELCOMMON_API CXml {
public:
    CXml() = default;
    CXml(const CXml& other) = default;
    CXml& operator=(const CXml& other) = default;
    virtual ~CXml();

    static int IsFileExist(const std::u16string& path);
    int Open(const std::u16string& path);
    int LoadXml(const std::u16string& text);
    int Create(const std::u16string& root, const std::u16string& encoding = u"UTF-8",
               const std::u16string& prefix = {}, const std::u16string& namespaceUri = {});
    /** Null path: the remembered one. */
    int Save(const char16_t* path = nullptr);
    void Close();
    std::u16string GetXmlFile() const { return m_path; }

    std::unique_ptr<CXmlNode> GetRoot() const;
    std::unique_ptr<CXmlNode> SelectSingleNode(const std::u16string& xpath) const;
    std::unique_ptr<CXmlNodes> SelectNodes(const std::u16string& xpath) const;
    std::unique_ptr<CXmlNode> CreateNode(const std::u16string& name, const std::u16string& prefix = {},
                                         const std::u16string& namespaceUri = {});
    void AddSelectionNamespace(const std::u16string& prefix, const std::u16string& uri);

    std::u16string Base64Encode(const uint8_t* bytes, int32_t count) const;
    /** Decodes into buffer (zero-filled over length first) when not null; length receives the
     *  byte count. A null buffer only reports the length. */
    int Base64Decode(const std::u16string& text, uint8_t* buffer, int32_t& length) const;

    const CComPtr<IXMLDOMDocument>& Document() const { return m_document; }

protected:
    bool CreateInstance();

private:
    CComPtr<IXMLDOMDocument> m_document;
    std::u16string m_path;
    int m_version = 0;
    std::map<std::u16string, std::u16string> m_selectionNamespaces;
};

class TARSELCOMMON_API CXsl {
public:
    CXsl() = default;
    CXsl(const CXsl& other) = default;
    CXsl& operator=(const CXsl& other) = default;
    virtual ~CXsl();

    int Open(const std::u16string& path);
    /** Writes the transformation output followed by one zero byte. */
    int TransformToFile(const CXml& document, const std::u16string& path);
    void Close();

private:
    std::shared_ptr<wq::msxml::XslStylesheet> m_stylesheet;
};

} // namespace Generic
