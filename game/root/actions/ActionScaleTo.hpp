#pragma once

#include "game/root/actions/ActionScaleBy.hpp"

namespace Alpha {

// Scales the target to an end scale from wherever it is when the action starts. The
// two-value form ends with a depth scale of 1.
class ActionScaleTo final : public ActionScaleBy {
public:
    ActionScaleTo(float s, float duration, Axes axes = Axes::All) : ActionScaleTo({s, s, s}, duration, axes) {}
    ActionScaleTo(float sx, float sy, float duration, Axes axes = Axes::All)
        : ActionScaleTo({sx, sy, 1.0f}, duration, axes) {}
    ActionScaleTo(platform::Vector3 end, float duration, Axes axes = Axes::All)
        : ActionScaleBy({}, duration, axes), _endValue(end) {}

    void Start(IActionTarget& target) override;

private:
    platform::Vector3 _endValue;
};

}  // namespace Alpha
