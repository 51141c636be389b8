#pragma once

#include <cstdint>

namespace platform {

// The source of the current time for everything that stamps or measures real time (the
// profile's time stamps, play time, the brokers board, file creation times in tests). The
// root owns one SystemClock; tests pass a ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    // Ticks (ticks.hpp) in UTC.
    virtual std::int64_t UtcNowTicks() const = 0;
};

}  // namespace platform
