/*
 * Generates one small class per response type whose header is the whole message, so the classes
 * differ just in name and in the type value handed to the base. The client handler chooses the
 * class by that value when a header arrives.
 */
#pragma once

// The responses that carry nothing after the header. Each only names its message type.

#include "wqsp2/wqsp2_message.h"

namespace wq {

// The expansion ends with its own semicolon, so the uses below have none.
#define WQSP2_NO_ATTR_RESPONSE(Class, Type)                                                       \
    class Class : public WQCP2NoAttrRespMessage {                                                  \
    public:                                                                                        \
        Class() : WQCP2NoAttrRespMessage(Type) {}                                                  \
    };

// A response added here also needs a row in the client handler's table of received types, with its
// attribute flag false, or it is rejected there as an illegal data type.
WQSP2_NO_ATTR_RESPONSE(WQCP2PlayliveRespMessage, wqsp2::kPlayliveResp)
WQSP2_NO_ATTR_RESPONSE(WQCP2PlaybackRespMessage, wqsp2::kPlaybackResp)
WQSP2_NO_ATTR_RESPONSE(WQCP2PauseRespMessage, wqsp2::kPauseResp)
WQSP2_NO_ATTR_RESPONSE(WQCP2ResumeRespMessage, wqsp2::kResumeResp)
WQSP2_NO_ATTR_RESPONSE(WQCP2StopRespMessage, wqsp2::kStopResp)
WQSP2_NO_ATTR_RESPONSE(WQCP2ControlRespMessage, wqsp2::kControlResp)
WQSP2_NO_ATTR_RESPONSE(WQCP2AuthRespMessage, wqsp2::kAuthResp)
WQSP2_NO_ATTR_RESPONSE(WQCP2ExportRespMessage, wqsp2::kExportResp)
WQSP2_NO_ATTR_RESPONSE(WQCP2LogPlaybackRespMessage, wqsp2::kLogPlaybackResp)
WQSP2_NO_ATTR_RESPONSE(WQCP2LogSnapshotRespMessage, wqsp2::kLogSnapshotResp)
WQSP2_NO_ATTR_RESPONSE(WQCP2PlayeventRespMessage, wqsp2::kPlayeventResp)
WQSP2_NO_ATTR_RESPONSE(WQCP2PlayliveTranscodeRespMessage, wqsp2::kPlayliveTranscodeResp)
WQSP2_NO_ATTR_RESPONSE(WQCP2PlaybackTranscodeRespMessage, wqsp2::kPlaybackTranscodeResp)

#undef WQSP2_NO_ATTR_RESPONSE

} // namespace wq
