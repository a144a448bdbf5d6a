#pragma once

// Generated test pictures, encoded with libavcodec: a moving gradient with a frame counter band,
// so that every frame differs and key frames recur once per group. Codec letters as in the
// recording files: 'H' H.264, 'M' MPEG-4, 'J' Motion JPEG.

#include <cstdint>
#include <memory>
#include <vector>

namespace wq::sim {

struct EncodedPicture {
    std::vector<uint8_t> bytes;
    bool keyFrame = false;
};

class TestPictureEncoder {
public:
    /** Throws std::runtime_error when the codec is not available or cannot be opened.
     *  `bitRate` in bits per second (H.264 and MPEG-4). */
    TestPictureEncoder(char codec, int width, int height, int fps, int gopSize, int bitRate = 400000);
    ~TestPictureEncoder();
    TestPictureEncoder(const TestPictureEncoder&) = delete;
    TestPictureEncoder& operator=(const TestPictureEncoder&) = delete;

    /** The next picture, encoded; every call gives exactly one picture. */
    EncodedPicture next();

    char codec() const { return m_codec; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int fps() const { return m_fps; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    char m_codec;
    int m_width;
    int m_height;
    int m_fps;
};

} // namespace wq::sim
