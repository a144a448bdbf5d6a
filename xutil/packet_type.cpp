#include "xutil/packet_type.h"

#include <cstdio>
#include <cstring>

#include "xutil/exception.h"
#include "xutil/value_text.h"

namespace wq {

namespace {

constexpr const char* kUnknownText = "UNKNOWN";

template <typename Code>
struct CodeText {
    Code code;
    const char* text;
};

/** The text of code in table, or fallback. */
template <typename Code, size_t N>
const char* FindText(const CodeText<Code> (&table)[N], Code code, const char* fallback = kUnknownText)
{
    for (const auto& entry : table) {
        if (entry.code == code)
            return entry.text;
    }
    return fallback;
}

/** The code of text in table (exact comparison), or fallback. */
template <typename Code, size_t N>
Code FindCode(const CodeText<Code> (&table)[N], std::string_view text, Code fallback)
{
    for (const auto& entry : table) {
        if (text == entry.text)
            return entry.code;
    }
    return fallback;
}

boost::shared_array<char> CodeTextArray(const char* text)
{
    return detail::MakeTextArray(text, kCodeTextSize);
}

const CodeText<PacketType> kPacketNames[] = {
    {kPacketVideoAll, "VIDEO:ALL"},
    {kPacketAudioAll, "AUDIO:ALL"},
    {kPacketInternalAll, "INTERNAL:ALL"},
    {kPacketVideoI, "VIDEO:I"},
    {kPacketVideoP, "VIDEO:P"},
    {kPacketVideoB, "VIDEO:B"},
    {kPacketVideoBP, "VIDEO:BP"},
    {kPacketVideoBBP, "VIDEO:BBP"},
    {kPacketVideoSI, "VIDEO:SI"},
    {kPacketVideoSP, "VIDEO:SP"},
    {kPacketVideoMultipleI, "VIDEO:MULTIPLE_I"},
    {kPacketVideoMultipleP, "VIDEO:MULTIPLE_P"},
    {kPacketAudioGeneric, "AUDIO:GENERIC"},
    {kPacketSysCompareEventType, "EVENT:SYS_COMPARE_EVENT_TYPE"},
    {kPacketSysServiceStarted, "EVENT:SYS_SERVICE_STARTED"},
    {kPacketSysServiceStopped, "EVENT:SYS_SERVICE_STOPPED"},
    {kPacketSysServiceStoppedAbnormally, "EVENT:SYS_SERVICE_STOPPED_ABNORMALLY"},
    {kPacketSysWqspAlarmNotify, "EVENT:SYS_WQSP_ALARM_NOTIFY"},
    {kPacketSysFileIoError, "EVENT:SYS_FILE_IO_ERROR"},
    {kPacketSysReposWarning, "EVENT:SYS_REPOS_WARNING"},
    {kPacketSysReposFailure, "EVENT:SYS_REPOS_FAILURE"},
    {kPacketSysHandleZombieAlarm, "EVENT:SYS_HANDLE_ZOMBIE_ALARM"},
    {kPacketSysActiveAlarmSummary, "EVENT:SYS_ACTIVE_ALARM_SUMMARY"},
    {kPacketSysReposUpgrade, "EVENT:SYS_REPOS_UPGRADE"},
    {kPacketSysReposDowngrade, "EVENT:SYS_REPOS_DOWNGRADE"},
    {kPacketSysScheduleRestartSystem, "EVENT:SYS_SCHEDULE_RESTART_SYSTEM"},
    {kPacketSysHardwareWarning, "EVENT:SYS_HARDWARE_WARNING"},
    {kPacketCamVloss, "EVENT:CAM_VLOSS"},
    {kPacketCamVback, "EVENT:CAM_VBACK"},
    {kPacketCamMotionBegin, "EVENT:CAM_MOTION_BEGIN"},
    {kPacketCamMotionEnd, "EVENT:CAM_MOTION_END"},
    {kPacketCamMotionAct, "EVENT:CAM_MOTION_ACT"},
    {kPacketCamDiActive, "EVENT:CAM_DI_ACTIVE"},
    {kPacketCamDiInactive, "EVENT:CAM_DI_INACTIVE"},
    {kPacketCamDoTriggered, "EVENT:CAM_DO_TRIGGERED"},
    {kPacketCamSwinChanged, "EVENT:CAM_SWIN_CHANGED"},
    {kPacketCamStateChanged, "EVENT:CAM_STATE_CHANGED"},
    {kPacketCamRecordingStarted, "EVENT:CAM_RECORDING_STARTED"},
    {kPacketCamRecordingStopped, "EVENT:CAM_RECORDING_STOPPED"},
    {kPacketCamChannelReconnected, "EVENT:CAM_CHANNEL_RECONNECTED"},
    {kPacketCamVideoRecycled, "EVENT:CAM_VIDEO_RECYCLED"},
    {kPacketCamTampering, "EVENT:CAM_TAMPERING"},
    {kPacketCamSettingChanged, "EVENT:CAM_SETTING_CHANGED"},
    {kPacketCamPrerecordingDone, "EVENT:CAM_PRERECORDING_DONE"},
    {kPacketCamMotionDisable, "EVENT:CAM_MOTION_DISABLE"},
    {kPacketCamDiDisable, "EVENT:CAM_DI_DISABLE"},
    {kPacketAccChangedDeviceSetting, "EVENT:ACC_CHANGED_DEVICE_SETTING"},
    {kPacketAccChangedDeviceSwinSetting, "EVENT:ACC_CHANGED_DEVICE_SWIN_SETTING"},
    {kPacketAccChangedDeviceVideocodecSetting, "EVENT:ACC_CHANGED_DEVICE_VIDEOCODEC_SETTING"},
    {kPacketAccChangedDeviceMotionSetting, "EVENT:ACC_CHANGED_DEVICE_MOTION_SETTING"},
    {kPacketAccEnabledDisabledChannel, "EVENT:ACC_ENABLED_DISABLED_CHANNEL"},
    {kPacketAccChangedStorageSetting, "EVENT:ACC_CHANGED_STORAGE_SETTING"},
    {kPacketAccChangedAlarmServerSetting, "EVENT:ACC_CHANGED_ALARM_SERVER_SETTING"},
    {kPacketAccChangedScheduleSetting, "EVENT:ACC_CHANGED_SCHEDULE_SETTING"},
    {kPacketAccChangedUserAuthority, "EVENT:ACC_CHANGED_USER_AUTHORITY"},
    {kPacketAccLogonSystem, "EVENT:ACC_LOGON_SYSTEM"},
    {kPacketAccLogonSystemFailure, "EVENT:ACC_LOGON_SYSTEM_FAILURE"},
    {kPacketAccLogoutSystem, "EVENT:ACC_LOGOUT_SYSTEM"},
    {kPacketAccExportVideoClip, "EVENT:ACC_EXPORT_VIDEO_CLIP"},
    {kPacketAccAcknowledgedAlarm, "EVENT:ACC_ACKNOWLEDGED_ALARM"},
    {kPacketAccChangedSystemSetting, "EVENT:ACC_CHANGED_SYSTEM_SETTING"},
    {kPacketAccKeyTrigger, "EVENT:ACC_KEY_TRIGGER"},
    {kPacketAccManualRecording, "EVENT:ACC_MANUAL_RECORDING"},
    {kPacketAccPlaybackVideoClip, "EVENT:ACC_PLAYBACK_VIDEO_CLIP"},
    {kPacketAccSnapshotVideoImage, "EVENT:ACC_SNAPSHOT_VIDEO_IMAGE"},
    {kPacketAccChangedAlarmRuleSetting, "EVENT:ACC_CHANGED_ALARM_RULE_SETTING"},
    {kPacketAccKickOutUser, "EVENT:ACC_KICK_OUT_USER"},
    {kPacketAccSystemRestart, "EVENT:ACC_SYSTEM_RESTART"},
    {kPacketAccPtzControl, "EVENT:ACC_PTZ_CONTROL"},
    {kPacketIvsMissingObject, "EVENT:IVS_MISSING_OBJECT"},
    {kPacketInternalFh, "INTERNAL:FH"},
    {kPacketInternalGoph, "INTERNAL:GOPH"},
    {kPacketInternalBegin, "INTERNAL:BEGIN"},
    {kPacketInternalFinish, "INTERNAL:FINISH"},
    {kPacketInternalRenewGoph, "INTERNAL:RENEW_GOPH"},
    {kPacketInternalCrossGop, "INTERNAL:CROSS_GOP"},
    {kPacketInternalEos, "INTERNAL:EOS"},
    {kPacketInternalNErr, "INTERNAL:N_ERR"},
    {kPacketInternalSErr, "INTERNAL:S_ERR"},
    {kPacketInternalQueryData, "INTERNAL:QUERY_DATA"},
    {kPacketInternalQueryQuantizedData, "INTERNAL:QUERY_QUANTIZED_DATA"},
    {kPacketInternalVolumeUnavailable, "INTERNAL:VOLUME_UNAVAILABLE"},
    {kPacketInternalChannelRemoved, "INTERNAL:CHANNEL_REMOVED"},};

const CodeText<BrandCode> kBrands[] = {
    {0, "WQD"}, {1, "TESSAR"}, {2, "QUIRON"}, {3, "HALDEN"}, {4, "DORVO_HK"}, {5, "DORVO_CHINA"},
};

const CodeText<uint8_t> kRecordRequests[] = {
    {1, "MANUAL"},       {2, "SCHED_BEGIN"}, {3, "SCHED_END"},    {4, "ALARM_ATOMIC"}, {5, "ALARM_BEGIN"},
    {6, "ALARM_END"},    {7, "EVENT_ATOMIC"}, {8, "EVENT_BEGIN"}, {9, "EVENT_END"},
};

const CodeText<char> kChannelStates[] = {{'I', "INIT"}, {'L', "L-READY"}, {'R', "LR-READY"}};

const CodeText<uint32_t> kEventRecordKinds[] = {
    {1, "USER_ALARM_RECORD"},   {2, "SYSTEM_ALARM_RECORD"},  {4, "USER_EVENT_RECORD"},
    {8, "DEVICE_EVENT_RECORD"}, {16, "SYSTEM_EVENT_RECORD"}, {32, "BOOKMARK_EVENT_RECORD"},
};

const CodeText<uint8_t> kAlarmStates[] = {
    {1, "ACTIVE"}, {2, "ABNORMAL"},   {3, "ACKNOWLEDGE"}, {4, "INACTIVE"}, {5, "PROGRESS"},
    {6, "NA"},     {7, "UNINACTIVE"}, {8, "INCOMPLETED"}, {9, "REMOVED"},  {10, "HIDDEN"},
};

const CodeText<char> kConnectStatuses[] = {{'S', "SUCCESS"}, {'F', "FAILURE"}, {'A', "AUTH"}, {'O', "OFFLINE"}};

const CodeText<char> kClipTypes[] = {{'M', "M"}, {'A', "A"}, {'E', "E"}, {'S', "S"}, {'N', "N"}, {'V', "V"}};

const CodeText<int16_t> kStatusCodes[] = {
    {200, "OK"},
    {201, "QUERY_DONE"},
    {400, "BAD"},
    {401, "UNAUTHORIZED"},
    {403, "FORBIDDEN"},
    {404, "NOT_FOUND"},
    {405, "METHOD_NOT_ALLOWED"},
    {415, "UNSUPPORTED_MEDIA_TYPE"},
    {451, "INVALID_PARAMETER"},
    {453, "NOT_ENOUGH_BANDWIDTH"},
    {454, "SESSION_NOT_FOUND"},
    {455, "METHOD_INVALID_IN_THIS_STATE"},
    {461, "UNSUPPORTED_TRANSPORT"},
    {462, "DESTINATION_UNREACHABLE"},
    {500, "INTERNAL_SERVER_ERROR"},
    {501, "NOT_IMPLEMENTED"},
    {503, "SERVICE_UNAVAILABLE"},
    {505, "WQSP_VERSION_NOT_SUPPORTED"},
    {570, "CHANNEL_VIDEO_LOST"},
    {571, "CHANNEL_IS_DISABLED"},
    {572, "CHANNEL_NONEXISTENT"},
};

const CodeText<uint8_t> kMessageTypes[] = {
    {1, "STATUS_REQ"},
    {2, "SETUP_REQ"},
    {3, "TEARDOWN_REQ"},
    {4, "PLAYLIVE_REQ"},
    {5, "PLAYBACK_REQ"},
    {6, "PLAYCOP_REQ"},
    {7, "PAUSE_REQ"},
    {8, "RESUME_REQ"},
    {9, "STOP_REQ"},
    {10, "DESCRIBE_REQ"},
    {11, "CONTROL_REQ"},
    {12, "QUERY_REQ"},
    {13, "AUTH_REQ"},
    {14, "EXPORT_REQ"},
    {15, "SNAPSHOT_REQ"},
    {16, "QUERY_PTZ_PRESET_REQ"},
    {17, "LOG_PLAYBACK_REQ"},
    {18, "LOG_SNAPSHOT_REQ"},
    {19, "QUERY_QUANTIZED_REQ"},
    {20, "PLAYEVENT_REQ"},
    {21, "QUERY_AUTH_REQ"},
    {22, "PLAYLIVE_TRANSCODE_REQ"},
    {23, "PLAYBACK_TRANSCODE_REQ"},
    {129, "STATUS_RESP"},
    {130, "SETUP_RESP"},
    {131, "TEARDOWN_RESP"},
    {132, "PLAYLIVE_RESP"},
    {133, "PLAYBACK_RESP"},
    {134, "PLAYCOP_RESP"},
    {135, "PAUSE_RESP"},
    {136, "RESUME_RESP"},
    {137, "STOP_RESP"},
    {138, "DESCRIBE_RESP"},
    {139, "CONTROL_RESP"},
    {140, "QUERY_RESP"},
    {141, "AUTH_RESP"},
    {142, "EXPORT_RESP"},
    {143, "SNAPSHOT_RESP"},
    {144, "QUERY_PTZ_PRESET_RESP"},
    {145, "LOG_PLAYBACK_RESP"},
    {146, "LOG_SNAPSHOT_RESP"},
    {147, "QUERY_QUANTIZED_RESP"},
    {148, "PLAYEVENT_RESP"},
    {149, "QUERY_AUTH_RESP"},
    {150, "PLAYLIVE_TRANSCODE_RESP"},
    {151, "PLAYBACK_TRANSCODE_RESP"},
    {193, "VIDEO_HEADER"},
    {194, "PACKET"},
    {195, "SYNCH_TOKEN"},
    {196, "STREAM_CODE"},
    {197, "QUERY_RESP_DATA"},
    {198, "QUERY_QUANTIZED_RESP_DATA"},
};

/** The type's name, or the "unknown[...]" text for a type without one. */
std::string PacketTypeName(const PacketType& type)
{
    if (const char* name = FindText(kPacketNames, type, nullptr))
        return name;
    char text[PacketType::kNameTextSize];
    std::snprintf(text, sizeof text, "unknown[0x%02x-0x%x]", static_cast<unsigned>(type.typeClass), type.subType);
    return text;
}

std::string PacketTypeNumeric(const PacketType& type)
{
    char text[PacketType::kNumericTextSize];
    std::snprintf(text, sizeof text, "%d:%u", static_cast<int>(type.typeClass), type.subType);
    return text;
}

template <typename Format>
boost::shared_array<char> JoinPacketTypes(const std::vector<PacketType>& types, Format format)
{
    if (types.empty())
        WQ_THROW(InvalidArgumentException);
    std::string text;
    for (const auto& type : types) {
        if (!text.empty())
            text += ',';
        text += format(type);
    }
    return detail::MakeTextArray(text);
}

} // namespace

PacketType PacketType::Demarshal(const void* bytes, size_t length)
{
    if (!bytes || length != kWireSize)
        WQ_THROW(InvalidArgumentException);
    const auto* b = static_cast<const uint8_t*>(bytes);
    return PacketType{b[0], static_cast<uint32_t>(b[1]) | static_cast<uint32_t>(b[2]) << 8 |
                                static_cast<uint32_t>(b[3]) << 16 | static_cast<uint32_t>(b[4]) << 24};
}

void PacketType::Marshal(uint8_t* out) const
{
    out[0] = typeClass;
    for (int i = 0; i < 4; ++i)
        out[1 + i] = static_cast<uint8_t>(subType >> (8 * i));
}

std::array<uint8_t, PacketType::kWireSize> PacketType::Marshal() const
{
    std::array<uint8_t, kWireSize> wire{};
    Marshal(wire.data());
    return wire;
}

boost::shared_array<char> PacketTypeToText(const PacketType& type)
{
    return detail::MakeTextArray(PacketTypeName(type), PacketType::kNameTextSize);
}

boost::shared_array<char> PacketTypeToNumericText(const PacketType& type)
{
    return detail::MakeTextArray(PacketTypeNumeric(type), PacketType::kNumericTextSize);
}

PacketType ParsePacketType(const char* text)
{
    if (!text)
        WQ_THROW(InvalidArgumentException);
    return ParsePacketType(std::string_view(text));
}

PacketType ParsePacketType(std::string_view text)
{
    if (text.size() <= 2)
        WQ_THROW(InvalidArgumentException);
    const auto pieces = detail::SplitNonEmpty(text, ':');
    if (pieces.size() < 2)
        return kPacketNull;
    return PacketType{static_cast<uint8_t>(detail::ReadDecimal(pieces[0])),
                      static_cast<uint32_t>(detail::ReadDecimal(pieces[1]))};
}

std::vector<PacketType> ParsePacketTypeList(std::string_view text)
{
    if (text.empty())
        WQ_THROW(InvalidArgumentException);
    std::vector<PacketType> types;
    try {
        for (std::string_view piece : detail::SplitNonEmpty(text, ','))
            types.push_back(ParsePacketType(piece));
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
    return types;
}

boost::shared_array<char> PacketTypeListToText(const std::vector<PacketType>& types)
{
    return JoinPacketTypes(types, PacketTypeNumeric);
}

boost::shared_array<char> PacketTypeListToNames(const std::vector<PacketType>& types)
{
    return JoinPacketTypes(types, PacketTypeName);
}

bool PacketTypeListContains(const std::string& list, const PacketType& type)
{
    try {
        for (const PacketType& item : ParsePacketTypeList(list)) {
            if (item == type)
                return true;
        }
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
    return false;
}

BrandCode ParseBrandCode(std::string_view text)
{
    return FindCode(kBrands, text, kBrandNone);
}

boost::shared_array<char> BrandCodeToText(BrandCode code)
{
    return CodeTextArray(FindText(kBrands, code, "NONE"));
}

uint8_t ParseRecordRequest(std::string_view text)
{
    return FindCode<uint8_t>(kRecordRequests, text, 0);
}

boost::shared_array<char> RecordRequestToText(uint8_t kind)
{
    return CodeTextArray(FindText(kRecordRequests, kind));
}

std::vector<uint8_t> ParseRecordRequestList(std::string_view text)
{
    std::vector<uint8_t> kinds;
    for (std::string_view piece : detail::SplitNonEmpty(text, ','))
        kinds.push_back(ParseRecordRequest(piece));
    return kinds;
}

std::string RecordRequestListToText(const std::vector<uint8_t>& kinds)
{
    std::string text;
    for (uint8_t kind : kinds) {
        if (!text.empty())
            text += ',';
        text += FindText(kRecordRequests, kind);
    }
    return text;
}

char ParseChannelState(std::string_view text)
{
    return FindCode(kChannelStates, text, 'I');
}

boost::shared_array<char> ChannelStateToText(char state)
{
    return CodeTextArray(FindText(kChannelStates, state));
}

uint32_t ParseEventRecordKind(std::string_view text)
{
    return FindCode<uint32_t>(kEventRecordKinds, text, 0);
}

boost::shared_array<char> RecordTypeToText(uint32_t kind)
{
    return CodeTextArray(FindText(kEventRecordKinds, kind));
}

uint8_t ParseAlarmState(std::string_view text)
{
    return FindCode<uint8_t>(kAlarmStates, text, 0);
}

boost::shared_array<char> AlarmStateToText(uint8_t state)
{
    return CodeTextArray(FindText(kAlarmStates, state));
}

std::string ConnectStatusToText(char status)
{
    return FindText(kConnectStatuses, status, "NONE");
}

char ParseClipType(std::string_view text)
{
    return FindCode(kClipTypes, text, '?');
}

boost::shared_array<char> ClipTypeToText(char type)
{
    return CodeTextArray(FindText(kClipTypes, type));
}

boost::shared_array<char> StatusCodeToText(int16_t code)
{
    return CodeTextArray(FindText(kStatusCodes, code));
}

boost::shared_array<char> MessageTypeToText(uint8_t type)
{
    return CodeTextArray(FindText(kMessageTypes, type));
}

bool IsControlMessageType(uint8_t type)
{
    if (type == 0)
        WQ_THROW(InvalidArgumentException);
    return type < 193 || type > 198;
}

} // namespace wq
