#pragma once

#include "game/root/actions/ActionBy.hpp"

namespace Alpha {

// Changes one property of the target to an end value from wherever it is at Start, so a
// To action run twice from different places ends at the same value; at its end already,
// it changes nothing and still takes its full duration.
template <class Property>
class ActionTo : public ActionBy<Property> {
public:
    using Value = typename Property::Value;

    ActionTo(Value end, float duration) : ActionBy<Property>(Value{}, duration), _endValue(end) {}
    ActionTo(float x, float y, float z, float duration)
        requires std::same_as<Value, platform::Vector3>
        : ActionTo(Value{x, y, z}, duration) {}

    void Start(IActionTarget& target) override {
        ActionBy<Property>::Start(target);
        this->_delta = Property::DeltaTo(this->_startValue, _endValue);
    }

protected:
    Value _endValue;
};

using ActionPositionTo = ActionTo<PositionProperty>;
// Each axis turns the shorter way round.
using ActionRotateTo = ActionTo<RotationProperty>;
// All four channels, alpha included.
using ActionColorTo = ActionTo<ColorProperty>;

}  // namespace Alpha
