#include "TarselKernel/units/CMsgBrokerClient.h"

#include <cstring>
#include <exception>
#include <limits>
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

CMsgBrokerClient::CMsgBrokerClient(HWND owner, const WQMBTimings& timings) : CBaseClient(owner), m_timings(timings)
{
}

CMsgBrokerClient::~CMsgBrokerClient()
{
    Stop();
}

void CMsgBrokerClient::Start(const WCHAR* address, unsigned short port)
{
    Stop();
    m_closeBy = std::chrono::steady_clock::time_point();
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

void CMsgBrokerClient::RequestStop(std::chrono::steady_clock::time_point closeBy)
{
    m_closeBy = closeBy;
    m_worker.requestStop();
}

void CMsgBrokerClient::Run(const concurrency::StopToken& stop)
{
    const char* address = m_address.c_str();
    std::shared_ptr<WQMBPassiveClient> client;
    try {
        client = std::shared_ptr<WQMBPassiveClient>(new WQMBPassiveClient(1, m_timings), [](WQMBPassiveClient* c) {
            c->disconnect();
            delete c;
        });
        const ACE_Time_Value timeout(kConnectTimeoutSeconds, 0);
        ACE_INET_Addr peer;
        client->setArrivalListener([this] { OnArrival(); });
        if (peer.set(m_port, address) != 0 || !client->connect(peer, &timeout)) {
            WQ_LOG(BrokerLog(), 300, 0x0C010301, "Connected with Vantor [%s] failed, time out: [%ld]", address,
                   static_cast<long>(kConnectTimeoutSeconds));
            client.reset();
            SetDisconnected();
            return;
        }
        WQ_LOG(BrokerLog(), 600, 0x0C010302, "Connected with Vantor [%s]", address);
        SetConnected();
        {
            std::lock_guard<std::mutex> lock(m_frameLock);
            m_live = client.get();
        }
        bool pausedLogged = false;
        for (;;) {
            while (SendOldest([&](const ClientRequest& request) { SendRequest(*client, request); })) {
            }
            // Frames normally go on from the reading thread as they arrive (OnArrival); this
            // thread takes them when the unit has made room after its queues were full, and on
            // every other wake in case an arrival found the queues full.
            const Drain drained = DrainFrames(kFramesPerPass);
            if (drained == Drain::Lost) {
                AppError(u"Error when client->recv");
                WQ_LOG(BrokerLog(), 300, 0x0C010304,
                       "Received data error when client->recv from Vantor [%s], time out: [%ld]", address, 0L);
                break;
            }
            if (drained == Drain::Paused && !pausedLogged) {
                pausedLogged = true;
                WQ_LOG(BrokerLog(), 400, 0x0C010308,
                       "receive queues of Vantor [%s] full: reading paused until the unit takes its records",
                       address);
            }
            if (drained == Drain::More) {
                if (stop.stopRequested())
                    break;
                continue;
            }
            ExpireTransactions();
            // Asleep until a request is queued, the unit takes a record while reading is paused,
            // the connection closes, or a stop; the bound only guards (and ages the table).
            if (!stop.waitForWake(kLongestSleep))
                break;
        }
        // Asked to stop: the recorder may still be answering requests it read, with later ones
        // (a log-out) unread behind them. Frames keep going to the unit meanwhile. The end time
        // was set when the stop was asked: time spent reaching here is not given again. With no
        // time left the connection is cut at once: a reactor thread waiting to send to a
        // recorder that does not read would otherwise hold the disconnect for a send limit.
        if (stop.stopRequested()) {
            if (const auto closeBy = m_closeBy.load(); closeBy > std::chrono::steady_clock::now())
                client->endSending(closeBy);
            else
                client->cut();
        }
        {
            // From here on an arrival leaves the connection alone: it is closed below.
            std::lock_guard<std::mutex> lock(m_frameLock);
            m_live = nullptr;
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
        {
            std::lock_guard<std::mutex> lock(m_frameLock);
            m_live = nullptr;
        }
        ClearTransactions();
        client.reset();
        SetDisconnected();
    }
}

CMsgBrokerClient::Drain CMsgBrokerClient::DrainFrames(int limit)
{
    std::lock_guard<std::mutex> lock(m_frameLock);
    if (m_live == nullptr)
        return Drain::Empty;
    for (int taken = 0; taken < limit; ++taken) {
        // The flag is up before the queues are asked, so that a record taken meanwhile wakes the
        // client's thread. While the unit has not taken what it received, nothing more is read:
        // the library's bounded queue fills and TCP holds the recorder back.
        m_readPaused = true;
        if (!HasReceiveRoom())
            return Drain::Paused;
        m_readPaused = false;
        const ACE_Time_Value none(0, 0);
        const auto [left, frame] = m_live->retrieve(&none);
        if (left < 0)
            return Drain::Lost;
        if (!frame)
            return Drain::Empty;
        HandleFrame(*frame);
        if (left == 0)
            return Drain::Empty;
    }
    return Drain::More;
}

void CMsgBrokerClient::OnArrival() noexcept
{
    try {
        // No limit: the reading thread is the only one filling the queue, so it empties.
        if (DrainFrames(std::numeric_limits<int>::max()) == Drain::Lost)
            m_worker.wake();
    } catch (const std::exception& e) {
        // Never into the reactor: the frame that could not be handled is dropped and logged, and
        // the client's thread looks at the connection.
        WQ_LOG(BrokerLog(), 300, 0x0C010306, "message broker client for Vantor [%s] dropped a frame: %s",
               m_address.c_str(), e.what());
        m_worker.wake();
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
    const GUID wire = WireGuid(tid);
    // Entered before the request goes: its reply is handled on the reading thread and may come
    // back before the request call returns here.
    if (!AddTransaction(wire, request.id, request.messageId, request.body)) {
        ReportRefused(request, "too many requests wait for their replies");
        return;
    }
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
        RemoveTransaction(wire);
        ReportRefused(request, e.what());
        return;
    }
    if (!taken) {
        RemoveTransaction(wire);
        AppError(u"Error when client->send");
        WQ_LOG(BrokerLog(), 300, 0x0C010303, "Error when client->send to Vantor [%s]", m_address.c_str());
        ReportRefused(request, "the connection did not take it");
        return;
    }
}

void CMsgBrokerClient::HandleFrame(const WQMBMessage& frame)
{
    const GUID wire = WireGuid(frame.tid());
    const CString name(afx::FromUtf8(frame.msg_id().text()));
    const WCHAR* type = TypeText(frame.msg_type());
    const uint8_t bodyType = frame.body_type();
    TransactionEntry entry;
    // A reply to a request given up without reply: the unit was told that it failed. A reply in
    // one message still tells what the recorder did: it goes on, marked late, under its request.
    if (frame.msg_type() == kMsgReply && frame.msg_state() == kStateAtomic && bodyType == kBodyXml &&
        TakeGivenUpTransaction(wire, entry)) {
        WQ_LOG(BrokerLog(), 400, 0x0C01030A, "late reply %s on transaction %s given up: handed on",
               frame.msg_id().text().c_str(), frame.tid().c_str());
        ReceivedXmlRecord record(entry.request, name, type, u"ATOMIC", Utf8Text(frame), entry.body.GetString());
        record.late = true;
        PushXmlRecord(std::move(record));
        return;
    }
    if ((frame.msg_type() == kMsgReply || frame.msg_state() != kStateAtomic) && IsTransactionGivenUp(wire)) {
        WQ_LOG(BrokerLog(), 400, 0x0C010309, "late reply %s on transaction %s given up: dropped",
               frame.msg_id().text().c_str(), frame.tid().c_str());
        return;
    }
    switch (frame.msg_state()) {
    case kStateAtomic: {
        if (bodyType != kBodyXml)
            return;
        // A reply in one message to a request of ours answers that request: it carries the
        // request's GUID and body, as the parts of a longer reply do.
        if (frame.msg_type() == kMsgReply && FindTransaction(wire, entry)) {
            MarkTransactionAnswered(wire);
            PushXmlRecord(ReceivedXmlRecord(entry.request, name, type, u"ATOMIC", Utf8Text(frame), entry.body.GetString()));
            return;
        }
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
