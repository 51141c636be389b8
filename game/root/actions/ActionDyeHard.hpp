#pragma once

#include "game/root/actions/ActionInterval.hpp"
#include "platform/engine/Color.hpp"

namespace Alpha {

// Changes the target's tint (red, green, blue) to an end colour and keeps the alpha present
// at each update, so an opacity action may run beside it.
class ActionDyeHard final : public ActionInterval {
public:
    ActionDyeHard(platform::Color end, float duration) : ActionInterval(duration), _endValue(end) {}

    void Start(IActionTarget& target) override;
    void Update(float f) override;

private:
    platform::Color _startValue;
    platform::Color _delta;
    platform::Color _endValue;
};

}  // namespace Alpha
