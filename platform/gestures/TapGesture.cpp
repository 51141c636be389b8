/*
 * Fails on the first stray touch, and otherwise decides by elapsed time when the last touch lifts.
 */
#include "platform/gestures/TapGesture.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/gestures/Touch.hpp"

namespace platform {

bool TapGesture::Strayed(const Touch& touch) const {
    return (touch.Position - touch.StartPosition).Magnitude() > _distanceLimit;
}

void TapGesture::TouchesBegan(std::span<Touch* const> touches) {
    // Only the first touch sets the clock; a second finger does not extend the limit.
    if (!_startTime) {
        _startTime = touches.front()->StartTime;
    }
}

void TapGesture::TouchesMoved(std::span<Touch* const> touches) {
    for (const Touch* touch : touches) {
        if (Strayed(*touch)) {
            SetState(GestureState::Failed);
            return;
        }
    }
}

void TapGesture::TouchesEnded(std::span<Touch* const> touches) {
    // The lift can bring a new position, so the distance is checked once more; a stray leaves
    // Possible and stops the method below.
    TouchesMoved(touches);
    if (State() != GestureState::Possible || NumTouches() > 0) {
        return;
    }
    const double now = Engine::Get().Time().UnscaledTime();
    const bool inTime = _startTime && now - *_startTime <= static_cast<double>(_timeLimit);
    SetState(inTime ? GestureState::Recognized : GestureState::Failed);
}

}  // namespace platform
