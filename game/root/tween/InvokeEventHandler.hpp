/*
 * Calls a stored handler with a sender and arguments fixed at construction, at the moments the
 * base's single-use or reusable rule allows.
 */
#pragma once

#include "game/root/tween/InvokeBase.hpp"

#include <functional>

namespace Tween {

// Calls an event handler with a stored sender and arguments.
template <class Sender, class EventArgs>
class InvokeEventHandler final : public InvokeBase {
public:
    using Handler = std::function<void(Sender, const EventArgs&)>;

    InvokeEventHandler(Handler handler, Sender sender, EventArgs args, bool reusable = false)
        : InvokeBase(reusable), _delegate(std::move(handler)), _sender(std::move(sender)), _args(std::move(args)) {}

protected:
    void Invoke() override {
        // Calling an empty std::function would throw std::bad_function_call, so an empty handler
        // is skipped.
        if (_delegate) {
            _delegate(_sender, _args);
        }
    }

private:
    Handler _delegate;
    Sender _sender;
    EventArgs _args;
};

}  // namespace Tween
