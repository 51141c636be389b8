#pragma once

#include "platform/io/Clock.hpp"

namespace platform {

// The machine's wall clock, to 100 ns where the system gives that much.
class SystemClock final : public Clock {
public:
    std::int64_t UtcNowTicks() const override;
};

}  // namespace platform
