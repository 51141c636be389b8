#pragma once

#include "platform/gestures/Gesture.hpp"

#include <limits>
#include <optional>

namespace platform {

// A short touch that stays put: recognised when its touches are lifted no later than
// TimeLimit seconds (unscaled) after the first came down, none having strayed more than
// DistanceLimit screen pixels from where it came down. It fails as soon as a touch strays
// too far, when lifted late, when its touches are cancelled, and when an exclusive rival
// (a pan) begins on a shared touch.
class TapGesture : public Gesture {
public:
    // No time limit by default: a long press on a button still taps it.
    static constexpr float DefaultTimeLimit = std::numeric_limits<float>::infinity();
    static constexpr float DefaultDistanceLimit = 20.0f;

    float TimeLimit() const { return _timeLimit; }
    void SetTimeLimit(float seconds) { _timeLimit = seconds; }
    float DistanceLimit() const { return _distanceLimit; }
    void SetDistanceLimit(float pixels) { _distanceLimit = pixels; }

protected:
    void TouchesBegan(std::span<Touch* const> touches) override;
    void TouchesMoved(std::span<Touch* const> touches) override;
    void TouchesEnded(std::span<Touch* const> touches) override;
    void Reset() override { _startTime.reset(); }

private:
    bool Strayed(const Touch& touch) const;

    float _timeLimit = DefaultTimeLimit;
    float _distanceLimit = DefaultDistanceLimit;
    std::optional<double> _startTime;
};

}  // namespace platform
