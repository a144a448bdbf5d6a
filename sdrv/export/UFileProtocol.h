#pragma once

// The clip writer's file protocol "ufile": libavformat writes AVI files through it, on custom
// I/O, so that a clip can go to a path in any script. The URL is "ufile:" followed by the path
// in UTF-8; the path is checked as strict UTF-8 of at most kMaxPathCharacters characters and
// opened by its own bytes. Every failure is a negative libavformat error code.
//
// Threads: one connection belongs to the thread of its clip writer.

#include <cstdint>
#include <string>

struct AVIOContext;

namespace wq {

class UFileProtocol {
public:
    static constexpr const char* kName = "ufile";
    static constexpr const char* kPrefix = "ufile:";
    static constexpr size_t kMaxPathCharacters = 4096;

    /** Open modes, as libavformat numbers them. */
    static constexpr int kRead = 1;
    static constexpr int kWrite = 2;
    static constexpr int kReadWrite = 3;

    UFileProtocol() = default;
    ~UFileProtocol();
    UFileProtocol(const UFileProtocol&) = delete;
    UFileProtocol& operator=(const UFileProtocol&) = delete;

    /** Drops a leading "ufile:"; write modes create and truncate (mode 0666 before the umask).
     *  0, or a negative error: AVERROR(EINVAL) for a path that is not valid UTF-8 or too long,
     *  the system's error otherwise. */
    int open(const std::string& url, int flags);
    /** Bytes read (0 at the end) or a negative error. */
    int read(uint8_t* buffer, int size);
    /** Writes everything; `size` or a negative error. */
    int write(const uint8_t* buffer, int size);
    /** lseek; with libavformat's size query, the file's size. Negative on failure. */
    int64_t seek(int64_t offset, int whence);
    /** 0 (also when nothing is open), or a negative error. */
    int close();
    bool isOpen() const { return m_fd >= 0; }

    /**
     * Opens `url` for writing and makes a libavformat I/O context over it in `*context`; 0 or a
     * negative error (then nothing stays open). The context owns the connection: release it with
     * CloseContext, which flushes and closes the file.
     */
    static int OpenContext(const std::string& url, AVIOContext** context);
    /** Flushes, closes and frees a context of OpenContext and sets it null; the close's result. */
    static int CloseContext(AVIOContext** context);

private:
    int m_fd = -1;
};

} // namespace wq
