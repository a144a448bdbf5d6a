#pragma once

// Memory of report records and items. A list of 100,000 rows holds about half a million small
// objects; taking them from size-classed slabs instead of the general heap keeps filling and
// emptying a list linear. Freed blocks are reused, slabs are kept for the life of the process.
// Thread-safe: records may be built on any thread.

#include "platform/toolkit/ToolkitApi.h"

#include <cstddef>

namespace wq::toolkit::detail {

/** A block of at least `size` bytes (sizes above the largest class go to the general heap). */
WQ_TOOLKIT_API void* PoolAllocate(std::size_t size);
/** Returns a block of PoolAllocate with the same size. */
WQ_TOOLKIT_API void PoolFree(void* block, std::size_t size) noexcept;

} // namespace wq::toolkit::detail
