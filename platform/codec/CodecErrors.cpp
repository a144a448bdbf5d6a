#include "platform/codec/CodecErrors.h"

#include "platform/codec/AvHolders.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <mutex>

namespace wq::codec {

namespace {

thread_local SizeRefusalWatch* t_watch = nullptr;

/** The library checks picture sizes in one place, whose log lines name the size first and whose
 *  log object names the codec context it checked for as its parent. */
void LibraryLog(void* object, int level, const char* format, va_list arguments)
{
    if (t_watch != nullptr && object != nullptr && format != nullptr
        && std::strncmp(format, "Picture size %ux%u", 18) == 0) {
        const AVClass* type = *static_cast<const AVClass* const*>(object);
        if (type != nullptr && type->parent_log_context_offset > 0) {
            const void* parent =
                *reinterpret_cast<void* const*>(static_cast<const char*>(object) + type->parent_log_context_offset);
            va_list copy;
            va_copy(copy, arguments);
            const unsigned width = va_arg(copy, unsigned);
            const unsigned height = va_arg(copy, unsigned);
            va_end(copy);
            t_watch->note(parent, width, height);
        }
    }
    av_log_default_callback(object, level, format, arguments);
}

} // namespace

SizeRefusalWatch::SizeRefusalWatch(const void* context) : m_context(context), m_outer(t_watch)
{
    t_watch = this;
}

SizeRefusalWatch::~SizeRefusalWatch() { t_watch = m_outer; }

void SizeRefusalWatch::note(const void* context, unsigned width, unsigned height)
{
    // The first size refused counts: a decoder may go on to complain of the size it reset.
    if (context != m_context || refused() || width == 0 || height == 0)
        return;
    m_width = width;
    m_height = height;
}

UMC::Status StatusOfError(int error)
{
    if (error >= 0)
        return UMC::UMC_OK;
    if (error == AVERROR(EAGAIN))
        return UMC::UMC_ERR_NOT_ENOUGH_DATA;
    if (error == AVERROR_EOF)
        return UMC::UMC_ERR_END_OF_STREAM;
    if (error == AVERROR_INVALIDDATA || error == AVERROR_PATCHWELCOME || error == AVERROR(ENOSYS) ||
        error == AVERROR_DECODER_NOT_FOUND)
        return UMC::UMC_ERR_INVALID_STREAM;
    return UMC::UMC_ERR_FAILED;
}

void QuietLibraryLog()
{
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(AV_LOG_FATAL);
        av_log_set_callback(&LibraryLog);
    });
}

} // namespace wq::codec
