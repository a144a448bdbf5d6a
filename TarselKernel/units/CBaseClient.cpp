/*
 * Keeps what a recorder transport shares with its owning unit: requests going out, records coming
 * in and the table of requests awaiting replies, each behind its own mutex. Send queues a request
 * and the transport drains it through SendOldest. Replies enter through PushXmlRecord or
 * PushDataRecord, which post a message to the owner's window, and the unit then pops them. A
 * request is entered with AddTransaction, looked up by its wire GUID, and ends by removal, expiry
 * or ClearTransactions. Posting, reporting and the virtual hooks run after the locks are released,
 * and expired requests return to the unit as failed records.
 */
#include "TarselKernel/units/CBaseClient.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include <log4cpp/Category.hh>

#include "TarselKernel/messages/VantorMessageNames.h"
#include "xutil/concurrency/BoundedQueue.h"
#include "xutil/logging.h"

namespace wq {

namespace {

// Linear search by wire GUID that returns end() when nothing matches. It is a template so that
// const and non-const methods can share it; the caller must hold m_transactionLock for as long as
// it uses the iterator.
template <typename Entries>
auto FindWire(Entries& entries, const GUID& wire)
{
    auto it = entries.begin();
    for (; it != entries.end(); ++it)
        if (it->wire == wire)
            break;
    return it;
}

using XmlQueue = concurrency::BoundedQueue<ReceivedXmlRecord>;

// With Overflow::Refuse a full queue rejects the new record and keeps the waiting ones, which is
// why PushXmlRecord has to check the push result.
std::unique_ptr<XmlQueue> MakeXmlQueue(size_t maxRecords, uint64_t maxBytes)
{
    return std::make_unique<XmlQueue>(concurrency::QueueLimits{maxRecords, maxBytes}, concurrency::Overflow::Refuse);
}

/** What a record holds: its texts in UTF-16, and a fixed share for the rest. */
uint64_t WeightOf(const ReceivedXmlRecord& r)
{
    // Lengths are counted in UTF-16 units and doubled to bytes: texts of 1000 units in total weigh
    // 2000 bytes plus sizeof(ReceivedXmlRecord), so even a record with empty texts counts against
    // the byte limit.
    const size_t units = size_t(r.messageId.GetLength()) + size_t(r.headerText1.GetLength()) +
                         size_t(r.headerText2.GetLength()) + size_t(r.body.GetLength()) +
                         size_t(r.requestBody.GetLength());
    return 2 * uint64_t(units) + sizeof(ReceivedXmlRecord);
}

/** What a transaction entry holds: its texts in UTF-16, and a fixed share for the rest. */
uint64_t TransactionWeightOf(const CString& name, const CString& body)
{
    // Entering and erasing must weigh an entry by this same formula, or m_transactionBytes drifts
    // away from what the table holds. An entry's name and body therefore must not change while it
    // is in the table.
    return 2 * (uint64_t(name.GetLength()) + uint64_t(body.GetLength())) + sizeof(TransactionEntry);
}

} // namespace

// Null texts become empty strings. When no GUID can be created the id is GUID_NULL, and the
// request is still usable; Send then returns that null id.
ClientRequest::ClientRequest(const WCHAR* name, const WCHAR* requestBody)
    : messageId(name != nullptr ? name : u""), body(requestBody != nullptr ? requestBody : u"")
{
    if (CoCreateGuid(&id) != S_OK)
        id = GUID_NULL;
}

CBaseClient::CBaseClient(HWND owner) : m_owner(owner), m_xml(MakeXmlQueue(kDefaultMaxXmlRecords, kDefaultMaxXmlBytes))
{
}

// Defined here because the header only forward-declares BoundedQueue, and destroying the
// unique_ptr to it needs the complete type.
CBaseClient::~CBaseClient() = default;

log4cpp::Category& CBaseClient::Log() const
{
    return log4cpp::Category::getInstance("wq.vms.pelion.message_broker_client");
}

GUID CBaseClient::Send(const WCHAR* messageName, const WCHAR* body)
{
    ClientRequest request(messageName, body);
    // Copied before the request is moved into the queue, because a transport on another thread may
    // send and remove it as soon as the lock is released.
    const GUID id = request.id;
    {
        std::lock_guard<std::mutex> lock(m_outgoingLock);
        m_outgoing.push_back(std::move(request));
    }
    // Called after the lock is released, so a transport woken by it can enter SendOldest without
    // waiting for this thread.
    OnRequestQueued();
    return id;
}

size_t CBaseClient::OutgoingCount() const
{
    std::lock_guard<std::mutex> lock(m_outgoingLock);
    return m_outgoing.size();
}

bool CBaseClient::SendOldest(const std::function<void(const ClientRequest&)>& send)
{
    std::lock_guard<std::mutex> lock(m_outgoingLock);
    if (m_outgoing.empty())
        return false;
    // The request is removed only after the callback returns, so it stays at the front if the
    // callback throws. The callback must not call Send or OutgoingCount on this client: both take
    // the same non-recursive mutex and would deadlock.
    send(m_outgoing.front());
    m_outgoing.pop_front();
    return true;
}

bool CBaseClient::HasXmlRecord() const
{
    std::lock_guard<std::mutex> lock(m_receiveLock);
    return m_xml->count() != 0;
}

size_t CBaseClient::XmlRecordCount() const
{
    std::lock_guard<std::mutex> lock(m_receiveLock);
    return m_xml->count();
}

bool CBaseClient::HasDataRecord() const
{
    std::lock_guard<std::mutex> lock(m_receiveLock);
    return !m_data.empty();
}

bool CBaseClient::PopXmlRecord(ReceivedXmlRecord& record)
{
    {
        std::lock_guard<std::mutex> lock(m_receiveLock);
        if (!m_xml->tryPop(record))
            return false;
    }
    // Runs outside the lock, so a transport that was holding its peer back can be woken and find
    // the new room through HasReceiveRoom at once. It is not called when nothing was taken.
    OnRecordTaken();
    return true;
}

bool CBaseClient::PopXmlRecord(GUID& transaction, CString& messageName, CString& messageType, CString& messageState,
                               CString& body, CString& requestBody)
{
    ReceivedXmlRecord record;
    if (!PopXmlRecord(record))
        return false;
    transaction = record.id;
    messageName = record.messageId;
    messageType = record.headerText1;
    messageState = record.headerText2;
    body = record.body;
    requestBody = record.requestBody;
    return true;
}

bool CBaseClient::PopDataRecord(GUID& transaction, void* buffer, int capacity, int& length)
{
    {
        std::lock_guard<std::mutex> lock(m_receiveLock);
        // The comparison is strict: with a capacity of 1000 a payload of 999 bytes is copied and
        // one of 1000 stays at the front. A false result can thus mean an empty queue, a null
        // buffer or too little capacity; FrontDataLength tells the first from the last.
        if (m_data.empty() || buffer == nullptr || m_data.front().length() >= capacity)
            return false;
        ReceivedDataRecord& front = m_data.front();
        std::memcpy(buffer, front.data.data(), front.data.size());
        length = front.length();
        transaction = front.id;
        // The byte count is lowered before pop_front, while the reference to the front record is
        // still valid.
        m_dataBytes -= front.data.size();
        m_data.pop_front();
    }
    OnRecordTaken();
    return true;
}

// An empty optional means no payload is waiting, which differs from a waiting payload of length 0.
std::optional<int32_t> CBaseClient::FrontDataLength() const
{
    std::lock_guard<std::mutex> lock(m_receiveLock);
    if (m_data.empty())
        return std::nullopt;
    return m_data.front().length();
}

bool CBaseClient::DiscardDataRecord()
{
    {
        std::lock_guard<std::mutex> lock(m_receiveLock);
        if (m_data.empty())
            return false;
        m_dataBytes -= m_data.front().data.size();
        m_data.pop_front();
    }
    OnRecordTaken();
    return true;
}

void CBaseClient::SetReceiveLimits(size_t maxXmlRecords, size_t maxDataBytes, uint64_t maxXmlBytes)
{
    std::lock_guard<std::mutex> lock(m_receiveLock);
    // A new, empty queue takes the old one's place, so XML records still waiting in it are gone.
    // Waiting payloads stay, and for them only the byte limit changes.
    m_xml = MakeXmlQueue(maxXmlRecords, maxXmlBytes);
    m_maxDataBytes = maxDataBytes;
}

bool CBaseClient::HasReceiveRoom() const
{
    std::lock_guard<std::mutex> lock(m_receiveLock);
    const auto limits = m_xml->limits();
    const size_t records = m_xml->count();
    // Room is judged for the largest possible record, since the size of the next message is not
    // known yet. With the default 96 MiB limit and 34 MiB for the largest record, reading goes on
    // while at most 62 MiB are held. An empty queue counts as having room whatever the limits, so
    // a limit below 34 MiB cannot stop the transport for good.
    const bool xmlRoom = records == 0 || (records < limits.maxCount && m_xml->bytes() + kLargestXmlRecordBytes <= limits.maxBytes);
    // Same idea for payloads: with the defaults, 67108864 - 5242880 leaves room while at most
    // 61865984 bytes are held, and an empty queue has room regardless.
    const bool dataRoom = m_data.empty() || m_dataBytes + size_t(kMaxImageBytes) <= m_maxDataBytes;
    return xmlRoom && dataRoom;
}

void CBaseClient::SetConnected()
{
    // Set before the message is posted, so an owner that reacts to it by asking IsConnected finds
    // the new state.
    m_connected = true;
    // The exchange stores the new state and compares the old one in a single step. Starting from
    // 0, the reports up, up, down post twice: 0 to 1 posts, 1 to 1 does not, 1 to 2 does.
    if (m_reported.exchange(1) != 1)
        PostMessageW(m_owner, wm_BK_MSG_Vantor_CONNECTION_INFO, static_cast<WPARAM>(GetClientKind()), 1);
}

void CBaseClient::SetDisconnected()
{
    m_connected = false;
    // Reported once: a second report of the same loss would have the controller handle it twice.
    if (m_reported.exchange(2) != 2)
        PostMessageW(m_owner, wm_BK_MSG_Vantor_CONNECTION_INFO, static_cast<WPARAM>(GetClientKind()), 2);
}

bool CBaseClient::PushXmlRecord(ReceivedXmlRecord record)
{
    {
        std::lock_guard<std::mutex> lock(m_receiveLock);
        // Name and weight are taken first because the push moves the record away, and the log line
        // for a refused record still needs the name.
        const std::string name = record.messageId.ToUtf8();
        const uint64_t weight = WeightOf(record);
        if (m_xml->push(std::move(record), weight) != concurrency::PushResult::Queued) {
            WQ_LOG(Log(), 300, 0x0C010201, "receive queue full (%zu records, %llu bytes): message %s dropped",
                   m_xml->count(), static_cast<unsigned long long>(m_xml->bytes()), name.c_str());
            return false;
        }
    }
    // One notice on its way at a time: a burst of records is one message for the owner's window,
    // not one each queued behind whatever else it has to do.
    if (!m_xmlNoticed.exchange(true))
        PostMessageW(m_owner, wm_BK_MSG_DATA_RECEIVED_XML, 0, 0);
    return true;
}

// Must come before the first pop of a round; XmlTaken closes the round.
void CBaseClient::XmlTaking()
{
    m_xmlNoticed.store(false);
}

void CBaseClient::XmlTaken()
{
    // The flag goes down before the queue is checked. In the opposite order, a record pushed
    // between the two steps would see the flag up, post nothing and be missed by the check too.
    m_xmlNoticed.store(false);
    // A record pushed before the flag went down found it up and posted nothing.
    if (HasXmlRecord() && !m_xmlNoticed.exchange(true))
        PostMessageW(m_owner, wm_BK_MSG_DATA_RECEIVED_XML, 0, 0);
}

bool CBaseClient::PushDataRecord(const GUID& transaction, const char* data, int32_t length)
{
    // A length of 0 is valid even with null data and makes an empty payload.
    if (length < 0 || (length > 0 && data == nullptr))
        return false;
    // A block of exactly kMaxImageBytes is refused as well, because PopDataRecord needs a capacity
    // larger than the payload and could not put it into a buffer of that size.
    if (length >= kMaxImageBytes) {
        WQ_LOG(Log(), 300, 0x0C010202, "image block of %d bytes refused: the limit is %d bytes", length,
               kMaxImageBytes);
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_receiveLock);
        // With the default limit of 67108864 and 67000000 bytes held, a block of 100000 still
        // fits, while one of 110000 would make 67110000 and is dropped.
        if (m_dataBytes + size_t(length) > m_maxDataBytes) {
            WQ_LOG(Log(), 300, 0x0C010203, "image queue full (%zu bytes): block of %d bytes dropped", m_dataBytes,
                   length);
            return false;
        }
        ReceivedDataRecord record;
        record.data.assign(data, data + length);
        record.id = transaction;
        m_dataBytes += size_t(length);
        m_data.push_back(std::move(record));
    }
    // Each accepted payload posts its own message, unlike XML records, which share one notice.
    PostMessageW(m_owner, wm_BK_MSG_DATA_RECEIVED_JPG, 0, 0);
    return true;
}

// The refusal travels the same way as a reply: the failed record carries the request's own GUID,
// name and body, so the unit can match it to the request that Send returned the GUID for.
void CBaseClient::ReportRefused(const ClientRequest& request, const char* reason)
{
    WQ_LOG(Log(), 300, 0x0C010204, "request %s not sent: %s", request.messageId.ToUtf8().c_str(), reason);
    PushXmlRecord(ReceivedXmlRecord(request.id, request.messageId, u"NONE", u"", u"", request.body, true));
}

void CBaseClient::SetTransactionClock(TransactionClock clock)
{
    std::lock_guard<std::mutex> lock(m_transactionLock);
    m_transactionClock = std::move(clock);
}

void CBaseClient::SetTransactionLifetime(std::chrono::seconds lifetime)
{
    std::lock_guard<std::mutex> lock(m_transactionLock);
    m_transactionLifetime = lifetime;
}

std::chrono::seconds CBaseClient::TransactionLifetime() const
{
    std::lock_guard<std::mutex> lock(m_transactionLock);
    return m_transactionLifetime;
}

void CBaseClient::SetTransactionLimits(size_t maxEntries, uint64_t maxBytes)
{
    std::lock_guard<std::mutex> lock(m_transactionLock);
    m_maxTransactions = maxEntries;
    m_maxTransactionBytes = maxBytes;
}

uint64_t CBaseClient::TransactionBytes() const
{
    std::lock_guard<std::mutex> lock(m_transactionLock);
    return m_transactionBytes;
}

// Every removal of a single entry goes through here so that the byte count stays right. The erase
// shifts the vector, so a loop must continue with the returned iterator and drop its old one.
CBaseClient::TransactionIt CBaseClient::EraseTransaction(TransactionIt it, bool givenUp)
{
    m_transactionBytes -= TransactionWeightOf(it->messageName, it->body);
    if (givenUp) {
        TransactionEntry kept;
        kept.wire = it->wire;
        kept.request = it->request;
        kept.messageName = it->messageName;
        const uint64_t weight = TransactionWeightOf(CString(), it->body);
        // A body of 2097152 units is already 4 MiB before the fixed share is added, so it is not
        // kept; the entry is still remembered with its GUIDs and name.
        if (weight <= kGivenUpBodyBytes)
            kept.body = it->body;
        // Weighed without the name, and the same way wherever this count is lowered, since the
        // limit is meant for bodies.
        m_givenUpBytes += TransactionWeightOf(CString(), kept.body);
        m_givenUp.push_back(std::move(kept));
        // The oldest go first. The entry just added always survives, because alone it is within
        // both bounds.
        while (!m_givenUp.empty() && (m_givenUp.size() > kGivenUpTransactionsKept || m_givenUpBytes > kGivenUpBodyBytes)) {
            m_givenUpBytes -= TransactionWeightOf(CString(), m_givenUp.front().body);
            m_givenUp.pop_front();
        }
    }
    return m_transactions.erase(it);
}

// Only collects the entries; the caller passes them to ReportGivenUp after releasing the lock.
void CBaseClient::TakeExpiredTransactions(std::vector<TransactionEntry>& expired)
{
    if (m_transactions.empty())
        return;
    const auto now = m_transactionClock ? m_transactionClock() : std::chrono::steady_clock::now();
    for (auto it = m_transactions.begin(); it != m_transactions.end();) {
        // An entry is due once its age reaches the lifetime: with 300 s, one sent at second 100
        // goes at second 400 or on the first pass after it. The whole table is scanned, so the
        // result does not depend on the order of entries.
        if (now - it->sentAt >= m_transactionLifetime) {
            expired.push_back(*it); // a copy: the erase weighs the entry
            it = EraseTransaction(it, true);
        } else {
            ++it;
        }
    }
}

// Needs to run without m_transactionLock, since it logs, takes the receive lock and posts to the
// owner's window through PushXmlRecord.
void CBaseClient::ReportGivenUp(const std::vector<TransactionEntry>& expired)
{
    for (const TransactionEntry& entry : expired) {
        // An entry kept after a one-message reply was answered: it only goes.
        if (entry.answered)
            continue;
        WQ_LOG(Log(), 300, 0x0C010205, "request %s got no reply in time: given up", entry.messageName.ToUtf8().c_str());
        ReceivedXmlRecord record(entry.request, entry.messageName, u"NONE", u"", u"", entry.body, true);
        record.unanswered = true;
        PushXmlRecord(std::move(record));
    }
}

void CBaseClient::ExpireTransactions()
{
    std::vector<TransactionEntry> expired;
    {
        std::lock_guard<std::mutex> lock(m_transactionLock);
        TakeExpiredTransactions(expired);
    }
    ReportGivenUp(expired);
}

bool CBaseClient::IsTransactionGivenUp(const GUID& wire) const
{
    std::lock_guard<std::mutex> lock(m_transactionLock);
    return std::any_of(m_givenUp.begin(), m_givenUp.end(), [&](const TransactionEntry& e) { return e.wire == wire; });
}

bool CBaseClient::TakeGivenUpTransaction(const GUID& wire, TransactionEntry& entry)
{
    std::lock_guard<std::mutex> lock(m_transactionLock);
    const auto it =
        std::find_if(m_givenUp.begin(), m_givenUp.end(), [&](const TransactionEntry& e) { return e.wire == wire; });
    // Handed on once: a further reply under it is still one to a request given up.
    if (it == m_givenUp.end() || it->answered)
        return false;
    // Copied out before the stored body is emptied, so the caller gets the request's body while
    // the table frees it. The entry itself stays, and IsTransactionGivenUp goes on returning true
    // for this GUID.
    entry = *it;
    it->answered = true;
    // The old weight is subtracted and the new one added around the change, leaving just the fixed
    // share of the entry in the count.
    m_givenUpBytes -= TransactionWeightOf(CString(), it->body);
    it->body.Empty();
    m_givenUpBytes += TransactionWeightOf(CString(), it->body);
    return true;
}

// Expired entries go first, which frees room and also lets their wire GUIDs be entered anew. A
// GUID still in the table returns true and leaves the existing entry, with its original send time,
// untouched.
bool CBaseClient::AddTransaction(const GUID& wire, const GUID& request, const CString& name, const CString& body)
{
    std::vector<TransactionEntry> expired;
    bool entered = true;
    size_t count = 0;
    uint64_t bytes = 0;
    {
        std::lock_guard<std::mutex> lock(m_transactionLock);
        TakeExpiredTransactions(expired);
        if (FindWire(m_transactions, wire) == m_transactions.end()) {
            const uint64_t weight = TransactionWeightOf(name, body);
            // Evaluated anew after each erase, so no more entries are removed than needed. With
            // the limit of 16384, a table of 16384 entries is full because 16385 would exceed it.
            const auto full = [&] {
                return m_transactions.size() + 1 > m_maxTransactions ||
                       m_transactionBytes + weight > m_maxTransactionBytes;
            };
            // Room is made only from entries whose request was answered already, oldest first
            // (as the bound on those does: a further reply to them matches no request).
            for (auto it = m_transactions.begin(); full() && it != m_transactions.end();)
                it = it->answered ? EraseTransaction(it, false) : std::next(it);
            if (full()) {
                entered = false;
                // Copied under the lock for the log line, which is written after the lock is
                // released.
                count = m_transactions.size();
                bytes = m_transactionBytes;
            } else {
                TransactionEntry entry;
                entry.wire = wire;
                entry.request = request;
                entry.messageName = name;
                entry.body = body;
                entry.sentAt = m_transactionClock ? m_transactionClock() : std::chrono::steady_clock::now();
                m_transactionBytes += weight;
                m_transactions.push_back(std::move(entry));
            }
        }
    }
    ReportGivenUp(expired);
    if (!entered)
        WQ_LOG(Log(), 300, 0x0C010206, "transaction table full (%zu entries, %llu bytes): request %s refused", count,
               static_cast<unsigned long long>(bytes), name.ToUtf8().c_str());
    return entered;
}

// Hands out a copy, so the caller can use the entry after the lock is released; changes to the
// copy do not reach the table, which is what the Mark methods are for.
bool CBaseClient::FindTransaction(const GUID& wire, TransactionEntry& entry) const
{
    std::lock_guard<std::mutex> lock(m_transactionLock);
    auto it = FindWire(m_transactions, wire);
    if (it == m_transactions.end())
        return false;
    entry = *it;
    return true;
}

bool CBaseClient::FindTransaction(const GUID& wire, GUID& request, CString& name, CString& body) const
{
    TransactionEntry entry;
    if (!FindTransaction(wire, entry))
        return false;
    request = entry.request;
    name = entry.messageName;
    body = entry.body;
    return true;
}

// Erases without remembering the GUID among those given up, so a later reply under it is unknown
// here. Removing an absent GUID does nothing.
void CBaseClient::RemoveTransaction(const GUID& wire)
{
    std::lock_guard<std::mutex> lock(m_transactionLock);
    auto it = FindWire(m_transactions, wire);
    if (it != m_transactions.end())
        EraseTransaction(it, false);
}

void CBaseClient::MarkTransactionBegun(const GUID& wire)
{
    std::lock_guard<std::mutex> lock(m_transactionLock);
    for (auto& entry : m_transactions)
        if (entry.wire == wire)
            entry.begun = 1;
}

void CBaseClient::MarkTransactionFailed(const GUID& wire)
{
    std::lock_guard<std::mutex> lock(m_transactionLock);
    for (auto& entry : m_transactions)
        if (entry.wire == wire)
            entry.failed = true;
}

void CBaseClient::MarkTransactionAnswered(const GUID& wire)
{
    std::lock_guard<std::mutex> lock(m_transactionLock);
    auto it = FindWire(m_transactions, wire);
    // A repeated answer changes nothing, so the count below is not run again for it.
    if (it == m_transactions.end() || it->answered)
        return;
    it->answered = true;
    // Oldest first: the table keeps the order in which the requests left.
    size_t answered = 0;
    for (const TransactionEntry& entry : m_transactions)
        answered += entry.answered ? 1 : 0;
    // Entries still waiting for a reply are stepped over. When a 65th entry becomes answered, the
    // oldest answered one is erased, even if older unanswered entries stand before it.
    for (auto e = m_transactions.begin(); answered > kMaxAnsweredTransactions && e != m_transactions.end();) {
        if (e->answered) {
            e = EraseTransaction(e, false);
            --answered;
        } else {
            ++e;
        }
    }
}

void CBaseClient::CountTransactionProgress(const GUID& wire)
{
    std::lock_guard<std::mutex> lock(m_transactionLock);
    for (auto& entry : m_transactions)
        if (entry.wire == wire)
            ++entry.progressCount;
}

// False both for an unknown GUID and for a known one without progress so far.
bool CBaseClient::HasTransactionProgress(const GUID& wire) const
{
    std::lock_guard<std::mutex> lock(m_transactionLock);
    auto it = FindWire(m_transactions, wire);
    return it != m_transactions.end() && it->progressCount != 0;
}

// The byte counts are reset together with their containers; a leftover count would make the next
// connection's table seem fuller than it is.
void CBaseClient::ClearTransactions()
{
    std::lock_guard<std::mutex> lock(m_transactionLock);
    m_transactions.clear();
    m_transactionBytes = 0;
    // The table lives as long as one connection: no late reply comes on the next one.
    m_givenUp.clear();
    m_givenUpBytes = 0;
}

size_t CBaseClient::TransactionCount() const
{
    std::lock_guard<std::mutex> lock(m_transactionLock);
    return m_transactions.size();
}

} // namespace wq
