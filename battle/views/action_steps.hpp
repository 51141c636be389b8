#pragma once

#include "game/root/actions/ActionCallFunc.hpp"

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

}  // namespace Alpha
