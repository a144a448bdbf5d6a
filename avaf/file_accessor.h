#pragma once

#include "avaf/avaf_api.h"
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace wq {

/**
 * The thin wrapper through which recording-file readers and writers touch a file: a buffered
 * C stream opened by a UTF-8 path, with 64-bit positions. Every operation reports success by its
 * result and never throws (only the opening constructor does).
 *
 * The stream switches between reading and writing on its own (a stream opened for update needs a
 * positioning call between the two), so callers may read right after a write and the other way
 * round. Not copyable; one thread at a time.
 */
class WQ_AVAF_API FileAccessor {
public:
    FileAccessor();
    /** Opens at once; throws InitialException when the open fails. */
    FileAccessor(const std::string& path, const std::string& mode);
    virtual ~FileAccessor();
    FileAccessor(const FileAccessor&) = delete;
    FileAccessor& operator=(const FileAccessor&) = delete;

    /** Modes used: "rb", "r+b", "w+b". False when a stream is already held or the open fails. */
    bool open(const std::string& path, const std::string& mode);
    /** A read-only stream over `size` bytes held by the caller (who keeps them alive until
     *  close): lets file readers run over bytes that never touched a disk. */
    bool openMemory(const void* bytes, size_t size);
    bool close();
    bool rewind();
    bool flush();
    bool seek(int64_t position);
    /** Drops what the stream has buffered for reading (written data is flushed), so that the
     *  next read sees what another writer has put into the file since. */
    bool discardBuffer();
    /** The current position, or -1 with no stream. */
    int64_t tell();
    /** The file's length, keeping the position; -1 with no stream or on failure. */
    int64_t size();
    /** True only when exactly `count` bytes were read. */
    bool read(void* buffer, size_t count);
    /** True only when exactly `count` bytes were written. */
    bool write(const void* bytes, size_t count);
    bool writeByte(uint8_t value);
    /** Writes the number as eight little-endian bytes. */
    bool writeInt64(int64_t value);
    bool isOpen() const;

    /** Size of the stream's own buffer: large enough that media packets are written and read in
     *  few system calls. */
    static constexpr size_t kStreamBufferSize = 256 * 1024;

private:
    enum class LastOp { kNone = 1, kRead, kWrite };
    bool prepare(LastOp op);
    void advance(bool ok, size_t count);

    static constexpr int64_t kUnknownPosition = -1;

    std::FILE* m_file = nullptr;
    std::unique_ptr<char[]> m_bufferOwner;
    LastOp m_last = LastOp::kNone;
    int64_t m_position = kUnknownPosition; //< the stream's position while known
};

/** The accessor the writer and the reader hold; every base operation already uses 64-bit
 *  positions. */
class WQ_AVAF_API LargeFileAccessor : public FileAccessor {
public:
    using FileAccessor::FileAccessor;
};

/** Reads a little-endian unsigned 32-bit number from the first `count` (1 to 4) bytes of
 *  `bytes`; missing high bytes are zero. */
WQ_AVAF_API uint32_t ReadLittleEndian32(const void* bytes, size_t count = 4);

} // namespace wq
