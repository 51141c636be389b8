#pragma once

#include "platform/gestures/InputSource.hpp"

namespace platform {

// The touch screen: every finger is a touch (how many count at once is the touch
// manager's multi-touch switch). Positions are screen pixels from the lower left.
class MobileInput : public InputSource {
public:
    void FingerDown(std::int64_t finger, Vector2 position) { Begin(finger, position); }
    void FingerMoved(std::int64_t finger, Vector2 position) { Move(finger, position); }
    void FingerUp(std::int64_t finger, Vector2 position) { End(finger, position); }
    // The system took the finger away (a call, a system gesture).
    void FingerCancelled(std::int64_t finger) { Cancel(finger); }
};

}  // namespace platform
