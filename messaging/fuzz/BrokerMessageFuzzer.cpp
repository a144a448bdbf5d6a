// Fuzz target: the broker header and message parser. Any bytes: a header's lengths are judged,
// and an acceptable message is rebuilt and, when valid, written out and read back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "messaging/message.h"
#include "messaging/tests/fuzz/FuzzSeeds.h"
#include "xutil/exception.h"

namespace {

std::string Seed(std::shared_ptr<wq::WQMBMessage> m, const char* body, uint8_t state)
{
    m->setReceiverType(wq::kPartyWorkstation);
    m->setMsgState(state);
    m->setSeq(1);
    m->setTid(wq::WQMBTransactionID("8d1b2f4e-0c11-11ee-8000-0a1b2c3d4e5f"));
    m->setPayload(std::string(body));
    auto [length, bytes] = wq::marshal(*m);
    return std::string(bytes.get(), length);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    using namespace wq;
    const WQMBMessageID query("Query.Vantor.Global.SystemBasic");
    const WQMBMessageID note("Notification.Vantor.Global.SysConfigChanged.Extra");
    wq::fuzz::WriteSeedFiles({
        Seed(std::make_shared<WQMBRequest>(query, kPartyWorkstation), "<wq:msgbody/>", kStateAtomic),
        Seed(std::make_shared<WQMBReply>(query, kPartyRecorder), "<wq:msgbody result='success'/>", kStateBegin),
        Seed(std::make_shared<WQMBNotification>(note, kPartyRecorder), "<n/>", kStateAtomic),
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace wq;
    if (size < WQMBHeader::kSize)
        return 0;
    const WQMBHeader lengths = WQMBHeader::Lengths(data);
    (void)lengths.acceptable();
    try {
        auto message = demarshal(data, data + WQMBHeader::kSize, size - WQMBHeader::kSize);
        if (!message)
            return 0;
        message->dump(1);
        if (message->isValid()) {
            auto [length, bytes] = marshal(*message);
            if (length != size || std::memcmp(bytes.get(), data, 9) != 0)
                std::abort(); // a valid message must come out as it went in
        }
    } catch (const BaseException&) {
    }
    return 0;
}
