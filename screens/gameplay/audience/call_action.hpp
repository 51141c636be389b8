#pragma once

#include "game/root/actions/ActionCallFunc.hpp"

#include <functional>
#include <memory>
#include <utility>

namespace Alpha {

// An instant step of a sequence that runs `callBack` (when there is one), for the audience's
// timelines.
inline std::unique_ptr<ActionCallFunc> CallAction(std::function<void()> callBack) {
    return std::make_unique<ActionCallFunc>([callBack = std::move(callBack)](IActionTarget*) {
        if (callBack) {
            callBack();
        }
    });
}

}  // namespace Alpha
