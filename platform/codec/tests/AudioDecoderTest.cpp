/*
 * Checks AudioDecoder on what EncodeAudio produces, once as AAC and once as MP3, joined into one
 * byte stream and cut without regard to frames. The decoder has to find the frame borders itself
 * and keep a partial frame from one call to the next. A second test covers the refusals: a call
 * before Init and an unknown stream type.
 */
#include "platform/codec/AudioData.h"
#include "platform/codec/AudioDecoder.h"
#include "platform/codec/tests/EncodedStream.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace UMC {
namespace {

class AudioDecoderCodecTest : public ::testing::TestWithParam<char> {};

TEST_P(AudioDecoderCodecTest, ByteStreamSplitAnywhereDecodesToTheTone)
{
    const char codec = GetParam();
    const auto frames = wq::codec::testing::EncodeAudio(codec, 20);
    ASSERT_GE(frames.size(), 10u);
    std::vector<uint8_t> stream;
    for (const auto& frame : frames)
        stream.insert(stream.end(), frame.begin(), frame.end());

    AudioDecoder decoder;
    ASSERT_EQ(decoder.Init(codec == 'A' ? AAC_AUDIO : MPEG1_AUDIO), UMC_OK);
    AudioData out;
    int decoded = 0;
    int loudest = 0;
    // Feed in pieces of 333 bytes, which cut frames anywhere.
    for (size_t at = 0; at < stream.size(); at += 333) {
        MediaData input;
        input.SetBufferPointer(stream.data() + at, std::min<size_t>(333, stream.size() - at));
        Status status;
        // A piece may complete a frame or none, so GetFrame is called until it asks for more. The
        // same input goes back in each time because the decoder advances it past what it took.
        while ((status = decoder.GetFrame(&input, &out)) == UMC_OK) {
            ++decoded;
            EXPECT_EQ(out.GetChannels(), 2);
            EXPECT_EQ(out.GetSampleRate(), 44100);
            EXPECT_EQ(out.GetBitsPerSample(), 16);
            const auto* samples = reinterpret_cast<const int16_t*>(out.GetDataPointer());
            for (size_t i = 0; i < out.GetDataSize() / 2; ++i)
                loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
        }
        EXPECT_EQ(status, UMC_ERR_NOT_ENOUGH_DATA);
        EXPECT_EQ(input.GetDataSize(), 0u) << "the parser takes every byte it is given";
    }
    // The stream ends without a flush, so up to two frames may stay behind.
    EXPECT_GE(decoded, static_cast<int>(frames.size()) - 2);
    // Half of 32767 is about 16384; the margin of 3000 allows for lossy coding.
    EXPECT_NEAR(loudest, 16384, 3000) << "a tone at half scale";
}

INSTANTIATE_TEST_SUITE_P(Codecs, AudioDecoderCodecTest, ::testing::Values('A', '3'));

TEST(AudioDecoderTest, UnknownTypesAndUseBeforeInitAreRefused)
{
    AudioDecoder decoder;
    MediaData input;
    AudioData out;
    EXPECT_EQ(decoder.GetFrame(&input, &out), UMC_ERR_NOT_INITIALIZED);
    EXPECT_EQ(decoder.Init(static_cast<AudioStreamType>(3)), UMC_ERR_UNSUPPORTED);
}

} // namespace
} // namespace UMC
