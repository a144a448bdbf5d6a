#pragma once

// A buffer of media bytes: compressed pictures and audio on their way to a decoder, and the base
// of the picture and audio types. It either owns its memory (Alloc) or looks at bytes that belong
// to someone else (SetBufferPointer), optionally keeping their owner alive.

#include "platform/codec/UmcStatus.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace UMC {

/**
 * Bytes with a data window: the buffer [GetBufferPointer, + GetBufferSize) holds the data
 * [GetDataPointer, + GetDataSize), which starts at or after the buffer's start.
 *
 * Thread safety: none; an object is filled by one thread and then only read, which any number
 * of threads may do once it has been handed on by shared pointer.
 */
class MediaData {
public:
    /** Zero bytes every owned buffer keeps after its end, so that decoders that read ahead in
     *  whole words never leave it. */
    static constexpr size_t kPadding = 64;

    MediaData() = default;
    virtual ~MediaData();
    MediaData(const MediaData&) = delete;
    MediaData& operator=(const MediaData&) = delete;

    /** An owned buffer of `bytes` (contents unspecified, padding zero); data size 0. Memory
     *  already owned is reused when it is large enough, so refilling a buffer of a steady size
     *  allocates nothing. UMC_ERR_ALLOC when memory runs out. */
    Status Alloc(size_t bytes);

    /** Looks at `bytes` bytes at `data` without copying them; data size = `bytes`. `owner`, when
     *  given, is kept alive as long as this object looks at the bytes. Owned memory is kept for
     *  a later Alloc. */
    void SetBufferPointer(const uint8_t* data, size_t bytes, std::shared_ptr<const void> owner = {});

    /** Copies `bytes` bytes into an owned buffer (Alloc, copy, SetDataSize). */
    Status CopyFrom(const void* data, size_t bytes);

    /** The buffer's start; writable only for an owned buffer. */
    uint8_t* GetBufferPointer() { return m_buffer; }
    const uint8_t* GetBufferPointer() const { return m_buffer; }
    size_t GetBufferSize() const { return m_bufferSize; }

    const uint8_t* GetDataPointer() const { return m_buffer + m_offset; }
    uint8_t* GetDataPointer() { return m_buffer + m_offset; }
    size_t GetDataSize() const { return m_dataSize; }

    /** UMC_ERR_INVALID_PARAMS (nothing changes) when the data would leave the buffer. */
    Status SetDataSize(size_t bytes);
    /** Drops `bytes` bytes from the front of the data; UMC_ERR_INVALID_PARAMS when there are
     *  fewer. */
    Status MoveDataPointer(size_t bytes);

    /** Seconds; -1 when unknown. */
    double GetTime() const { return m_time; }
    void SetTime(double seconds) { m_time = seconds; }

    /** Forgets the data (size 0, no view); owned memory is kept for reuse. */
    virtual void Reset();

    /** Whether the buffer is this object's own memory. */
    bool OwnsBuffer() const { return m_buffer && m_buffer == m_owned.get(); }

protected:
    /** Owned memory of at least `bytes` + kPadding, aligned for SIMD reads; the padding is
     *  zeroed. Makes it the buffer. */
    Status Reserve(size_t bytes);

private:
    struct FreeMemory {
        void operator()(uint8_t* memory) const noexcept;
    };

    uint8_t* m_buffer = nullptr;
    size_t m_bufferSize = 0;
    size_t m_offset = 0;
    size_t m_dataSize = 0;
    double m_time = -1.0;
    std::unique_ptr<uint8_t, FreeMemory> m_owned;
    size_t m_ownedSize = 0; //< usable bytes of m_owned, padding excluded
    std::shared_ptr<const void> m_owner;
};

} // namespace UMC
