/*
 * Stores the PCM description as given; the sample bytes live in the MediaData base.
 */
#include "platform/codec/AudioData.h"

namespace UMC {

AudioData::~AudioData() = default;

void AudioData::SetStreamInfo(int32_t channels, int32_t sampleRate, int32_t bitsPerSample)
{
    m_channels = channels;
    m_sampleRate = sampleRate;
    m_bitsPerSample = bitsPerSample;
}

} // namespace UMC
