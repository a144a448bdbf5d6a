/*
 * Asks a recorder one question over a message-broker connection and boils the reply down to yes or
 * no. Open makes the connection, QuerySystemBasic sends the request through sendRequst_i, and that
 * method hands the payload of the reply parts to ParseReply, whose SAX handler reads the
 * attributes of two elements. One deadline, running from construction unless SetDeadline replaces
 * it, covers both steps, so time spent connecting shortens the wait for the reply. Open has to
 * succeed first: without a client the request fails at once.
 */
#include "Pelion/app/logon/CQueryVantorSystemBasic.h"

#include "messaging/mbc_client.h"
#include "messaging/message.h"
#include "messaging/types.h"
#include "xutil/logging.h"
#include "xutil/wq_namespace.h"
#include "xutil/xml_routine.h"

#include <ace/INET_Addr.h>
#include <ace/Time_Value.h>
#include <log4cpp/Category.hh>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/XMLException.hpp>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr uint32_t kCodeInfo = 0x20600B0;
constexpr uint32_t kCodeWarn = 0x20600A0;
constexpr uint32_t kCodeError = 0x20600FF;

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("wq.vms.pelion");
}

// A null text becomes an empty view, so the handler treats a missing value like an empty one.
std::u16string_view View(const XMLCh* text)
{
    return text == nullptr ? std::u16string_view() : std::u16string_view(reinterpret_cast<const char16_t*>(text));
}

/** The reply handler: the result of wq:msgbody, failure on wq:error, malformed on an empty
 *  attribute value. */
class ReplyHandler : public wq::GenericXMLHandler {
public:
    ReplyHandler() : wq::GenericXMLHandler("/") {}
    // Starts at Success: a wq:msgbody without a result attribute, an empty attribute or a wq:error
    // child counts as a success.
    CQueryVantorSystemBasic::Result result = CQueryVantorSystemBasic::Result::Success;

protected:
    void onStartDocument() override {}
    void onEndDocument() override {}
    void onCharacters(const XMLCh* const, const XMLSize_t) override {}
    void onEndElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {}
    void onStartElement(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                        const xercesc::Attributes& attrs) override
    {
        using Result = CQueryVantorSystemBasic::Result;
        const std::string& path = GetCurrentPath();
        const bool body = path == "/wq:msgbody";
        const bool error = path == "/wq:msgbody/wq:error";
        if (!body && !error)
            return;
        // The error element is a child of the body and so is seen after it: result='success'
        // followed by wq:error ends as Failure.
        if (error)
            result = Result::Failure;
        for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
            const std::u16string_view value = View(attrs.getValue(i));
            if (value.empty()) {
                result = Result::Malformed;
                continue;
            }
            if (body && View(attrs.getQName(i)) == u"result") {
                // Success must not cover up an empty attribute met earlier, whereas failure is
                // taken whatever came before.
                if (value == u"failure")
                    result = Result::Failure;
                else if (value == u"success" && result != Result::Malformed)
                    result = Result::Success;
            }
        }
    }
};

} // namespace

// The client is null while there is no connection; Close and sendRequst_i rely on that.
struct CQueryVantorSystemBasic::Impl {
    std::unique_ptr<wq::WQMBPassiveClient> client;
};

CQueryVantorSystemBasic::CQueryVantorSystemBasic()
    : m_impl(std::make_unique<Impl>()), m_deadline(Clock::now() + kDefaultOverallTimeout)
{
}

CQueryVantorSystemBasic::~CQueryVantorSystemBasic()
{
    Close();
}

void CQueryVantorSystemBasic::Close()
{
    if (!m_impl->client)
        return;
    // Runs while m_host still names the peer being left, because the log line below prints it.
    m_impl->client->disconnect();
    m_impl->client.reset();
    WQ_LOG(Log(), 600, kCodeInfo, "wqmb passive client, handle: [%p], close connection from remote server [%s] successfully",
           static_cast<void*>(this), m_host.c_str());
}

bool CQueryVantorSystemBasic::Open(const std::string& host, int port, const ACE_Time_Value& connectTimeout,
                                   const char* /*loggerFile*/)
{
    return Open(host, port, std::chrono::milliseconds(connectTimeout.msec()));
}

bool CQueryVantorSystemBasic::Open(const std::string& host, int port, std::chrono::milliseconds connectTimeout)
{
    if (host.empty()) {
        WQ_LOG(Log(), 300, kCodeError, "wqmb passive client open failed, host_ip is empty, port: [%d]", port);
        return false;
    }
    if (port <= 0 || port > 65535) {
        WQ_LOG(Log(), 300, kCodeError, "wqmb passive client open failed, host: [%s], invalid port: [%d]", host.c_str(),
               port);
        return false;
    }
    // Comes after the argument checks, so a refused host or port leaves an existing connection
    // open, and before m_host changes, so Close logs the old host.
    Close();
    m_host = host;
    m_port = port;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
    // With a connect time-out of 1000 ms and 300 ms left to the deadline, the wait is 300 ms. The
    // floor of 1 ms covers a connect time-out of zero or less.
    const auto wait = std::max(std::chrono::milliseconds(1), std::min(connectTimeout, left));
    if (left.count() <= 0 || Cancelled())
        return false;

    ACE_INET_Addr address;
    if (address.set(static_cast<u_short>(port), host.c_str()) != 0)
        return false;
    auto client = std::make_unique<wq::WQMBPassiveClient>(3);
    ACE_Time_Value limit;
    limit.msec(static_cast<long>(wait.count()));
    if (!client->connect(address, &limit)) {
        client->disconnect();
        return false;
    }
    // Stored only once connected; after a failed attempt the member stays null and a query returns
    // false.
    m_impl->client = std::move(client);
    WQ_LOG(Log(), 600, kCodeInfo, "wqmb passive client open host_ip: [%s], port: %d successfully", host.c_str(), port);
    return true;
}

bool CQueryVantorSystemBasic::QuerySystemBasic()
{
    const std::string body = std::string("<?xml version='1.0' encoding='UTF-8'?>\n<wq:msgbody xmlns:wq='") +
                             wq::kMessageNamespaceUri + "'/>";
    // Starts at the best value because sendRequst_i only ever lowers it.
    Result result = Result::Success;
    // False here means the exchange itself broke down or ran out of time; an answer that arrived
    // but was not a success shows in result instead.
    if (!sendRequst_i("Query.Vantor.Global.SystemBasic", body, result)) {
        WQ_LOG(Log(), 400, kCodeWarn, "handle: [%p], sendRequst_i() failed", static_cast<void*>(this));
        return false;
    }
    if (result == Result::Success)
        return true;
    WQ_LOG(Log(), 400, kCodeWarn, "handle: [%p],  get <FAILURE> after parsing", static_cast<void*>(this));
    return false;
}

// Each call builds its own handler and reader, so nothing carries over between parts, and each
// part has to be a whole XML document. Xerces must be initialised on entry; RecorderQuery holds an
// XmlLibraryUse for that.
CQueryVantorSystemBasic::Result CQueryVantorSystemBasic::ParseReply(const std::string& xml)
{
    ReplyHandler handler;
    std::unique_ptr<xercesc::SAX2XMLReader> reader = wq::CreateSAX2Reader();
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    // The final false leaves the buffer with the caller: the source only borrows the bytes of xml,
    // which must outlive the parse.
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(),
                                      "query.vantor.system.basic", false);
    // Xerces has two unrelated exception families, so both are caught. Whatever the handler had
    // gathered before the throw is discarded.
    try {
        reader->parse(source);
    } catch (const xercesc::SAXException&) {
        return Result::Malformed;
    } catch (const xercesc::XMLException&) {
        return Result::Malformed;
    }
    return handler.result;
}

bool CQueryVantorSystemBasic::sendRequst_i(const std::string& messageName, const std::string& body, Result& result)
{
    if (!m_impl->client)
        return false;
    wq::WQMBPassiveClient& client = *m_impl->client;
    wq::WQMBBytes payload(new char[body.size()]);
    std::memcpy(payload.get(), body.data(), body.size());
    auto [taken, tid] = client.request(wq::WQMBMessageID(messageName), wq::kPartyWorkstation, wq::kPartyRecorder,
                                       payload, static_cast<uint32_t>(body.size()), wq::kBodyXml);
    if (!taken) {
        WQ_LOG(Log(), 400, kCodeWarn, "handle: [%p], received transaction id failed", static_cast<void*>(this));
        return false;
    }
    size_t parsedBytes = 0;
    for (;;) {
        // Worked out anew in each round, so a peer that keeps sending parts cannot stretch the
        // query past the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
        if (left.count() <= 0) {
            WQ_LOG(Log(), 300, kCodeError, "handle: [%p], time out....", static_cast<void*>(this));
            return false;
        }
        if (Cancelled())
            return false;
        ACE_Time_Value wait;
        // With a cancel function the wait is cut into slices so that it is asked regularly: 1500
        // ms left gives a wait of 100 ms, 40 ms left gives 40. Without one, a single wait may use
        // all the time left.
        wait.msec(static_cast<long>(m_cancelled ? std::min(left, kCancelSlice).count() : left.count()));
        auto [status, message] = client.receive(&wait);
        if (status == -1) {
            WQ_LOG(Log(), 400, kCodeWarn, "handle: [%p], error happened when retrieve message from queue",
                   static_cast<void*>(this));
            return false;
        }
        if (!message)
            continue; // the deadline check above ends the wait
        // A message of another transaction ends the query; it is not skipped.
        if (!(message->tid() == tid)) {
            WQ_LOG(Log(), 300, kCodeError, "handle: [%p], rmsg->tid() != tid", static_cast<void*>(this));
            return false;
        }
        const uint8_t state = message->msg_state();
        if (state == wq::kStateBegin)
            continue;
        if (state == wq::kStateEnd)
            return true;
        if (state == wq::kStateProgress || state == wq::kStateAtomic) {
            auto [bytes, length] = message->payload();
            // Counts the bytes of all parts together and is checked before parsing: a total of
            // exactly 1048576 passes, one byte more fails the query.
            parsedBytes += length;
            if (parsedBytes > kMaxReplyBytes)
                return false;
            // Parts answering Success (2), Failure (1) and Success (2) leave 1, because a later
            // success cannot raise the result.
            const Result part = ParseReply(std::string(bytes ? bytes.get() : "", bytes ? length : 0));
            // The worst answer of any part holds.
            if (static_cast<int>(part) < static_cast<int>(result))
                result = part;
            // A reply in one piece is complete.
            if (state == wq::kStateAtomic)
                return true;
        }
    }
}
