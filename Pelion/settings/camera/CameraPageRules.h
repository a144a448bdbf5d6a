#pragma once

// The rules the camera pages share, as plain functions of the values: the link to a camera's own
// web page, the channel-state line, the codec question, and the change flags of a channel's simple
// alarm rule. The pages bind them to their controls; the tests call them without a window.

#include "platform/afx/CString.h"
#include "platform/mfc/MfcTypes.h"

#include <cstdint>

namespace wq {
class CEleChannel;
class CEleChannelSimpleAlarmRule;
} // namespace wq

namespace pelion::settings {

/** A dotted IPv4 address (four numbers 0-255 of at most three digits) or a host name (labels of
 *  letters, digits and inner hyphens, each 1-63 long, at most 253 in all). */
bool IsCameraHost(const CString& host);

/** "http://host:port/" for a valid host and a port of digits from 1 to 65535; empty otherwise,
 *  so that nothing else is ever handed to the desktop's URL opener. */
CString CameraLinkUrl(const CString& host, const CString& port);

/** The channel's camera connection status ("connect.status" of its state); empty when unknown. */
CString ChannelConnectStatus(const wq::CEleChannel& channel);

/** Whether a status stands for a camera that answers ("SUCCESS" or the older "SFO", any case). */
bool IsOnlineStatus(const CString& status);

/** The colour of the channel-state line: blue for a camera that answers, red otherwise. */
COLORREF StatusColour(const CString& status);

/** The codec question: "Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?",
 *  translated, with the two codecs now chosen. */
CString CodecChangeQuestion(const CString& videoCodec, const CString& recordingCodec);

/** The four boxes of the channel alarm page. */
struct SimpleAlarmChoices {
    bool motionAlarm = false;
    bool motionRecord = false;
    bool videoLossAlarm = false;
    bool videoLossRecord = false;
};

/**
 * Stores the choices into the channel's simple alarm rule and sets its change flags to the rule
 * requests that make the recorder's rules match: remove, create or modify the motion-on,
 * motion-off and video-loss rules. The steps run in order on the same rule (a later step sees what
 * an earlier one stored); choices the rule already reflects give no flags. Returns the flags.
 */
uint32_t ApplySimpleAlarmChoices(wq::CEleChannelSimpleAlarmRule& rule, const SimpleAlarmChoices& choices);

} // namespace pelion::settings
