#pragma once

#include "game/root/actions/ActionInstant.hpp"

#include <functional>

namespace Alpha {

// Takes the target the action ran on.
using ActionCallbackDelegate = std::function<void(IActionTarget* target)>;

// Calls back once when stepped; an empty delegate does nothing. The callback may run and
// stop actions, its own sequence's included.
class ActionCallFunc final : public ActionInstant {
public:
    explicit ActionCallFunc(ActionCallbackDelegate d) : _delegate(std::move(d)) {}

    void Update(float) override {
        if (_delegate) {
            _delegate(_target);
        }
    }

private:
    ActionCallbackDelegate _delegate;
};

}  // namespace Alpha
