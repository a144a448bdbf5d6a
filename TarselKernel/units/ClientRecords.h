#pragma once

// The records that cross between a transport client's threads and the user-interface thread:
// requests waiting to be sent, transactions in flight, received XML messages and received binary
// payloads.

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/afx/CString.h"
#include "platform/win/Guid.h"

namespace wq {

/** One request waiting to be sent; the GUID is new at construction and kept by copies. */
struct ClientRequest {
    ClientRequest(const WCHAR* messageId, const WCHAR* requestBody);
    GUID id{};
    CString messageId;
    CString body;
};

/** One transaction sent on the wire and not yet finished. */
struct TransactionEntry {
    GUID wire{};    //< the identifier used on the wire
    GUID request{}; //< the ClientRequest it belongs to
    CString messageName;
    CString body;
    int32_t progressCount = 0;
    int32_t begun = 0;
    /** An error part arrived: the end part is still handed over, marked failed. */
    bool failed = false;
    /** A one-message reply answered it; the entry stays for a further reply (see
     *  CBaseClient::MarkTransactionAnswered). */
    bool answered = false;
    /** When the request left (the client's transaction clock): the entry is given up once it
     *  is older than the client's transaction lifetime. */
    std::chrono::steady_clock::time_point sentAt{};
};

/** One received XML message. */
struct ReceivedXmlRecord {
    ReceivedXmlRecord() = default;
    ReceivedXmlRecord(const GUID& guid, const WCHAR* name, const WCHAR* type, const WCHAR* state, const WCHAR* xml,
                      const WCHAR* request, bool failedFlag = false)
        : id(guid), messageId(name), headerText1(type), headerText2(state), body(xml), requestBody(request),
          failed(failedFlag)
    {
    }
    GUID id{};
    CString messageId;
    CString headerText1; //< message type: "REQUEST", "REPLY", "NOTIFICATION", "NONE"
    CString headerText2; //< message state: "ATOMIC", "PROGRESS" or empty
    CString body;
    CString requestBody;
    /** The request failed: refused by the transport (empty body) or answered by an error part. */
    bool failed = false;
    /** With failed and an empty body: no reply came within the transaction lifetime and the
     *  transport gave the request up (rather than refusing to send it). */
    bool unanswered = false;
    /** The reply came after the transport had given its request up (and the unit had been told
     *  that it failed): it is handed on all the same, so that what the recorder did is known. */
    bool late = false;
};

/** One received binary payload (an image block). */
struct ReceivedDataRecord {
    std::vector<char> data;
    GUID id{};
    int32_t length() const { return static_cast<int32_t>(data.size()); }
};

} // namespace wq
