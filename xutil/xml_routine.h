#pragma once

// The base of every SAX2 reader of the system, the two holders that turn parser text into
// UTF-8 and back, and the one factory for SAX2 readers.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/shared_array.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include "xutil/timestamp.h"
#include "xutil/xutil_api.h"

XERCES_CPP_NAMESPACE_BEGIN
class Locator;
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
 * Peers write much of what is parsed, so the handler bounds what a document may cost: the path
 * is kept as elements open and close (linear in the document), an element nested deeper than
 * kMaxDepth stops the parse, and so does any element or text that comes after the deadline of
 * an XmlParseDeadline held on the parsing thread. Both stop it with the parser's own exception
 * (a SAXParseException), as a malformed document would.
 *
 * External entities asked of the handler as entity resolver are refused (given no content).
 */
class WQ_XUTIL_API GenericXMLHandler : public xercesc::DefaultHandler {
public:
    explicit GenericXMLHandler(const char* separator);
    ~GenericXMLHandler() override;

    GenericXMLHandler(const GenericXMLHandler&) = delete;
    GenericXMLHandler& operator=(const GenericXMLHandler&) = delete;

    xercesc::InputSource* resolveEntity(const XMLCh* const publicId,
                                        const XMLCh* const systemId) override;

    /** The current path; valid until the next element opens or closes. */
    const std::string& GetCurrentPath() const { return m_path; }

    /** The deepest nesting a document may have; far deeper than any document of the system. */
    static constexpr size_t kMaxDepth = 256;

    void setDocumentLocator(const xercesc::Locator* const locator) override;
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
    /** Throws when the deadline of the thread's XmlParseDeadline has passed. */
    void CheckDeadline();
    [[noreturn]] void Stop(const char* why) const;

    std::vector<size_t> m_openedAt; //< the path's length before each open element was added
    std::string m_separator;
    std::string m_path;
    const xercesc::Locator* m_locator = nullptr;
    uint32_t m_events = 0;
};

/**
 * While it lives, every parse through a GenericXMLHandler on this thread must be done by
 * `deadline` on `clock`: an element or text that the parser reports later stops it. Scopes nest;
 * the innermost one holds. The reader of a peer's message makes one with the message's own time
 * limit, so that receiving and parsing share one budget.
 */
class WQ_XUTIL_API XmlParseDeadline {
public:
    XmlParseDeadline(const Clock& clock, const TimeValue& deadline);
    ~XmlParseDeadline();
    XmlParseDeadline(const XmlParseDeadline&) = delete;
    XmlParseDeadline& operator=(const XmlParseDeadline&) = delete;

    bool Passed() const { return m_clock.Now() >= m_deadline; }

private:
    const Clock& m_clock;
    TimeValue m_deadline;
    XmlParseDeadline* m_outer;
};

/**
 * Start and end of the XML library for programs, tools and test fixtures. A thread that may
 * still parse after its owner stopped waiting for it (a reactor thread that a close gave up on)
 * holds an XmlLibraryUse for as long as it runs; TerminateXmlLibrary waits for every holder, so
 * the library never ends under a running parse.
 */
WQ_XUTIL_API void InitializeXmlLibrary();
/** Ends one InitializeXmlLibrary once no XmlLibraryUse is held. A holder that stays longer
 *  than `limit` keeps the library running (the process is ending anyway): false, logged. */
WQ_XUTIL_API bool TerminateXmlLibrary(std::chrono::milliseconds limit = std::chrono::seconds(10));

/** Held by a thread that may parse; see InitializeXmlLibrary. */
class WQ_XUTIL_API XmlLibraryUse {
public:
    XmlLibraryUse();
    ~XmlLibraryUse();
    XmlLibraryUse(const XmlLibraryUse&) = delete;
    XmlLibraryUse& operator=(const XmlLibraryUse&) = delete;
    /** Holders right now. */
    static size_t Count();
};

/** Parser text (NUL-terminated UTF-16; null allowed) as UTF-8. Characters that UTF-8 cannot
 *  carry (unpaired surrogates) become U+FFFD. */
class WQ_XUTIL_API XmlToUtf8 {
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
class WQ_XUTIL_API Utf8ToXml {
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
WQ_XUTIL_API std::unique_ptr<xercesc::SAX2XMLReader> CreateSAX2Reader();

} // namespace wq
