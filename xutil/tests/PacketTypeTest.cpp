#include "xutil/packet_type.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "xutil/exception.h"

namespace wq {
namespace {

/** Checks a code-to-text result: the text and the fixed array size (zero-filled tail). */
void ExpectText(const boost::shared_array<char>& text, const char* expected, size_t size = kCodeTextSize)
{
    ASSERT_TRUE(text);
    EXPECT_STREQ(text.get(), expected);
    for (size_t i = std::strlen(expected); i < size; ++i)
        ASSERT_EQ(text[i], '\0') << "byte " << i;
}

TEST(PacketTypeTest, WireFormIsFiveBytesLittleEndian)
{
    const PacketType type{20, 0x01020304};
    const auto wire = type.Marshal();
    EXPECT_EQ(wire, (std::array<uint8_t, 5>{20, 0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(PacketType::Demarshal(wire.data(), wire.size()), type);

    const uint8_t all[5] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(PacketType::Demarshal(all, 5), kPacketAny);
    for (size_t length : {0u, 4u, 6u})
        EXPECT_THROW(PacketType::Demarshal(all, length), InvalidArgumentException) << length;
    EXPECT_THROW(PacketType::Demarshal(nullptr, 5), InvalidArgumentException);
}

TEST(PacketTypeTest, EqualityAndOrder)
{
    EXPECT_EQ(kPacketVideoI, (PacketType{1, 1}));
    EXPECT_NE(kPacketVideoI, (PacketType{1, 2}));
    EXPECT_NE(kPacketVideoI, (PacketType{2, 1}));
    EXPECT_LT((PacketType{1, 0xFFFFFFFF}), (PacketType{2, 0}));
    EXPECT_TRUE(IsEventPacketClass(17));
    EXPECT_TRUE(IsEventPacketClass(79));
    EXPECT_FALSE(IsEventPacketClass(15));
    EXPECT_FALSE(IsEventPacketClass(80));
}

TEST(PacketTypeTest, NamesOfEveryNamedType)
{
    struct Case {
        PacketType type;
        const char* name;
    };
    const Case cases[] = {
        {{1, 0x0FFFFFFF}, "VIDEO:ALL"},
        {{1, 1}, "VIDEO:I"},
        {{1, 2}, "VIDEO:P"},
        {{1, 3}, "VIDEO:B"},
        {{1, 4}, "VIDEO:BP"},
        {{1, 5}, "VIDEO:BBP"},
        {{1, 6}, "VIDEO:SI"},
        {{1, 7}, "VIDEO:SP"},
        {{1, 10}, "VIDEO:MULTIPLE_I"},
        {{1, 11}, "VIDEO:MULTIPLE_P"},
        {{2, 0x0FFFFFFF}, "AUDIO:ALL"},
        {{2, 1}, "AUDIO:GENERIC"},
        {{19, 1}, "EVENT:SYS_COMPARE_EVENT_TYPE"},
        {{19, 4}, "EVENT:SYS_SERVICE_STARTED"},
        {{19, 5}, "EVENT:SYS_SERVICE_STOPPED"},
        {{19, 6}, "EVENT:SYS_SERVICE_STOPPED_ABNORMALLY"},
        {{19, 7}, "EVENT:SYS_WQSP_ALARM_NOTIFY"},
        {{19, 8}, "EVENT:SYS_FILE_IO_ERROR"},
        {{19, 9}, "EVENT:SYS_REPOS_WARNING"},
        {{19, 10}, "EVENT:SYS_REPOS_FAILURE"},
        {{19, 11}, "EVENT:SYS_HANDLE_ZOMBIE_ALARM"},
        {{19, 12}, "EVENT:SYS_ACTIVE_ALARM_SUMMARY"},
        {{19, 13}, "EVENT:SYS_REPOS_UPGRADE"},
        {{19, 14}, "EVENT:SYS_REPOS_DOWNGRADE"},
        {{19, 15}, "EVENT:SYS_SCHEDULE_RESTART_SYSTEM"},
        {{19, 16}, "EVENT:SYS_HARDWARE_WARNING"},
        {{20, 1}, "EVENT:CAM_VLOSS"},
        {{20, 2}, "EVENT:CAM_VBACK"},
        {{20, 3}, "EVENT:CAM_MOTION_BEGIN"},
        {{20, 4}, "EVENT:CAM_MOTION_END"},
        {{20, 5}, "EVENT:CAM_MOTION_ACT"},
        {{20, 6}, "EVENT:CAM_DI_ACTIVE"},
        {{20, 7}, "EVENT:CAM_DI_INACTIVE"},
        {{20, 8}, "EVENT:CAM_DO_TRIGGERED"},
        {{20, 9}, "EVENT:CAM_SWIN_CHANGED"},
        {{20, 10}, "EVENT:CAM_STATE_CHANGED"},
        {{20, 11}, "EVENT:CAM_RECORDING_STARTED"},
        {{20, 12}, "EVENT:CAM_RECORDING_STOPPED"},
        {{20, 13}, "EVENT:CAM_CHANNEL_RECONNECTED"},
        {{20, 14}, "EVENT:CAM_VIDEO_RECYCLED"},
        {{20, 15}, "EVENT:CAM_TAMPERING"},
        {{20, 16}, "EVENT:CAM_SETTING_CHANGED"},
        {{20, 17}, "EVENT:CAM_PRERECORDING_DONE"},
        {{20, 18}, "EVENT:CAM_MOTION_DISABLE"},
        {{20, 19}, "EVENT:CAM_DI_DISABLE"},
        {{21, 1}, "EVENT:ACC_CHANGED_DEVICE_SETTING"},
        {{21, 2}, "EVENT:ACC_CHANGED_DEVICE_SWIN_SETTING"},
        {{21, 3}, "EVENT:ACC_CHANGED_DEVICE_VIDEOCODEC_SETTING"},
        {{21, 4}, "EVENT:ACC_CHANGED_DEVICE_MOTION_SETTING"},
        {{21, 5}, "EVENT:ACC_ENABLED_DISABLED_CHANNEL"},
        {{21, 6}, "EVENT:ACC_CHANGED_STORAGE_SETTING"},
        {{21, 7}, "EVENT:ACC_CHANGED_ALARM_SERVER_SETTING"},
        {{21, 8}, "EVENT:ACC_CHANGED_SCHEDULE_SETTING"},
        {{21, 9}, "EVENT:ACC_CHANGED_USER_AUTHORITY"},
        {{21, 10}, "EVENT:ACC_LOGON_SYSTEM"},
        {{21, 11}, "EVENT:ACC_LOGON_SYSTEM_FAILURE"},
        {{21, 12}, "EVENT:ACC_LOGOUT_SYSTEM"},
        {{21, 13}, "EVENT:ACC_EXPORT_VIDEO_CLIP"},
        {{21, 14}, "EVENT:ACC_ACKNOWLEDGED_ALARM"},
        {{21, 15}, "EVENT:ACC_CHANGED_SYSTEM_SETTING"},
        {{21, 16}, "EVENT:ACC_KEY_TRIGGER"},
        {{21, 17}, "EVENT:ACC_MANUAL_RECORDING"},
        {{21, 18}, "EVENT:ACC_PLAYBACK_VIDEO_CLIP"},
        {{21, 19}, "EVENT:ACC_SNAPSHOT_VIDEO_IMAGE"},
        {{21, 20}, "EVENT:ACC_CHANGED_ALARM_RULE_SETTING"},
        {{21, 21}, "EVENT:ACC_KICK_OUT_USER"},
        {{21, 22}, "EVENT:ACC_SYSTEM_RESTART"},
        {{21, 23}, "EVENT:ACC_PTZ_CONTROL"},
        {{23, 1}, "EVENT:IVS_MISSING_OBJECT"},
        {{15, 0x0FFFFFFF}, "INTERNAL:ALL"},
        {{15, 1}, "INTERNAL:FH"},
        {{15, 2}, "INTERNAL:GOPH"},
        {{15, 3}, "INTERNAL:BEGIN"},
        {{15, 4}, "INTERNAL:FINISH"},
        {{15, 5}, "INTERNAL:RENEW_GOPH"},
        {{15, 6}, "INTERNAL:CROSS_GOP"},
        {{15, 7}, "INTERNAL:EOS"},
        {{15, 8}, "INTERNAL:N_ERR"},
        {{15, 9}, "INTERNAL:S_ERR"},
        {{15, 10}, "INTERNAL:QUERY_DATA"},
        {{15, 11}, "INTERNAL:QUERY_QUANTIZED_DATA"},
        {{15, 12}, "INTERNAL:VOLUME_UNAVAILABLE"},
        {{15, 13}, "INTERNAL:CHANNEL_REMOVED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectText(PacketTypeToText(c.type), c.name, PacketType::kNameTextSize);
    }
    // A few named constants against their numbers.
    EXPECT_EQ(kPacketVideoMultipleP, (PacketType{1, 11}));
    EXPECT_EQ(kPacketInternalEos, (PacketType{15, 7}));
    EXPECT_EQ(kPacketCamVback, (PacketType{20, 2}));
    EXPECT_EQ(kPacketAccPtzControl, (PacketType{21, 23}));
    EXPECT_EQ(kPacketSysHardwareWarning, (PacketType{19, 16}));
}

TEST(PacketTypeTest, TypesWithoutNameAreWrittenUnknown)
{
    struct Case {
        PacketType type;
        const char* text;
    };
    const Case cases[] = {
        {{1, 8}, "unknown[0x01-0x8]"},
        {kPacketNull, "unknown[0x00-0x0]"},
        {kPacketAny, "unknown[0xff-0xffffffff]"},
        {kPacketEventFirst, "unknown[0x11-0xfffffff]"},
        {kPacketEventLast, "unknown[0x4f-0xfffffff]"},
        {kPacketCamBase, "unknown[0x14-0x0]"},
        {kPacketIvs3, "unknown[0x17-0x3]"},
        {{19, 2}, "unknown[0x13-0x2]"},
        {{20, 20}, "unknown[0x14-0x14]"},
        {{15, 14}, "unknown[0x0f-0xe]"},
    };
    for (const auto& c : cases)
        ExpectText(PacketTypeToText(c.type), c.text, PacketType::kNameTextSize);
}

TEST(PacketTypeTest, NumericTextRoundTrips)
{
    struct Case {
        PacketType type;
        const char* text;
    };
    const Case cases[] = {
        {{20, 3}, "20:3"}, {{1, 0x0FFFFFFF}, "1:268435455"}, {kPacketAny, "255:4294967295"}, {{0, 0}, "0:0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectText(PacketTypeToNumericText(c.type), c.text, PacketType::kNumericTextSize);
        EXPECT_EQ(ParsePacketType(c.text), c.type);
        EXPECT_EQ(ParsePacketTypeText(c.text), c.type);
    }
}

TEST(PacketTypeTest, ParsePacketTypeEdges)
{
    struct Case {
        const char* text;
        PacketType type;
    };
    const Case cases[] = {
        {"123", kPacketNull},        {"20::3", {20, 3}},   {":20:3", {20, 3}},   {"20:3:9", {20, 3}},
        {"257:1", {1, 1}},           {"x:y", {0, 0}},      {"12:", kPacketNull},  {"1:-1", {1, 0xFFFFFFFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParsePacketType(c.text), c.type);
    }
    for (const char* tooShort : {"", "2:", "1", ":1"})
        EXPECT_THROW(ParsePacketType(tooShort), InvalidArgumentException) << tooShort;
    EXPECT_THROW(ParsePacketType(static_cast<const char*>(nullptr)), InvalidArgumentException);
}

TEST(PacketTypeTest, Lists)
{
    const std::vector<PacketType> video{kPacketVideoI, kPacketVideoP};
    const auto names = PacketTypeListToNames(video);
    EXPECT_STREQ(names.get(), "VIDEO:I,VIDEO:P");
    const auto numbers = PacketTypeListToText(video);
    EXPECT_STREQ(numbers.get(), "1:1,1:2");
    EXPECT_EQ(ParsePacketTypeList(numbers.get()), video);
    EXPECT_EQ(ParsePacketTypeList(",1:1,,1:2,"), video);
    EXPECT_THROW(PacketTypeListToNames({}), InvalidArgumentException);
    EXPECT_THROW(PacketTypeListToText({}), InvalidArgumentException);
    EXPECT_THROW(ParsePacketTypeList(""), InvalidArgumentException);
    EXPECT_THROW(ParsePacketTypeList("1:1,2:"), InvalidArgumentException);

    EXPECT_TRUE(PacketTypeListContains("19:4,20:6", PacketType{20, 6}));
    EXPECT_TRUE(PacketTypeListContains("20:6", PacketType{20, 6}));
    EXPECT_FALSE(PacketTypeListContains("19:4,20:6", PacketType{20, 7}));
    EXPECT_FALSE(PacketTypeListContains("19:4,20:6", PacketType{6, 20}));
    EXPECT_THROW(PacketTypeListContains("", PacketType{20, 6}), InvalidArgumentException);
}

/** One row of a two-way code table. */
template <typename Code>
struct Row {
    Code code;
    const char* text;
};

template <typename Code, typename Parse, typename ToText>
void ExpectBothDirections(const std::vector<Row<Code>>& rows, Parse parse, ToText toText)
{
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(parse(row.text), row.code);
        ExpectText(toText(row.code), row.text);
    }
}

TEST(CodeTableTest, BrandCodes)
{
    ExpectBothDirections<BrandCode>({{0, "WQD"}, {1, "TESSAR"}, {2, "QUIRON"}, {3, "HALDEN"}, {4, "DORVO_HK"},
                                     {5, "DORVO_CHINA"}},
                                    ParseBrandCode, BrandCodeToText);
    EXPECT_EQ(ParseBrandCode("wqd"), kBrandNone);
    EXPECT_EQ(ParseBrandCode("NONE"), kBrandNone);
    ExpectText(BrandCodeToText(kBrandNone), "NONE");
    ExpectText(BrandCodeToText(6), "NONE");
}

TEST(CodeTableTest, RecordRequests)
{
    ExpectBothDirections<uint8_t>({{1, "MANUAL"}, {2, "SCHED_BEGIN"}, {3, "SCHED_END"}, {4, "ALARM_ATOMIC"},
                                   {5, "ALARM_BEGIN"}, {6, "ALARM_END"}, {7, "EVENT_ATOMIC"}, {8, "EVENT_BEGIN"},
                                   {9, "EVENT_END"}},
                                  ParseRecordRequest, RecordRequestToText);
    EXPECT_EQ(ParseRecordRequest("manual"), 0);
    ExpectText(RecordRequestToText(0), "UNKNOWN");
    ExpectText(RecordRequestToText(10), "UNKNOWN");

    EXPECT_EQ(ParseRecordRequestList("MANUAL,,EVENT_END,foo"), (std::vector<uint8_t>{1, 9, 0}));
    EXPECT_TRUE(ParseRecordRequestList("").empty());
    EXPECT_EQ(RecordRequestListToText({1, 9}), "MANUAL,EVENT_END");
    EXPECT_EQ(RecordRequestListToText({}), "");
}

TEST(CodeTableTest, ChannelStates)
{
    ExpectBothDirections<char>({{'I', "INIT"}, {'L', "L-READY"}, {'R', "LR-READY"}}, ParseChannelState,
                               ChannelStateToText);
    EXPECT_EQ(ParseChannelState("READY"), 'I');
    ExpectText(ChannelStateToText('X'), "UNKNOWN");
}

TEST(CodeTableTest, EventRecordKinds)
{
    ExpectBothDirections<uint32_t>({{1, "USER_ALARM_RECORD"}, {2, "SYSTEM_ALARM_RECORD"}, {4, "USER_EVENT_RECORD"},
                                    {8, "DEVICE_EVENT_RECORD"}, {16, "SYSTEM_EVENT_RECORD"},
                                    {32, "BOOKMARK_EVENT_RECORD"}},
                                   ParseEventRecordKind, RecordTypeToText);
    EXPECT_EQ(ParseEventRecordKind("ALARM"), 0u);
    for (uint32_t other : {0u, 3u, 64u})
        ExpectText(RecordTypeToText(other), "UNKNOWN");
}

TEST(CodeTableTest, AlarmStates)
{
    ExpectBothDirections<uint8_t>({{1, "ACTIVE"}, {2, "ABNORMAL"}, {3, "ACKNOWLEDGE"}, {4, "INACTIVE"},
                                   {5, "PROGRESS"}, {6, "NA"}, {7, "UNINACTIVE"}, {8, "INCOMPLETED"},
                                   {9, "REMOVED"}, {10, "HIDDEN"}},
                                  ParseAlarmState, AlarmStateToText);
    EXPECT_EQ(ParseAlarmState("active"), 0);
    EXPECT_EQ(ParseAlarmState("ACTIVE "), 0);
    ExpectText(AlarmStateToText(0), "UNKNOWN");
    ExpectText(AlarmStateToText(11), "UNKNOWN");
}

TEST(CodeTableTest, ClipTypes)
{
    ExpectBothDirections<char>({{'M', "M"}, {'A', "A"}, {'E', "E"}, {'S', "S"}, {'N', "N"}, {'V', "V"}},
                               ParseClipType, ClipTypeToText);
    EXPECT_EQ(ParseClipType("m"), '?');
    EXPECT_EQ(ParseClipType("MA"), '?');
    ExpectText(ClipTypeToText('X'), "UNKNOWN");
}

TEST(CodeTableTest, ConnectStatuses)
{
    const Row<char> rows[] = {{'S', "SUCCESS"}, {'F', "FAILURE"}, {'A', "AUTH"}, {'O', "OFFLINE"}, {'s', "NONE"},
                              {'\0', "NONE"}};
    for (const auto& row : rows)
        EXPECT_EQ(ConnectStatusToText(row.code), row.text);
}

TEST(CodeTableTest, StatusCodes)
{
    const Row<int16_t> rows[] = {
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
        {0, "UNKNOWN"},
        {402, "UNKNOWN"},
        {-200, "UNKNOWN"},
    };
    for (const auto& row : rows)
        ExpectText(StatusCodeToText(row.code), row.text);
}

TEST(CodeTableTest, MessageTypes)
{
    const char* requests[] = {"STATUS",        "SETUP",           "TEARDOWN",         "PLAYLIVE",
                              "PLAYBACK",      "PLAYCOP",         "PAUSE",            "RESUME",
                              "STOP",          "DESCRIBE",        "CONTROL",          "QUERY",
                              "AUTH",          "EXPORT",          "SNAPSHOT",         "QUERY_PTZ_PRESET",
                              "LOG_PLAYBACK",  "LOG_SNAPSHOT",    "QUERY_QUANTIZED",  "PLAYEVENT",
                              "QUERY_AUTH",    "PLAYLIVE_TRANSCODE", "PLAYBACK_TRANSCODE"};
    for (uint8_t i = 0; i < 23; ++i) {
        SCOPED_TRACE(requests[i]);
        ExpectText(MessageTypeToText(static_cast<uint8_t>(i + 1)), (std::string(requests[i]) + "_REQ").c_str());
        ExpectText(MessageTypeToText(static_cast<uint8_t>(i + 129)), (std::string(requests[i]) + "_RESP").c_str());
    }
    const Row<uint8_t> rows[] = {{193, "VIDEO_HEADER"},    {194, "PACKET"},      {195, "SYNCH_TOKEN"},
                                 {196, "STREAM_CODE"},     {197, "QUERY_RESP_DATA"},
                                 {198, "QUERY_QUANTIZED_RESP_DATA"}, {0, "UNKNOWN"}, {24, "UNKNOWN"},
                                 {128, "UNKNOWN"},         {152, "UNKNOWN"},     {199, "UNKNOWN"}};
    for (const auto& row : rows)
        ExpectText(MessageTypeToText(row.code), row.text);
}

TEST(CodeTableTest, ControlMessageTypes)
{
    EXPECT_TRUE(IsControlMessageType(1));
    EXPECT_TRUE(IsControlMessageType(141));
    EXPECT_TRUE(IsControlMessageType(192));
    EXPECT_TRUE(IsControlMessageType(199));
    for (uint8_t stream = 193; stream <= 198; ++stream)
        EXPECT_FALSE(IsControlMessageType(stream)) << int(stream);
    EXPECT_THROW(IsControlMessageType(0), InvalidArgumentException);
}

} // namespace
} // namespace wq
