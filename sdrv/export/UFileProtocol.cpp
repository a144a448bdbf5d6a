/*
 * Connects libavformat's custom I/O to a POSIX file descriptor. OpenContext opens a connection,
 * wraps it in an AVIOContext and leaves the object as the context's opaque pointer; the callbacks
 * cast that pointer back and forward to read, write and seek. CloseContext has to end it, because
 * it flushes the buffered bytes while the descriptor is still open and then frees connection,
 * buffer and context.
 */
#include "sdrv/export/UFileProtocol.h"

#include "platform/text/TextConversion.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace wq {

namespace {

constexpr int kIoBufferBytes = 1 << 16;

// An errno of 0 would become an error code of 0, which callers read as success, so EIO takes its
// place.
int ErrnoError() { return AVERROR(errno ? errno : EIO); }

// read() reports the end of the file as 0, while libavformat expects AVERROR_EOF from this
// callback.
int ReadPacket(void* opaque, uint8_t* buffer, int size)
{
    const int n = static_cast<UFileProtocol*>(opaque)->read(buffer, size);
    return n == 0 ? AVERROR_EOF : n;
}

int WritePacket(void* opaque, uint8_t* buffer, int size)
{
    return static_cast<UFileProtocol*>(opaque)->write(buffer, size);
}

int64_t Seek(void* opaque, int64_t offset, int whence)
{
    return static_cast<UFileProtocol*>(opaque)->seek(offset, whence);
}

} // namespace

UFileProtocol::~UFileProtocol() { close(); }

int UFileProtocol::open(const std::string& url, int flags)
{
    close();
    std::string path = url;
    // Searching backwards from position 0 can match only at the start, so a later "ufile:" stays
    // part of the path.
    if (path.rfind(kPrefix, 0) == 0)
        path.erase(0, std::char_traits<char>::length(kPrefix));
    const auto wide = ::platform::text::ToUtf16Strict(path);
    // The converted text serves only these checks. An embedded NUL is refused because ::open would
    // stop there and create a file under a shortened name.
    if (!wide || wide->empty() || wide->size() > kMaxPathCharacters || path.find('\0') != std::string::npos)
        return AVERROR(EINVAL);
    int mode = O_RDONLY;
    // kReadWrite contains the write bit (1 | 2 = 3), so it must be tested first or it would open
    // write-only.
    if ((flags & kReadWrite) == kReadWrite)
        mode = O_CREAT | O_TRUNC | O_RDWR;
    else if (flags & kWrite)
        mode = O_CREAT | O_TRUNC | O_WRONLY;
    const int fd = ::open(path.c_str(), mode | O_CLOEXEC, 0666);
    if (fd < 0)
        return ErrnoError();
    m_fd = fd;
    return 0;
}

int UFileProtocol::read(uint8_t* buffer, int size)
{
    if (m_fd < 0)
        return AVERROR(EBADF);
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, static_cast<size_t>(size));
        if (n >= 0)
            return static_cast<int>(n);
        if (errno != EINTR)
            return ErrnoError();
    }
}

int UFileProtocol::write(const uint8_t* buffer, int size)
{
    if (m_fd < 0)
        return AVERROR(EBADF);
    int done = 0;
    // A write may take fewer bytes than asked for, say 4096 of 65536; the next turn goes on at
    // buffer + done.
    while (done < size) {
        const ssize_t n = ::write(m_fd, buffer + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno; reporting EIO keeps the loop from spinning.
        if (n <= 0)
            return n < 0 ? ErrnoError() : AVERROR(EIO);
        done += static_cast<int>(n);
    }
    return size;
}

int64_t UFileProtocol::seek(int64_t offset, int whence)
{
    if (m_fd < 0)
        return AVERROR(EBADF);
    // The size query must leave the file position alone, so fstat answers it.
    if (whence & AVSEEK_SIZE) {
        struct stat st {};
        return ::fstat(m_fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : ErrnoError();
    }
    // AVSEEK_FORCE is a libavformat flag that lseek would reject as part of whence.
    const off_t at = ::lseek(m_fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? ErrnoError() : static_cast<int64_t>(at);
}

int UFileProtocol::close()
{
    if (m_fd < 0)
        return 0;
    const int result = ::close(m_fd);
    // Given up even after a failed close, so that the destructor does not close the same number
    // again once it may belong to another file.
    m_fd = -1;
    return result == 0 ? 0 : ErrnoError();
}

int UFileProtocol::OpenContext(const std::string& url, AVIOContext** context)
{
    *context = nullptr;
    // Until release() below, each early return destroys the connection and so closes the file.
    auto connection = std::make_unique<UFileProtocol>();
    if (const int error = connection->open(url, kWrite); error < 0)
        return error;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
    if (!buffer)
        return AVERROR(ENOMEM);
    AVIOContext* made = avio_alloc_context(buffer, kIoBufferBytes, 1, connection.get(), ReadPacket, WritePacket, Seek);
    if (!made) {
        av_free(buffer);
        return AVERROR(ENOMEM);
    }
    made->seekable = AVIO_SEEKABLE_NORMAL;
    connection.release();
    *context = made;
    return 0;
}

int UFileProtocol::CloseContext(AVIOContext** context)
{
    if (!context || !*context)
        return 0;
    AVIOContext* io = *context;
    avio_flush(io);
    // The first failure wins: an earlier write error is not hidden by a close that succeeds.
    int result = io->error < 0 ? io->error : 0;
    std::unique_ptr<UFileProtocol> connection(static_cast<UFileProtocol*>(io->opaque));
    if (const int closed = connection->close(); closed < 0 && result == 0)
        result = closed;
    // libavformat may have replaced the buffer it was given, so the context's current one is
    // freed, and separately, since avio_context_free leaves it alone.
    av_freep(&io->buffer);
    avio_context_free(context);
    return result;
}

} // namespace wq
