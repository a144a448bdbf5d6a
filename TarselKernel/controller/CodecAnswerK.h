#pragma once

// The answer to a codec change that a video page had the kernel send at once
// (`TarselBackground::UpdateVantor<Family>CameraChangeCodec`). The operation returns the
// transaction of the video update; the kernel keeps it until the recorder answers, refuses, or
// lets the unit's waiting bound pass (or the unit disconnects), and then sends
// `wm_BK_MSG_CODEC_CHANGE_ANSWER` through the dispatcher with a `CodecChangeAnswer` as the
// notice's object and the transaction in the notice. A page that waits for that transaction puts
// its codecs back on anything but acceptance; an answer to another request is not its own.
//
// The answer and the channel it names are valid only during the synchronous send.

#include "platform/afx/CString.h"
#include "platform/win/WinMessages.h"

namespace wq {

class CEleChannel;

enum class CodecAnswerResult {
    Accepted, //< the recorder took the change
    Refused,  //< the recorder answered with a failure
    NoAnswer, //< no answer within the unit's waiting bound, or the recorder went away
};

struct CodecChangeAnswer {
    CodecAnswerResult result = CodecAnswerResult::Accepted;
    CString channelId;
    /** The unit's element of the channel; null when the unit no longer holds it. */
    CEleChannel* channel = nullptr;
    /** The update's message name ("Update.Vantor.Camera-Bosch.Video"). */
    CString messageName;
    /** The recorder's error code of a refusal ("--" when its reply named none). */
    CString code;
    /** Why, translated: the recorder's text for the code where the kernel knows one; empty
     *  otherwise (the receiver says it in its own words). */
    CString reason;
    /** Set by a receiver that showed the refusal to the operator: the kernel then posts no error
     *  report of its own for the same reply. */
    bool told = false;
};

inline constexpr WCHAR STR_wm_BK_MSG_CODEC_CHANGE_ANSWER[] = u"wm_BK_MSG_CODEC_CHANGE_ANSWER";
inline const UINT wm_BK_MSG_CODEC_CHANGE_ANSWER = RegisterWindowMessageW(STR_wm_BK_MSG_CODEC_CHANGE_ANSWER);

} // namespace wq
