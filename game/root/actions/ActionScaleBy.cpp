/*
 * Adds a growing share of a delta to the scale read at start, on all axes or on chosen ones.
 */
#include "game/root/actions/ActionScaleBy.hpp"

#include "game/root/actions/IActionTarget.hpp"

namespace Alpha {

void ActionScaleBy::Start(IActionTarget& target) {
    ActionInterval::Start(target);
    _startValue = target.Scale();
}

void ActionScaleBy::Update(float f) {
    const platform::Vector3 along = _startValue + _delta * f;
    // Driving all axes needs no read of the current scale, so changes made elsewhere since the
    // last update are overwritten.
    if (_axes == Axes::All) {
        _target->SetScale(along);
        return;
    }
    platform::Vector3 scale = _target->Scale();
    if (HasAxis(_axes, Axes::X)) {
        scale.x = along.x;
    }
    if (HasAxis(_axes, Axes::Y)) {
        scale.y = along.y;
    }
    if (HasAxis(_axes, Axes::Z)) {
        scale.z = along.z;
    }
    _target->SetScale(scale);
}

}  // namespace Alpha
