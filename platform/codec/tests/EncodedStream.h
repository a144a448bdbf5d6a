#pragma once

// Test streams made with FFmpeg's encoders, and FFmpeg's own decoding of them, for the tests,
// benchmarks and fuzz programs of the codec layer and the pipeline.

#include <cstdint>
#include <string>
#include <vector>

namespace wq::codec::testing {

struct EncodedPicture {
    std::vector<uint8_t> bytes;
    bool key = false;
};

/** What pictures to make: codec letter 'H' (H.264), 'M' (MPEG-4) or 'J' (Motion JPEG); size;
 *  a key picture every `gop` pictures; Motion JPEG at 4:2:2 instead of 4:2:0 when asked. */
struct StreamSpec {
    char codec = 'H';
    int width = 320;
    int height = 240;
    int pictures = 10;
    int gop = 5;
    bool mjpeg422 = false;
    int bitRate = 800000;
};

/** Moving test pictures (gradients and a band whose place counts the pictures), encoded.
 *  Throws std::runtime_error when the encoder is missing. */
std::vector<EncodedPicture> EncodeStream(const StreamSpec& spec);

/** An H.264 picture (Annex B, with its parameter sets) whose sequence parameter set claims
 *  `width` x `height` pixels (multiples of 16), its slices left as they are: what a hostile
 *  stream sends to make a decoder allocate and decode huge pictures from a few bytes. Throws
 *  std::runtime_error for a parameter set it cannot rewrite (scaling matrices). */
std::vector<uint8_t> WithClaimedH264Size(const std::vector<uint8_t>& picture, int width, int height);

/** One decoded picture as FFmpeg's decoder gives it: planes Y, U, V packed without padding. */
struct PlainPicture {
    int width = 0;
    int height = 0;
    int chromaWidth = 0;
    int chromaHeight = 0;
    std::vector<uint8_t> y, u, v;
};

/** Decodes the pictures with plain libavcodec calls, one picture in, whatever comes out. */
std::vector<PlainPicture> DecodeWithFfmpeg(char codec, const std::vector<EncodedPicture>& pictures);

/** AAC in ADTS frames ('A') or MPEG layer 3 ('3') of a 440 Hz tone, `frames` frames, each
 *  frame's bytes separately. Throws std::runtime_error when the encoder is missing. */
std::vector<std::vector<uint8_t>> EncodeAudio(char codec, int frames);

} // namespace wq::codec::testing
