#pragma once

#include "platform/io/Clock.hpp"

namespace platform {

// A clock that stands still until a test sets or advances it.
class ManualClock final : public Clock {
public:
    // 2020-01-01 00:00 UTC unless told otherwise: a plain date well inside every range.
    explicit ManualClock(std::int64_t utcTicks = 637'134'336'000'000'000) : _utcTicks(utcTicks) {}

    std::int64_t UtcNowTicks() const override { return _utcTicks; }
    void Set(std::int64_t utcTicks) { _utcTicks = utcTicks; }
    void Advance(std::int64_t ticks) { _utcTicks += ticks; }

private:
    std::int64_t _utcTicks;
};

}  // namespace platform
