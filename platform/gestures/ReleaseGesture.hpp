#pragma once

#include "platform/gestures/Gesture.hpp"

namespace platform {

// Recognised when the touches that came down on the object have all left it, lifted or
// cancelled (a pressed control always hears its release, even when input is switched off
// under the finger). Takes no part in the competition of exclusive gestures.
class ReleaseGesture : public Gesture {
protected:
    void TouchesEnded(std::span<Touch* const> touches) override;
    void TouchesCancelled(std::span<Touch* const> touches) override { TouchesEnded(touches); }
    bool IsExclusive() const override { return false; }
};

}  // namespace platform
