#pragma once

#include "game/root/actions/ActionInterval.hpp"
#include "game/root/actions/Axes.hpp"
#include "platform/engine/Vector3.hpp"

namespace Alpha {

// Grows the target's scale by a delta (added, not multiplied): scale = start + delta * f.
// With axes other than All only those components are driven; the others keep whatever
// they hold at each update.
class ActionScaleBy : public ActionInterval {
public:
    ActionScaleBy(float s, float duration, Axes axes = Axes::All) : ActionScaleBy({s, s, s}, duration, axes) {}
    ActionScaleBy(platform::Vector3 delta, float duration, Axes axes = Axes::All)
        : ActionInterval(duration), _delta(delta), _axes(axes) {}

    void Start(IActionTarget& target) override;
    void Update(float f) override;

protected:
    platform::Vector3 _startValue;
    platform::Vector3 _delta;
    Axes _axes;
};

}  // namespace Alpha
