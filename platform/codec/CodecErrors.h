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

/**
 * While alive, notes the picture sizes the library refuses for `context` on the calling thread
 * (too many pixels for the context's limit, or too large for any picture). Some decoders check a
 * stream's size before they tell their caller anything about it, and say which size they refused
 * only in their log. QuietLibraryLog must have been called.
 */
class SizeRefusalWatch {
public:
    explicit SizeRefusalWatch(const void* context);
    ~SizeRefusalWatch();
    SizeRefusalWatch(const SizeRefusalWatch&) = delete;
    SizeRefusalWatch& operator=(const SizeRefusalWatch&) = delete;

    bool refused() const { return m_width != 0; }
    unsigned width() const { return m_width; }
    unsigned height() const { return m_height; }
    /** From the library's log: a size it refused for `context`. */
    void note(const void* context, unsigned width, unsigned height);

private:
    const void* m_context;
    SizeRefusalWatch* m_outer;
    unsigned m_width = 0;
    unsigned m_height = 0;
};

} // namespace wq::codec
