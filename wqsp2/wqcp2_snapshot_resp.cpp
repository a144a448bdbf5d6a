/*
 * Converts the snapshot response to and from bytes: codec, seconds, microseconds and picture
 * length (1 + 4 + 4 + 4 = 13 bytes), then the picture itself. Reading ends in the same validity
 * test that callers can make themselves, so a block that parses but holds an empty picture still
 * gives false.
 */
#include "wqsp2/wqcp2_snapshot_resp.h"
#include "xutil/string_format.h"

#include <cstring>

#include "avaf/element.h"
#include "xutil/packet_type.h"

namespace wq {

using namespace wqsp2;

WQCP2SnapshotRespMessage::WQCP2SnapshotRespMessage() : WQCP2RespMessage(kSnapshotResp, kVersion) {}
WQCP2SnapshotRespMessage::~WQCP2SnapshotRespMessage() = default;

PduBytes WQCP2SnapshotRespMessage::marshal()
{
    // The size must be known before the writer runs, so a missing picture counts as 0 bytes here.
    const uint32_t n = picture ? picture->payload_len : 0;
    return marshal_with(kFixedSize + n, [this, n](wire::Writer& w) {
        w.u8(static_cast<uint8_t>(codec));
        w.i32(picture->pkt_time.seconds);
        w.i32(picture->pkt_time.microseconds);
        w.u32(n);
        w.bytes(picture->payload.get(), n);
    });
}

bool WQCP2SnapshotRespMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length < kFixedSize)
        WQ_THROW(InvalidArgumentException);
    wire::Reader r(bytes, length);
    picture = std::make_shared<AVAFVideoPacket>();
    codec = static_cast<char>(r.u8());
    const int32_t seconds = r.i32();
    const int32_t microseconds = r.i32();
    picture->pkt_time = TimeValue(seconds, microseconds);
    const uint32_t n = r.u32();
    // With length 20, 7 bytes remain after the fixed part, so a stated length of 8 gives false;
    // codec and time are already stored by then.
    if (!r.has(n))
        return false;
    SharedBytes copy = MakeBytes(n);
    if (n)
        std::memcpy(copy.get(), r.take(n), n);
    picture->setPayload(copy, n);
    return is_valid();
}

bool WQCP2SnapshotRespMessage::is_valid()
{
    return check_header() && picture && picture->pkt_time > TimeValue::earliest &&
           picture->payload_len >= 1;
}

std::string WQCP2SnapshotRespMessage::dump(bool quiet)
{
    const TimeValue t = picture ? picture->pkt_time : TimeValue();
    const int n = picture ? static_cast<int>(picture->payload_len) : 0;
    return EmitDump(dump_prefix() + FormatString(", codec[%s], pkt_time[%d.%06d], pkt_len[%d].",
                                           VideoCodecToText(codec).get(), t.seconds, t.microseconds, n),
                    quiet);
}

} // namespace wq
