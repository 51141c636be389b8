#pragma once

#include "platform/gestures/InputSource.hpp"

namespace platform {

// The mouse on the desktop: the left button held down is one touch. While the button is
// up, the wheel scrolls what lies under the pointer (TouchManager::TurnWheel) or, while
// multi-touch is on, stands in for a two-finger pinch: a wheel turn puts
// two touches down PinchRadius pixels either side of the pointer, then, one frame at a
// time, moves them apart (wheel up, zoom in) or together by PinchStep per notch, and lifts
// them once the wheel has rested for PinchRestFrames frames. Each of those steps reaches
// the touch manager in a frame of its own, so a pinch never moves in the frame it began.
// Positions are screen pixels from the lower left.
class MouseInput : public InputSource {
public:
    static constexpr float PinchRadius = 120.0f;
    static constexpr float PinchStep = 1.25f;
    static constexpr int PinchRestFrames = 6;

    void ButtonDown(Vector2 position);
    // Pointer motion; it moves the touch only while the button is down.
    void Moved(Vector2 position);
    void ButtonUp(Vector2 position);
    // Wheel notches at the pointer, positive away from the user.
    void Wheel(Vector2 position, float notches);

    bool IsPinching() const { return _pinching; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    static constexpr std::int64_t ButtonKey = 0;
    static constexpr std::int64_t PinchKeys[2] = {1, 2};

    void PlacePinch(float spread, bool begin);
    void EndPinch();

    bool _pinching = false;
    Vector2 _pinchCentre;
    // Distances from the centre as multiples of PinchRadius: placed, and wanted.
    float _spread = 1.0f;
    float _targetSpread = 1.0f;
    int _restFrames = 0;
};

}  // namespace platform
