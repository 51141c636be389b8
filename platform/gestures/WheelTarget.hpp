#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Signal.hpp"

namespace platform {

// What the mouse wheel scrolls: a turn of the wheel while multi-touch is off goes to the
// first WheelTarget, enabled on an active object, found on the object under the pointer
// (hit tested through the touch layers as a touch is) or on its ancestors. Only that one
// hears it, in the frame after the turn, like a touch. It holds no touch and takes part in
// no gesture rivalry: a scrolling view adds one beside its pan and moves as the pan would.
class WheelTarget : public Component {
public:
    // Notches, positive away from the user (scrolling up).
    Signal<float> Turned;
};

}  // namespace platform
