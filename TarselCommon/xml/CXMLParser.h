#pragma once

#include <cstdint>
#include <string>

#include "TarselCommon/TarselCommonApi.h"
#include "platform/msxml/XmlDom.h"

namespace log4cpp {
class Category;
}

namespace wq {

/**
 * One XML document loaded from text or a UTF-8 file, with the few queries the suite needs.
 * Names are qualified as written ("wq:camera"); see platform/msxml for the selection rules.
 * Failures give false, null or empty text (and a log line), never an exception. A copy shares
 * the document. One thread at a time.
 */
class TARSELCOMMON_API CXMLParser {
public:
    CXMLParser();
    CXMLParser(const CXMLParser& other);
    CXMLParser& operator=(const CXMLParser& other);
    virtual ~CXMLParser();

    bool LoadXML(const char16_t* xml);
    bool LoadFromFile(const char16_t* path);
    /** The text last given to LoadXML, also when it failed. */
    std::u16string GetXML();

    CComPtr<IXMLDOMElement> GetRoot();
    /** The first node the XPath expression selects, or null. */
    CComPtr<IXMLDOMNode> GetXMLNode(std::u16string xpath);
    /** Every element of that qualified name, in document order. */
    CComPtr<IXMLDOMNodeList> GetXMLNodes(std::u16string tag) const;

    static int32_t GetXMLNodeListCount(CComPtr<IXMLDOMNodeList>& list);
    static CComPtr<IXMLDOMNode> GetFirstChild(CComPtr<IXMLDOMNode> node);
    static std::u16string GetNodeName(CComPtr<IXMLDOMNode> node);
    /** The value of a text, attribute or CDATA node; empty for elements and null. */
    static std::u16string GetNodeValue(CComPtr<IXMLDOMNode> node);
    static std::u16string GetAttrValue(CComPtr<IXMLDOMElement> element, std::u16string name);
    static std::u16string GetAttrValue(CComPtr<IXMLDOMNode> node, std::u16string name);
    static CComPtr<IXMLDOMElement> Convert(CComPtr<IXMLDOMNode> node);

    /** What a failed load logs of the text: its length and a short prefix in which attribute
     *  values and element text are masked (they can hold log-in ids and password digests). */
    static std::string RedactedPrefix(const std::string& text);

private:
    log4cpp::Category* m_logger;
    std::u16string m_text;
    CComPtr<IXMLDOMDocument> m_document;
};

} // namespace wq
