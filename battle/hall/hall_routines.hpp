#pragma once

#include "platform/engine/Routine.hpp"

#include <functional>

namespace Alpha {

// `callback` after `delay` seconds on the clock of whoever starts the routine, so that it
// stops with its owner.
platform::Routine CallbackCoroutine(float delay, std::function<void()> callback);

// The whole scene's touch, held off while the hall's parts fly in or out.
void SetSceneTouch(bool enabled);

}  // namespace Alpha
