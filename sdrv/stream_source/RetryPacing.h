#pragma once

// How long the sources' operators wait before trying again after failures in a row.

#include <cstdint>

namespace wq {

/** 300 ms while fewer than 10 attempts failed in a row, 1.5 s from 10 to 29, 3 s from 30 on. */
constexpr int32_t RetryWaitMs(int32_t failures)
{
    return failures < 10 ? 300 : failures < 30 ? 1500 : 3000;
}

} // namespace wq
