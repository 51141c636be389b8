#pragma once

#include <cstdint>

namespace platform {

// Audio time in seconds: the running engine's unscaled time, so fades and delayed plays go
// on while the game's time scale is 0. It moves once per frame, which keeps headless runs
// exact; without an engine it stays 0.
double AudioTime();

// The running engine's frame count (0 without an engine), for recording when a sound played.
std::int64_t AudioFrame();

}  // namespace platform
