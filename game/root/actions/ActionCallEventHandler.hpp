#pragma once

#include "game/root/actions/ActionInstant.hpp"

#include <functional>

namespace Alpha {

// Raises an event handler with a stored sender and arguments when stepped; an empty
// handler does nothing.
template <class Sender, class EventArgs>
class ActionCallEventHandler final : public ActionInstant {
public:
    using Handler = std::function<void(Sender, const EventArgs&)>;

    ActionCallEventHandler(Handler handler, Sender sender, EventArgs args)
        : _delegate(std::move(handler)), _sender(std::move(sender)), _args(std::move(args)) {}

    void Update(float) override {
        if (_delegate) {
            _delegate(_sender, _args);
        }
    }

private:
    Handler _delegate;
    Sender _sender;
    EventArgs _args;
};

}  // namespace Alpha
