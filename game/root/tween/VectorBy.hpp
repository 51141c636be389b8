#pragma once

#include "game/root/tween/TweenInterval.hpp"
#include "game/root/tween/tween_properties.hpp"

#include <concepts>

namespace Tween {

// Changes a vector property of the target by a delta from its value at Start, on the axes
// of its mask only (built from the non-zero components of the delta): each update reads
// the property, replaces the masked components by start + delta * f and writes it back, so
// the other axes keep what other tweens give them. An empty mask changes nothing for the
// full duration.
template <class Property>
class VectorBy : public TweenInterval {
public:
    VectorBy(platform::Vector3 delta, float duration, Space space = Space::Self)
        : VectorBy(delta, duration, space, AxesFromNonZero(delta)) {}
    VectorBy(float x, float y, float z, float duration, Space space = Space::Self)
        : VectorBy(platform::Vector3{x, y, z}, duration, space) {}
    VectorBy(float x, float y, float duration, Space space = Space::Self)
        : VectorBy(platform::Vector3{x, y, 0.0f}, duration, space) {}
    // The same change on all three axes of a scale, on the given axes.
    VectorBy(float uniform, float duration, Axes axes = Axes::All)
        requires std::same_as<Property, ScaleProperty>
        : VectorBy(platform::Vector3{uniform, uniform, uniform}, duration, Space::Self, axes) {}

    Axes Mask() const { return _axes; }

    void Start(ITarget& target) override {
        TweenInterval::Start(target);
        _startValue = Property::Get(target, _space);
    }
    void Update(float f) override {
        Property::Set(*_target, _space, Masked(Property::Get(*_target, _space), _startValue, _delta, f, _axes));
    }

protected:
    VectorBy(platform::Vector3 delta, float duration, Space space, Axes axes)
        : TweenInterval(duration), _delta(delta), _space(space), _axes(axes) {}

    platform::Vector3 _startValue;
    platform::Vector3 _delta;
    Space _space;
    Axes _axes;
};

// Changes a vector property to an end value on the axes of its mask (given; All by
// default); the delta is found at Start.
template <class Property>
class VectorTo : public VectorBy<Property> {
public:
    VectorTo(platform::Vector3 end, float duration, Space space = Space::Self, Axes axes = Axes::All)
        : VectorBy<Property>(platform::Vector3{}, duration, space, axes), _endValue(end) {}
    VectorTo(float x, float y, float z, float duration, Space space = Space::Self, Axes axes = Axes::All)
        : VectorTo(platform::Vector3{x, y, z}, duration, space, axes) {}
    // Mask XY.
    VectorTo(float x, float y, float duration, Space space = Space::Self)
        : VectorTo(platform::Vector3{x, y, 0.0f}, duration, space, Axes::XY) {}
    // The same end on all three axes of a scale.
    VectorTo(float uniform, float duration, Axes axes = Axes::All)
        requires std::same_as<Property, ScaleProperty>
        : VectorTo(platform::Vector3{uniform, uniform, uniform}, duration, Space::Self, axes) {}

    void Start(ITarget& target) override {
        VectorBy<Property>::Start(target);
        this->_delta = _endValue - this->_startValue;
    }

protected:
    platform::Vector3 _endValue;
};

using PositionBy = VectorBy<PositionProperty>;
using PositionTo = VectorTo<PositionProperty>;
using RotationBy = VectorBy<RotationProperty>;
using ScaleBy = VectorBy<ScaleProperty>;
using ScaleTo = VectorTo<ScaleProperty>;

}  // namespace Tween
