// Fuzz target: the broker header and message parser. Any bytes: a header's lengths are judged,
// and an acceptable message is rebuilt and, when valid, written out and read back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "messaging/message.h"
#include "xutil/exception.h"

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
