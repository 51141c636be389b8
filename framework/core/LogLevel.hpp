#pragma once

#include <cstdint>

namespace Ostra {

// The native library's log level; its numbers are what the Java side stores.
enum class LogLevel : std::int32_t {
    Disabled = 0,
    ErrorsOnly = 1,
    ErrorsAndWarnings = 2,
    Debug = 3,
    Info = 4,
};

}  // namespace Ostra
