/*
 * Runs SAX2 parsing on Xerces with bounds on nesting, time and entity expansion, and with external
 * entities given empty content. A reader from the factory feeds events to a handler, which updates
 * the element path and then calls the subclass hook. The handler finds its time limit through a
 * thread-local pointer that a scope object sets on the same thread. Separately, a mutex-guarded
 * count of library users holds back the shutdown of Xerces. The library has to be initialised
 * before the first reader is made.
 */
#include "xutil/xml_routine.h"

#include <condition_variable>
#include <mutex>

#include <log4cpp/Category.hh>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/text/TextConversion.h"
#include "xutil/logging.h"

namespace wq {
namespace {

namespace text = platform::text;

/** The stand-in for any external entity or DTD: a source without content. */
xercesc::InputSource* EmptyEntity(const XMLCh* systemId)
{
    static const XMLByte kNothing[1] = {0};
    static const XMLCh kNoId[] = {u'\0'};
    // The parser deletes the source it receives, hence the release. The source only points at the
    // static buffer, and returning a source instead of null keeps the parser from opening the
    // system id itself.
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

// The deadline is looked at once per this many parser events: a clock read per element would
// cost more than the element.
constexpr uint32_t kDeadlineStride = 64;

// The innermost deadline scope of this thread, not owned; null when none is held.
thread_local XmlParseDeadline* t_deadline = nullptr;

/** The holders of XmlLibraryUse, and the wait for them to go. */
struct LibraryUsers {
    std::mutex mutex;
    std::condition_variable gone;
    size_t count = 0;
};

LibraryUsers& Users()
{
    static LibraryUsers* users = new LibraryUsers; // never destroyed: holders may outlive statics
    return *users;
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

void GenericXMLHandler::setDocumentLocator(const xercesc::Locator* const locator)
{
    // Borrowed from the parser, which sets it before startDocument; its position is meaningful
    // only during that parse.
    m_locator = locator;
}

void GenericXMLHandler::Stop(const char* why) const
{
    const Utf8ToXml message(why);
    static const XMLCh kNone[] = {u'\0'};
    // With a locator the exception carries the current line and column; without one, empty ids and
    // zeros.
    if (m_locator)
        throw xercesc::SAXParseException(message.c_str(), *m_locator);
    throw xercesc::SAXParseException(message.c_str(), kNone, kNone, 0, 0);
}

void GenericXMLHandler::CheckDeadline()
{
    // The clock is read at events 64, 128 and so on, elements and text counted together, and only
    // if this thread holds a deadline. Wrap-around keeps the stride even, as 64 divides 2^32.
    if (++m_events % kDeadlineStride == 0 && t_deadline && t_deadline->Passed())
        Stop("the document took longer to parse than its time limit");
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
    CheckDeadline();
    // Tested before the push, so 256 open elements pass and the 257th stops the parse with the
    // path unchanged.
    if (m_openedAt.size() >= kMaxDepth)
        Stop("elements nested deeper than 256 levels");
    const XmlToUtf8 name(qname);
    // Remembers where to cut on closing. With separator "/", root a stores 0 and gives "/a"; child
    // b stores 2 and gives "/a/b"; closing b cuts back to 2 characters, "/a".
    m_openedAt.push_back(m_openedAt.empty() ? 0 : m_path.size());
    if (m_openedAt.size() == 1)
        m_path.assign(m_separator);
    else
        m_path.append(m_separator);
    m_path.append(name.c_str(), name.size());
    onStartElement(uri, localname, qname, attrs);
}

void GenericXMLHandler::characters(const XMLCh* const chars, const XMLSize_t length)
{
    // The parser may deliver one run of text in several calls, so a subclass has to collect the
    // pieces.
    CheckDeadline();
    onCharacters(chars, length);
}

void GenericXMLHandler::endElement(const XMLCh* const uri, const XMLCh* const localname,
                                   const XMLCh* const qname)
{
    // The hook runs before the path is cut, so it still sees the ending element.
    onEndElement(uri, localname, qname);
    if (m_openedAt.size() > 1) {
        m_path.resize(m_openedAt.back());
        m_openedAt.pop_back();
    } else {
        m_openedAt.clear();
        m_path.assign(m_separator);
    }
}

XmlParseDeadline::XmlParseDeadline(const Clock& clock, const TimeValue& deadline)
    : m_clock(clock), m_deadline(deadline), m_outer(t_deadline)
{
    // The outer scope was saved in the initialiser list, before this overwrites it. Scopes must
    // therefore end in reverse order, on the thread that made them.
    t_deadline = this;
}

XmlParseDeadline::~XmlParseDeadline()
{
    t_deadline = m_outer;
}

void InitializeXmlLibrary()
{
    xercesc::XMLPlatformUtils::Initialize();
}

bool TerminateXmlLibrary(std::chrono::milliseconds limit)
{
    LibraryUsers& users = Users();
    {
        std::unique_lock<std::mutex> lock(users.mutex);
        // The wait releases the mutex, so holders can leave meanwhile; on timeout the result is
        // the predicate's last value.
        if (!users.gone.wait_for(lock, limit, [&users] { return users.count == 0; })) {
            WQ_LOG(log4cpp::Category::getInstance("wq.common.all"), 400, 0xFFFF0002,
                   "XML library left running: %zu thread(s) may still parse.", users.count);
            return false;
        }
    }
    xercesc::XMLPlatformUtils::Terminate();
    return true;
}

XmlLibraryUse::XmlLibraryUse()
{
    LibraryUsers& users = Users();
    std::lock_guard<std::mutex> lock(users.mutex);
    ++users.count;
}

XmlLibraryUse::~XmlLibraryUse()
{
    LibraryUsers& users = Users();
    std::lock_guard<std::mutex> lock(users.mutex);
    // Only the drop to zero can satisfy the waiting predicate, so other decrements wake nobody.
    if (--users.count == 0)
        users.gone.notify_all();
}

size_t XmlLibraryUse::Count()
{
    LibraryUsers& users = Users();
    std::lock_guard<std::mutex> lock(users.mutex);
    return users.count;
}

XmlToUtf8::XmlToUtf8(const XMLCh* text)
{
    // A 16-bit unit never needs more than three bytes of UTF-8 (a pair of them, four).
    const size_t count = Utf16Length(text);
    // One unit such as U+20AC takes 3 bytes, so 4 are reserved with the NUL.
    m_text.reset(new char[3 * count + 1]);
    if (count != 0)
        m_size = text::Utf16ToUtf8(text, static_cast<ptrdiff_t>(count), m_text.get(), 3 * count);
    // The count passed on excludes the NUL, so it is added here; for null or empty input m_size is
    // still 0.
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
    // The reader keeps only a pointer to the manager, so it is static, and the limit is set once
    // before any reader uses it.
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
    // The resolver is not owned by the reader. A caller that installs a GenericXMLHandler instead
    // gets the same empty entities.
    reader->setEntityResolver(&resolver);
    return reader;
}

} // namespace wq
