#pragma once

#include "platform/gestures/Gesture.hpp"

namespace platform {

// Recognised as soon as a first touch comes down on the object (or on a descendant); it
// stays Recognized while touches are down. Takes no part in the competition of exclusive
// gestures: a pan starting under the finger does not undo it.
class PressGesture : public Gesture {
protected:
    void TouchesBegan(std::span<Touch* const> touches) override;
    bool IsExclusive() const override { return false; }
};

}  // namespace platform
