#pragma once

#include "xutil/xutil_api.h"
#include <cstdint>
#include <memory>

namespace log4cpp {
class Category;
}

namespace wq {

/**
 * The log site of every module: one object per log statement.
 *
 *     LogLine line(category);
 *     line.Format("opened %s", path);
 *     line.Emit(600, 0x040100B0, __FILE__, __LINE__);
 *
 * The line text that reaches the category is "0x<thread>\t0x<code>\t<message>\t<file>:<line>".
 * Priorities: 0-300 error, 400 warning, 500/600 information, 700 debug; any other value writes
 * nothing. Thread safety: a LogLine belongs to the thread that made it; log4cpp serialises the
 * appends of a category.
 */
class WQ_XUTIL_API LogLine {
public:
    explicit LogLine(log4cpp::Category& category);
    ~LogLine();
    LogLine(const LogLine&) = delete;
    LogLine& operator=(const LogLine&) = delete;

    /** printf-style; a null format changes nothing. A message longer than 4095 characters
     *  becomes "<null>". */
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    /** Writes the line; never throws. */
    void Emit(int32_t priority, uint32_t code, const char* sourceFile, int32_t line) noexcept;

    /** Whether Emit with `priority` would reach `category`'s appenders: a known priority that
     *  the category (or the nearest parent with a priority) lets through. Never throws. */
    static bool Takes(log4cpp::Category& category, int32_t priority) noexcept;

    const char* Message() const; //< the formatted message, or "" before Format
    int32_t Length() const { return m_length; }

    static constexpr int kBufferSize = 4096;

private:
    log4cpp::Category& m_category;
    std::shared_ptr<char[]> m_message;
    int32_t m_length = 0;
};

/** The id that log lines print for the calling thread (the kernel thread id). */
WQ_XUTIL_API uint32_t CurrentThreadId();

/** Shorthand used at every log site: WQ_LOG(category, 400, 0x040100A0, "x %d", v). The
 *  category is asked first: a line it would not take is neither formatted nor are the format's
 *  arguments evaluated (so they must not carry side effects the caller relies on). */
#define WQ_LOG(category, priority, code, ...)                                                      \
    do {                                                                                           \
        ::log4cpp::Category& wq_log_category_ = (category);                                        \
        const int32_t wq_log_priority_ = (priority);                                               \
        if (::wq::LogLine::Takes(wq_log_category_, wq_log_priority_)) {                            \
            ::wq::LogLine wq_log_line_(wq_log_category_);                                          \
            wq_log_line_.Format(__VA_ARGS__);                                                      \
            wq_log_line_.Emit(wq_log_priority_, (code), __FILE__, __LINE__);                       \
        }                                                                                          \
    } while (0)

} // namespace wq
