/*
 * Turns the audio payloads of stream records into PCM records, one for each decoded frame, and
 * hands them to the output callback before `decode` returns. A successful `init` has to come
 * first: without a decoder, `decode` returns at once, and `close` brings that state back.
 * Successive `decode` calls are linked by `m_carried`, the count of undecoded bytes kept at the
 * front of `m_input`, so a frame split across two payloads can still be completed.
 */
#include "sdrv/decoder/IPPAudioDecodeChip.h"

#include "platform/codec/AudioData.h"
#include "platform/codec/AudioDecoder.h"
#include "sdrv/decoder/DecoderLog.h"
#include "sdrv/stream_source/StreamData.h"
#include "xutil/logging.h"

#include <cstring>

namespace wq {

namespace {
/** Bytes that must wait before the decoder is asked for a frame. */
constexpr size_t kLeastInput = 128;
} // namespace

IPPAudioDecodeChip::IPPAudioDecodeChip(Output output) : m_log(DecoderLog()), m_output(std::move(output)) {}

// Defined here, where the UMC types are complete; the header only forward-declares them, and
// `unique_ptr` needs the full type to delete.
IPPAudioDecodeChip::~IPPAudioDecodeChip() = default;

bool IPPAudioDecodeChip::init(int32_t codec, int32_t bufferSize)
{
    UMC::AudioStreamType type = UMC::UNDEF_AUDIO;
    if (codec == kCodecAac)
        type = UMC::AAC_AUDIO;
    else if (codec == kCodecMp3)
        type = UMC::MPEG1_AUDIO;
    else {
        WQ_LOG(m_log, 300, kDecoderError, "[IPPAudioDecodeChip] Unkown codec ID : %d", codec);
        return false;
    }
    // Zero or negative sizes become 1, so the casts to `size_t` cannot wrap to a huge capacity.
    m_bufferSize = bufferSize < 1 ? 1 : bufferSize;
    m_carried = 0;
    m_decoded = std::make_unique<UMC::AudioData>();
    m_decoder = std::make_unique<UMC::AudioDecoder>();
    if (m_decoder->Init(type) != UMC::UMC_OK) {
        WQ_LOG(m_log, 300, kDecoderError, "[IPPAudioDecodeChip] Error: Audio decoder initialization failed");
        m_decoder.reset();
        return false;
    }
    m_input.assign(static_cast<size_t>(m_bufferSize) + UMC::MediaData::kPadding, 0);
    return true;
}

void IPPAudioDecodeChip::close()
{
    m_decoder.reset();
    m_carried = 0;
}

void IPPAudioDecodeChip::decode(const std::shared_ptr<StreamData>& record)
{
    const std::shared_ptr<AudioData> audio = StreamDataCast<AudioData>(record);
    if (!audio || !audio->buffer || !m_decoder)
        return;
    const size_t payload = audio->buffer->GetDataSize();
    const size_t capacity = static_cast<size_t>(m_bufferSize);
    if (payload > capacity) {
        WQ_LOG(m_log, 400, kDecoderWarning,
               "[IPPAudioDecodeChip] Payload of %zu bytes at %lf is larger than the input buffer (%zu), dropped",
               payload, audio->time, capacity);
        return;
    }
    // With a capacity of 40960, 1000 carried bytes and a payload of 40000 make 41000, so the
    // carried bytes go and the payload starts at offset 0.
    if (static_cast<size_t>(m_carried) + payload > capacity) {
        WQ_LOG(m_log, 400, kDecoderWarning,
               "[IPPAudioDecodeChip] %d carried bytes dropped at %lf: with the payload they exceed the input buffer",
               m_carried, audio->time);
        m_carried = 0;
    }
    std::memcpy(m_input.data() + m_carried, audio->buffer->GetDataPointer(), payload);
    UMC::MediaData input;
    input.SetBufferPointer(m_input.data(), static_cast<size_t>(m_carried) + payload);

    // Exactly 128 remaining bytes are carried, not decoded.
    while (input.GetDataSize() > kLeastInput) {
        const UMC::Status status = m_decoder->GetFrame(&input, m_decoded.get());
        if (status == UMC::UMC_ERR_NOT_ENOUGH_DATA)
            break;
        if (status != UMC::UMC_OK) {
            // The rest of this input is not decoded; it is not carried either, so that the same
            // damaged bytes are not fed again with the next payload.
            WQ_LOG(m_log, 300, kDecoderError, "[IPPAudioDecodeChip] Decoding failed at %lf !", audio->time);
            m_carried = 0;
            return;
        }
        // Each frame gets its own copy because `m_decoded` is filled again by the next `GetFrame`,
        // while a receiver may still hold the record.
        auto pcm = std::make_shared<UMC::AudioData>();
        if (pcm->CopyFrom(m_decoded->GetDataPointer(), m_decoded->GetDataSize()) != UMC::UMC_OK)
            continue;
        pcm->SetStreamInfo(m_decoded->GetChannels(), m_decoded->GetSampleRate(), m_decoded->GetBitsPerSample());
        // Frames from one payload all carry that record's time.
        pcm->SetTime(audio->time);
        if (m_output)
            m_output(std::make_shared<AudioData>(audio->time, std::move(pcm)));
    }
    m_carried = static_cast<int32_t>(input.GetDataSize());
    // The remainder lies in the same buffer and may overlap its new place, which rules out
    // `memcpy`.
    if (m_carried > 0)
        std::memmove(m_input.data(), input.GetDataPointer(), input.GetDataSize());
}

} // namespace wq
