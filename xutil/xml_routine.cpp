#include "xutil/xml_routine.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/text/TextConversion.h"

namespace wq {
namespace {

namespace text = platform::text;

/** The stand-in for any external entity or DTD: a source without content. */
xercesc::InputSource* EmptyEntity(const XMLCh* systemId)
{
    static const XMLByte kNothing[1] = {0};
    static const XMLCh kNoId[] = {u'\0'};
    return std::make_unique<xercesc::MemBufInputSource>(kNothing, 0, systemId ? systemId : kNoId)
        .release();
}

/** Refuses every external entity and DTD; stateless, so one instance serves every reader. */
class RefusingEntityResolver : public xercesc::EntityResolver {
public:
    xercesc::InputSource* resolveEntity(const XMLCh* const, const XMLCh* const systemId) override
    {
        return EmptyEntity(systemId);
    }
};

// Entity expansions one document may make; far above what any document of the system needs,
// far below what an expansion bomb asks for.
constexpr XMLSize_t kEntityExpansionLimit = 10000;

size_t Utf16Length(const XMLCh* text)
{
    return text ? std::char_traits<char16_t>::length(text) : 0;
}

} // namespace

GenericXMLHandler::GenericXMLHandler(const char* separator) : m_separator(separator ? separator : "")
{
}

GenericXMLHandler::~GenericXMLHandler() = default;

xercesc::InputSource* GenericXMLHandler::resolveEntity(const XMLCh* const, const XMLCh* const systemId)
{
    return EmptyEntity(systemId);
}

std::string GenericXMLHandler::GetCurrentPath() const
{
    return m_path;
}

void GenericXMLHandler::startDocument()
{
    onStartDocument();
}

void GenericXMLHandler::endDocument()
{
    onEndDocument();
}

void GenericXMLHandler::startElement(const XMLCh* const uri, const XMLCh* const localname,
                                     const XMLCh* const qname, const xercesc::Attributes& attrs)
{
    const XmlToUtf8 name(qname);
    m_elements.emplace_back(name.c_str(), name.size());
    RebuildPath();
    onStartElement(uri, localname, qname, attrs);
}

void GenericXMLHandler::characters(const XMLCh* const chars, const XMLSize_t length)
{
    onCharacters(chars, length);
}

void GenericXMLHandler::endElement(const XMLCh* const uri, const XMLCh* const localname,
                                   const XMLCh* const qname)
{
    onEndElement(uri, localname, qname);
    if (!m_elements.empty())
        m_elements.pop_back();
    RebuildPath();
}

void GenericXMLHandler::RebuildPath()
{
    m_path = m_separator;
    bool first = true;
    for (const std::string& name : m_elements) {
        if (!first)
            m_path += m_separator;
        m_path += name;
        first = false;
    }
}

XmlToUtf8::XmlToUtf8(const XMLCh* text)
{
    // A 16-bit unit never needs more than three bytes of UTF-8 (a pair of them, four).
    const size_t count = Utf16Length(text);
    m_text.reset(new char[3 * count + 1]);
    if (count != 0)
        m_size = text::Utf16ToUtf8(text, static_cast<ptrdiff_t>(count), m_text.get(), 3 * count);
    m_text[m_size] = '\0';
}

Utf8ToXml::Utf8ToXml(const char* text)
{
    // A byte of UTF-8 never gives more than one 16-bit unit (four of them, two).
    const size_t count = text ? std::char_traits<char>::length(text) : 0;
    m_text.reset(new XMLCh[count + 1]);
    if (count != 0)
        m_size = text::Utf8ToUtf16(text, static_cast<ptrdiff_t>(count), m_text.get(), count);
    m_text[m_size] = u'\0';
}

std::unique_ptr<xercesc::SAX2XMLReader> CreateSAX2Reader()
{
    using xercesc::XMLUni;
    static RefusingEntityResolver resolver;
    static xercesc::SecurityManager& limits = []() -> xercesc::SecurityManager& {
        static xercesc::SecurityManager manager;
        manager.setEntityExpansionLimit(kEntityExpansionLimit);
        return manager;
    }();

    std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
    reader->setFeature(XMLUni::fgSAX2CoreNameSpacePrefixes, false);
    reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
    reader->setFeature(XMLUni::fgXercesSchema, false);
    reader->setFeature(XMLUni::fgXercesSchemaFullChecking, false);
    reader->setFeature(XMLUni::fgXercesIdentityConstraintChecking, false);
    reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader->setProperty(XMLUni::fgXercesSecurityManager, &limits);
    reader->setEntityResolver(&resolver);
    return reader;
}

} // namespace wq
