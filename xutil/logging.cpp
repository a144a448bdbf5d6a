#include "xutil/logging.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include <sys/syscall.h>
#include <unistd.h>

#include <log4cpp/Category.hh>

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
    if (written < 0 || written >= kBufferSize) {
        std::strcpy(buffer.get(), "<null>");
        m_length = 0;
    } else {
        m_length = written;
    }
    m_message = std::move(buffer);
}

const char* LogLine::Message() const
{
    return m_message ? m_message.get() : "";
}

void LogLine::Emit(int32_t priority, uint32_t code, const char* sourceFile, int32_t line) noexcept
{
    try {
        void (log4cpp::Category::*write)(const std::string&) = nullptr;
        switch (priority) {
        case 0: case 100: case 200: case 300: write = &log4cpp::Category::error; break;
        case 400: write = &log4cpp::Category::warn; break;
        case 500: case 600: write = &log4cpp::Category::info; break;
        case 700: write = &log4cpp::Category::debug; break;
        default: return;
        }
        char head[32];
        std::snprintf(head, sizeof head, "0x%08x\t0x%08x\t", CurrentThreadId(), code);
        std::string text(head);
        text += Message();
        text += '\t';
        text += sourceFile ? sourceFile : "";
        text += ':';
        text += std::to_string(line);
        (m_category.*write)(text);
    } catch (const std::exception& e) {
        std::printf("catch std::exception: [%s], [%s, %d]\n", e.what(), sourceFile, line);
    } catch (...) {
        std::printf("catch unknown exception, [%s, %d]\n", sourceFile, line);
    }
}

} // namespace wq
