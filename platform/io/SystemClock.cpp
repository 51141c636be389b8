/*
 * Turns the system clock's time since 1970 into 100 ns ticks, dropping finer digits, and shifts it
 * by Ticks::UnixEpoch.
 */
#include "platform/io/SystemClock.hpp"

#include "platform/io/ticks.hpp"

#include <chrono>

namespace platform {

std::int64_t SystemClock::UtcNowTicks() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return Ticks::UnixEpoch + std::chrono::duration_cast<TickDuration>(sinceEpoch).count();
}

}  // namespace platform
