#pragma once

// One entry for every reader of peer bytes in the stream protocol: the first input byte picks
// the message kind, the rest is handed to it as a whole PDU (header and attributes). Refusals by
// exception or false are expected outcomes; anything else (a crash, a sanitizer report, another
// exception type) is a finding.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <xercesc/sax/SAXParseException.hpp>

#include "wqsp2/wqcp2_describe_resp.h"
#include "wqsp2/wqcp2_ptz_auth_resp.h"
#include "wqsp2/wqcp2_query_resp.h"
#include "wqsp2/wqcp2_req_message.h"
#include "wqsp2/wqcp2_resp_message.h"
#include "wqsp2/wqcp2_snapshot_resp.h"
#include "wqsp2/wqsp2_stream_message.h"

namespace wq::fuzz {

template <typename M>
void ParseAs(const uint8_t* data, size_t size)
{
    M m;
    try {
        if (m.parse(data, static_cast<uint32_t>(size)))
            m.dump(true);
    } catch (const BaseException&) {
    } catch (const xercesc::SAXParseException&) { // payload syntax errors of some responses
    }
}

inline void FuzzPdu(const uint8_t* data, size_t size)
{
    using Parser = void (*)(const uint8_t*, size_t);
    static const Parser kParsers[] = {
        // responses and stream messages (what a recorder sends)
        &ParseAs<WQCP2StopRespMessage>, &ParseAs<WQCP2SnapshotRespMessage>,
        &ParseAs<WQCP2DescribeRespMessage>, &ParseAs<WQCP2QueryPTZPresetRespMessage>,
        &ParseAs<WQCP2QueryAuthRespMessage>, &ParseAs<WQRP2VHeaderMessage>,
        &ParseAs<WQRP2PacketMessage>, &ParseAs<WQSP2StreamCodeMessage>,
        // requests (what a peer answering requests reads)
        &ParseAs<WQCP2PlayliveReqMessage>, &ParseAs<WQCP2PlaybackReqMessage>,
        &ParseAs<WQCP2ExportReqMessage>, &ParseAs<WQCP2LogPlaybackReqMessage>,
        &ParseAs<WQCP2DescribeReqMessage>, &ParseAs<WQCP2QueryPTZPresetReqMessage>,
        &ParseAs<WQCP2PlayeventReqMessage>, &ParseAs<WQCP2QueryReqMessage>,
        &ParseAs<WQCP2QueryQuantizedReqMessage>, &ParseAs<WQCP2AuthReqMessage>,
        &ParseAs<WQCP2ControlSavePresetReqMessage>, &ParseAs<WQCP2ControlCallPresetReqMessage>,
        &ParseAs<WQCP2ControlMovePTZReqMessage>, &ParseAs<WQCP2ControlMoveCenterPTZReqMessage>,
        &ParseAs<WQCP2ControlManualRecordReqMessage>, &ParseAs<WQCP2ControlChangeSWindowReqMessage>,
        &ParseAs<WQCP2PauseReqMessage>,
        // query results (appended last so that the kinds above keep their selector bytes)
        &ParseAs<WQCP2QueryRespData>, &ParseAs<WQCP2QueryQuantizedRespData>,
    };
    if (size == 0)
        return;
    const size_t kinds = sizeof(kParsers) / sizeof(kParsers[0]);
    kParsers[data[0] % kinds](data + 1, size - 1);
    if (size - 1 >= wqsp2::kRespHeaderSize) {
        try {
            WQCP2RespMessage::parse_header(data + 1, wqsp2::kRespHeaderSize);
        } catch (const BaseException&) {
        }
    }
}

} // namespace wq::fuzz
