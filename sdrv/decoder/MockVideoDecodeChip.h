#pragma once

// A chip that decodes nothing: it answers every picture with one picture of the header's size
// (the test-pattern program's "nodecode" switch).

#include "sdrv/decoder/VideoDecodeChip.h"

namespace wq {

/** Thread: the decoder operator's thread only. */
class MockVideoDecodeChip : public VideoDecodeChip {
public:
    MockVideoDecodeChip();
    ~MockVideoDecodeChip() override;

    /** Keeps the codec and makes one black picture of width x height in the format's colour
     *  format; true (decode then gives nothing when the size or format cannot make a picture). */
    bool init(int32_t codec, int32_t format, int32_t width, int32_t height) override;
    void close() override;
    /** The same picture every time. */
    std::shared_ptr<UMC::VideoData> decode(const VideoData& record, size_t slot) override;
    float frameRate() const override { return 1.0f; }
    int32_t codecId() const override { return m_codec; }

private:
    std::shared_ptr<UMC::VideoData> m_picture;
    int32_t m_codec = 0;
};

} // namespace wq
