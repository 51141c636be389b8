/*
 * NumTouches() already counts the arriving touch, so 1 means the first one down.
 */
#include "platform/gestures/PressGesture.hpp"

namespace platform {

void PressGesture::TouchesBegan(std::span<Touch* const> touches) {
    (void)touches;
    if (State() == GestureState::Possible && NumTouches() == 1) {
        SetState(GestureState::Recognized);
    }
}

}  // namespace platform
