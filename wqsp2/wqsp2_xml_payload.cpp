/*
 * Converts between length-prefixed XML payloads and text, in both directions. On the way in,
 * ReadPayload cuts the text out of a received block and ParsePayload feeds it to the caller's SAX
 * handler, for which AttrValue and ToInt turn attributes into values. On the way out, BuildPayload
 * lets a callback fill a PayloadDocument and returns its text, which MarshalWithPayload places
 * behind a header with the same 4-byte length that ReadPayload expects. Xerces failures are
 * translated into the system's own exceptions here, except for syntax errors when the caller asks
 * for kPassThrough.
 */
#include "wqsp2/wqsp2_xml_payload.h"

#include <cstdlib>
#include <cstring>

#include <log4cpp/Category.hh>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

#include "xutil/logging.h"
#include "xutil/xml_routine.h"

namespace wq::wqsp2 {

namespace {
constexpr uint32_t kPayloadLogWarning = 0x040300A0;
/** The namespace bound to the "wq" prefix in every document of the system. */
constexpr const char* kNamespaceUri = "urn:wq:wqsp";

log4cpp::Category& DescribeBuilderCategory()
{
    // Looked up on the first call only; later calls reuse the reference.
    static log4cpp::Category& category = log4cpp::Category::getInstance("wq.vantor.wqsp.server");
    return category;
}
} // namespace

bool ReadPayload(log4cpp::Category& category, const uint8_t* bytes, uint32_t length,
                 uint32_t& payloadLen, std::string& text)
{
    // This check also keeps `length - 4` below from wrapping around, since both operands are
    // unsigned.
    if (!bytes || length < 4)
        WQ_THROW(InvalidArgumentException);
    wire::Reader r(bytes, length);
    payloadLen = r.u32();
    // With length 10, a stated payload of 6 fits and 7 is refused. A shorter one, say 5, is
    // accepted and the bytes after it are ignored. `text` is left untouched on refusal.
    if (payloadLen == 0 || payloadLen > length - 4) {
        WQ_LOG(category, 400, kPayloadLogWarning, "invalid payload length, %u.", payloadLen);
        return false;
    }
    text = r.text(payloadLen);
    return true;
}

bool ParsePayload(const std::string& text, const char* systemId, xml::DefaultHandler& handler,
                  bool utf8, SyntaxErrors syntax)
{
    auto reader = CreateSAX2Reader();
    reader->setContentHandler(&handler);
    // DefaultHandler throws from fatalError but ignores warnings and recoverable errors, so
    // malformed XML ends the parse with SAXParseException unless the handler overrides this.
    reader->setErrorHandler(&handler);
    // The final false means the source does not adopt the buffer: it reads the bytes of `text` in
    // place, so `text` must stay unchanged until the parse ends.
    xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                     systemId, false);
    // An encoding set here takes precedence over the one in the XML declaration; without it the
    // parser works the encoding out from the document.
    if (utf8)
        input.setEncoding(Utf8ToXml("UTF-8").c_str());
    // SAXParseException derives from SAXException and so has to be caught before it. An exception
    // thrown inside one of these clauses is not seen by its sibling clauses, so XMLParseException
    // reaches the caller and is not turned into false by the last one.
    try {
        reader->parse(input);
    } catch (const xercesc::SAXParseException&) {
        if (syntax == SyntaxErrors::kPassThrough)
            throw;
        WQ_THROW(XMLParseException);
    } catch (const xercesc::OutOfMemoryException&) {
        WQ_THROW(XMLParseException);
    } catch (const xercesc::XMLException&) {
        WQ_THROW(XMLParseException);
    } catch (const xercesc::SAXException&) {
        WQ_THROW(XMLParseException);
    } catch (BaseException& e) {
        e.AddLocation(__FILE__, __LINE__);
        return false;
    }
    return true;
}

// `value` is written only on success, so a caller can preset a default and ignore the result.
bool AttrValue(const xml::Attributes& attrs, const char* name, std::string& value)
{
    const XMLCh* v = attrs.getValue(Utf8ToXml(name).c_str());
    if (!v || *v == 0)
        return false;
    value = XmlToUtf8(v).c_str();
    return true;
}

// "25fps" gives 25 and "fps" gives 0, so a result of 0 does not tell a real zero from text without
// a number.
int32_t ToInt(const std::string& text) { return std::atoi(text.c_str()); }

// ---- building ----------------------------------------------------------------------------------

PayloadDocument::PayloadDocument(const char* method)
{
    // The implementation object belongs to the registry and must not be released here; only the
    // document is owned.
    xercesc::DOMImplementation* impl =
        xercesc::DOMImplementationRegistry::getDOMImplementation(Utf8ToXml("Core").c_str());
    if (!impl)
        WQ_THROW(UnknownException);
    m_doc = impl->createDocument(Utf8ToXml(kNamespaceUri).c_str(), Utf8ToXml("wq:wqsp").c_str(),
                                 nullptr);
    m_doc->setXmlVersion(Utf8ToXml("1.0").c_str());
    m_doc->setXmlStandalone(true);
    m_root = m_doc->getDocumentElement();
    set(m_root, "method", method);
}

PayloadDocument::~PayloadDocument()
{
    // Releasing the document frees its whole tree, so pointers obtained from root() or add() end
    // with this object.
    if (m_doc)
        m_doc->release();
}

// `parent` must belong to this document, otherwise appendChild raises a DOMException. The new node
// stays owned by the document.
xml::DOMElement* PayloadDocument::add(xml::DOMElement* parent, const char* qname)
{
    xercesc::DOMElement* e = m_doc->createElement(Utf8ToXml(qname).c_str());
    parent->appendChild(e);
    return e;
}

void PayloadDocument::set(xml::DOMElement* element, const char* name, const std::string& value)
{
    // Setting a name that is already present replaces its value.
    element->setAttribute(Utf8ToXml(name).c_str(), Utf8ToXml(value.c_str()).c_str());
}

void PayloadDocument::set(xml::DOMElement* element, const char* name, int64_t value)
{
    set(element, name, std::to_string(value));
}

std::string PayloadDocument::serialize() const
{
    auto* impl = xercesc::DOMImplementationRegistry::getDOMImplementation(Utf8ToXml("LS").c_str());
    if (!impl)
        WQ_THROW(UnknownException);
    // DOM load/save objects are given back through release(), not delete, hence the custom
    // deleters; they also run when a later step throws.
    std::unique_ptr<xercesc::DOMLSSerializer, void (*)(xercesc::DOMLSSerializer*)> serializer(
        impl->createLSSerializer(), [](xercesc::DOMLSSerializer* s) { s->release(); });
    std::unique_ptr<xercesc::DOMLSOutput, void (*)(xercesc::DOMLSOutput*)> output(
        impl->createLSOutput(), [](xercesc::DOMLSOutput* o) { o->release(); });
    xercesc::DOMConfiguration* config = serializer->getDomConfig();
    // Asked first because setParameter throws a DOMException for a setting it does not support.
    if (config->canSetParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true))
        config->setParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true);
    config->setParameter(xercesc::XMLUni::fgDOMXMLDeclaration, true);
    // 1023 is only the initial capacity; the target grows as needed.
    xercesc::MemBufFormatTarget target(1023);
    output->setByteStream(&target);
    output->setEncoding(Utf8ToXml("UTF-8").c_str());
    serializer->write(m_doc, output.get());
    // Copied by explicit length before the target, which owns the buffer, goes out of scope.
    return std::string(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
}

std::string BuildPayload(const char* method, BuildFailures failures, log4cpp::Category& category,
                         const std::function<void(PayloadDocument&)>& fill)
{
    // The mode chooses both the exception type and whether a warning is written: kQuery logs
    // nothing, while kDescribe logs to its own fixed category and ignores `category`.
    const bool describe = failures == BuildFailures::kDescribe;
    const bool query = failures == BuildFailures::kQuery;
    log4cpp::Category& log = describe ? DescribeBuilderCategory() : category;
    // `doc` lives inside the try block, so the tree is already released when a handler below runs.
    // The derived SAXParseException again has to precede SAXException.
    try {
        PayloadDocument doc(method);
        fill(doc);
        return doc.serialize();
    } catch (const xercesc::OutOfMemoryException& e) {
        if (query)
            WQ_THROW(XMLParseException);
        if (describe) {
            WQ_LOG(log, 400, kPayloadLogWarning,
                   "<%s> exception caught, \n    message  : %s \n    src info : %s:%d \n    code     : %d \n",
                   "OutOfMemoryException", XmlToUtf8(e.getMessage()).c_str(), e.getSrcFile(),
                   static_cast<int>(e.getSrcLine()), static_cast<int>(e.getCode()));
            WQ_THROW(XMLParseException);
        }
        WQ_LOG(log, 400, kPayloadLogWarning, "Caught <OutOfMemoryException> exception, code(%d), errmsg(%s).",
               266, XmlToUtf8(e.getMessage()).c_str());
        WQ_THROW(XMLComposeException);
    } catch (const xercesc::XMLException& e) {
        if (query)
            WQ_THROW(XMLParseException);
        if (describe) {
            WQ_LOG(log, 400, kPayloadLogWarning,
                   "<%s> exception caught, \n    message  : %s \n    src info : %s:%d \n    code     : %d \n    severity : %d \n",
                   "XMLException", XmlToUtf8(e.getMessage()).c_str(), e.getSrcFile(),
                   static_cast<int>(e.getSrcLine()), static_cast<int>(e.getCode()),
                   static_cast<int>(e.getErrorType()));
            WQ_THROW(XMLParseException);
        }
        WQ_LOG(log, 400, kPayloadLogWarning, "Caught <XMLException> exception, code(%d), errmsg(%s).",
               static_cast<int>(e.getCode()), XmlToUtf8(e.getMessage()).c_str());
        WQ_THROW(XMLComposeException);
    } catch (const xercesc::SAXParseException& e) {
        if (query)
            WQ_THROW(XMLParseException);
        if (describe) {
            WQ_LOG(log, 400, kPayloadLogWarning,
                   "<%s> exception caught, \n    message  : %s \n    line     : %d \n    column   : %d \n    document : %s \n",
                   "SAXParseException", XmlToUtf8(e.getMessage()).c_str(),
                   static_cast<int>(e.getLineNumber()), static_cast<int>(e.getColumnNumber()),
                   XmlToUtf8(e.getSystemId()).c_str());
            WQ_THROW(XMLParseException);
        }
        WQ_LOG(log, 400, kPayloadLogWarning, "Caught <SAXException> exception, errmsg(%s).",
               XmlToUtf8(e.getMessage()).c_str());
        WQ_THROW(XMLComposeException);
    } catch (const xercesc::DOMException& e) {
        if (query)
            WQ_THROW(XMLParseException);
        // DOM errors, like the plain SAX errors below, become UnknownException without a log line
        // in this mode, unlike the parser failures above.
        if (describe)
            WQ_THROW(UnknownException);
        WQ_LOG(log, 400, kPayloadLogWarning, "Caught <DOMException> exception, code(%d), errmsg(%s).",
               static_cast<int>(e.code), XmlToUtf8(e.getMessage()).c_str());
        WQ_THROW(XMLComposeException);
    } catch (const xercesc::SAXException& e) {
        if (query)
            WQ_THROW(XMLParseException);
        if (describe)
            WQ_THROW(UnknownException);
        WQ_LOG(log, 400, kPayloadLogWarning, "Caught <SAXException> exception, errmsg(%s).",
               XmlToUtf8(e.getMessage()).c_str());
        // Covers exceptions of the system's own family, including those thrown by `fill`. Only
        // kQuery passes them on; the other modes replace them with UnknownException, so the
        // original type is lost to the caller.
        WQ_THROW(XMLComposeException);
    } catch (BaseException& e) {
        if (query)
            WQ_RETHROW(e);
        if (!describe)
            WQ_LOG(log, 400, kPayloadLogWarning, "Caught unknown exception.");
        WQ_THROW(UnknownException);
    } catch (...) {
        if (query)
            WQ_THROW(XMLParseException);
        if (!describe)
            WQ_LOG(log, 400, kPayloadLogWarning, "Caught unknown exception.");
        WQ_THROW(UnknownException);
    }
}

PduBytes MarshalWithPayload(WQCP2RespMessage& message, const std::string& payload)
{
    if (payload.empty())
        return {};
    // Set before marshal_header() is called and left changed in the message. The 4 counts the
    // length field: a 100-byte payload gives attrs_len 104, while the length written in front of
    // the text is 100.
    message.attrs_len = static_cast<uint32_t>(payload.size() + 4);
    return Assemble(message.marshal_header(), message.attrs_len, [&payload](wire::Writer& w) {
        w.u32(static_cast<uint32_t>(payload.size()));
        w.text(payload);
    });
}

} // namespace wq::wqsp2
