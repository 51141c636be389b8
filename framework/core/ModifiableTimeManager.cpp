/*
 * Multiplies the engine's frame times by TimeModifier at each call, so a changed factor counts
 * from the next read: 0.5 turns a 0.02 s step into 0.01 s.
 */
#include "framework/core/ModifiableTimeManager.hpp"

#include "framework/core/BaseTimeManager.hpp"
#include "platform/engine/Engine.hpp"

namespace Ostra::TimeUtils {

float ModifiableTimeManager::GetDeltaTime() {
    return BaseTimeManager::DeltaTime() * TimeModifier;
}

float ModifiableTimeManager::GetFixedDeltaTime() {
    return platform::Engine::Get().Time().FixedDeltaTime() * TimeModifier;
}

}  // namespace Ostra::TimeUtils
