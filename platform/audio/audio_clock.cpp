/*
 * Reads the time and frame count from the current engine anew at each call, keeping no state
 * between calls.
 */
#include "platform/audio/audio_clock.hpp"

#include "platform/engine/Engine.hpp"

namespace platform {

double AudioTime() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->Time().UnscaledTime() : 0.0;
}

std::int64_t AudioFrame() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->Time().FrameCount() : 0;
}

}  // namespace platform
