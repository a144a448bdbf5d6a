#include "avaf/file_accessor.h"

#include "xutil/exception.h"

#include <cstring>

namespace wq {

FileAccessor::FileAccessor() = default;

FileAccessor::FileAccessor(const std::string& path, const std::string& mode)
{
    if (!open(path, mode))
        WQ_THROW(InitialException);
}

FileAccessor::~FileAccessor()
{
    if (m_file)
        std::fclose(m_file);
}

bool FileAccessor::open(const std::string& path, const std::string& mode)
{
    if (m_file)
        return false;
    // Paths are UTF-8 already, which is what this platform's file names are.
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    std::FILE* file = std::fopen(path.c_str(), mode.c_str());
    if (!file)
        return false;
    if (!m_bufferOwner)
        m_bufferOwner = std::make_unique_for_overwrite<char[]>(kStreamBufferSize);
    std::setvbuf(file, m_bufferOwner.get(), _IOFBF, kStreamBufferSize);
    m_file = file;
    m_last = LastOp::kNone;
    m_position = kUnknownPosition;
    return true;
}

bool FileAccessor::openMemory(const void* bytes, size_t size)
{
    if (m_file || !bytes || size == 0)
        return false;
    // Read-only mode: the stream never writes through the pointer.
    std::FILE* file = fmemopen(const_cast<void*>(bytes), size, "rb");
    if (!file)
        return false;
    m_file = file;
    m_last = LastOp::kNone;
    m_position = 0;
    return true;
}

bool FileAccessor::close()
{
    if (!m_file)
        return false;
    if (std::fclose(m_file) != 0) {
        // The stream is gone either way after fclose; keeping a dangling handle would be worse.
        m_file = nullptr;
        return false;
    }
    m_file = nullptr;
    return true;
}

bool FileAccessor::rewind()
{
    return seek(0);
}

bool FileAccessor::flush()
{
    if (!m_file)
        return false;
    return std::fflush(m_file) == 0;
}

bool FileAccessor::discardBuffer()
{
    if (!m_file)
        return false;
    const off_t here = ftello(m_file);
    if (here < 0 || std::fflush(m_file) != 0)
        return false;
    // Re-positioning after the flush leaves nothing buffered from before.
    m_last = LastOp::kNone;
    if (fseeko(m_file, here, SEEK_SET) == 0)
        return true;
    m_position = kUnknownPosition;
    return false;
}

bool FileAccessor::seek(int64_t position)
{
    if (!m_file || position < 0)
        return false;
    m_last = LastOp::kNone;
    const bool ok = fseeko(m_file, static_cast<off_t>(position), SEEK_SET) == 0;
    m_position = ok ? position : kUnknownPosition;
    return ok;
}

int64_t FileAccessor::tell()
{
    if (!m_file)
        return -1;
    // The stream's position only moves through this class, which counts it: asking the stream
    // costs a system call for every packet a writer appends.
    if (m_position == kUnknownPosition)
        m_position = static_cast<int64_t>(ftello(m_file));
    return m_position;
}

int64_t FileAccessor::size()
{
    if (!m_file)
        return -1;
    const off_t here = ftello(m_file);
    if (here < 0)
        return -1;
    if (fseeko(m_file, 0, SEEK_END) != 0)
        return -1;
    const off_t end = ftello(m_file);
    if (fseeko(m_file, here, SEEK_SET) != 0)
        m_position = kUnknownPosition;
    m_last = LastOp::kNone;
    return static_cast<int64_t>(end);
}

bool FileAccessor::prepare(LastOp op)
{
    // A stream open for update must be positioned between a write and a read.
    if (m_last != LastOp::kNone && m_last != op) {
        if (fseeko(m_file, 0, SEEK_CUR) != 0)
            return false;
    }
    m_last = op;
    return true;
}

bool FileAccessor::read(void* buffer, size_t count)
{
    if (!m_file || !prepare(LastOp::kRead))
        return false;
    if (count == 0)
        return true;
    const bool ok = std::fread(buffer, 1, count, m_file) == count;
    advance(ok, count);
    return ok;
}

bool FileAccessor::write(const void* bytes, size_t count)
{
    if (!m_file || !prepare(LastOp::kWrite))
        return false;
    if (count == 0)
        return true;
    const bool ok = std::fwrite(bytes, 1, count, m_file) == count;
    advance(ok, count);
    return ok;
}

void FileAccessor::advance(bool ok, size_t count)
{
    if (ok && m_position != kUnknownPosition)
        m_position += static_cast<int64_t>(count);
    else
        m_position = kUnknownPosition; // a short transfer leaves the stream somewhere in between
}

bool FileAccessor::writeByte(uint8_t value)
{
    return write(&value, 1);
}

bool FileAccessor::writeInt64(int64_t value)
{
    unsigned char bytes[8];
    uint64_t v = static_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(v >> (8 * i));
    return write(bytes, sizeof bytes);
}

bool FileAccessor::isOpen() const
{
    return m_file != nullptr && fileno(m_file) >= 0;
}

uint32_t ReadLittleEndian32(const void* bytes, size_t count)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    if (count > 4)
        count = 4;
    uint32_t v = 0;
    for (size_t i = 0; i < count; ++i)
        v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return v;
}

} // namespace wq
