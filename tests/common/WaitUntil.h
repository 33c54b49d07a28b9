#pragma once

// Waiting for what a test checks, with a deadline that only a hang reaches, instead of for a
// fixed time: a loaded machine makes a test slower, never wrong.

#include <chrono>
#include <functional>
#include <thread>

namespace quindle::test
{
/** Looks until `done` holds, every `interval`; false when it does not by the deadline. */
inline bool waitUntil (const std::function<bool()>& done, std::chrono::milliseconds timeout,
                       std::chrono::milliseconds interval = std::chrono::milliseconds (50))
{
    for (const auto deadline = std::chrono::steady_clock::now() + timeout; ! done(); std::this_thread::sleep_for (interval))
        if (std::chrono::steady_clock::now() > deadline)
            return false;

    return true;
}
} // namespace quindle::test
