#pragma once

// The system's catalogue of the recorders' small codes: packet types and their names, and the
// text tables of brands, record requests, states, status codes and message types.
//
// Text-to-code functions compare the whole text exactly and give the table's default for any
// other text. Code-to-text functions return a new array of a fixed size (kCodeTextSize unless
// said otherwise) holding "UNKNOWN" for a code not in the table.

#include "xutil/xutil_api.h"
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/shared_array.hpp>

namespace wq {

/** Size of the arrays the code-to-text functions return. */
inline constexpr size_t kCodeTextSize = 50;

/**
 * The type of a recording-file packet and of a stream's media or event packet: a class byte
 * (1 video, 2 audio, 15 internal, 17-79 events) and a sub-type within the class (0x0FFFFFFF:
 * all of the class). Ordered by class, then sub-type.
 */
struct WQ_XUTIL_API PacketType {
    uint8_t typeClass = 0;
    uint32_t subType = 0;

    /** Size of the wire form: the class byte, then the sub-type as 32-bit little-endian. */
    static constexpr size_t kWireSize = 5;
    /** Sizes of the arrays of PacketTypeToText and PacketTypeToNumericText. */
    static constexpr size_t kNameTextSize = 200;
    static constexpr size_t kNumericTextSize = 20;

    /** Reads the wire form; throws InvalidArgumentException unless length is 5 (or for null). */
    static PacketType Demarshal(const void* bytes, size_t length);
    /** Writes the wire form into out (5 bytes). */
    void Marshal(uint8_t* out) const;
    std::array<uint8_t, kWireSize> Marshal() const;

    friend constexpr bool operator==(const PacketType&, const PacketType&) = default;
    friend constexpr auto operator<=>(const PacketType&, const PacketType&) = default;
};

inline constexpr uint8_t kPacketClassVideo = 1;
inline constexpr uint8_t kPacketClassAudio = 2;
inline constexpr uint8_t kPacketClassInternal = 15;
inline constexpr uint8_t kPacketClassEventFirst = 17;
inline constexpr uint8_t kPacketClassSystemEvent = 19;
inline constexpr uint8_t kPacketClassCameraEvent = 20;
inline constexpr uint8_t kPacketClassAccountEvent = 21;
inline constexpr uint8_t kPacketClassAnalyticsEvent = 23;
inline constexpr uint8_t kPacketClassEventLast = 79;
/** The sub-type that stands for every type of its class. */
inline constexpr uint32_t kPacketSubTypeAll = 0x0FFFFFFF;

/** True for the event classes 17 to 79. */
constexpr bool IsEventPacketClass(uint8_t typeClass)
{
    return typeClass >= kPacketClassEventFirst && typeClass <= kPacketClassEventLast;
}

// Packet types without a name text.
inline constexpr PacketType kPacketNull{0, 0};
inline constexpr PacketType kPacketAny{255, 0xFFFFFFFF};
inline constexpr PacketType kPacketEventFirst{kPacketClassEventFirst, kPacketSubTypeAll};
inline constexpr PacketType kPacketEventLast{kPacketClassEventLast, kPacketSubTypeAll};
inline constexpr PacketType kPacketEvent18Base{18, 0};
inline constexpr PacketType kPacketSysBase{19, 0};
inline constexpr PacketType kPacketCamBase{20, 0};
inline constexpr PacketType kPacketAccBase{21, 0};
inline constexpr PacketType kPacketEvent22Base{22, 0};
inline constexpr PacketType kPacketIvsBase{23, 0};
inline constexpr PacketType kPacketIvs2{23, 2};
inline constexpr PacketType kPacketIvs3{23, 3};

// Named packet types ("VIDEO:I", "EVENT:CAM_VLOSS", "INTERNAL:EOS", ...).
inline constexpr PacketType kPacketVideoAll{kPacketClassVideo, kPacketSubTypeAll};
inline constexpr PacketType kPacketAudioAll{kPacketClassAudio, kPacketSubTypeAll};
inline constexpr PacketType kPacketInternalAll{kPacketClassInternal, kPacketSubTypeAll};
inline constexpr PacketType kPacketVideoI{1, 1};
inline constexpr PacketType kPacketVideoP{1, 2};
inline constexpr PacketType kPacketVideoB{1, 3};
inline constexpr PacketType kPacketVideoBP{1, 4};
inline constexpr PacketType kPacketVideoBBP{1, 5};
inline constexpr PacketType kPacketVideoSI{1, 6};
inline constexpr PacketType kPacketVideoSP{1, 7};
inline constexpr PacketType kPacketVideoMultipleI{1, 10};
inline constexpr PacketType kPacketVideoMultipleP{1, 11};
inline constexpr PacketType kPacketAudioGeneric{2, 1};
inline constexpr PacketType kPacketSysCompareEventType{19, 1};
inline constexpr PacketType kPacketSysServiceStarted{19, 4};
inline constexpr PacketType kPacketSysServiceStopped{19, 5};
inline constexpr PacketType kPacketSysServiceStoppedAbnormally{19, 6};
inline constexpr PacketType kPacketSysWqspAlarmNotify{19, 7};
inline constexpr PacketType kPacketSysFileIoError{19, 8};
inline constexpr PacketType kPacketSysReposWarning{19, 9};
inline constexpr PacketType kPacketSysReposFailure{19, 10};
inline constexpr PacketType kPacketSysHandleZombieAlarm{19, 11};
inline constexpr PacketType kPacketSysActiveAlarmSummary{19, 12};
inline constexpr PacketType kPacketSysReposUpgrade{19, 13};
inline constexpr PacketType kPacketSysReposDowngrade{19, 14};
inline constexpr PacketType kPacketSysScheduleRestartSystem{19, 15};
inline constexpr PacketType kPacketSysHardwareWarning{19, 16};
inline constexpr PacketType kPacketCamVloss{20, 1};
inline constexpr PacketType kPacketCamVback{20, 2};
inline constexpr PacketType kPacketCamMotionBegin{20, 3};
inline constexpr PacketType kPacketCamMotionEnd{20, 4};
inline constexpr PacketType kPacketCamMotionAct{20, 5};
inline constexpr PacketType kPacketCamDiActive{20, 6};
inline constexpr PacketType kPacketCamDiInactive{20, 7};
inline constexpr PacketType kPacketCamDoTriggered{20, 8};
inline constexpr PacketType kPacketCamSwinChanged{20, 9};
inline constexpr PacketType kPacketCamStateChanged{20, 10};
inline constexpr PacketType kPacketCamRecordingStarted{20, 11};
inline constexpr PacketType kPacketCamRecordingStopped{20, 12};
inline constexpr PacketType kPacketCamChannelReconnected{20, 13};
inline constexpr PacketType kPacketCamVideoRecycled{20, 14};
inline constexpr PacketType kPacketCamTampering{20, 15};
inline constexpr PacketType kPacketCamSettingChanged{20, 16};
inline constexpr PacketType kPacketCamPrerecordingDone{20, 17};
inline constexpr PacketType kPacketCamMotionDisable{20, 18};
inline constexpr PacketType kPacketCamDiDisable{20, 19};
inline constexpr PacketType kPacketAccChangedDeviceSetting{21, 1};
inline constexpr PacketType kPacketAccChangedDeviceSwinSetting{21, 2};
inline constexpr PacketType kPacketAccChangedDeviceVideocodecSetting{21, 3};
inline constexpr PacketType kPacketAccChangedDeviceMotionSetting{21, 4};
inline constexpr PacketType kPacketAccEnabledDisabledChannel{21, 5};
inline constexpr PacketType kPacketAccChangedStorageSetting{21, 6};
inline constexpr PacketType kPacketAccChangedAlarmServerSetting{21, 7};
inline constexpr PacketType kPacketAccChangedScheduleSetting{21, 8};
inline constexpr PacketType kPacketAccChangedUserAuthority{21, 9};
inline constexpr PacketType kPacketAccLogonSystem{21, 10};
inline constexpr PacketType kPacketAccLogonSystemFailure{21, 11};
inline constexpr PacketType kPacketAccLogoutSystem{21, 12};
inline constexpr PacketType kPacketAccExportVideoClip{21, 13};
inline constexpr PacketType kPacketAccAcknowledgedAlarm{21, 14};
inline constexpr PacketType kPacketAccChangedSystemSetting{21, 15};
inline constexpr PacketType kPacketAccKeyTrigger{21, 16};
inline constexpr PacketType kPacketAccManualRecording{21, 17};
inline constexpr PacketType kPacketAccPlaybackVideoClip{21, 18};
inline constexpr PacketType kPacketAccSnapshotVideoImage{21, 19};
inline constexpr PacketType kPacketAccChangedAlarmRuleSetting{21, 20};
inline constexpr PacketType kPacketAccKickOutUser{21, 21};
inline constexpr PacketType kPacketAccSystemRestart{21, 22};
inline constexpr PacketType kPacketAccPtzControl{21, 23};
inline constexpr PacketType kPacketIvsMissingObject{23, 1};
inline constexpr PacketType kPacketInternalFh{15, 1};
inline constexpr PacketType kPacketInternalGoph{15, 2};
inline constexpr PacketType kPacketInternalBegin{15, 3};
inline constexpr PacketType kPacketInternalFinish{15, 4};
inline constexpr PacketType kPacketInternalRenewGoph{15, 5};
inline constexpr PacketType kPacketInternalCrossGop{15, 6};
inline constexpr PacketType kPacketInternalEos{15, 7};
inline constexpr PacketType kPacketInternalNErr{15, 8};
inline constexpr PacketType kPacketInternalSErr{15, 9};
inline constexpr PacketType kPacketInternalQueryData{15, 10};
inline constexpr PacketType kPacketInternalQueryQuantizedData{15, 11};
inline constexpr PacketType kPacketInternalVolumeUnavailable{15, 12};
inline constexpr PacketType kPacketInternalChannelRemoved{15, 13};
/** The type's name, or "unknown[0x%02x-0x%x]" (class, sub-type), in a new 200-byte array. */
WQ_XUTIL_API boost::shared_array<char> PacketTypeToText(const PacketType& type);
/** "class:sub-type" ("%d:%u") in a new 20-byte array. */
WQ_XUTIL_API boost::shared_array<char> PacketTypeToNumericText(const PacketType& type);

/**
 * Reads "class:sub-type". Throws InvalidArgumentException for a null text or one of 2
 * characters or fewer. The text is split at colons (empty pieces dropped); the first piece is
 * the class (as atoi reads it, low 8 bits), the second the sub-type; a text without a second
 * piece gives the null type 0:0.
 */
WQ_XUTIL_API PacketType ParsePacketType(const char* text);
WQ_XUTIL_API PacketType ParsePacketType(std::string_view text);
inline PacketType ParsePacketTypeText(const char* text) { return ParsePacketType(text); }

/** Comma-separated numeric texts in text order (empty pieces dropped). Throws
 *  InvalidArgumentException for an empty text or a piece ParsePacketType refuses. */
WQ_XUTIL_API std::vector<PacketType> ParsePacketTypeList(std::string_view text);
/** The numeric texts joined by commas, in an array one byte longer than the text. Throws
 *  InvalidArgumentException for an empty list. */
WQ_XUTIL_API boost::shared_array<char> PacketTypeListToText(const std::vector<PacketType>& types);
/** The names joined by commas, in an array one byte longer than the text. Throws
 *  InvalidArgumentException for an empty list. */
WQ_XUTIL_API boost::shared_array<char> PacketTypeListToNames(const std::vector<PacketType>& types);
/** True when one item of the comma list equals the type. Throws InvalidArgumentException for
 *  an empty list text or an item ParsePacketType refuses. */
WQ_XUTIL_API bool PacketTypeListContains(const std::string& list, const PacketType& type);

/** The brand of an edition: the maker's own (0) or a firm it was built for. */
using BrandCode = uint8_t;
inline constexpr BrandCode kBrandNone = 255;

/** "WQD", "TESSAR", ... -> 0-5; any other text gives kBrandNone. */
WQ_XUTIL_API BrandCode ParseBrandCode(std::string_view text);
/** The brand's text; "NONE" for kBrandNone and any code not listed. */
WQ_XUTIL_API boost::shared_array<char> BrandCodeToText(BrandCode code);

/** Why a recorder records: 1 "MANUAL" ... 9 "EVENT_END"; unknown text gives 0. */
WQ_XUTIL_API uint8_t ParseRecordRequest(std::string_view text);
WQ_XUTIL_API boost::shared_array<char> RecordRequestToText(uint8_t kind);
/** Comma list -> kinds in text order (empty pieces dropped, unknown pieces 0); "" gives none. */
WQ_XUTIL_API std::vector<uint8_t> ParseRecordRequestList(std::string_view text);
/** Kinds -> comma list; an empty vector gives an empty text. */
WQ_XUTIL_API std::string RecordRequestListToText(const std::vector<uint8_t>& kinds);

/** Channel readiness: 'I' "INIT", 'L' "L-READY", 'R' "LR-READY"; unknown text gives 'I'. */
WQ_XUTIL_API char ParseChannelState(std::string_view text);
WQ_XUTIL_API boost::shared_array<char> ChannelStateToText(char state);

/** Event record kinds, one bit each: 1 "USER_ALARM_RECORD" ... 32 "BOOKMARK_EVENT_RECORD";
 *  unknown text gives 0; combinations of bits have no text. */
WQ_XUTIL_API uint32_t ParseEventRecordKind(std::string_view text);
WQ_XUTIL_API boost::shared_array<char> RecordTypeToText(uint32_t kind);

/** Alarm states 1 "ACTIVE" ... 10 "HIDDEN"; unknown text gives 0. */
WQ_XUTIL_API uint8_t ParseAlarmState(std::string_view text);
WQ_XUTIL_API boost::shared_array<char> AlarmStateToText(uint8_t state);

/** 'S' "SUCCESS", 'F' "FAILURE", 'A' "AUTH", 'O' "OFFLINE", anything else "NONE". */
WQ_XUTIL_API std::string ConnectStatusToText(char status);

/** Clip types "M", "A", "E", "S", "N", "V" and their letters; unknown text gives '?'. */
WQ_XUTIL_API char ParseClipType(std::string_view text);
WQ_XUTIL_API boost::shared_array<char> ClipTypeToText(char type);

/** The stream protocol's status codes: 200 "OK", 201 "QUERY_DONE", 400 "BAD", ... */
WQ_XUTIL_API boost::shared_array<char> StatusCodeToText(int16_t code);

/** The stream protocol's message types: requests 1-23, responses 129-151, stream messages
 *  193-198. */
WQ_XUTIL_API boost::shared_array<char> MessageTypeToText(uint8_t type);
/** True for every message type but the stream messages 193-198. Throws
 *  InvalidArgumentException for type 0. */
WQ_XUTIL_API bool IsControlMessageType(uint8_t type);

} // namespace wq
