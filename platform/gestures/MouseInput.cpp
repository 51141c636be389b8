/*
 * Feeds the left button and an imitated two-finger pinch into the key-based reports of the base
 * class. Wheel only sets the wanted spread, and Update later places the fingers there or counts
 * rest frames until it lifts them. Button and pinch exclude each other: a button press ends the
 * pinch, and the wheel is ignored while the button is down.
 */
#include "platform/gestures/MouseInput.hpp"

#include "platform/gestures/TouchManager.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A pinch never closes to a point, nor spreads past the screen.
constexpr float MinSpread = 0.05f;
constexpr float MaxSpread = 20.0f;

}  // namespace

void MouseInput::ButtonDown(Vector2 position) {
    EndPinch();
    Begin(ButtonKey, position);
}

void MouseInput::Moved(Vector2 position) {
    if (IsDown(ButtonKey)) {
        Move(ButtonKey, position);
    }
}

void MouseInput::ButtonUp(Vector2 position) {
    End(ButtonKey, position);
}

void MouseInput::Wheel(Vector2 position, float notches) {
    TouchManager* manager = TouchManager::Current();
    if (!IsActiveAndEnabled() || manager == nullptr || IsDown(ButtonKey) || notches == 0.0f ||
        !std::isfinite(notches)) {
        return;
    }
    if (!manager->MultiTouchEnabled()) {
        manager->TurnWheel(position, notches);
        return;
    }
    if (!_pinching) {
        _pinching = true;
        _pinchCentre = position;
        _spread = _targetSpread = 1.0f;
        PlacePinch(_spread, true);
    }
    // Notches multiply, so two notches up from 1 give 1.25 * 1.25 = 1.5625, which puts each finger
    // 187.5 pixels from the centre.
    _targetSpread = std::clamp(_targetSpread * std::pow(PinchStep, notches), MinSpread, MaxSpread);
    // A turn restarts the rest count even when the clamp leaves the spread unchanged, so the pinch
    // stays down at its limits.
    _restFrames = 0;
}

void MouseInput::Update() {
    if (!_pinching) {
        return;
    }
    if (_targetSpread != _spread) {
        _spread = _targetSpread;
        PlacePinch(_spread, false);
    } else if (++_restFrames >= PinchRestFrames) {
        EndPinch();
    }
}

void MouseInput::PlacePinch(float spread, bool begin) {
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const Vector2 position = _pinchCentre + Vector2(side * PinchRadius * spread, 0.0f);
        begin ? Begin(PinchKeys[i], position) : Move(PinchKeys[i], position);
    }
}

void MouseInput::EndPinch() {
    if (!_pinching) {
        return;
    }
    _pinching = false;
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // Lifts the fingers where they were last placed, not at the wanted spread, so the lift
        // itself adds no movement.
        End(PinchKeys[i], _pinchCentre + Vector2(side * PinchRadius * _spread, 0.0f));
    }
}

void MouseInput::OnDisable() {
    // With the flag cleared first, the base class cancels the two fingers instead of EndPinch
    // lifting them.
    _pinching = false;
    InputSource::OnDisable();
}

}  // namespace platform
