#pragma once

#include "game/root/tween/InvokeBase.hpp"

#include <functional>

namespace Tween {

// Takes the target the tween ran on.
using TweenDelegate = std::function<void(ITarget* target)>;

// Calls a TweenDelegate with the tween's current target.
class InvokeDelegate final : public InvokeBase {
public:
    explicit InvokeDelegate(TweenDelegate d, bool reusable = false) : InvokeBase(reusable), _delegate(std::move(d)) {}

protected:
    void Invoke() override {
        if (_delegate) {
            _delegate(_target);
        }
    }

private:
    TweenDelegate _delegate;
};

}  // namespace Tween
