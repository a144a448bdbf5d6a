/*
 * Feeds hand-cut audio payloads to IPPAudioDecodeChip and checks what comes out of its sink, how
 * many bytes it carries over to the next payload, and what it logs. Collected gathers the decoded
 * frames, and a LogCapture counts the messages for dropped input and refused codecs.
 */
#include "sdrv/decoder/IPPAudioDecodeChip.h"
#include "sdrv/stream_source/StreamData.h"

#include "platform/codec/tests/EncodedStream.h"
#include "xutil/tests/LogCapture.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

std::shared_ptr<StreamData> AudioRecord(const std::vector<uint8_t>& bytes, double time)
{
    auto buffer = std::make_shared<UMC::AudioData>();
    buffer->CopyFrom(bytes.data(), bytes.size());
    return std::make_shared<AudioData>(time, buffer);
}

struct Collected {
    std::vector<std::shared_ptr<AudioData>> frames;
    // The returned function holds a pointer to this object, so the object must outlive the chip
    // and stay where it is.
    IPPAudioDecodeChip::Output sink()
    {
        return [this](const std::shared_ptr<StreamData>& record) {
            auto audio = StreamDataCast<AudioData>(record);
            // A failed ASSERT leaves just this function, so a record of another kind is not stored
            // but the decoding goes on.
            ASSERT_TRUE(audio);
            frames.push_back(audio);
        };
    }
};

TEST(AudioDecodeChipTest, BytesLeftOverAreDecodedWithTheNextPayload)
{
    const auto frames = codec::testing::EncodeAudio('A', 6);
    ASSERT_GE(frames.size(), 4u);
    Collected out;
    IPPAudioDecodeChip chip(out.sink());
    ASSERT_TRUE(chip.init(kCodecAac, 40960));

    // First payload: two whole frames and the first 100 bytes of the third.
    std::vector<uint8_t> first = frames[0];
    first.insert(first.end(), frames[1].begin(), frames[1].end());
    first.insert(first.end(), frames[2].begin(), frames[2].begin() + 100);
    chip.decode(AudioRecord(first, 10.0));
    // The two whole frames are used up, and just the 100 bytes of the third remain.
    EXPECT_EQ(chip.carriedBytes(), 100);
    const size_t afterFirst = out.frames.size();
    EXPECT_GE(afterFirst, 1u);

    std::vector<uint8_t> second(frames[2].begin() + 100, frames[2].end());
    second.insert(second.end(), frames[3].begin(), frames[3].end());
    chip.decode(AudioRecord(second, 10.5));
    EXPECT_GT(out.frames.size(), afterFirst) << "the carried bytes completed the third frame";
    for (const auto& frame : out.frames) {
        EXPECT_EQ(frame->buffer->GetChannels(), 2);
        EXPECT_EQ(frame->buffer->GetBitsPerSample(), 16);
    }
    // A decoded frame takes the time of the payload that completed it, even though its first bytes
    // came with the payload at 10.0.
    EXPECT_DOUBLE_EQ(out.frames.back()->time, 10.5);
}

TEST(AudioDecodeChipTest, InputThatWouldOverflowTheBufferIsDroppedNotCopiedPastIt)
{
    const auto frames = codec::testing::EncodeAudio('3', 3);
    testing::LogCapture log("wq.vms.lumoplayer.decoder");
    Collected out;
    IPPAudioDecodeChip chip(out.sink());
    const int32_t size = 1000;
    ASSERT_TRUE(chip.init(kCodecMp3, size));
    // 1001 bytes for a buffer of 1000: the payload is dropped whole, nothing of it is carried, and
    // one message is logged.
    chip.decode(AudioRecord(std::vector<uint8_t>(size + 1, 0xFF), 1.0));
    EXPECT_EQ(chip.carriedBytes(), 0);
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_EQ(log.records()[0].priority, 400);

    // 100 bytes carried, then a payload that fits alone but not beside them: the carried bytes go.
    chip.decode(AudioRecord(std::vector<uint8_t>(frames[0].begin(), frames[0].begin() + 100), 2.0));
    ASSERT_EQ(chip.carriedBytes(), 100);
    // 950 bytes fit into 1000, but 100 + 950 = 1050 do not, which brings the second message.
    chip.decode(AudioRecord(std::vector<uint8_t>(size - 50, 0), 3.0));
    EXPECT_EQ(log.records().size(), 2u);
    EXPECT_LE(chip.carriedBytes(), size);
}

TEST(AudioDecodeChipTest, OnlyAudioRecordsOfKnownCodecs)
{
    testing::LogCapture log("wq.vms.lumoplayer.decoder");
    Collected out;
    IPPAudioDecodeChip chip(out.sink());
    EXPECT_FALSE(chip.init(kCodecH264, 40960));
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_NE(log.records()[0].message.find("[IPPAudioDecodeChip] Unkown codec ID : 8"), std::string::npos);
    ASSERT_TRUE(chip.init(kCodecAac, 40960));
    // An end of stream and a null record must both pass without output or a crash.
    chip.decode(std::make_shared<EndOfStreamData>());
    chip.decode(nullptr);
    EXPECT_TRUE(out.frames.empty());
}

} // namespace
} // namespace wq
