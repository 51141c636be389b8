#pragma once

#include "platform/engine/Vector3.hpp"
#include "platform/gestures/Gesture.hpp"

namespace platform {

// The axis along which a pan's start threshold is measured.
enum class PanAxis { Any, X, Y };

// The simple pan: the centre of its touches moving over the screen. It begins once that
// centre has moved more than MovementThreshold screen pixels from where the touches came
// down, measured along ThresholdAxis only when one is set (so a horizontal carousel does
// not start on a vertical swipe); then every move is reported as Changed, and the lift of
// the last touch as Ended (a cancel as Cancelled). Touches lifted before it began make it
// fail. Each report carries the movement since the previous one, in screen pixels, world
// units (through the camera of the layer the touches landed on) and the gesture object's
// local units; Began carries the whole movement up to the threshold, and Ended keeps the
// movement of the last Changed, from which flicks take their speed. With several touches
// the movement is the mean of theirs. Handlers read the movement as they hear a report; it
// is cleared when the gesture returns to Possible.
class PanGesture : public Gesture {
public:
    static constexpr float DefaultMovementThreshold = 15.0f;

    float MovementThreshold() const { return _threshold; }
    void SetMovementThreshold(float pixels) { _threshold = pixels; }
    PanAxis ThresholdAxis() const { return _axis; }
    void SetThresholdAxis(PanAxis axis) { _axis = axis; }

    Vector2 ScreenDelta() const { return _screenDelta; }
    Vector3 WorldDeltaPosition() const { return _worldDelta; }
    Vector3 LocalDeltaPosition() const;

protected:
    void TouchesMoved(std::span<Touch* const> touches) override;
    void TouchesEnded(std::span<Touch* const> touches) override;
    void TouchesCancelled(std::span<Touch* const> touches) override;
    void Reset() override;

private:
    bool PassedThreshold() const;

    float _threshold = DefaultMovementThreshold;
    PanAxis _axis = PanAxis::Any;
    // Movement gathered while Possible.
    Vector2 _pendingScreen;
    Vector3 _pendingWorld;
    Vector2 _screenDelta;
    Vector3 _worldDelta;
};

}  // namespace platform
