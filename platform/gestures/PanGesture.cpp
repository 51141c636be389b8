/*
 * Gathers the movement of the held touches until it passes the threshold, then reports each
 * further move. The deltas are stored before SetState, because handlers read them while the state
 * change is being reported.
 */
#include "platform/gestures/PanGesture.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/Touch.hpp"

#include <cmath>

namespace platform {

Vector3 PanGesture::LocalDeltaPosition() const {
    return Object().transform().InverseTransformVector(_worldDelta);
}

bool PanGesture::PassedThreshold() const {
    // The comparisons are strict, so exactly 15 pixels does not start a pan at the default
    // threshold. A movement of (10, 14) has length 17.2 and passes for Any, but for neither X nor
    // Y.
    switch (_axis) {
        case PanAxis::X:
            return std::abs(_pendingScreen.x) > _threshold;
        case PanAxis::Y:
            return std::abs(_pendingScreen.y) > _threshold;
        case PanAxis::Any:
            break;
    }
    return _pendingScreen.Magnitude() > _threshold;
}

void PanGesture::TouchesMoved(std::span<Touch* const> touches) {
    // Divides by all held touches, not just those that moved: with two fingers down, one moving 10
    // pixels shifts the centre by 5.
    const auto count = static_cast<float>(NumTouches());
    Vector2 screen;
    Vector3 world;
    for (const Touch* touch : touches) {
        screen += (touch->Position - touch->PreviousPosition) / count;
        world += (touch->WorldPosition() - touch->PreviousWorldPosition()) / count;
    }
    if (State() == GestureState::Possible) {
        _pendingScreen += screen;
        _pendingWorld += world;
        if (PassedThreshold()) {
            // The gathered movement goes out whole: moves of 10 and then 6 pixels begin the pan
            // with a delta of 16.
            _screenDelta = _pendingScreen;
            _worldDelta = _pendingWorld;
            SetState(GestureState::Began);
        }
    } else if (IsUnderWay(State())) {
        _screenDelta = screen;
        _worldDelta = world;
        SetState(GestureState::Changed);
    }
}

void PanGesture::TouchesEnded(std::span<Touch* const> touches) {
    (void)touches;
    // A finger lifted while others remain leaves the pan under way.
    if (NumTouches() == 0 && IsUnderWay(State())) {
        SetState(GestureState::Ended);
    }
}

void PanGesture::TouchesCancelled(std::span<Touch* const> touches) {
    (void)touches;
    if (NumTouches() == 0 && IsUnderWay(State())) {
        SetState(GestureState::Cancelled);
    }
}

void PanGesture::Reset() {
    _pendingScreen = {};
    _pendingWorld = {};
    _screenDelta = {};
    _worldDelta = {};
}

}  // namespace platform
