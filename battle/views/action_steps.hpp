#pragma once

#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "platform/engine/Color.hpp"

#include <functional>
#include <memory>

namespace Alpha {

// A step of an action sequence that runs `call` (the target is not needed).
inline std::unique_ptr<ActionFiniteTime> CallStep(std::function<void()> call) {
    return std::make_unique<ActionCallFunc>([call = std::move(call)](IActionTarget*) {
        if (call) {
            call();
        }
    });
}

// A step that tints the target to `color` over `seconds`.
inline std::unique_ptr<ActionInterval> ColorTo(platform::Color color, float seconds) {
    return std::make_unique<ActionColorTo>(color, seconds);
}

}  // namespace Alpha
