#pragma once

// Audio decoding (AAC in ADTS frames, MPEG audio layer 3) on libavcodec. The decoder takes a
// byte stream: each call consumes input bytes up to the end of the next whole frame and gives
// that frame out as interleaved 16-bit PCM.

#include "platform/codec/UmcStatus.h"

#include <cstdint>
#include <memory>

namespace UMC {

class MediaData;
class AudioData;

enum AudioStreamType : int32_t {
    UNDEF_AUDIO = 0,
    MPEG1_AUDIO = 0x100, //< MPEG audio layer 3
    AAC_AUDIO = 0x200,   //< AAC with ADTS headers
};

/** One audio decoder. Thread safety: none; used by one thread at a time. */
class AudioDecoder {
public:
    AudioDecoder();
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    /** UMC_ERR_UNSUPPORTED for another stream type, UMC_ERR_FAILED when the library refuses. */
    Status Init(AudioStreamType type);
    void Close();
    bool IsInitialized() const;

    /**
     * Consumes bytes from the front of `input` (its data pointer moves on) until a whole frame
     * has been read, and decodes it into `output` (interleaved signed 16-bit samples, stream
     * description set). UMC_ERR_NOT_ENOUGH_DATA: every byte was consumed without completing a
     * frame (the parser keeps the partial frame for the next call). UMC_ERR_INVALID_STREAM: the
     * frame could not be decoded; the decoder stays usable.
     */
    Status GetFrame(MediaData* input, AudioData* output);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace UMC
