/*
 * Builds one tab-separated line per log statement and hands it to a log4cpp category. Format
 * stores the message, and Emit puts the thread id and code before it and the source position after
 * it. Takes and Emit share one priority mapping, so the early check and the actual write agree.
 */
#include "xutil/logging.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include <sys/syscall.h>
#include <unistd.h>

#include <log4cpp/Category.hh>
#include <log4cpp/Priority.hh>

namespace wq {

uint32_t CurrentThreadId()
{
    return static_cast<uint32_t>(::syscall(SYS_gettid));
}

LogLine::LogLine(log4cpp::Category& category) : m_category(category) {}

LogLine::~LogLine() = default;

void LogLine::Format(const char* format, ...)
{
    if (format == nullptr)
        return;
    std::shared_ptr<char[]> buffer(new char[kBufferSize]);
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer.get(), kBufferSize, format, args);
    va_end(args);
    // vsnprintf returns the length the full text needs without its terminator, so 4095 just fits
    // and 4096 does not. Length() is then 0 although Message() gives "<null>".
    if (written < 0 || written >= kBufferSize) {
        std::strcpy(buffer.get(), "<null>");
        m_length = 0;
    } else {
        m_length = written;
    }
    // Replaced only after formatting, so the arguments may point into the previous Message().
    m_message = std::move(buffer);
}

const char* LogLine::Message() const
{
    return m_message ? m_message.get() : "";
}

namespace {

/** The log4cpp priority that a line of `priority` is written with; false for one never written. */
bool Log4cppPriority(int32_t priority, log4cpp::Priority::Value& value)
{
    // Only these exact values count: 450 gives false and writes nothing.
    switch (priority) {
    case 0: case 100: case 200: case 300: value = log4cpp::Priority::ERROR; return true;
    case 400: value = log4cpp::Priority::WARN; return true;
    case 500: case 600: value = log4cpp::Priority::INFO; return true;
    case 700: value = log4cpp::Priority::DEBUG; return true;
    default: return false;
    }
}

} // namespace

bool LogLine::Takes(log4cpp::Category& category, int32_t priority) noexcept
{
    log4cpp::Priority::Value value = 0;
    if (!Log4cppPriority(priority, value))
        return false;
    try {
        return category.isPriorityEnabled(value);
    } catch (...) {
        return false;
    }
}

void LogLine::Emit(int32_t priority, uint32_t code, const char* sourceFile, int32_t line) noexcept
{
    try {
        log4cpp::Priority::Value value = 0;
        if (!Log4cppPriority(priority, value) || !m_category.isPriorityEnabled(value))
            return;
        // Each field takes 11 characters, "0x" plus eight digits and a tab, so 23 bytes with the
        // terminator.
        char head[32];
        std::snprintf(head, sizeof head, "0x%08x\t0x%08x\t", CurrentThreadId(), code);
        std::string text(head);
        text += Message();
        text += '\t';
        text += sourceFile ? sourceFile : "";
        text += ':';
        text += std::to_string(line);
        m_category.log(value, text);
    } catch (const std::exception& e) {
        // An exception leaving this noexcept method would end the process, so a failed write is
        // reported on standard output instead.
        std::printf("catch std::exception: [%s], [%s, %d]\n", e.what(), sourceFile, line);
    } catch (...) {
        std::printf("catch unknown exception, [%s, %d]\n", sourceFile, line);
    }
}

} // namespace wq
