#pragma once

#include "game/root/actions/ActionInterval.hpp"
#include "game/root/actions/action_properties.hpp"

#include <concepts>

namespace Alpha {

// Changes one property of the target by a delta from its value at Start:
// value = start + delta * f. Positions go through the target's Position (local or world by
// its ActionsLocalMode). A colour delta fails at Start on a target without colour.
template <class Property>
class ActionBy : public ActionInterval {
public:
    using Value = typename Property::Value;

    ActionBy(Value delta, float duration) : ActionInterval(duration), _delta(delta) {}
    ActionBy(float x, float y, float z, float duration)
        requires std::same_as<Value, platform::Vector3>
        : ActionBy(Value{x, y, z}, duration) {}

    void Start(IActionTarget& target) override {
        ActionInterval::Start(target);
        _startValue = Property::Get(target);
    }
    void Update(float f) override { Property::Set(*_target, Property::Along(_startValue, _delta, f)); }

protected:
    Value _startValue{};
    Value _delta;
};

using ActionPositionBy = ActionBy<PositionProperty>;
// Euler degrees.
using ActionRotateBy = ActionBy<RotationProperty>;
using ActionColorBy = ActionBy<ColorProperty>;

}  // namespace Alpha
