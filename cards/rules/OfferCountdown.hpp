#pragma once

#include <optional>

namespace Alpha {

// The time limit of a market offer, stepped by the frame time. Setting 10 reports 9 in the
// first frame and then each whole second as the time left drops below it, and once the time
// is out a single timeout; an offer without time (0, or a negative time stored as 0) never
// reports. Paused while the offer is being accepted.
class OfferCountdown {
public:
    struct Tick {
        // The whole seconds left, when they changed in this step.
        std::optional<int> Seconds;
        bool Timeout = false;
    };

    float Time() const { return _time; }
    void SetTime(float seconds);
    // An accepted offer does not count down again.
    void Clear();

    bool Paused() const { return _paused; }
    void SetPaused(bool paused) { _paused = paused; }

    Tick Step(float frameSeconds);

private:
    float _time = 0;
    int _wholeSeconds = 0;
    bool _paused = false;
};

}  // namespace Alpha
