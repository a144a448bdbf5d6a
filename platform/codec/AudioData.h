#pragma once

// Audio bytes with their stream description: compressed frames from a source, or decoded
// interleaved PCM from the audio decoder.

#include "platform/codec/MediaData.h"

#include <cstdint>

namespace UMC {

class AudioData : public MediaData {
public:
    AudioData() = default;
    ~AudioData() override;

    /** Sets the description of decoded PCM: channels, samples per second, bits per sample. */
    void SetStreamInfo(int32_t channels, int32_t sampleRate, int32_t bitsPerSample);

    int32_t GetChannels() const { return m_channels; }
    int32_t GetSampleRate() const { return m_sampleRate; }
    int32_t GetBitsPerSample() const { return m_bitsPerSample; }
    /** Bytes per second of the PCM: bits per sample x channels / 8 x sample rate. */
    int64_t GetBytesPerSecond() const
    {
        return static_cast<int64_t>(m_bitsPerSample) * m_channels / 8 * m_sampleRate;
    }

private:
    int32_t m_channels = 0;
    int32_t m_sampleRate = 0;
    int32_t m_bitsPerSample = 0;
};

} // namespace UMC
