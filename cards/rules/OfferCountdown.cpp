#include "cards/rules/OfferCountdown.hpp"

namespace Alpha {

void OfferCountdown::SetTime(float seconds) {
    _time = seconds < 0 ? 0.0f : seconds;
    // One above the whole seconds, so the first step reports the seconds left.
    _wholeSeconds = static_cast<int>(_time) + 1;
}

void OfferCountdown::Clear() {
    _time = 0;
    _wholeSeconds = 0;
}

OfferCountdown::Tick OfferCountdown::Step(float frameSeconds) {
    Tick tick;
    if (_paused || !(_time > 0)) {
        return tick;
    }
    _time -= frameSeconds;
    if (_time <= 0) {
        _time = 0;
        tick.Timeout = true;
        return tick;
    }
    const int whole = static_cast<int>(_time);
    if (whole != _wholeSeconds) {
        _wholeSeconds = whole;
        tick.Seconds = whole;
    }
    return tick;
}

}  // namespace Alpha
