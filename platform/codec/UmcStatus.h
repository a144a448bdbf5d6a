#pragma once

// Results of the codec layer's calls, with the numbers the pipeline logs. Each value is defined
// here and nowhere else.

#include <cstdint>

namespace UMC {

enum Status : int32_t {
    UMC_OK = 0,
    /** The call failed inside the codec library (no memory, a broken decoder state): the
     *  decoder must be opened again before it is used. */
    UMC_ERR_FAILED = -999,
    UMC_ERR_NOT_INITIALIZED = -998,
    UMC_ERR_INVALID_PARAMS = -997,
    /** More input is needed before a picture or an audio frame can come out. */
    UMC_ERR_NOT_ENOUGH_DATA = -996,
    /** Everything the decoder held has been given out after a flush. */
    UMC_ERR_END_OF_STREAM = -895,
    /** The input is not a valid stream of the codec; the decoder stays usable. */
    UMC_ERR_INVALID_STREAM = -881,
    /** A codec, colour format or layout this layer does not handle. */
    UMC_ERR_UNSUPPORTED = -879,
    UMC_ERR_ALLOC = -883,
};

} // namespace UMC
