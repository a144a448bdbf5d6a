#pragma once

// The shared steps of the responses that carry an XML payload (root "wq:wqsp"): reading the
// length-prefixed payload, parsing it with a path-matching SAX handler, building a payload as a
// DOM document, and appending it after a response header.
//
// Parsing uses the system's safe SAX2 reader (no external DTD or entity is ever loaded). The
// XML library must have been initialised (the initialisation guard does it in programs).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

#include "wqsp2/wqsp2_message.h"

namespace log4cpp {
class Category;
}

XERCES_CPP_NAMESPACE_BEGIN
class Attributes;
class DefaultHandler;
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace wq::wqsp2 {

namespace xml = XERCES_CPP_NAMESPACE;

/**
 * Reads the payload length p (32-bit little-endian) at the start of `bytes` and the p bytes after
 * it. `length` below 4 throws InvalidArgumentException. A length of 0 or one larger than the
 * bytes that follow logs "invalid payload length, %u." and gives false; `payloadLen` is set in
 * every case once it was read.
 */
bool ReadPayload(log4cpp::Category& category, const uint8_t* bytes, uint32_t length,
                 uint32_t& payloadLen, std::string& text);

/** How a syntax error of the payload leaves ParsePayload. */
enum class SyntaxErrors {
    kConvert = 1,     //< thrown on as XMLParseException
    kPassThrough = 2, //< the reader's own exception reaches the caller
};

/**
 * Parses the payload with the handler (installed as content and error handler). The system
 * identifier names the document; `utf8` sets the input's encoding. Returns true when the parse
 * ended without exception; a family exception raised by the handler gets this location, is
 * swallowed and gives false. Reader failures other than syntax errors throw XMLParseException.
 */
bool ParsePayload(const std::string& text, const char* systemId, xml::DefaultHandler& handler,
                  bool utf8, SyntaxErrors syntax);

/** The value of an attribute as UTF-8; false when it is absent or empty. */
bool AttrValue(const xml::Attributes& attrs, const char* name, std::string& value);

/** Decimal conversion as the run-time library does it: leading number, 0 when none. */
int32_t ToInt(const std::string& text);

/** Builds one payload document: root "wq:wqsp" in the system's namespace with `method`. */
class PayloadDocument {
public:
    explicit PayloadDocument(const char* method);
    ~PayloadDocument();
    PayloadDocument(const PayloadDocument&) = delete;
    PayloadDocument& operator=(const PayloadDocument&) = delete;

    xml::DOMElement* root() const { return m_root; }
    /** A new element (qualified name such as "wq:channels") appended to `parent`. */
    xml::DOMElement* add(xml::DOMElement* parent, const char* qname);
    void set(xml::DOMElement* element, const char* name, const std::string& value);
    void set(xml::DOMElement* element, const char* name, int64_t value);
    /** UTF-8 text with an XML declaration, pretty printed. */
    std::string serialize() const;

private:
    xml::DOMDocument* m_doc = nullptr;
    xml::DOMElement* m_root = nullptr;
};

/** What a builder's failures become (each builder family has its own rules). */
enum class BuildFailures {
    kDescribe = 1, //< XML failures: warning and XMLParseException; others UnknownException
    kQuery = 2,    //< everything XMLParseException, family exceptions passed on
    kCompose = 3,  //< XML failures: warning and XMLComposeException; others UnknownException
};

/** Runs `fill` on a new document for `method` and returns the serialised payload. */
std::string BuildPayload(const char* method, BuildFailures failures, log4cpp::Category& category,
                         const std::function<void(PayloadDocument&)>& fill);

/** Header, payload length and payload: the marshal of the payload-carrying responses. An empty
 *  payload gives an empty result. */
PduBytes MarshalWithPayload(WQCP2RespMessage& message, const std::string& payload);

} // namespace wq::wqsp2
