#pragma once

// Inside the codec layer: FFmpeg's error codes as the layer's results, and the library's own
// logging kept quiet (the pipeline logs each failure itself, with its stream and time).

#include "platform/codec/UmcStatus.h"

namespace wq::codec {

/** EAGAIN: not enough data; end of file: end of stream; invalid or unsupported stream data:
 *  invalid stream; anything else (memory, a broken decoder): failed. */
UMC::Status StatusOfError(int error);

/** Lowers FFmpeg's own logging to fatal messages; once per process. */
void QuietLibraryLog();

} // namespace wq::codec
