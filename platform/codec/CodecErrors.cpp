#include "platform/codec/CodecErrors.h"

#include "platform/codec/AvHolders.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cerrno>
#include <mutex>

namespace wq::codec {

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
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

} // namespace wq::codec
