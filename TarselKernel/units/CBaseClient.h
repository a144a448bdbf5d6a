#pragma once

// Common base of the recorder transports: the queue of requests to send, the table of
// transactions in flight, the bounded queues of received XML messages and binary payloads and
// the connected flag. Whatever arrives reaches the owning unit only by a registered message
// posted to its window; the unit takes the record out on its own thread. The receive queues are
// bounded by count and bytes; a transport that asks HasReceiveRoom before it reads leaves what
// does not fit with its peer (TCP holds a broker back) instead of dropping it.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/units/ClientRecords.h"
#include "platform/win/WinTypes.h"

namespace log4cpp {
class Category;
}

namespace wq {

namespace concurrency {
template <typename T>
class BoundedQueue;
} // namespace concurrency

class TARSELKERNEL_API CBaseClient {
public:
    /** The unit's image buffer: payloads of this size or more are refused. */
    static constexpr int32_t kMaxImageBytes = 5242880;
    static constexpr size_t kDefaultMaxXmlRecords = 10000;
    /** The XML records as held (UTF-16 texts): a few of the largest messages at most. */
    static constexpr uint64_t kDefaultMaxXmlBytes = 96ull * 1024u * 1024u;
    /** The largest XML record one received message makes: a 16 MiB body and its request, in
     *  UTF-16. */
    static constexpr uint64_t kLargestXmlRecordBytes = 2ull * (16u + 1u) * 1024u * 1024u;
    static constexpr size_t kDefaultMaxDataBytes = 64u * 1024u * 1024u;

    /** `owner`: the window that receives the registered messages (may be null in tests). */
    explicit CBaseClient(HWND owner);
    virtual ~CBaseClient();
    CBaseClient(const CBaseClient&) = delete;
    CBaseClient& operator=(const CBaseClient&) = delete;

    /** 1 pipe client, 2 broker client. */
    virtual short GetType() const = 0;
    unsigned short GetClientKind() const { return static_cast<unsigned short>(GetType()); }

    /** Queues a request; returns its GUID. Nothing is sent yet. */
    GUID Send(const WCHAR* messageName, const WCHAR* body);
    bool IsConnected() const { return m_connected.load(); }

    bool HasXmlRecord() const;
    /** The XML records waiting for the unit. */
    size_t XmlRecordCount() const;
    bool HasDataRecord() const;
    bool HasReceivedXml() const { return HasXmlRecord(); }
    bool HasReceivedData() const { return HasDataRecord(); }
    /** Takes the oldest XML record out; false when there is none. The owner's window is told
     *  of records by one wm_BK_MSG_DATA_RECEIVED_XML at a time, however many wait: it calls
     *  XmlTaking, takes what it will and then calls XmlTaken. */
    bool PopXmlRecord(ReceivedXmlRecord& record);
    /** The owner's window begins taking records (on its thread): a record pushed from now on
     *  posts the message again, so that a handler's own message loop (a dialog, a message box)
     *  hears of the records that come while it runs. */
    void XmlTaking();
    /** The owner's window stopped taking records (on its thread): a record still waiting, or
     *  the next one pushed, posts the message again. */
    void XmlTaken();
    bool PopXmlRecord(GUID& transaction, CString& messageName, CString& messageType, CString& messageState,
                      CString& body, CString& requestBody);
    bool PopReceivedXml(GUID& id, CString& messageId, CString& text1, CString& text2, CString& body, CString& request)
    {
        return PopXmlRecord(id, messageId, text1, text2, body, request);
    }
    /** Copies the oldest payload into `buffer` and removes it; false when there is none or when it
     *  has `capacity` bytes or more (it then stays: see DiscardDataRecord). */
    bool PopDataRecord(GUID& transaction, void* buffer, int capacity, int& length);
    bool PopReceivedData(GUID& id, void* buffer, int capacity, int& length)
    {
        return PopDataRecord(id, buffer, capacity, length);
    }
    /** Length of the oldest payload, or nothing. */
    std::optional<int32_t> FrontDataLength() const;
    /** Removes the oldest payload unread; false when there is none. */
    bool DiscardDataRecord();

    /** Bounds of the receive queues; a record that does not fit is dropped with a log line.
     *  Set before records arrive. */
    void SetReceiveLimits(size_t maxXmlRecords, size_t maxDataBytes, uint64_t maxXmlBytes = kDefaultMaxXmlBytes);
    /** Whether both receive queues have room for whatever one more received message makes; a
     *  transport reads its peer only then. Any thread. */
    bool HasReceiveRoom() const;
    size_t OutgoingCount() const;

    // Transaction table. Locked: the pipe client's reader and writer use it at once.
    //
    // A peer that never answers (a recorder that drops requests) must not grow the table over a
    // long session: an entry whose request got no reply within the transaction lifetime is given
    // up, and the table is bounded by entries and bytes besides. A request given up without any
    // reply reaches the unit as a failed record without body, marked unanswered, so that a caller
    // still waiting for it learns it failed; a reply in one message that comes after its entry
    // went is handed on marked late (the other parts of a late reply are dropped with a log line).

    /** Longer than any caller waits for a reply (the unit's waiting list gives up after 180 s by
     *  default and lengthens this when it waits longer). */
    static constexpr std::chrono::seconds kDefaultTransactionLifetime{300};
    /** The safety net beyond the lifetime: far more than replies outstanding at one time. */
    static constexpr size_t kDefaultMaxTransactions = 16384;
    static constexpr uint64_t kDefaultMaxTransactionBytes = 64ull * 1024u * 1024u;
    /** How many given-up transactions are remembered, so that their late replies are known. */
    static constexpr size_t kGivenUpTransactionsKept = 1024;
    using TransactionClock = std::function<std::chrono::steady_clock::time_point()>;
    /** The clock the table ages by (the steady clock by default; tests step their own). Set
     *  before requests are sent; it must not call back into the client. */
    void SetTransactionClock(TransactionClock clock);
    void SetTransactionLifetime(std::chrono::seconds lifetime);
    std::chrono::seconds TransactionLifetime() const;
    /** Bounds of the table. An entry beyond them is refused: the entries of requests that got a
     *  one-message reply make room first (oldest first); one whose request still waits for its
     *  reply within the lifetime is never dropped for it. */
    void SetTransactionLimits(size_t maxEntries, uint64_t maxBytes);
    /** Enters a transaction (nothing when its wire GUID is there already); false when the table
     *  is full, and the request then must not go. Gives up expired entries first. */
    bool AddTransaction(const GUID& wire, const GUID& request, const CString& name, const CString& body);
    /** Gives up the entries older than the lifetime. The transports call it on every pass; any
     *  thread. */
    void ExpireTransactions();
    /** Whether the transaction was given up (by age or to make room) on this connection. */
    bool IsTransactionGivenUp(const GUID& wire) const;
    /** The first late reply in one message to a transaction given up: its request (GUID, name and
     *  body; the body is empty when it was too large to keep) for the record that hands the reply
     *  on. False when the transaction was not given up, or a late reply was handed on already. */
    bool TakeGivenUpTransaction(const GUID& wire, TransactionEntry& entry);
    /** The bytes of request bodies kept for late replies, at most; a larger body is not kept. */
    static constexpr uint64_t kGivenUpBodyBytes = 4ull * 1024u * 1024u;
    /** What the table holds, in the measure of its byte bound. */
    uint64_t TransactionBytes() const;
    bool FindTransaction(const GUID& wire, GUID& request, CString& name, CString& body) const;
    bool FindTransaction(const GUID& wire, TransactionEntry& entry) const;
    void RemoveTransaction(const GUID& wire);
    void MarkTransactionBegun(const GUID& wire);
    void MarkTransactionFailed(const GUID& wire);
    /** A one-message reply answered the transaction. The entry stays, since a recorder may
     *  answer a request again (a search's partial list, then its final one) and an end part
     *  removes it; of the entries answered so, only the newest kMaxAnsweredTransactions are
     *  kept, so that a recorder that answers every request in one message does not grow the
     *  table. */
    void MarkTransactionAnswered(const GUID& wire);
    static constexpr size_t kMaxAnsweredTransactions = 64;
    void CountTransactionProgress(const GUID& wire);
    bool HasTransactionProgress(const GUID& wire) const;
    void ClearTransactions();
    size_t TransactionCount() const;

protected:
    /** Sets the connected flag and tells the owner ("wm_BK_MSG_Vantor_CONNECTION_INFO", wParam
     *  the client kind, lParam 1 up, 2 down) when the state changed: a client's first report
     *  always goes out (a first attempt that fails is news), a repeat of the state reported
     *  last does not. */
    void SetConnected();
    void SetDisconnected();
    /** Appends a record and posts one "data received" message for it; false when the queue is
     *  full (the record is dropped and logged). */
    bool PushXmlRecord(ReceivedXmlRecord record);
    bool PushDataRecord(const GUID& transaction, const char* data, int32_t length);
    /** Reports a request that could not be sent: a failed record without body. */
    void ReportRefused(const ClientRequest& request, const char* reason);

    /** Under the outgoing lock: hands the oldest request to `send`, then removes it. False when
     *  the queue is empty. The lock is held for the whole send. */
    bool SendOldest(const std::function<void(const ClientRequest&)>& send);

    /** For a transport that sleeps between its passes; both must be quick and must not call
     *  back into the queues. OnRequestQueued: Send queued a request (on the sender's thread).
     *  OnRecordTaken: the unit took a received record or payload out (on the unit's thread). */
    virtual void OnRequestQueued() {}
    virtual void OnRecordTaken() {}

    HWND Owner() const { return m_owner; }
    virtual log4cpp::Category& Log() const;

private:
    using TransactionIt = std::vector<TransactionEntry>::iterator;
    /** Under the transaction lock: erases the entry, keeps the byte count and, when `givenUp`,
     *  remembers its wire GUID. */
    TransactionIt EraseTransaction(TransactionIt it, bool givenUp);
    /** Under the transaction lock: moves the expired entries out. */
    void TakeExpiredTransactions(std::vector<TransactionEntry>& expired);
    /** Outside the lock: tells the unit of the requests given up without reply. */
    void ReportGivenUp(const std::vector<TransactionEntry>& expired);

    std::deque<ClientRequest> m_outgoing;
    std::vector<TransactionEntry> m_transactions;
    uint64_t m_transactionBytes = 0;
    std::deque<TransactionEntry> m_givenUp; //< wire, request, name and body (the body while it fits)
    uint64_t m_givenUpBytes = 0;
    TransactionClock m_transactionClock;
    std::chrono::seconds m_transactionLifetime = kDefaultTransactionLifetime;
    size_t m_maxTransactions = kDefaultMaxTransactions;
    uint64_t m_maxTransactionBytes = kDefaultMaxTransactionBytes;
    mutable std::mutex m_outgoingLock;
    mutable std::mutex m_transactionLock;
    std::atomic<bool> m_connected{false};
    /** The state last posted to the owner: 0 none yet, 1 up, 2 down. */
    std::atomic<int> m_reported{0};
    HWND m_owner = nullptr;
    std::unique_ptr<concurrency::BoundedQueue<ReceivedXmlRecord>> m_xml;
    std::deque<ReceivedDataRecord> m_data;
    size_t m_dataBytes = 0;
    size_t m_maxDataBytes = kDefaultMaxDataBytes;
    mutable std::mutex m_receiveLock;
    std::atomic<bool> m_xmlNoticed{false}; //< a wm_BK_MSG_DATA_RECEIVED_XML is on its way
};

} // namespace wq
