#pragma once

#include "game/root/actions/ActionInterval.hpp"

namespace Alpha {

// Fades the target's alpha to an end value; the red, green and blue present at each
// update stay, so a dye may run beside it.
class ActionOpacityTo final : public ActionInterval {
public:
    ActionOpacityTo(float end, float duration) : ActionInterval(duration), _endValue(end) {}

    void Start(IActionTarget& target) override;
    void Update(float f) override;

private:
    float _startValue = 0.0f;
    float _delta = 0.0f;
    float _endValue;
};

}  // namespace Alpha
