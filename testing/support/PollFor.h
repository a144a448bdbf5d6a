#pragma once

// Waiting in end-to-end tests for something other threads bring about: polls `ready` every few
// milliseconds; the bound only ends a failing test, it never paces a passing one.

#include <chrono>
#include <functional>
#include <thread>

namespace wq::test {

inline bool PollFor(const std::function<bool()>& ready, int seconds = 30)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace wq::test
