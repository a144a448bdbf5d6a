#include "TarselKernel/units/CMsgBrokerClient.h"

#include <cstring>
#include <memory>

#include <ace/INET_Addr.h>
#include <ace/Time_Value.h>
#include <log4cpp/Category.hh>

#include "TarselKernel/units/BkLogger.h"
#include "messaging/mbc_client.h"
#include "messaging/message.h"
#include "xutil/exception.h"
#include "xutil/logging.h"

namespace wq {

namespace {

log4cpp::Category& BrokerLog()
{
    return log4cpp::Category::getInstance("wq.vms.pelion.message_broker_client");
}

const WCHAR* TypeText(uint8_t type)
{
    switch (type) {
    case kMsgRequest: return u"REQUEST";
    case kMsgReply: return u"REPLY";
    case kMsgNotification: return u"NOTIFICATION";
    default: return u"NONE";
    }
}

GUID WireGuid(const WQMBTransactionID& tid)
{
    GUID guid = GUID_NULL;
    win::GuidFromString(tid.text(), guid);
    return guid;
}

CString Utf8Text(const WQMBMessage& frame)
{
    const auto [bytes, length] = frame.payload();
    if (!bytes || length == 0)
        return CString();
    return CString(afx::FromUtf8(std::string_view(bytes.get(), length)));
}

void AppError(const WCHAR* text)
{
    CAppLoggerHelper::GetInstance()->WriteMessage(CAppLoggerHelper::MSG_TYPE_ERROR, text);
}

} // namespace

CMsgBrokerClient::CMsgBrokerClient(HWND owner) : CBaseClient(owner) {}

CMsgBrokerClient::~CMsgBrokerClient()
{
    Stop();
}

void CMsgBrokerClient::Start(const WCHAR* address, unsigned short port)
{
    Stop();
    m_address = afx::ToUtf8(address != nullptr ? std::u16string_view(address) : std::u16string_view());
    m_port = port;
    // Running from here on; the caller does not wait for the thread to be scheduled (a unit
    // list starting many recorders would otherwise pay one scheduling delay per recorder).
    if (!m_worker.start([this](const concurrency::StopToken& stop) { Run(stop); }))
        WQ_LOG(BrokerLog(), 300, 0x0C010306, "message broker client for Vantor [%s] has no thread",
               m_address.c_str());
}

void CMsgBrokerClient::Stop()
{
    // Run uses the members and the base's queues: waited for however long a send takes.
    m_worker.shutdown();
}

void CMsgBrokerClient::Run(const concurrency::StopToken& stop)
{
    const char* address = m_address.c_str();
    std::shared_ptr<WQMBPassiveClient> client;
    try {
        client = std::shared_ptr<WQMBPassiveClient>(new WQMBPassiveClient(1), [](WQMBPassiveClient* c) {
            c->disconnect();
            delete c;
        });
        const ACE_Time_Value timeout(kConnectTimeoutSeconds, 0);
        ACE_INET_Addr peer;
        client->setArrivalListener([this] { m_worker.wake(); });
        if (peer.set(m_port, address) != 0 || !client->connect(peer, &timeout)) {
            WQ_LOG(BrokerLog(), 300, 0x0C010301, "Connected with Vantor [%s] failed, time out: [%ld]", address,
                   static_cast<long>(kConnectTimeoutSeconds));
            client.reset();
            SetDisconnected();
            return;
        }
        WQ_LOG(BrokerLog(), 600, 0x0C010302, "Connected with Vantor [%s]", address);
        SetConnected();
        bool pausedLogged = false;
        for (;;) {
            while (SendOldest([&](const ClientRequest& request) { SendRequest(*client, request); })) {
            }
            // While the unit has not taken what it received, nothing more is read: the
            // library's bounded queue fills and TCP holds the recorder back. The flag is up
            // before the queues are asked, so that a record taken meanwhile wakes this thread.
            bool more = false;
            bool lost = false;
            bool paused = false;
            for (int taken = 0; taken < kFramesPerPass; ++taken) {
                m_readPaused = true;
                if (!HasReceiveRoom()) {
                    paused = true;
                    break;
                }
                m_readPaused = false;
                const ACE_Time_Value none(0, 0);
                const auto [left, frame] = client->retrieve(&none);
                if (left < 0) {
                    lost = true;
                    break;
                }
                if (!frame)
                    break;
                HandleFrame(*frame);
                more = left > 0;
            }
            if (lost) {
                AppError(u"Error when client->recv");
                WQ_LOG(BrokerLog(), 300, 0x0C010304,
                       "Received data error when client->recv from Vantor [%s], time out: [%ld]", address, 0L);
                break;
            }
            if (paused && !pausedLogged) {
                pausedLogged = true;
                WQ_LOG(BrokerLog(), 400, 0x0C010308,
                       "receive queues of Vantor [%s] full: reading paused until the unit takes its records",
                       address);
            }
            if (more && !paused) {
                if (stop.stopRequested())
                    break;
                continue;
            }
            // Asleep until a message arrives, the connection closes, a request is queued, the
            // unit takes a record while reading is paused, or a stop; the bound only guards.
            if (!stop.waitForWake(kLongestSleep))
                break;
        }
        ClearTransactions();
        client.reset();
        WQ_LOG(BrokerLog(), 300, 0x0C010305, "message broker client disconnected from Vantor [%s]", address);
        SetDisconnected();
    } catch (const BaseException& e) {
        const CString text(e.what());
        CString line;
        line.Format(u"MsgBroker Exception[%s]", text);
        AppError(line);
        WQ_LOG(BrokerLog(), 300, 0x0C010306, "message broker client connected Vantor [%s] catch exception [%s]",
               address, e.what());
        ClearTransactions();
        client.reset();
        SetDisconnected();
    }
}

void CMsgBrokerClient::OnRequestQueued()
{
    m_worker.wake();
}

void CMsgBrokerClient::OnRecordTaken()
{
    if (m_readPaused)
        m_worker.wake();
}

void CMsgBrokerClient::SendRequest(WQMBPassiveClient& client, const ClientRequest& request)
{
    const std::string name = request.messageId.ToUtf8();
    const std::string body = request.body.ToUtf8();
    if (body.size() > kMaxRequestBytes) {
        ReportRefused(request, "the body is larger than 1 MB");
        return;
    }
    const WQMBTransactionID tid = WQMBTransactionID::Generate();
    bool taken = false;
    try {
        WQMBBytes payload(new char[body.size() + 1]);
        std::memcpy(payload.get(), body.data(), body.size());
        payload[body.size()] = 0;
        taken = client.request(tid, WQMBMessageID(name), kPartyWorkstation, kPartyRecorder, payload,
                               static_cast<uint32_t>(body.size()), kBodyXml)
                    .first;
    } catch (const BaseException& e) {
        // A request the protocol cannot carry (no body, a bad name): it alone fails, the
        // connection stays.
        ReportRefused(request, e.what());
        return;
    }
    if (!taken) {
        AppError(u"Error when client->send");
        WQ_LOG(BrokerLog(), 300, 0x0C010303, "Error when client->send to Vantor [%s]", m_address.c_str());
        ReportRefused(request, "the connection did not take it");
        return;
    }
    AddTransaction(WireGuid(tid), request.id, request.messageId, request.body);
}

void CMsgBrokerClient::HandleFrame(const WQMBMessage& frame)
{
    const GUID wire = WireGuid(frame.tid());
    const CString name(afx::FromUtf8(frame.msg_id().text()));
    const WCHAR* type = TypeText(frame.msg_type());
    const uint8_t bodyType = frame.body_type();
    TransactionEntry entry;
    switch (frame.msg_state()) {
    case kStateAtomic: {
        if (bodyType != kBodyXml)
            return;
        GUID fresh = GUID_NULL;
        CoCreateGuid(&fresh);
        PushXmlRecord(ReceivedXmlRecord(fresh, name, type, u"ATOMIC", Utf8Text(frame), u""));
        return;
    }
    case kStateBegin: {
        MarkTransactionBegun(wire);
        // An error part: the transaction stays, marked failed, so that its end part still reaches
        // the unit under the request's GUID and the waiting entry is released.
        const CString text = Utf8Text(frame);
        if (text.Find(u"error") > 0)
            MarkTransactionFailed(wire);
        return;
    }
    case kStateProgress: {
        CountTransactionProgress(wire);
        const bool known = FindTransaction(wire, entry);
        if (bodyType == kBodyXml) {
            PushXmlRecord(ReceivedXmlRecord(known ? entry.request : GUID_NULL, name, type, u"PROGRESS",
                                            Utf8Text(frame), known ? entry.body.GetString() : u""));
        } else if (bodyType == kBodyJpeg || bodyType == kBodyBmp || bodyType == kBodyH264 || bodyType == kBodyMpeg4) {
            if (!known) {
                WQ_LOG(BrokerLog(), 400, 0x0C010307, "image block on an unknown transaction %s dropped",
                       frame.tid().c_str());
                return;
            }
            const auto [bytes, length] = frame.payload();
            PushDataRecord(entry.request, bytes.get(), static_cast<int32_t>(length));
        }
        return;
    }
    case kStateEnd: {
        const bool known = FindTransaction(wire, entry);
        const CString body = bodyType == kBodyXml ? Utf8Text(frame) : CString();
        if (known && entry.failed) {
            PushXmlRecord(ReceivedXmlRecord(entry.request, name, type, u"", body, entry.body, true));
        } else if (!HasTransactionProgress(wire) && bodyType == kBodyXml) {
            PushXmlRecord(ReceivedXmlRecord(known ? entry.request : GUID_NULL, name, type, u"", body,
                                            known ? entry.body.GetString() : u""));
        }
        RemoveTransaction(wire);
        return;
    }
    default: return;
    }
}

} // namespace wq
