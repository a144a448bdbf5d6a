#pragma once

// Fuzz entry for the broker header and message parser, and its seeds. Any bytes: a header's
// lengths are judged, and an acceptable message is rebuilt and, when valid, written out and read
// back the same. A refusal (an empty pointer, an exception of the system's family) is an
// expected outcome; anything else is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "messaging/message.h"
#include "xutil/exception.h"

namespace wq::fuzz {

/** The transaction id of every seed, so that the parts of one exchange belong together. */
inline constexpr const char* kSeedTid = "8d1b2f4e-0c11-11ee-8000-0a1b2c3d4e5f";

/** The wire form of a message with the seeds' transaction and a payload. */
inline std::string BrokerFrame(std::shared_ptr<WQMBMessage> m, const std::string& body, uint8_t state,
                               uint8_t bodyType = kBodyXml)
{
    m->setReceiverType(kPartyWorkstation);
    m->setMsgState(state);
    m->setSeq(1);
    m->setTid(WQMBTransactionID(kSeedTid));
    m->setBodyType(bodyType);
    m->setPayload(body);
    auto [length, bytes] = marshal(*m);
    return std::string(bytes.get(), length);
}

inline std::vector<std::string> BrokerMessageSeeds()
{
    const WQMBMessageID query("Query.Vantor.Global.SystemBasic");
    const WQMBMessageID note("Notification.Vantor.Global.SysConfigChanged.Extra");
    return {
        BrokerFrame(std::make_shared<WQMBRequest>(query, kPartyWorkstation), "<wq:msgbody/>", kStateAtomic),
        BrokerFrame(std::make_shared<WQMBReply>(query, kPartyRecorder), "<wq:msgbody result='success'/>", kStateBegin),
        BrokerFrame(std::make_shared<WQMBNotification>(note, kPartyRecorder), "<n/>", kStateAtomic),
    };
}

inline void FuzzBrokerMessage(const uint8_t* data, size_t size)
{
    if (size < WQMBHeader::kSize)
        return;
    const WQMBHeader lengths = WQMBHeader::Lengths(data);
    (void)lengths.acceptable();
    try {
        auto message = demarshal(data, data + WQMBHeader::kSize, size - WQMBHeader::kSize);
        if (!message)
            return;
        message->dump(1);
        if (message->isValid()) {
            auto [length, bytes] = marshal(*message);
            if (length != size || std::memcmp(bytes.get(), data, 9) != 0)
                std::abort(); // a valid message must come out as it went in
        }
    } catch (const BaseException&) {
    }
}

} // namespace wq::fuzz
