#pragma once

// The base of every SAX2 reader of the system, the two holders that turn parser text into
// UTF-8 and back, and the one factory for SAX2 readers.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include <boost/shared_array.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class SAX2XMLReader;
XERCES_CPP_NAMESPACE_END

namespace wq {

/**
 * A SAX2 handler that keeps the stack of open elements and the current element path (the
 * separator, then the qualified names as written, joined by the separator), so that a subclass
 * decides what an element means by comparing GetCurrentPath() with a fixed text such as
 * "/wq:common/wq:Loggers".
 *
 * onStartElement and onCharacters see the path of the element they belong to; onEndElement
 * sees the path of the element that ends. Before the first element the path is empty; with no
 * element open it is the separator alone. A handler serves one document and one thread.
 *
 * External entities asked of the handler as entity resolver are refused (given no content).
 */
class GenericXMLHandler : public xercesc::DefaultHandler {
public:
    explicit GenericXMLHandler(const char* separator);
    ~GenericXMLHandler() override;

    GenericXMLHandler(const GenericXMLHandler&) = delete;
    GenericXMLHandler& operator=(const GenericXMLHandler&) = delete;

    xercesc::InputSource* resolveEntity(const XMLCh* const publicId,
                                        const XMLCh* const systemId) override;

    /** A copy of the current path. */
    std::string GetCurrentPath() const;

    void startDocument() override;
    void endDocument() override;
    void startElement(const XMLCh* const uri, const XMLCh* const localname,
                      const XMLCh* const qname, const xercesc::Attributes& attrs) override;
    void characters(const XMLCh* const chars, const XMLSize_t length) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localname,
                    const XMLCh* const qname) override;

protected:
    virtual void onStartDocument() = 0;
    virtual void onEndDocument() = 0;
    virtual void onStartElement(const XMLCh* const uri, const XMLCh* const localname,
                                const XMLCh* const qname, const xercesc::Attributes& attrs) = 0;
    virtual void onCharacters(const XMLCh* const chars, const XMLSize_t length) = 0;
    virtual void onEndElement(const XMLCh* const uri, const XMLCh* const localname,
                              const XMLCh* const qname) = 0;

private:
    void RebuildPath();

    std::deque<std::string> m_elements; //< qualified names in UTF-8, outermost first
    std::string m_separator;
    std::string m_path;
};

/** Parser text (NUL-terminated UTF-16; null allowed) as UTF-8. Characters that UTF-8 cannot
 *  carry (unpaired surrogates) become U+FFFD. */
class XmlToUtf8 {
public:
    explicit XmlToUtf8(const XMLCh* text);

    /** The UTF-8 text; never null, empty for a null or empty input. */
    const char* c_str() const { return m_text.get(); }
    /** Its length in bytes. */
    size_t size() const { return m_size; }

private:
    boost::shared_array<char> m_text;
    size_t m_size = 0;
};

/** UTF-8 text (NUL-terminated; null allowed) as parser text. Invalid UTF-8 becomes U+FFFD. */
class Utf8ToXml {
public:
    explicit Utf8ToXml(const char* text);

    /** The parser text; never null, empty for a null or empty input. */
    const XMLCh* c_str() const { return m_text.get(); }
    /** Its length in 16-bit units. */
    size_t size() const { return m_size; }

private:
    boost::shared_array<XMLCh> m_text;
    size_t m_size = 0;
};

/**
 * Makes a SAX2 reader that reads only the document it is given: namespaces on, namespace
 * prefixes off, schema processing, full schema checking and identity constraints off, validation
 * off, no external DTD, no default entity resolution, every external entity refused (its content
 * is empty), and entity expansion limited. Xerces must be initialised.
 */
std::unique_ptr<xercesc::SAX2XMLReader> CreateSAX2Reader();

} // namespace wq
