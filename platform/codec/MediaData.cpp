/*
 * Manages one byte buffer that is either owned memory or a view of someone else's, with a data
 * window inside it. Reserve and SetBufferPointer switch between the two kinds and restart the
 * window at offset 0. SetDataSize and MoveDataPointer then adjust it, keeping offset plus data
 * size within the buffer size.
 */
#include "platform/codec/MediaData.h"

#include <cstdlib>
#include <cstring>

namespace UMC {

namespace {
constexpr size_t kAlignment = 64;
}

void MediaData::FreeMemory::operator()(uint8_t* memory) const noexcept { std::free(memory); }

MediaData::~MediaData() = default;

Status MediaData::Reserve(size_t bytes)
{
    if (!m_owned || m_ownedSize < bytes) {
        // Guards the addition below: a size near SIZE_MAX would wrap to a tiny allocation.
        if (bytes > SIZE_MAX - kPadding - kAlignment)
            return UMC_ERR_ALLOC;
        void* memory = nullptr;
        if (posix_memalign(&memory, kAlignment, bytes + kPadding) != 0)
            return UMC_ERR_ALLOC;
        m_owned.reset(static_cast<uint8_t*>(memory));
        m_ownedSize = bytes;
    }
    // The padding follows the requested size, not the capacity, so a reused larger block needs it
    // cleared again at the new end.
    std::memset(m_owned.get() + bytes, 0, kPadding);
    m_owner.reset();
    m_buffer = m_owned.get();
    m_bufferSize = bytes;
    m_offset = 0;
    m_dataSize = 0;
    return UMC_OK;
}

Status MediaData::Alloc(size_t bytes) { return Reserve(bytes); }

void MediaData::SetBufferPointer(const uint8_t* data, size_t bytes, std::shared_ptr<const void> owner)
{
    m_owner = std::move(owner);
    // A view is only read through GetDataPointer; the pointer is stored writable so that one
    // member serves both kinds of buffer.
    m_buffer = const_cast<uint8_t*>(data);
    // A null pointer gives an empty view, whatever size was passed.
    m_bufferSize = data ? bytes : 0;
    m_offset = 0;
    m_dataSize = m_bufferSize;
}

Status MediaData::CopyFrom(const void* data, size_t bytes)
{
    if (!data && bytes)
        return UMC_ERR_INVALID_PARAMS;
    // The source must not lie in this object's own memory, which Reserve may free.
    if (Status status = Reserve(bytes); status != UMC_OK)
        return status;
    if (bytes)
        std::memcpy(m_buffer, data, bytes);
    m_dataSize = bytes;
    return UMC_OK;
}

Status MediaData::SetDataSize(size_t bytes)
{
    // The offset never exceeds the buffer size, so the subtraction cannot wrap: with 100 bytes and
    // offset 30, at most 70 are accepted.
    if (bytes > m_bufferSize - m_offset)
        return UMC_ERR_INVALID_PARAMS;
    m_dataSize = bytes;
    return UMC_OK;
}

Status MediaData::MoveDataPointer(size_t bytes)
{
    if (bytes > m_dataSize)
        return UMC_ERR_INVALID_PARAMS;
    m_offset += bytes;
    m_dataSize -= bytes;
    return UMC_OK;
}

void MediaData::Reset()
{
    m_owner.reset();
    m_buffer = nullptr;
    m_bufferSize = 0;
    m_offset = 0;
    m_dataSize = 0;
    m_time = -1.0;
}

} // namespace UMC
