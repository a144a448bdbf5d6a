#pragma once

// The audio chip: AAC or MPEG layer 3 frames of a tile's audio records decoded into PCM records.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace log4cpp {
class Category;
}

namespace UMC {
class AudioDecoder;
class AudioData;
} // namespace UMC

namespace wq {

class StreamData;

/**
 * Each audio record's payload is appended to the bytes carried over from the last call, and whole
 * frames are decoded while more than 128 bytes wait; what is left is carried to the next call.
 * The input buffer has the size given to init: carried bytes and a payload that would not fit are
 * dropped with a warning, never written past it.
 *
 * Thread: the decoder operator's thread only; `output` is called on it for every decoded frame.
 */
class IPPAudioDecodeChip {
public:
    using Output = std::function<void(const std::shared_ptr<StreamData>&)>;

    /** `output` receives every decoded frame as an audio record (the conveyer's output). */
    explicit IPPAudioDecodeChip(Output output = {});
    virtual ~IPPAudioDecodeChip();
    IPPAudioDecodeChip(const IPPAudioDecodeChip&) = delete;
    IPPAudioDecodeChip& operator=(const IPPAudioDecodeChip&) = delete;

    /** Codec 16 AAC or 32 MPEG layer 3, input buffer of `bufferSize` bytes (at least 1). */
    virtual bool init(int32_t codec, int32_t bufferSize);
    virtual void close();
    /** Audio records only; any other record is ignored. */
    virtual void decode(const std::shared_ptr<StreamData>& record);

    void setOutput(Output output) { m_output = std::move(output); }
    int32_t carriedBytes() const { return m_carried; }

private:
    log4cpp::Category& m_log;
    Output m_output;
    std::unique_ptr<UMC::AudioDecoder> m_decoder;
    std::unique_ptr<UMC::AudioData> m_decoded;
    std::vector<uint8_t> m_input; //< the input buffer, with the decoder's zero padding after it
    int32_t m_bufferSize = 0;
    int32_t m_carried = 0;
};

} // namespace wq
