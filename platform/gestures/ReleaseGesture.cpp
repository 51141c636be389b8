/*
 * Recognises only at zero remaining touches, so lifting one finger of two reports nothing.
 */
#include "platform/gestures/ReleaseGesture.hpp"

namespace platform {

void ReleaseGesture::TouchesEnded(std::span<Touch* const> touches) {
    (void)touches;
    if (NumTouches() == 0) {
        SetState(GestureState::Recognized);
    }
}

}  // namespace platform
