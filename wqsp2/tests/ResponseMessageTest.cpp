/*
 * Checks the 44-byte header that the responses share, and the response kinds that consist of
 * nothing else. Expected bytes come from PduBuilder and not from marshal(), so writing and reading
 * are each compared with an independent layout. The tests go from a round trip over a table of
 * kinds, through the text of dump(), to headers that parse_header must refuse. Two kinds of
 * failure are kept apart: bad content gives an empty or false result, a wrong buffer size throws.
 */
#include "wqsp2/wqcp2_resp_message.h"

#include <functional>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "wqsp2/tests/PduBuilder.h"
#include "xutil/tests/LogCapture.h"

namespace wq {
namespace {

using testing::Bytes;
using testing::PduBuilder;
using testing::ToBytes;

// Yields a maker instead of an object because the table test needs two fresh instances per kind,
// one to write and one to read. The cast to the base pointer lets different kinds share one table.
template <typename T>
std::function<std::unique_ptr<WQCP2RespMessage>()> Factory()
{
    return [] { return std::unique_ptr<WQCP2RespMessage>(std::make_unique<T>()); };
}

TEST(ResponseMessageTest, EveryNoAttributeResponseIsItsHeaderAlone)
{
    const std::vector<std::pair<uint8_t, std::function<std::unique_ptr<WQCP2RespMessage>()>>> kinds = {
        {132, Factory<WQCP2PlayliveRespMessage>()},    {133, Factory<WQCP2PlaybackRespMessage>()},
        {135, Factory<WQCP2PauseRespMessage>()},       {136, Factory<WQCP2ResumeRespMessage>()},
        {137, Factory<WQCP2StopRespMessage>()},        {139, Factory<WQCP2ControlRespMessage>()},
        {141, Factory<WQCP2AuthRespMessage>()},        {142, Factory<WQCP2ExportRespMessage>()},
        {145, Factory<WQCP2LogPlaybackRespMessage>()}, {146, Factory<WQCP2LogSnapshotRespMessage>()},
        {148, Factory<WQCP2PlayeventRespMessage>()},   {150, Factory<WQCP2PlayliveTranscodeRespMessage>()},
        {151, Factory<WQCP2PlaybackTranscodeRespMessage>()},
    };
    for (const auto& [type, make] : kinds) {
        SCOPED_TRACE(static_cast<int>(type));
        // 455 is 0x01C7, so both status bytes are non-zero and losing the high one would show.
        const Bytes golden = PduBuilder().respHeader(type, 455, 0);
        auto written = make();
        EXPECT_EQ(written->msg_type, type);
        written->tid = testing::kTid;
        written->status_code = 455;
        EXPECT_EQ(ToBytes(written->marshal()), golden);

        // Parsing into a second object proves that the values come from the bytes and not from the
        // fields set above.
        auto read = make();
        ASSERT_TRUE(read->parse(golden.data(), static_cast<uint32_t>(golden.size())));
        EXPECT_EQ(read->status_code, 455);
        EXPECT_EQ(ToBytes(read->marshal()), golden);
    }
}

TEST(ResponseMessageTest, DumpPrintsTheHeaderLineOnlyWhenNotQuiet)
{
    WQCP2StopRespMessage m;
    m.tid = testing::kTid;
    m.status_code = 200;
    const std::string expected = std::string("version[0x02], msg_type[STOP_RESP], tid[") + testing::kTid +
                                 "], status_code[200], attrs_len[0]";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(m.dump(true), expected);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ::testing::internal::CaptureStdout();
    // The returned text has no line end; only the printed copy gets one.
    m.dump(false);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), expected + "\n");
}

TEST(ResponseMessageTest, ParseHeaderRefusesMalformedHeaders)
{
    const Bytes good = PduBuilder().respHeader(137, 201, 0);
    auto h = WQCP2RespMessage::parse_header(good.data(), 44);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->status_code, 201);
    EXPECT_EQ(h->tid, testing::kTid);

    struct Case {
        const char* name;
        size_t offset;
        uint8_t value;
    };
    for (const Case& c : {Case{"status 0", 38, 0}, Case{"version 1", 0, 1}, Case{"type 0", 1, 0},
                          Case{"zero byte in the tid", 10, 0}}) {
        SCOPED_TRACE(c.name);
        Bytes bad = good;
        bad[c.offset] = c.value;
        // The status takes bytes 38 and 39. 201 fits in the low byte, so byte 39 is already 0;
        // clearing it keeps the case at status 0 even if the sample status grows past 255.
        if (c.offset == 38)
            bad[39] = 0;
        EXPECT_FALSE(WQCP2RespMessage::parse_header(bad.data(), 44));
    }
    // The size must be exactly 44: one byte less or more is a caller's mistake and throws.
    EXPECT_THROW(WQCP2RespMessage::parse_header(good.data(), 43), InvalidArgumentException);
    const Bytes longer = PduBuilder().raw(good).u8(0);
    EXPECT_THROW(WQCP2RespMessage::parse_header(longer.data(), 45), InvalidArgumentException);

    WQCP2StopRespMessage m;
    Bytes zeroStatus = good;
    zeroStatus[38] = zeroStatus[39] = 0;
    EXPECT_FALSE(m.parse(zeroStatus.data(), 44));
}

TEST(ResponseMessageTest, AnAttributeLengthAboveTheLimitIsRefusedWithAWarning)
{
    testing::LogCapture log("wq.common.wqsp2.pdu");
    // The limit itself is still accepted. No attributes need to follow, since parse_header looks
    // at the header alone.
    const Bytes atLimit = PduBuilder().respHeader(194, 200, wqsp2::kMaxAttrsLength);
    EXPECT_TRUE(WQCP2RespMessage::parse_header(atLimit.data(), 44));
    const Bytes huge = PduBuilder().respHeader(194, 200, 0xFFFFFFF0u);
    EXPECT_FALSE(WQCP2RespMessage::parse_header(huge.data(), 44));
    // One record in total also shows that the header at the limit logged nothing.
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_THAT(log.records()[0].message, ::testing::HasSubstr("attribute length 4294967280 above the limit"));

    WQCP2StopRespMessage m;
    // Comes after the record count, so a warning logged here cannot disturb that check.
    EXPECT_FALSE(m.demarshal_header(huge.data(), 44));
}

} // namespace
} // namespace wq
